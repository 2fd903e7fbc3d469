#pragma once
// Textures and the texture cache. Images are decoded once (SDL_image) and
// kept as pixels; the GPU copy is made on the first draw, so a run that never
// draws (game logic in tests) still knows every image's size.
//
// A missing or unreadable image yields a placeholder texture of a fixed size
// (kPlaceholderSize) showing the file name; it logs one line and writes a
// "missing" trace record {path} the first time.

#include "engine/geometry.h"

#include <memory>
#include <string>
#include <unordered_map>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

constexpr float kPlaceholderSize = 120;

class Texture {
public:
    ~Texture();
    // Takes ownership of an RGBA surface.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* s, std::string name);
    // A texture drawn into by a render target (GPU only; may have no pixels copy).
    static std::shared_ptr<Texture> fromTarget(SDL_Texture* t, int w, int h, std::string name);

    int pixelWidth() const { return w_; }
    int pixelHeight() const { return h_; }
    Size size() const { return {float(w_), float(h_)}; }
    const std::string& name() const { return name_; }
    bool isPlaceholder() const { return placeholder_; }
    // The GPU texture for `r`, created on first use. Null when there is none.
    SDL_Texture* gpu(SDL_Renderer* r);
    // Texture rows run bottom-up (render targets): sprites drawing it must
    // flip to show it upright.
    bool bottomUp() const { return bottomUp_; }
    // Colours are stored multiplied by alpha (render targets): drawn with
    // BlendMode::Premultiplied.
    bool premultiplied() const { return premultiplied_; }
    // Drops the GPU copy; surface-backed textures make a new one on the next
    // draw, target-only textures have nothing left to draw.
    void releaseGpu();

private:
    friend class TextureCache;
    friend class RenderTarget;
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpuOwner_ = nullptr;
    bool ownsGpu_ = true;
    int w_ = 0, h_ = 0;
    std::string name_;
    bool placeholder_ = false;
    bool bottomUp_ = false;
    bool premultiplied_ = false;
    bool gpuFailed_ = false;  // logged once
};

class TextureCache {
public:
    static TextureCache& instance();
    // Bare asset name -> texture (loaded once). Never null: missing files give
    // the placeholder.
    std::shared_ptr<Texture> get(const std::string& name);
    bool contains(const std::string& name) const;
    void clear();
    // Drops the GPU copies of every live texture, cached or not (the
    // renderer is going away).
    void releaseGpu();

private:
    TextureCache() = default;
    std::unordered_map<std::string, std::shared_ptr<Texture>> map_;
};

inline TextureCache& texture_cache() { return TextureCache::instance(); }

}  // namespace engine
