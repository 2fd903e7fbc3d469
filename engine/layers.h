#pragma once
// Scene, full-window layer and transparent colour layer.

#include "engine/node.h"

#include <functional>

namespace engine {

class KeyListener;

// The root of a screen's tree. Its content size is the window size.
class Scene : public Node {
public:
    Scene();
    static std::unique_ptr<Scene> create() { return std::make_unique<Scene>(); }
    const char* kind() const override { return "scene"; }
};

// A full-window layer: content size = window size, anchor at its centre but
// positioned by its bottom-left corner (so scaling it squeezes it about the
// centre of the window). Screens and panels derive from it.
class Layer : public Node {
public:
    Layer();
    ~Layer() override;
    const char* kind() const override { return "layer"; }

    // The platform's base set-up; false when it fails (it does not fail here,
    // but every screen checks it as the factory contract requires).
    virtual bool init();

    // Key handling: the layer receives key-released events while either
    // switch is on (a listener is registered on the first switch-on).
    void setKeypadEnabled(bool on);
    void setKeyboardEnabled(bool on);
    bool isKeypadEnabled() const { return keypad_; }
    bool isKeyboardEnabled() const { return keyboard_; }
    // Override to handle released keys (engine::KeyCode).
    virtual void onKeyReleased(int /*keyCode*/) {}

private:
    void updateKeyListener();
    bool keypad_ = false, keyboard_ = false;
    KeyListener* keyListener_ = nullptr;
};

// A layer filled with one colour; (0,0,0,0) makes an invisible container.
class ColorLayer : public Layer {
public:
    static std::unique_ptr<ColorLayer> create(Color4B color, float width, float height);
    static std::unique_ptr<ColorLayer> create(Color4B color);  // window size
    const char* kind() const override { return "color_layer"; }
    void setColor(Color4B c) { color_ = c; }
    Color4B color() const { return color_; }
    void draw(Renderer& r, const Affine& world) override;
    bool drawsNothing() const override { return color_.a == 0 || opacity() == 0; }

private:
    Color4B color_{0, 0, 0, 0};
};

}  // namespace engine
