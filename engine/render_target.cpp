#include "engine/render_target.h"

#include "engine/log.h"
#include "engine/render_internal.h"
#include "engine/renderer.h"
#include "engine/storage.h"
#include "engine/texture.h"
#include "engine/trace.h"

#include <SDL2/SDL.h>

#include <algorithm>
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

// Target pixels (bottom row first, colours multiplied by alpha) into an
// upright surface with straight alpha, as image files expect.
SDL_Surface* upright_straight_alpha(const std::vector<uint8_t>& px, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = px.data() + size_t(h - 1 - y) * size_t(w) * 4;
        uint8_t* dst = static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
        for (int x = 0; x < w; ++x, src += 4, dst += 4) {
            const unsigned a = src[3];
            for (int c = 0; c < 3; ++c)
                dst[c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (src[c] * 255u + a / 2) / a));
            dst[3] = static_cast<uint8_t>(a);
        }
    }
    return s;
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
    const std::string path = join_path(writable_dir(), name);
    if (!is_bare_name(name)) {
        debug_log("RenderTarget: not saving to \"%s\": not a plain file name", name.c_str());
        return false;
    }
    Renderer* r = current_renderer();
    SDL_Texture* gpu = r ? texture_->gpu(r->sdl()) : nullptr;
    if (!gpu) {
        debug_log("RenderTarget: cannot save \"%s\", its renderer is gone", path.c_str());
        return false;
    }
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    const bool wasActive = active_;
    if (!wasActive) r->pushTarget(gpu, w_, h_);
    const bool read = r->readPixels(px, w, h);
    if (!wasActive) r->popTarget();
    if (!read) {
        debug_log("RenderTarget: cannot read the picture for \"%s\"", path.c_str());
        return false;
    }
    SDL_Surface* s = upright_straight_alpha(px, w, h);
    long long bytes = 0;
    const bool ok = s && write_png_replacing(s, path, &bytes);
    if (!s) debug_log("RenderTarget: out of memory saving \"%s\"", path.c_str());
    SDL_FreeSurface(s);
    if (ok) trace().record("file", {{"path", path}, {"bytes", bytes}});
    return ok;
}

}  // namespace engine
