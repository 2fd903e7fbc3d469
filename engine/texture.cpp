#include "engine/texture.h"

#include "engine/decode_ahead.h"
#include "engine/log.h"
#include "engine/render_internal.h"
#include "engine/renderer.h"
#include "engine/storage.h"
#include "engine/trace.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Every texture that holds a GPU copy, so all of them can let go of it
// before the SDL renderer is destroyed. Never destroyed itself: textures in
// other static objects may go away after it would have.
std::unordered_set<Texture*>& gpu_holders() {
    static auto* set = new std::unordered_set<Texture*>;
    return *set;
}

Texture::Watcher& watcher() {
    static auto* w = new Texture::Watcher;
    return *w;
}

std::string base_name(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r, g, b, 255));
}

// A square that says which image is missing: a striped frame with the file
// name written inside.
SDL_Surface* placeholder_surface(const std::string& name) {
    const int n = int(kPlaceholderSize);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    fill(s, 0, 0, n, n, 255, 0, 255);
    const int stripe = 8, border = 6;
    for (int i = 0; i < n; i += 2 * stripe) {
        fill(s, i, 0, stripe, border, 30, 30, 30);
        fill(s, i, n - border, stripe, border, 30, 30, 30);
        fill(s, 0, i, border, stripe, 30, 30, 30);
        fill(s, n - border, i, border, stripe, 30, 30, 30);
    }
    fill(s, border + 2, border + 2, n - 2 * (border + 2), n - 2 * (border + 2), 250, 240, 250);

    const std::string& fontPath = fallback_font_path();
    if (fontPath.empty() || !ttf_ready()) return s;
    if (TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 12)) {
        TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
        const int inner = n - 2 * (border + 4);
        std::string text = base_name(name).empty() ? "?" : base_name(name);
        // The square shows about a hundred characters; wrapping a longer name
        // whole costs time that grows with the square of its length.
        constexpr size_t kShown = 120;
        if (text.size() > kShown) {
            size_t cut = kShown;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
            text = text.substr(0, cut) + "...";
        }
        if (SDL_Surface* t = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {20, 20, 20, 255}, Uint32(inner))) {
            SDL_Rect dst{border + 4, std::max(border + 4, (n - t->h) / 2), t->w, t->h};
            SDL_BlitSurface(t, nullptr, s, &dst);
            SDL_FreeSurface(t);
        }
        TTF_CloseFont(font);
    }
    return s;
}

// `s` in the one pixel format textures keep (consumed; null on failure).
SDL_Surface* as_rgba(SDL_Surface* s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return converted;
}

SDL_Surface* load_asset_png(const std::string& name) { return load_png_file(asset_path(name)); }

// An image file decoded, or why it could not be (SDL's error is per thread,
// so it travels with the result).
struct Decoded {
    SDL_Surface* surface = nullptr;
    std::string error;
};

// Safe on any thread: reads the file and decodes it, asks nothing of the
// renderer (the largest side is given).
Decoded decode_file(const std::string& path, int maxSide) {
    Decoded d;
    d.surface = as_rgba(load_png_file(path, maxSide));
    if (!d.surface) d.error = IMG_GetError();
    return d;
}

size_t decoded_bytes(const Texture& t) {
    return t.isPlaceholder() ? 0 : size_t(t.pixelWidth()) * size_t(t.pixelHeight()) * 4;
}

uint32_t big_endian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// SDL_image's reader ignores a short read and lets the PNG decoder go on with
// whatever its buffer held, so a chunk claiming more bytes than the stream
// has sends the decoder round for ever on bytes that are not there. Every
// chunk, up to and including IEND, must lie inside the stream.
bool png_chunks_inside(SDL_RWops* rw) {
    const Sint64 size = SDL_RWsize(rw);
    Sint64 pos = 8;  // past the signature
    while (size - pos >= 12) {  // a chunk's length, type and CRC
        unsigned char head[8];  // length, type
        if (SDL_RWseek(rw, pos, RW_SEEK_SET) != pos || SDL_RWread(rw, head, 1, sizeof head) != sizeof head) break;
        const uint32_t length = big_endian(head);
        if (length > 0x7fffffffu || Sint64(length) > size - pos - 12) break;
        if (std::memcmp(head + 4, "IEND", 4) == 0) return true;
        pos += Sint64(length) + 12;
    }
    return false;
}

}  // namespace

int max_image_side() {
    constexpr int kCap = 8192;
    int side = kCap;
    SDL_RendererInfo info{};
    if (Renderer* r = current_renderer(); r && r->sdl() && SDL_GetRendererInfo(r->sdl(), &info) == 0) {
        if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
        if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
    }
    return side;
}

SDL_Surface* load_png_checked(SDL_RWops* rw, uint64_t maxPixels, int maxSide) {
    if (!rw) return nullptr;  // SDL has said why
    // Signature, then the IHDR chunk: length, type, width, height.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[24];
    if (SDL_RWread(rw, head, 1, sizeof head) != sizeof head || std::memcmp(head, kSignature, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0) {
        SDL_RWclose(rw);
        SDL_SetError("not a PNG image");
        return nullptr;
    }
    const uint32_t w = big_endian(head + 16), h = big_endian(head + 20);
    const uint32_t side = uint32_t(maxSide > 0 ? maxSide : max_image_side());
    if (w == 0 || h == 0 || w > side || h > side) {
        SDL_RWclose(rw);
        SDL_SetError("the image is %ux%u, more than %ux%u", unsigned(w), unsigned(h), unsigned(side), unsigned(side));
        return nullptr;
    }
    if (maxPixels != 0 && uint64_t(w) * h > maxPixels) {
        SDL_RWclose(rw);
        SDL_SetError("the image is %ux%u, more than %llu pixels", unsigned(w), unsigned(h),
                     static_cast<unsigned long long>(maxPixels));
        return nullptr;
    }
    if (!png_chunks_inside(rw)) {
        SDL_RWclose(rw);
        SDL_SetError("the PNG image is cut short or a chunk in it runs past its end");
        return nullptr;
    }
    if (SDL_RWseek(rw, 0, RW_SEEK_SET) != 0) {
        SDL_RWclose(rw);
        return nullptr;
    }
    return IMG_LoadTyped_RW(rw, 1, "PNG");
}

SDL_Surface* load_png_file(const std::string& path, int maxSide) {
    std::string bytes, why;
    if (!read_file(path, bytes, kMaxImageFileBytes, &why)) {
        SDL_SetError("%s", why.c_str());
        return nullptr;
    }
    static_assert(kMaxImageFileBytes <= size_t(INT_MAX), "SDL counts a stream's bytes in an int");
    // Decoded from memory: the bytes are the file's as read, whatever it does after.
    return load_png_checked(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 0, maxSide);
}

Texture::~Texture() {
    if (watched_ && watcher()) watcher()(*this, false);
    releaseGpu();
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* s, std::string name) {
    s = as_rgba(s);
    if (!s) return nullptr;
    auto t = std::make_shared<Texture>();
    t->surface_ = s;
    t->w_ = s->w;
    t->h_ = s->h;
    t->name_ = std::move(name);
    return toldMade(std::move(t));
}

void Texture::watch(Watcher w) { watcher() = std::move(w); }

std::shared_ptr<Texture> Texture::toldMade(std::shared_ptr<Texture> t) {
    if (watcher()) {
        t->watched_ = true;
        watcher()(*t, true);
    }
    return t;
}

std::shared_ptr<Texture> Texture::fromTarget(SDL_Texture* gpu, int w, int h, std::string name) {
    if (!gpu) return nullptr;
    auto t = std::make_shared<Texture>();
    t->gpu_ = gpu;
    t->gpuOwner_ = current_renderer() ? current_renderer()->sdl() : nullptr;
    t->w_ = w;
    t->h_ = h;
    t->name_ = std::move(name);
    t->bottomUp_ = true;
    t->premultiplied_ = true;
    gpu_holders().insert(t.get());
    return toldMade(std::move(t));
}

SDL_Texture* Texture::gpu(SDL_Renderer* r) {
    if (!r) return nullptr;
    if (gpu_ && gpuOwner_ == r) return gpu_;
    if (gpuFailed_) return nullptr;
    if (!surface_ && reload_) {
        // The pixels went once uploaded and the GPU copy has been lost since.
        surface_ = as_rgba(reload_());
        if (!surface_ || surface_->w != w_ || surface_->h != h_) {
            debug_log("Texture: cannot decode \"%s\" again: %s", name_.c_str(),
                      surface_ ? "its size has changed" : SDL_GetError());
            if (surface_) SDL_FreeSurface(surface_);
            surface_ = nullptr;
            gpuFailed_ = true;
            return nullptr;
        }
    }
    if (!surface_) return nullptr;  // a target of another renderer, or already released
    releaseGpu();
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w_, h_);
    if (!t || SDL_UpdateTexture(t, nullptr, surface_->pixels, surface_->pitch) != 0) {
        debug_log("Texture: cannot upload \"%s\" (%dx%d): %s", name_.c_str(), w_, h_, SDL_GetError());
        if (t) SDL_DestroyTexture(t);
        gpuFailed_ = true;
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    gpu_ = t;
    gpuOwner_ = r;
    ownsGpu_ = true;
    gpu_holders().insert(this);
    if (reload_) {  // the driver holds the pixels now
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return gpu_;
}

void Texture::releaseGpu() {
    if (!gpu_) return;
    if (Renderer* r = current_renderer()) r->forgetTexture(gpu_);
    if (ownsGpu_) SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    gpuOwner_ = nullptr;
    gpu_holders().erase(this);
}

// Image files asked for ahead, decoded in order by the worker (or one a
// decodeStep without it).
struct TextureCache::Decoder : DecodeAhead<Decoded> {
    Decoder()
        : DecodeAhead([](Decoded& d) {
              if (d.surface) SDL_FreeSurface(d.surface);
          }) {}
};

void keep_images_in_own_mappings() {
#if defined(__GLIBC__)
    static const bool set = mallopt(M_MMAP_THRESHOLD, int(kImageMmapThreshold)) == 1;
    (void)set;
#endif
}

TextureCache::TextureCache() : decoder_(std::make_unique<Decoder>()) { keep_images_in_own_mappings(); }
TextureCache::~TextureCache() = default;

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

std::shared_ptr<Texture> TextureCache::placeholder(const std::string& name, const std::string& why) {
    debug_log("Texture: cannot load image \"%s\" (%s); showing a placeholder", name.c_str(), why.c_str());
    trace().record("missing", {{"path", name}});
    std::shared_ptr<Texture> tex = Texture::fromSurface(placeholder_surface(name), name);
    if (!tex) {  // out of memory: still a valid, empty texture of the right size
        tex = std::make_shared<Texture>();
        tex->w_ = tex->h_ = int(kPlaceholderSize);
        tex->name_ = name;
        tex = Texture::toldMade(std::move(tex));
    }
    tex->placeholder_ = true;
    return tex;
}

std::shared_ptr<Texture> TextureCache::fileTexture(const std::string& name, SDL_Surface* decoded,
                                                   const std::string& error) {
    std::shared_ptr<Texture> tex;
    if (decoded) tex = Texture::fromSurface(decoded, name);
    if (!tex) return placeholder(name, error);
    tex->setReloader([name] { return load_asset_png(name); });
    return tex;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
    if (auto it = map_.find(name); it != map_.end()) {
        it->second.used = ++clock_;
        return it->second.texture;
    }
    bool here = false;
    std::optional<Decoded> ahead = decoder_->take(name, here);
    Decoded d = ahead ? std::move(*ahead) : decode_file(asset_path(name), max_image_side());
    if (!ahead) here = true;
    if (here) ++decodedOnAsking_;
    std::shared_ptr<Texture> tex = fileTexture(name, d.surface, d.error);
    // Decoded ahead and not taken in by a frame yet (the screen is built
    // sooner than its wait): its GPU copy is made now, in the frame that
    // builds the screen, rather than all in the frame that first draws it
    // (which also lets the old screen go).
    if (!here && !tex->isPlaceholder())
        if (Renderer* r = current_renderer(); r && r->sdl()) tex->gpu(r->sdl());
    insert(name, tex);
    return tex;
}

std::shared_ptr<Texture> TextureCache::getOrMake(const std::string& key,
                                                 const std::function<std::shared_ptr<Texture>()>& make) {
    if (auto it = map_.find(key); it != map_.end()) {
        it->second.used = ++clock_;
        return it->second.texture;
    }
    std::shared_ptr<Texture> tex = make();
    if (tex) insert(key, tex);
    return tex;
}

// Trims at once: an image the caller goes on to use is held by it, so only
// images nobody holds can go (the new one too, when it is decoded ahead and
// unused).
void TextureCache::insert(const std::string& key, std::shared_ptr<Texture> texture) {
    forget(key);
    bytes_ += decoded_bytes(*texture);
    map_[key] = Entry{std::move(texture), ++clock_};
    trimTo(budget_);
}

void TextureCache::erase(std::unordered_map<std::string, Entry>::iterator it) {
    bytes_ -= decoded_bytes(*it->second.texture);
    map_.erase(it);
}

void TextureCache::forget(const std::string& key) {
    if (auto it = map_.find(key); it != map_.end()) erase(it);
}

bool TextureCache::contains(const std::string& name) const { return map_.count(name) != 0; }

std::vector<std::string> TextureCache::names() const {
    std::vector<std::string> out;
    out.reserve(map_.size());
    for (const auto& entry : map_) out.push_back(entry.first);
    std::sort(out.begin(), out.end());
    return out;
}

void TextureCache::setBudget(size_t bytes) {
    budget_ = bytes;
    trimTo(budget_);
}

// Nothing a node holds is dropped: the cache's own reference is the only one
// of an image nobody uses.
void TextureCache::trimTo(size_t budget) {
    if (bytes_ <= budget) return;
    std::vector<std::pair<uint64_t, std::string>> unused;
    for (const auto& [key, entry] : map_)
        if (entry.texture.use_count() == 1 && !entry.texture->isPlaceholder()) unused.emplace_back(entry.used, key);
    std::sort(unused.begin(), unused.end());
    for (const auto& [used, key] : unused) {
        if (bytes_ <= budget) break;
        erase(map_.find(key));
    }
}

void TextureCache::adoptDecoded() {
    for (auto& [name, d] : decoder_->takeFinished()) {
        // A file that could not be decoded is reported when a screen asks
        // for it, not here: nothing is cached for it.
        if (!d.surface) continue;
        if (map_.count(name)) {  // asked for meanwhile and decoded again
            SDL_FreeSurface(d.surface);
            continue;
        }
        std::shared_ptr<Texture> tex = fileTexture(name, d.surface, d.error);
        toUpload_.push_back(tex);
        insert(name, std::move(tex));
    }
}

void TextureCache::trim() {
    adoptDecoded();
    trimTo(budget_);
}

void TextureCache::purgeUnused() {
    std::erase_if(map_, [this](const auto& entry) {
        const auto& t = entry.second.texture;
        if (t.use_count() != 1 || t->isPlaceholder()) return false;
        bytes_ -= decoded_bytes(*t);
        return true;
    });
}

void TextureCache::clear() {
    decoder_->clear();
    toUpload_.clear();
    map_.clear();
    bytes_ = 0;
}

void TextureCache::prefetch(std::span<const std::string> names) {
    // SDL_image sets its PNG decoder up on first use, unguarded: here, on the
    // main thread, before the worker and the main thread can decode at once.
    static const bool png_ready = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    (void)png_ready;
    const int side = max_image_side();
    for (const std::string& name : names) {
        if (auto it = map_.find(name); it != map_.end()) {
            it->second.used = ++clock_;
            continue;
        }
        decoder_->ask(name, [path = asset_path(name), side] { return decode_file(path, side); });
    }
}

void TextureCache::waitForDecodes() { decoder_->waitAll(); }

size_t TextureCache::decodesPending() const { return decoder_->pending(); }

void TextureCache::setDecodeThread(bool on) { decoder_->setThreaded(on); }

void TextureCache::decodeStep() { decoder_->step(); }

void TextureCache::stepAhead() {
    decodeStep();
    adoptDecoded();
    Renderer* r = current_renderer();
    if (!r || !r->sdl()) {
        toUpload_.clear();  // drawn, if ever, on its first draw
        return;
    }
    size_t pixels = 0;
    size_t i = 0;
    for (; i < toUpload_.size() && pixels < kUploadPixelsPerFrame; ++i) {
        std::shared_ptr<Texture> t = toUpload_[i].lock();
        if (!t || !t->holdsPixels()) continue;  // gone, or drawn already
        t->gpu(r->sdl());
        pixels += size_t(t->pixelWidth()) * size_t(t->pixelHeight());
    }
    toUpload_.erase(toUpload_.begin(), toUpload_.begin() + std::ptrdiff_t(i));
}

void TextureCache::releaseGpu() {
    // Copy first: releasing edits the set.
    std::vector<Texture*> holders(gpu_holders().begin(), gpu_holders().end());
    for (Texture* t : holders) t->releaseGpu();
}

}  // namespace engine
