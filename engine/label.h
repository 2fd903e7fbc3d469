#pragma once
// A single-line TrueType text label (SDL_ttf). Its content size is the
// rendered text's size; anchor at its centre by default. A font that cannot be
// opened logs one line and writes a "missing" record; the label then draws
// nothing but keeps a size estimated from the text.

#include "engine/node.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

class Label : public Node {
public:
    Label();
    ~Label() override;
    static std::unique_ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                                Size box = {0, 0}, TextAlign h = TextAlign::Left,
                                                TextVAlign v = TextVAlign::Top);
    const char* kind() const override { return "label"; }
    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    void setTextColor(Color4B c);
    Color4B textColor() const { return color_; }
    float fontSize() const { return size_; }
    const std::string& fontFile() const { return font_; }

    void draw(Renderer& r, const Affine& world) override;
    bool drawsNothing() const override { return opacity() == 0 || text_.empty(); }
    void describe(std::string& imageFile, std::string& text) const override;

private:
    void rebuild();
    std::string text_, font_;
    float size_ = 12;
    Color4B color_;
    Size box_;
    TextAlign h_ = TextAlign::Left;
    TextVAlign v_ = TextVAlign::Top;
    std::shared_ptr<Texture> rendered_;
};

}  // namespace engine
