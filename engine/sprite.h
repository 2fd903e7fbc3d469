#pragma once
// A sprite: one image drawn over its content rectangle, anchor at its centre
// by default.

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

class Sprite : public Node {
public:
    Sprite();
    // From a bare asset name through the texture cache. Never null: a missing
    // image gives a placeholder-sized sprite (see texture.h).
    static std::unique_ptr<Sprite> create(const std::string& file);
    static std::unique_ptr<Sprite> createWithTexture(std::shared_ptr<Texture> tex);
    const char* kind() const override { return "sprite"; }

    // Replaces the image through the cache; position, scale and drawn
    // rectangle stay as they were (the content size does not change).
    void setTexture(const std::string& file);
    void setTexture(std::shared_ptr<Texture> tex, bool resetRect);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const std::string& file() const { return file_; }

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }

    void draw(Renderer& r, const Affine& world) override;
    bool drawsNothing() const override { return opacity() == 0 || !texture_; }
    void describe(std::string& imageFile, std::string& text) const override;

private:
    std::shared_ptr<Texture> texture_;
    std::string file_;
    bool flipX_ = false, flipY_ = false;
    Color3B color_;
};

}  // namespace engine
