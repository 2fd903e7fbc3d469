#include "engine/video.h"

#include "engine/application.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/render_internal.h"
#include "engine/renderer.h"
#include "engine/safe_file.h"
#include "engine/storage.h"
#include "engine/texture.h"
#include "engine/trace.h"

#include <SDL2/SDL.h>
#include <zlib.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

namespace {

struct View {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    bool headless = false;
    bool startedVideo = false;
    int designW = 768, designH = 1024;
    std::string driver;
    SDL_Rect picture{0, 0, 0, 0};  // in the drawable's pixels
    Color4B border{0, 0, 0, 255};
};

View g_view;

void apply_gl_attributes() {
    const GLContextAttrs a = Application::glContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
}

// GLES2 asks for an ES context from the start, so SDL does not make the
// window again (and load the GL libraries twice) to switch profiles.
void request_profile(const char* driver) {
    if (std::strcmp(driver, "opengles2") != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

// The GL libraries SDL loaded stay loaded for the rest of the process. Mesa
// does not free everything it holds when it is unloaded (a leak checker sees
// that memory lost at exit), and a view opened again reuses them.
void keep_gl_libraries_loaded() {
#ifndef __EMSCRIPTEN__
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && *name &&
                (std::strstr(name, "libGL") || std::strstr(name, "libEGL") || std::strstr(name, "libglapi") ||
                 std::strstr(name, "_dri.so") || std::strstr(name, "libgallium") || std::strstr(name, "libLLVM")))
                if (void* h = dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(h);
            return 0;
        },
        nullptr);
#endif
}

// The renderer can draw into a target texture and read it back: a tiny
// cleared target must come back with its colour.
bool renderer_works(SDL_Renderer* r) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 2, 2);
    if (!t) return false;
    uint8_t px[2 * 2 * 4] = {};
    bool ok = SDL_SetRenderTarget(r, t) == 0 && SDL_SetRenderDrawColor(r, 10, 200, 30, 255) == 0 &&
              SDL_RenderClear(r) == 0 && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, px, 8) == 0;
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(t);
    return ok && px[0] == 10 && px[1] == 200 && px[2] == 30 && px[3] == 255;
}

// The usable area of the display the window is on (of the first one before
// there is a window); false when SDL cannot say.
bool usable_area(SDL_Window* win, WindowPlace& out) {
    const int display = win ? std::max(0, SDL_GetWindowDisplayIndex(win)) : 0;
    SDL_Rect ub;
    if (SDL_GetDisplayUsableBounds(display, &ub) != 0 || ub.w <= 0 || ub.h <= 0) return false;
    out = {ub.x, ub.y, ub.w, ub.h};
    return true;
}

// One attempt with one render driver ("" for SDL's choice). On success the
// window and renderer are in g_view.
bool try_open(const char* driver, bool withAttributes, const std::string& title, std::string& why) {
    if (*driver)
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    else
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_GL_ResetAttributes();
    if (withAttributes) apply_gl_attributes();
    request_profile(driver);

    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = g_view.designW, h = g_view.designH;
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!g_view.headless) {
#ifdef __EMSCRIPTEN__
        // In a page the window is the canvas, as big as the page makes it
        // (the whole browser window), at the display's own pixel density.
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#else
        // The frame is not known yet: fitted again once the window is there.
        if (WindowPlace usable; usable_area(nullptr, usable)) {
            const WindowPlace fit = fit_window(usable, WindowFrame{}, g_view.designW, g_view.designH);
            x = fit.x;
            y = fit.y;
            w = fit.w;
            h = fit.h;
        }
#endif
        flags |= SDL_WINDOW_RESIZABLE;
    }
    SDL_Window* win = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
    if (!win) {
        why = SDL_GetError();
        return false;
    }
    SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    SDL_RendererInfo info{};
    if (r && SDL_GetRendererInfo(r, &info) == 0 && std::strcmp(info.name, "software") != 0 &&
        (!*driver || std::strcmp(info.name, driver) == 0) && renderer_works(r)) {
        g_view.window = win;
        g_view.sdl = r;
        g_view.driver = info.name;
        keep_gl_libraries_loaded();
        return true;
    }
    why = r ? std::string(info.name ? info.name : "?") + " renderer cannot draw into textures" : SDL_GetError();
    if (r) SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    return false;
}

// The window manager's frame (title bar, edges) is known only once the
// window is shown, and not at all under some systems: with it, the window is
// fitted again so that the whole of it, frame included, lies in the usable
// area; without it, the window stays as it was fitted before it existed.
void fit_window_with_frame() {
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(g_view.window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return;
    if (frame.top <= 0 && frame.left <= 0 && frame.bottom <= 0 && frame.right <= 0) return;
    WindowPlace usable;
    if (!usable_area(g_view.window, usable)) return;
    const WindowPlace fit = fit_window(usable, frame, g_view.designW, g_view.designH);
    int w = 0, h = 0;
    SDL_GetWindowSize(g_view.window, &w, &h);
    if (w != fit.w || h != fit.h) SDL_SetWindowSize(g_view.window, fit.w, fit.h);
    SDL_SetWindowPosition(g_view.window, fit.x, fit.y);
}

// The GL context's glFinish; null when it has none.
using FinishFn = void (*)();
FinishFn gl_finish() { return reinterpret_cast<FinishFn>(SDL_GL_GetProcAddress("glFinish")); }

// SDL's offscreen driver presents by swapping an EGL pbuffer, which does
// nothing: Mesa never ends the frame and keeps what every frame drew (a
// third of a megabyte a frame on the game's screens) for as long as the
// process runs. Waiting after each present until the frame is done hands it
// all back; a window's real swap ends its frames itself.
void finish_frames_on_offscreen_driver(Renderer& r) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") != 0) return;
    FinishFn finish = gl_finish();
    if (!finish) debug_log("Video: no glFinish, so drawn frames will pile up in the driver");
    r.setAfterPresent(finish);
}

// dst[i] = a[i] - b[i] (mod 256) for n bytes, eight at a time: each byte's
// high bit is set in a and cleared in b first, so no byte borrows from the
// next one, and the high bits are put right afterwards.
void subtract_bytes(unsigned char* dst, const unsigned char* a, const unsigned char* b, size_t n) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        const uint64_t d = ((x | kHigh) - (y & ~kHigh)) ^ ((x ^ ~y) & kHigh);
        std::memcpy(dst + i, &d, 8);
    }
    for (; i < n; ++i) dst[i] = static_cast<unsigned char>(a[i] - b[i]);
}

// Replaces `path` with the encoded picture; one line in the log when either
// failed.
bool replace_with_png(bool encoded, const std::vector<unsigned char>& png, const std::string& path, long long* bytes) {
    std::string error;
    if (!encoded) error = SDL_GetError();
    else replace_file(path, png, error);
    if (!error.empty()) {
        user_log("Could not write \"%s\": %s; any earlier file of that name is kept", path.c_str(), error.c_str());
        return false;
    }
    if (bytes) *bytes = static_cast<long long>(png.size());
    return true;
}

}  // namespace

WindowPlace fit_window(WindowPlace usable, WindowFrame frame, int designW, int designH) {
    designW = std::max(1, designW);
    designH = std::max(1, designH);
    if (usable.w <= 0 || usable.h <= 0) return {usable.x, usable.y, designW, designH};
    // A frame that leaves no room at all is a wrong report: left out.
    int left = std::max(0, frame.left), right = std::max(0, frame.right);
    int top = std::max(0, frame.top), bottom = std::max(0, frame.bottom);
    if (left + right >= usable.w) left = right = 0;
    if (top + bottom >= usable.h) top = bottom = 0;
    const long long roomW = usable.w - left - right, roomH = usable.h - top - bottom;
    // The side that runs out of room first sets the scale; the other side is
    // rounded down, so the window never grows past the room.
    long long w = designW, h = designH;
    if (roomW * designH < roomH * designW) {
        w = std::min<long long>(designW, roomW);
        h = std::max(1LL, designH * w / designW);
    } else {
        h = std::min<long long>(designH, roomH);
        w = std::max(1LL, designW * h / designH);
    }
    return {usable.x + left + int((roomW - w) / 2), usable.y + top + int((roomH - h) / 2), int(w), int(h)};
}

// Pictures are saved while the player waits (the camera), so speed wins
// over size: every row uses the "sub" filter (neighbouring pixels are alike
// in flat art) and zlib's fastest level; that takes under a quarter of the
// time of the image library's fully searched encoding, for a file about a
// third bigger. Rows are filtered a few at a time into a small buffer that
// stays in the cache and handed straight to zlib, so the picture is read
// once and never copied whole.
bool encode_png_rows(int w, int h, const PngRows& rows, std::vector<unsigned char>& out) {
    if (w <= 0 || h <= 0) {
        SDL_SetError("the picture is %dx%d", w, h);
        return false;
    }
    const size_t stride = size_t(w) * 4;
    constexpr int kStripRows = 16;
    std::vector<unsigned char> scratch(stride), strip((stride + 1) * kStripRows), packed(64 << 10);

    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) {
        SDL_SetError("the picture could not be compressed");
        return false;
    }
    auto put32 = [&out](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
    };
    auto chunk = [&](const char* type, const unsigned char* data, size_t size) {
        put32(uint32_t(size));
        const size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data, data + size);
        put32(uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
    };
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.assign(std::begin(kSignature), std::end(kSignature));
    unsigned char header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<unsigned char>(uint32_t(w) >> (24 - 8 * i));
        header[4 + i] = static_cast<unsigned char>(uint32_t(h) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA; compression, filter and interlace methods stay 0
    chunk("IHDR", header, sizeof header);

    // The image data's length is known once zlib is done: written then.
    const size_t idat = out.size();
    put32(0);
    out.insert(out.end(), {'I', 'D', 'A', 'T'});
    int status = Z_OK;
    for (int y = 0; y < h && status == Z_OK;) {
        const int n = std::min(kStripRows, h - y);
        for (int k = 0; k < n; ++k, ++y) {
            const unsigned char* row = rows(y, scratch.data());
            if (!row) {  // the rows' source has said why in SDL's error
                deflateEnd(&z);
                return false;
            }
            unsigned char* dst = strip.data() + size_t(k) * (stride + 1);
            dst[0] = 1;  // sub: each byte less the same byte of the pixel to its left
            std::memcpy(dst + 1, row, 4);
            subtract_bytes(dst + 5, row + 4, row, stride - 4);
        }
        z.next_in = strip.data();
        z.avail_in = uInt(size_t(n) * (stride + 1));
        const int flush = y == h ? Z_FINISH : Z_NO_FLUSH;
        do {  // until zlib has room left over: it has taken all it was given
            z.next_out = packed.data();
            z.avail_out = uInt(packed.size());
            status = deflate(&z, flush);
            if (status == Z_STREAM_ERROR) break;
            out.insert(out.end(), packed.data(), packed.data() + (packed.size() - z.avail_out));
        } while (z.avail_out == 0);
        if (status == Z_BUF_ERROR) status = Z_OK;  // nothing was left to do
    }
    deflateEnd(&z);
    if (status != Z_STREAM_END) {
        SDL_SetError("the picture could not be compressed");
        return false;
    }
    const size_t size = out.size() - idat - 8;
    for (int i = 0; i < 4; ++i) out[idat + size_t(i)] = static_cast<unsigned char>(uint32_t(size) >> (24 - 8 * i));
    put32(uint32_t(crc32(0, out.data() + idat + 4, uInt(size + 4))));
    chunk("IEND", nullptr, 0);
    return true;
}

bool encode_png(SDL_Surface* surface, std::vector<unsigned char>& out) {
    // Pixels in any other format are converted first.
    SDL_Surface* rgba = surface && surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    bool ok = SDL_LockSurface(rgba) == 0;
    if (ok) {
        const auto* pixels = static_cast<const unsigned char*>(rgba->pixels);
        const size_t pitch = size_t(rgba->pitch);
        ok = encode_png_rows(rgba->w, rgba->h,
                             [pixels, pitch](int y, unsigned char*) { return pixels + size_t(y) * pitch; }, out);
        SDL_UnlockSurface(rgba);
    }
    if (rgba != surface) SDL_FreeSurface(rgba);
    return ok;
}

bool write_png_rows_replacing(int w, int h, const PngRows& rows, const std::string& path, long long* bytes) {
    std::vector<unsigned char> png;
    const bool encoded = encode_png_rows(w, h, rows, png);
    return replace_with_png(encoded, png, path, bytes);
}

bool write_png_replacing(SDL_Surface* surface, const std::string& path, long long* bytes) {
    std::vector<unsigned char> png;
    const bool encoded = encode_png(surface, png);
    return replace_with_png(encoded, png, path, bytes);
}

bool video_open(bool headless, const std::string& title, int designW, int designH) {
    if (g_view.renderer) return true;
    g_view.headless = headless;
    g_view.designW = std::max(1, designW);
    g_view.designH = std::max(1, designH);
    if (headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);  // the same pixels on every machine
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            user_log("Video: cannot start SDL video: %s", SDL_GetError());
            return false;
        }
        g_view.startedVideo = true;
    }
    const char* current = SDL_GetCurrentVideoDriver();
    // With no display to be had SDL falls back to a driver that shows nothing,
    // and the window would run unseen for ever. Only a run that asks for one
    // by name (SDL_VIDEODRIVER: the tests, the headless runner) gets it.
    if (!headless && current && (std::strcmp(current, "offscreen") == 0 || std::strcmp(current, "dummy") == 0) &&
        !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        user_log(
            "Video: no display found, so the game has no window to show (SDL offers only its \"%s\" driver); "
            "run it where DISPLAY or WAYLAND_DISPLAY names a display, or headless: --headless --script FILE",
            current);
        video_close();
        return false;
    }
    if (headless && (!current || std::strcmp(current, "offscreen") != 0)) {
        user_log("Video: headless needs SDL's offscreen driver, but video already runs on \"%s\"",
                 current ? current : "?");
        video_close();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");

    // The offscreen driver draws through EGL with GLES2 or desktop GL,
    // whichever this Mesa offers; a window takes SDL's accelerated choice
    // first. SDL's software renderer is never used.
    static const char* const kHeadlessDrivers[] = {"opengles2", "opengl"};
    static const char* const kWindowDrivers[] = {"", "opengl", "opengles2"};
    std::string why;
    bool opened = false;
    for (bool withAttributes : {true, false}) {
        if (headless) {
            for (const char* d : kHeadlessDrivers)
                if (!opened) opened = try_open(d, withAttributes, title, why);
        } else {
            for (const char* d : kWindowDrivers)
                if (!opened) opened = try_open(d, withAttributes, title, why);
        }
    }
    if (!opened) {
        debug_log("Video: no accelerated renderer (%s)", why.c_str());
        video_close();
        return false;
    }
    if (!headless) fit_window_with_frame();
    g_view.renderer = std::make_unique<Renderer>(g_view.sdl);
    g_view.renderer->setBorderColor(g_view.border);
    finish_frames_on_offscreen_driver(*g_view.renderer);
    set_current_renderer(g_view.renderer.get());
    video_sync_size();
    return true;
}

void video_close() {
    if (g_view.renderer) {
        texture_cache().releaseGpu();
        if (current_renderer() == g_view.renderer.get()) set_current_renderer(nullptr);
        g_view.renderer.reset();
    }
    if (g_view.sdl) SDL_DestroyRenderer(g_view.sdl);
    if (g_view.window) SDL_DestroyWindow(g_view.window);
    if (g_view.startedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const Color4B border = g_view.border;  // a setting, kept for the next view
    g_view = View{};
    g_view.border = border;
}

bool video_is_open() { return g_view.renderer != nullptr; }
bool video_is_headless() { return g_view.headless; }
SDL_Window* video_window() { return g_view.window; }
const std::string& video_driver_name() { return g_view.driver; }

bool video_set_icon(const std::string& name) {
    // Read even with no window, as every image is: through the checked loader.
    SDL_Surface* icon = load_png_file(asset_path(name));
    if (!icon) {
        debug_log("Video: cannot load the window icon \"%s\" (%s)", name.c_str(), SDL_GetError());
        trace().record("missing", {{"path", name}});
        return false;
    }
    if (!g_view.window) {
        SDL_FreeSurface(icon);
        return false;
    }
    SDL_SetWindowIcon(g_view.window, icon);
    SDL_FreeSurface(icon);
    return true;
}

void video_toggle_fullscreen() {
    if (!g_view.window || g_view.headless) return;
    const bool full = SDL_GetWindowFlags(g_view.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(g_view.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        debug_log("Video: cannot switch fullscreen: %s", SDL_GetError());
    video_sync_size();
}

void video_sync_size() {
    int w = 0, h = 0;
    if (!g_view.sdl || SDL_GetRendererOutputSize(g_view.sdl, &w, &h) != 0 || w <= 0 || h <= 0) return;
    // The picture keeps its proportions: as big as fits, centred, and the
    // rest of the window is border. The game sees only the picture.
    const double k = std::min(double(w) / g_view.designW, double(h) / g_view.designH);
    const int pw = std::clamp(int(std::lround(g_view.designW * k)), 1, w);
    const int ph = std::clamp(int(std::lround(g_view.designH * k)), 1, h);
    g_view.picture = {(w - pw) / 2, (h - ph) / 2, pw, ph};
    if (g_view.renderer) g_view.renderer->setPictureRect(g_view.picture.x, g_view.picture.y, pw, ph);
    director().setViewPixelSize(pw, ph);
}

bool video_picture_rect(int& x, int& y, int& w, int& h) {
    if (!g_view.sdl || g_view.picture.w <= 0) return false;
    x = g_view.picture.x;
    y = g_view.picture.y;
    w = g_view.picture.w;
    h = g_view.picture.h;
    return true;
}

void video_set_border_color(uint8_t r, uint8_t g, uint8_t b) {
    g_view.border = {r, g, b, 255};
    if (g_view.renderer) g_view.renderer->setBorderColor(g_view.border);
}

void video_finish_drawing() {
    if (!g_view.renderer) return;
    if (FinishFn finish = gl_finish()) finish();
}

bool video_read_pixels(std::vector<uint8_t>& rgba, int& w, int& h) {
    return g_view.renderer && g_view.renderer->readPixels(rgba, w, h);
}

bool video_save_frame(const std::string& path) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!video_read_pixels(px, w, h)) {
        debug_log("Could not write \"%s\": nothing to read the frame from", path.c_str());
        return false;
    }
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // the window is opaque
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* out = frame;
    if (frame && (w != g_view.designW || h != g_view.designH)) {
        out = SDL_CreateRGBSurfaceWithFormat(0, g_view.designW, g_view.designH, 32, SDL_PIXELFORMAT_RGBA32);
        if (out && SDL_SoftStretchLinear(frame, nullptr, out, nullptr) != 0) {
            SDL_FreeSurface(out);
            out = nullptr;
        }
    }
    const bool ok = out && write_png_replacing(out, path);
    if (!out) debug_log("Could not write \"%s\": %s", path.c_str(), SDL_GetError());
    if (out != frame) SDL_FreeSurface(out);
    SDL_FreeSurface(frame);
    return ok;
}

}  // namespace engine
