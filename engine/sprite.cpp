/*
 * Draws one texture over the node's content rectangle, tinted by the sprite's colour and faded by
 * its opacity. Both create functions and the by-name setTexture go through setTexture(tex,
 * resetRect), which swaps the shared texture and takes the name from it; the by-name callers then
 * put the name they asked for in file_.
 */
#include "engine/sprite.h"

#include "engine/render_internal.h"
#include "engine/renderer.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto s = createWithTexture(texture_cache().get(file));
    s->file_ = file;
    return s;
}

std::unique_ptr<Sprite> Sprite::createWithTexture(std::shared_ptr<Texture> tex) {
    auto s = std::make_unique<Sprite>();
    s->setTexture(std::move(tex), true);
    return s;
}

void Sprite::setTexture(const std::string& file) {
    setTexture(texture_cache().get(file), false);
    file_ = file;
}

void Sprite::setTexture(std::shared_ptr<Texture> tex, bool resetRect) {
    texture_ = std::move(tex);
    // Read from texture_, since tex is empty after the move. A null texture clears the name.
    file_ = texture_ ? texture_->name() : std::string();
    if (resetRect) setContentSize(texture_ ? texture_->size() : Size{});
}

void Sprite::draw(Renderer& r, const Affine& world) {
    if (!texture_) return;
    const uint8_t o = opacity();
    // Scaling alpha alone would leave a faded premultiplied image too bright.
    if (texture_->premultiplied()) {
        // The texture's colours already carry their alpha: opacity scales all four channels.
        Color4B c{mul255(color_.r, o), mul255(color_.g, o), mul255(color_.b, o), o};
        r.drawQuad(texture_.get(), world, contentSize(), c, flipX_, flipY_, BlendMode::Premultiplied);
    } else {
        r.drawQuad(texture_.get(), world, contentSize(), {color_.r, color_.g, color_.b, o}, flipX_, flipY_);
    }
}

void Sprite::describe(std::string& imageFile, std::string& /*text*/) const { imageFile = file_; }

}  // namespace engine
