#pragma once
// Image buttons and the one-item button menu that holds each of them.
//
// The menu claims and swallows a touch that begins on its (visible) button
// while the menu is enabled and visible and the button is drawn at a size (a
// button inside a layer scaled to 0 takes no touch); the button shows its
// pressed image while the touch stays on it and fires its callback, with
// itself as the sender, when that touch ends on it. A disabled menu claims
// nothing, so the touch goes on to the listeners below.

#include "engine/node.h"
#include "engine/sprite.h"

#include <functional>
#include <memory>

namespace engine {

class TouchListener;

class ImageButton : public Node {
public:
    using Callback = std::function<void(Node* sender)>;
    ImageButton();
    static std::unique_ptr<ImageButton> create(const std::string& normalImage, const std::string& pressedImage,
                                               Callback cb);
    static std::unique_ptr<ImageButton> create(std::unique_ptr<Sprite> normal, std::unique_ptr<Sprite> pressed,
                                               Callback cb);
    const char* kind() const override { return "image_button"; }

    // The button's content size follows its normal image.
    void setNormalImage(std::unique_ptr<Sprite> s);
    void setPressedImage(std::unique_ptr<Sprite> s);
    Sprite* normalImage() const { return normal_; }
    Sprite* pressedImage() const { return pressed_; }
    // The button draws only its images: its opacity is theirs.
    void setImagesOpacity(uint8_t o);
    void setCallback(Callback cb) { cb_ = std::move(cb); }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    void setHighlighted(bool on);
    bool isHighlighted() const { return highlighted_; }
    void activate();  // fires the callback
    void describe(std::string& imageFile, std::string& text) const override;

private:
    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Callback cb_;
    bool enabled_ = true;
    bool highlighted_ = false;
};

class ButtonMenu : public Node {
public:
    ButtonMenu();
    ~ButtonMenu() override;
    // A menu holding `button` at its own origin (0, 0). The menu is what the
    // screens position and move.
    static std::unique_ptr<ButtonMenu> createWithItem(std::unique_ptr<ImageButton> button);
    const char* kind() const override { return "button_menu"; }
    ImageButton* item() const { return item_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

private:
    ImageButton* itemAt(Vec2 world) const;
    ImageButton* item_ = nullptr;
    ImageButton* tracking_ = nullptr;
    TouchListener* listener_ = nullptr;
    bool enabled_ = true;
};

}  // namespace engine
