#pragma once
// Textures and the texture cache. An image is decoded (SDL_image) into
// pixels, which become the GPU copy on the first draw, so a run that never
// draws (game logic in tests) still knows every image's size. A texture that
// can make its pixels again (an image file) lets them go once uploaded, so
// memory holds each image once, in the driver; should the GPU copy be lost,
// the next draw decodes the file again.
//
// The cache keeps an image as long as some node uses it, and after that
// within a memory budget (setBudget, kTextureBudget unless told otherwise),
// so going back to a screen seen before finds its images decoded and
// uploaded. Past the budget the image asked for least recently goes first;
// an image a node still holds (the running scene's, or the one being built)
// never goes, so the cache holds at most the budget or the running scene's
// images, whichever is more. It trims itself as images come in and when the
// director replaces the scene. A budget of 0 keeps only what is in use.
//
// Decoding ahead: prefetch(names) decodes image files into pixels on a
// worker thread (engine/decode_ahead.h) while the game goes on. Once a frame
// (stepAhead, from the director) the cache takes in what is decoded and
// makes the GPU copies of a bounded share of it (kUploadPixelsPerFrame), on
// the main thread (SDL renderers are not thread-safe), so a screen prepared
// during a wait is built and first drawn with nothing left to decode or
// upload. A screen built sooner takes its images from the worker in get(),
// waiting for a decode under way (a file that exists never shows as a
// placeholder because it was not ready) and uploading each as it takes it.
// Every log line and trace record of an image is made on the main thread
// when a screen asks for it, exactly as without decoding ahead: a file that
// cannot be decoded is not taken in, and is reported by get(). Without
// threads (the web page) or after setDecodeThread(false), asked-for names
// wait in a queue and stepAhead() decodes one a frame. waitForDecodes()
// returns once everything asked for is decoded, so tests and benches need
// no timing.
//
// A missing or unreadable image yields a placeholder texture of a fixed size
// (kPlaceholderSize) showing the file name; it logs one line and writes a
// "missing" trace record {path} the first time (the placeholder stays cached
// whatever the budget, and is not counted in it).

#include "engine/geometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

constexpr float kPlaceholderSize = 120;

// What the cache keeps of images no screen uses, in decoded bytes (4 a
// pixel). The images every screen's build loads come to about 52 MB
// together, shared ones counted once (makeup 16.5, dress-up 12.8, spa 12.1,
// photo 7.6, hub 7.0, title 6.1, story 3.0), so 64 MB keeps every screen the
// player has seen, with room for the worn items and backgrounds that taps
// bring in: going back to any screen decodes nothing again, and what the
// cache holds stays bounded however long the game is played.
constexpr size_t kTextureBudget = size_t(64) << 20;

// GPU copies made a frame for images decoded ahead: a quarter of a
// megapixel (1 MB) is a small part of a frame's work even on a software
// driver, where half a megapixel made the frames of a screen's slide-in
// jump when it prepared the screen after it; the largest screen (4.2 MP) is
// still uploaded in under twenty frames of the hub's one-second wait.
constexpr size_t kUploadPixelsPerFrame = 256 * 1024;

// The size from which the C library gives an allocation a mapping of its
// own, fixed when the texture cache is made (glibc; elsewhere nothing is
// done). Images are big blocks that live for a screen or a stay in the
// cache, made on the decode worker and on the main thread and freed in
// another order than they came: the decoded pixels, and the driver's copy
// of them where the driver keeps textures in the process's memory (Mesa's
// llvmpipe). glibc starts at this threshold but raises it to the size of
// each bigger mapped block freed (up to 32 MB), so once a large image has
// gone, the later ones are carved out of the heap, and the holes they leave are kept resident and
// seldom fit the next image: a walk through every screen ended with about
// 50 MB free but held in the heap, and peaked some 30 MB higher. Kept at
// glibc's own starting value, an image of 128 KB or more (90 % of the
// game's image bytes) goes back to the system when it is freed.
constexpr size_t kImageMmapThreshold = size_t(128) << 10;
// Fixes the threshold above (the cache does it when it is made).
void keep_images_in_own_mappings();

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
    // Whether a GPU copy exists.
    bool holdsGpu() const { return gpu_ != nullptr; }
    // Whether the pixels can be made again (an image file's).
    bool reloads() const { return bool(reload_); }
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
    ~TextureCache();
    // Bare asset name -> texture (loaded once). Never null: missing files give
    // the placeholder.
    std::shared_ptr<Texture> get(const std::string& name);
    // The texture cached under `key`, made by `make` the first time (not
    // cached when it gives null). For images that are not files of their own.
    std::shared_ptr<Texture> getOrMake(const std::string& key, const std::function<std::shared_ptr<Texture>()>& make);
    bool contains(const std::string& name) const;
    // The keys of everything cached now (placeholders too), sorted.
    std::vector<std::string> names() const;
    void forget(const std::string& key);

    // The budget for images nobody uses, in decoded bytes; lowering it trims.
    void setBudget(size_t bytes);
    size_t budget() const { return budget_; }
    // Decoded bytes of every image cached now (placeholders not counted).
    size_t bytes() const { return bytes_; }
    // Takes in what was decoded ahead, then drops images nobody uses, least
    // recently asked for first, until the cache fits its budget. The
    // director calls it when a scene is replaced.
    void trim();
    // Drops every image nobody else holds, whatever the budget (placeholders
    // stay: a missing file is reported once).
    void purgeUnused();
    void clear();
    // Drops the GPU copies of every live texture, cached or not (the
    // renderer is going away).
    void releaseGpu();

    // Starts decoding the image files `names` that are neither cached nor
    // asked for already, and marks the cached ones as just used (so the
    // budget keeps them for the screen about to use them). Returns at once.
    void prefetch(std::span<const std::string> names);
    // Returns once every name asked for ahead is decoded.
    void waitForDecodes();
    // Names asked for ahead and not decoded yet.
    size_t decodesPending() const;
    // Decoding on a worker thread (the default where there are threads) or
    // one image a decodeStep() on the caller's thread.
    void setDecodeThread(bool on);
    // Without the worker: decodes the next name asked for ahead, if any.
    void decodeStep();
    // Once a frame (the director): decodeStep(), then takes in what was
    // decoded ahead and makes the GPU copies of up to kUploadPixelsPerFrame
    // of it, on the main thread, so a screen prepared during a wait is
    // uploaded before it is built.
    void stepAhead();
    // How many image files get() has decoded on the caller's thread since the
    // process started (a file not asked for ahead, or still queued).
    size_t decodedOnAsking() const { return decodedOnAsking_; }

private:
    TextureCache();
    struct Entry {
        std::shared_ptr<Texture> texture;
        uint64_t used = 0;  // when it was last asked for, on the cache's clock
    };
    struct Decoder;
    static std::shared_ptr<Texture> placeholder(const std::string& name, const std::string& why);
    // The texture of a decoded file (owning `decoded`), or its placeholder.
    static std::shared_ptr<Texture> fileTexture(const std::string& name, SDL_Surface* decoded,
                                                const std::string& error);
    void insert(const std::string& key, std::shared_ptr<Texture> texture);
    void erase(std::unordered_map<std::string, Entry>::iterator it);
    void trimTo(size_t budget);
    void adoptDecoded();
    std::vector<std::weak_ptr<Texture>> toUpload_;  // taken in, no GPU copy yet
    std::unordered_map<std::string, Entry> map_;
    uint64_t clock_ = 0;
    size_t budget_ = kTextureBudget;
    size_t bytes_ = 0;
    size_t decodedOnAsking_ = 0;
    std::unique_ptr<Decoder> decoder_;
};

inline TextureCache& texture_cache() { return TextureCache::instance(); }

}  // namespace engine
