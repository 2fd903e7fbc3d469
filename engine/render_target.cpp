#include "engine/render_target.h"

#include "engine/background_save.h"
#include "engine/log.h"
#include "engine/render_internal.h"
#include "engine/renderer.h"
#include "engine/storage.h"
#include "engine/texture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace engine {

namespace {

std::string join_path(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool is_bare_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Whether every pixel of an RGBA row is opaque: all its words ANDed
// together, 32 bytes at a time, keep 255 in each alpha byte.
bool opaque(const uint8_t* row, size_t bytes) {
    uint64_t all[4] = {~uint64_t(0), ~uint64_t(0), ~uint64_t(0), ~uint64_t(0)};
    size_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        uint64_t v[4];
        std::memcpy(v, row + i, 32);
        for (int k = 0; k < 4; ++k) all[k] &= v[k];
    }
    for (; i + 8 <= bytes; i += 8) {
        uint64_t v;
        std::memcpy(&v, row + i, 8);
        all[0] &= v;
    }
    const uint64_t word = all[0] & all[1] & all[2] & all[3];
    unsigned char b[8];
    std::memcpy(b, &word, 8);
    return b[3] == 255 && b[7] == 255 && (i == bytes || row[i + 3] == 255);
}

// A row of the target (colours multiplied by alpha) with straight alpha, as
// image files expect, into `out`.
const uint8_t* straight_alpha(const uint8_t* src, size_t bytes, uint8_t* out) {
    for (size_t i = 0; i < bytes; i += 4) {
        const unsigned a = src[i + 3];
        for (int c = 0; c < 3; ++c)
            out[i + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (src[i + c] * 255u + a / 2) / a));
        out[i + 3] = static_cast<uint8_t>(a);
    }
    return out;
}

}  // namespace

RenderTarget::~RenderTarget() { end(); }

std::unique_ptr<RenderTarget> RenderTarget::create(int w, int h) {
    Renderer* r = current_renderer();
    if (!r || !r->sdl()) {
        debug_log("RenderTarget: no renderer, cannot make a %dx%d target", w, h);
        return nullptr;
    }
    if (w <= 0 || h <= 0) {
        debug_log("RenderTarget: bad size %dx%d", w, h);
        return nullptr;
    }
    SDL_Texture* gpu = SDL_CreateTexture(r->sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!gpu) {
        debug_log("RenderTarget: cannot make a %dx%d target: %s", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(gpu, SDL_ScaleModeLinear);
    std::unique_ptr<RenderTarget> rt(new RenderTarget);
    rt->texture_ = Texture::fromTarget(gpu, w, h, "render target");
    rt->w_ = w;
    rt->h_ = h;
    // A new target's content is undefined: start transparent.
    rt->begin();
    rt->end();
    return rt;
}

void RenderTarget::begin() {
    Renderer* r = current_renderer();
    SDL_Texture* gpu = r ? texture_->gpu(r->sdl()) : nullptr;
    if (active_ || !gpu) {
        if (!gpu) debug_log("RenderTarget: cannot draw, its renderer is gone");
        return;
    }
    r->pushTarget(gpu, w_, h_);
    SDL_SetRenderDrawColor(r->sdl(), 0, 0, 0, 0);
    SDL_RenderClear(r->sdl());
    active_ = true;
}

void RenderTarget::visit(Node& node) {
    Renderer* r = current_renderer();
    if (!active_ || !r) return;
    r->drawTree(node, node.parent() ? node.parent()->nodeToWorldTransform() : Affine::identity());
}

void RenderTarget::end() {
    if (!active_) return;
    active_ = false;
    if (Renderer* r = current_renderer()) r->popTarget();
}

bool RenderTarget::saveToFile(const std::string& name) {
    if (!saveInBackground(name)) return false;
    finish_background_saves();
    return !latest_save_failed(join_path(writable_dir(), name));
}

bool RenderTarget::saveInBackground(const std::string& name) {
    if (!is_bare_name(name)) {
        debug_log("RenderTarget: not saving to \"%s\": not a plain file name", name.c_str());
        return false;
    }
    const std::string dir = writable_dir();
    if (dir.empty()) {
        debug_log("RenderTarget: not saving \"%s\": there is no folder to save in", name.c_str());
        return false;
    }
    const std::string path = join_path(dir, name);
    // Only the read-back needs the renderer; a picture that cannot be read
    // is a failed save like any other, told the same way.
    auto px = std::make_shared<std::vector<uint8_t>>();
    const std::string unread = readBack(*px);
    const int w = w_, h = h_;
    save_in_background(path, [px, unread, w, h](std::vector<unsigned char>& png, std::string& error) {
        if (!unread.empty()) {
            error = unread;
            return false;
        }
        // The target's rows run bottom-up, the file's top-down; each is made
        // straight-alpha as the encoder takes it. An opaque row is the same
        // either way and is encoded where it lies.
        const size_t stride = size_t(w) * 4;
        const uint8_t* pixels = px->data();
        const auto rows = [pixels, stride, h](int y, unsigned char* scratch) -> const unsigned char* {
            const uint8_t* src = pixels + size_t(h - 1 - y) * stride;
            return opaque(src, stride) ? src : straight_alpha(src, stride, scratch);
        };
        if (encode_png_rows(w, h, rows, png)) return true;
        error = SDL_GetError();
        return false;
    });
    return true;
}

std::string RenderTarget::readBack(std::vector<uint8_t>& px) {
    Renderer* r = current_renderer();
    SDL_Texture* gpu = r ? texture_->gpu(r->sdl()) : nullptr;
    if (!gpu) return "its renderer is gone";
    try {
        // Not cleared first: the read-back writes every byte.
        px.resize(size_t(w_) * 4 * size_t(h_));
    } catch (const std::bad_alloc&) {
        return "out of memory";
    }
    const bool wasActive = active_;
    if (!wasActive) r->pushTarget(gpu, w_, h_);
    const bool read = r->readPixels(px.data(), w_, h_);
    if (!wasActive) r->popTarget();
    return read ? std::string() : std::string("the picture could not be read back");
}

}  // namespace engine
