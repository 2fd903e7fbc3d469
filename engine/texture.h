#pragma once
// Textures and the texture cache. An image is decoded (SDL_image) into
// pixels, which become the GPU copy on the first draw, so a run that never
// draws (game logic in tests) still knows every image's size. A texture that
// can make its pixels again (an image file) lets them go once uploaded, so
// memory holds each image once, in the driver; should the GPU copy be lost,
// the next draw decodes the file again.
//
// The cache keeps an image at least as long as some node uses it, and until
// the scene is replaced: then the director has it drop every image nobody
// else holds, so memory follows the screen that is showing, not everything
// ever loaded (within one screen, an image once shown stays until it is left).
//
// A missing or unreadable image yields a placeholder texture of a fixed size
// (kPlaceholderSize) showing the file name; it logs one line and writes a
// "missing" trace record {path} the first time (the placeholder stays cached).

#include "engine/geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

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
    // Makes the pixels again (null when it cannot). With one set, the pixels
    // are let go once the GPU copy exists.
    using Reloader = std::function<SDL_Surface*()>;
    void setReloader(Reloader reload) { reload_ = std::move(reload); }
    // Whether the decoded pixels are still held in memory.
    bool holdsPixels() const { return surface_ != nullptr; }
    // A texture drawn into by a render target (GPU only; may have no pixels copy).
    static std::shared_ptr<Texture> fromTarget(SDL_Texture* t, int w, int h, std::string name);
    // Told of every texture as it is made (made = true, its name and pixel
    // size set) and as it goes (false): images from files and their
    // placeholders, rendered text, particle images, render targets. One
    // watcher for the process; an empty one stops it. For tools that account
    // for what a run loads.
    using Watcher = std::function<void(const Texture&, bool made)>;
    static void watch(Watcher watcher);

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
    // Tells the watcher, if there is one, that `t` was made; returns it.
    static std::shared_ptr<Texture> toldMade(std::shared_ptr<Texture> t);
    SDL_Surface* surface_ = nullptr;
    Reloader reload_;
    SDL_Texture* gpu_ = nullptr;
    SDL_Renderer* gpuOwner_ = nullptr;
    bool ownsGpu_ = true;
    int w_ = 0, h_ = 0;
    std::string name_;
    bool placeholder_ = false;
    bool bottomUp_ = false;
    bool premultiplied_ = false;
    bool gpuFailed_ = false;  // logged once
    bool watched_ = false;    // the watcher was told it was made
};

class TextureCache {
public:
    static TextureCache& instance();
    // Bare asset name -> texture (loaded once). Never null: missing files give
    // the placeholder.
    std::shared_ptr<Texture> get(const std::string& name);
    // The texture cached under `key`, made by `make` the first time (not
    // cached when it gives null). For images that are not files of their own.
    std::shared_ptr<Texture> getOrMake(const std::string& key, const std::function<std::shared_ptr<Texture>()>& make);
    bool contains(const std::string& name) const;
    // The keys of everything cached now (placeholders too), sorted.
    std::vector<std::string> names() const;
    void forget(const std::string& key) { map_.erase(key); }
    // Drops every image nobody else holds (placeholders stay: a missing file
    // is reported once). The director calls it when a scene is replaced.
    void purgeUnused();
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
