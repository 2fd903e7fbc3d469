// The camera of the photo view, headless (SDL's offscreen driver, Mesa's
// software GL), on the game's own screen and assets, two ways:
//
// - the main thread: how long a tap holds it up (the game's work in the
//   tap's two frames: the touch, the capture drawn and read back, the save
//   handed on, the pop-up built; Mesa's part of it included), tap by tap, the
//   first tap included, against the photo view's steady frame (drawn and
//   presented, at rest) measured in between the taps of the same run;
// - the file: from the touch that fires the camera until "Image_Save.png" is
//   whole on the disk (renamed into place and its folder synced), wherever
//   that work runs, against encoding the same 768 x 1024 picture alone into
//   memory with the same encoder, the two taken in turn.
//
// The game's own path is timed from outside: the bench is linked with the
// SDL render calls, open, close, write, fsync and rename wrapped (see
// bench/CMakeLists.txt), so each stage of a real tap is seen where it
// begins and ends, and the time spent inside SDL and Mesa and in fsync is
// added up. At the read-back the wrapper first sends SDL's queued drawing to
// Mesa and waits for it (glFinish), then reads: the same work the read-back
// does by itself, split so that rasterising and reading are told apart.
//
// The driver's part is the time inside SDL and Mesa (drawing the capture,
// reading it back) and in fsync; the last lines give tap to saved over
// encoding alone with it and without it (each tap less its own driver's
// part, then the median).
//
//   ./build/photo_bench [pictures]        (default 100)
//
// Each line gives the median and the 10th to 90th percentile, over the
// pictures taken after a first one (which uploads the screen's images and
// makes the capture's target, and is shown alone), unless it says the
// first is included.
#include "app/app_lifecycle.h"
#include "bench/spread.h"
#if __has_include("engine/background_save.h")
#include "engine/background_save.h"
#define PHOTO_BENCH_SAVES_IN_BACKGROUND 1
#endif
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render_internal.h"
#include "engine/runtime_internal.h"
#include "engine/storage.h"
#include "engine/trace.h"
#include "screens/photo/photo_view_playarea.h"
#include "tests/support/content_folder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;
using time_point = clock_type::time_point;

double ms(clock_type::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// What one tap did, as the wrappers saw it. The read-back's side is seen
// on the main thread; the file's side wherever the save runs, so it is read
// only once the save has been waited for.
struct Probe {
    std::atomic<bool> watching{false};
    time_point read_begin, drawn, read_end, opened, renamed, saved;
    bool saw_read = false;
    std::atomic<bool> saw_open{false}, saw_rename{false}, saw_saved{false};
    clock_type::duration in_sdl_before_read{}, in_sdl_after_read{}, in_fsync{}, in_write{}, in_rename{}, in_read{};
    clock_type::duration in_open_close{};  // the file's and its folder's, from the temporary file's open on
    void reset() {
        watching = false;
        read_begin = drawn = read_end = opened = renamed = saved = {};
        saw_read = false;
        saw_open = saw_rename = saw_saved = false;
        in_sdl_before_read = in_sdl_after_read = in_fsync = in_write = in_rename = in_read = in_open_close = {};
    }
};
Probe probe;
// Adds the time of one call to `total` while a tap is watched.
struct Timed {
    clock_type::duration& total;
    time_point t0 = clock_type::now();
    explicit Timed(clock_type::duration& t) : total(t) {}
    ~Timed() {
        if (probe.watching) total += clock_type::now() - t0;
    }
};
clock_type::duration& sdl_total() { return probe.saw_read ? probe.in_sdl_after_read : probe.in_sdl_before_read; }

void (*gl_finish)() = nullptr;

}  // namespace

// Every SDL call the capture makes on its way to the file.
#define TIMED_SDL(ret, name, params, args)            \
    extern "C" ret __real_##name params;              \
    extern "C" ret __wrap_##name params {             \
        Timed timed(sdl_total());                     \
        return __real_##name args;                    \
    }
TIMED_SDL(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * r, Uint32 f, int a, int w, int h), (r, f, a, w, h))
TIMED_SDL(int, SDL_UpdateTexture, (SDL_Texture * t, const SDL_Rect* rect, const void* px, int pitch),
          (t, rect, px, pitch))
TIMED_SDL(int, SDL_SetTextureScaleMode, (SDL_Texture * t, SDL_ScaleMode m), (t, m))
TIMED_SDL(int, SDL_SetTextureBlendMode, (SDL_Texture * t, SDL_BlendMode m), (t, m))
TIMED_SDL(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * r, SDL_BlendMode m), (r, m))
TIMED_SDL(int, SDL_SetRenderDrawColor, (SDL_Renderer * r, Uint8 cr, Uint8 g, Uint8 b, Uint8 a), (r, cr, g, b, a))
TIMED_SDL(int, SDL_RenderClear, (SDL_Renderer * r), (r))
TIMED_SDL(int, SDL_SetRenderTarget, (SDL_Renderer * r, SDL_Texture* t), (r, t))
TIMED_SDL(int, SDL_RenderGeometry,
          (SDL_Renderer * r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* i, int ni),
          (r, t, v, nv, i, ni))
TIMED_SDL(void, SDL_DestroyTexture, (SDL_Texture * t), (t))
#undef TIMED_SDL

extern "C" int __real_SDL_RenderReadPixels(SDL_Renderer* r, const SDL_Rect* rect, Uint32 f, void* px, int pitch);
extern "C" int __wrap_SDL_RenderReadPixels(SDL_Renderer* r, const SDL_Rect* rect, Uint32 f, void* px, int pitch) {
    if (!probe.watching) return __real_SDL_RenderReadPixels(r, rect, f, px, pitch);
    if (!probe.saw_read) {
        probe.read_begin = clock_type::now();
        SDL_RenderFlush(r);
        if (gl_finish) gl_finish();
        probe.drawn = clock_type::now();
        probe.saw_read = true;
    }
    const time_point t0 = clock_type::now();
    const int result = __real_SDL_RenderReadPixels(r, rect, f, px, pitch);
    probe.read_end = clock_type::now();
    probe.in_read += probe.read_end - t0;
    return result;
}

extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __wrap_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & O_CREAT) {
        va_list ap;
        va_start(ap, flags);
        mode = mode_t(va_arg(ap, int));
        va_end(ap);
    }
    if (probe.watching && !probe.saw_open && std::strstr(path, ".tmp")) {
        probe.opened = clock_type::now();
        probe.saw_open = true;
    }
    const time_point t0 = clock_type::now();
    const int fd = __real_open(path, flags, mode);
    if (probe.watching && probe.saw_open && !probe.saw_saved) probe.in_open_close += clock_type::now() - t0;
    return fd;
}

extern "C" int __real_close(int fd);
extern "C" int __wrap_close(int fd) {
    const time_point t0 = clock_type::now();
    const int result = __real_close(fd);
    if (probe.watching && probe.saw_open && !probe.saw_saved) probe.in_open_close += clock_type::now() - t0;
    return result;
}

extern "C" ssize_t __real_write(int fd, const void* data, size_t n);
extern "C" ssize_t __wrap_write(int fd, const void* data, size_t n) {
    Timed timed(probe.in_write);
    return __real_write(fd, data, n);
}

// The first fsync after the rename is the folder's: the save is then done.
extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd) {
    int result = 0;
    {
        Timed timed(probe.in_fsync);
        result = __real_fsync(fd);
    }
    if (probe.watching && probe.saw_rename && !probe.saw_saved) {
        probe.saved = clock_type::now();
        probe.saw_saved = true;
    }
    return result;
}

extern "C" int __real_rename(const char* from, const char* to);
extern "C" int __wrap_rename(const char* from, const char* to) {
    int result = 0;
    {
        Timed timed(probe.in_rename);
        result = __real_rename(from, to);
    }
    if (probe.watching && result == 0) {
        probe.renamed = clock_type::now();
        probe.saw_rename = true;
    }
    return result;
}

namespace {

constexpr float kFrame = 1.0f / 60;

void settle(double seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) {
        engine::director().beginFrame();
        engine::director().tick(kFrame);
    }
}

using bench::Spread;
using bench::spread;
Spread print(const char* what, const std::vector<double>& v) {
    const Spread s = spread(v);
    std::printf("%-52s %8.2f ms (%.2f-%.2f)\n", what, s.median, s.p10, s.p90);
    return s;
}

// One frame with an optional touch event first; the game's work in it (the
// event, timers, actions: everything but drawing the frame) in ms. A drawn
// frame is drawn and presented as the window's would be (the offscreen
// driver waits for Mesa at the present); `whole` gets all of it, and
// `work_end` when the work ended.
double frame_with(bool drawn, double& whole, time_point& work_end,
                  void (engine::EventDispatcher::*event)(engine::Vec2) = nullptr, engine::Vec2 at = {}) {
    const time_point t0 = clock_type::now();
    engine::director().beginFrame();
    if (event) (engine::dispatcher().*event)(engine::director().designToView(at));
    engine::director().tick(kFrame);
    work_end = clock_type::now();
    if (drawn) engine::runtime::draw_frame();
    whole = ms(clock_type::now() - t0);
    return ms(work_end - t0);
}

// The photo view at rest, drawn; ms.
double steady_frame() {
    double whole = 0;
    time_point end;
    frame_with(true, whole, end);
    return whole;
}

// One tap's stages, in ms.
struct Tap {
    double blocked, touch_work, capture_work, capture_frame;
    double to_saved, drawn, read, encoded, written, after_read, in_sdl_drawing, in_sdl, in_fsync, in_write,
        in_other_file_calls, driver;
};

// The camera tapped: down, then up a frame later; the picture is taken in the
// frame after the touch began, the one with the up, which is drawn (the save
// may run beside it). The frame of the down is not drawn: it draws what a
// steady frame does. False when a stage was not seen.
bool tap(photo_view_playarea& photo, engine::Vec2 camera, Tap& out) {
    probe.reset();
    probe.watching = true;
    const time_point t0 = clock_type::now();
    double whole = 0;
    time_point work_end;
    out.touch_work = frame_with(false, whole, work_end, &engine::EventDispatcher::touchDown, camera);
    out.capture_work = frame_with(true, out.capture_frame, work_end, &engine::EventDispatcher::touchUp, camera);
#ifdef PHOTO_BENCH_SAVES_IN_BACKGROUND
    engine::finish_background_saves();  // the file's side is read below
#endif
    probe.watching = false;
    if (!photo.capture_sprite || !probe.saw_read || !probe.saw_open || !probe.saw_saved) return false;
    const Probe& p = probe;
    out.blocked = out.touch_work + out.capture_work;
    out.to_saved = ms(p.saved - t0);
    out.drawn = ms(p.drawn - t0);
    out.read = ms(p.in_read);
    out.encoded = ms(p.opened - p.read_end);
    out.written = ms(p.saved - p.opened);
    out.after_read = ms(work_end - p.read_end);
    out.in_sdl_drawing = ms(p.in_sdl_before_read + (p.drawn - p.read_begin));
    out.in_sdl = ms(p.in_sdl_before_read + (p.drawn - p.read_begin) + p.in_read);
    out.in_fsync = ms(p.in_fsync);
    out.in_write = ms(p.in_write);
    out.in_other_file_calls = ms(p.in_rename + p.in_open_close);
    out.driver = out.in_sdl + out.in_fsync;
    settle(1.2);  // the pop-up grown
    photo.Cancle_popup(nullptr);
    settle(0.7);
    return true;
}

// The saved picture encoded alone into memory, as the game's encoder does
// it; ms.
double encode_alone(const std::filesystem::path& file, size_t& bytes) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (!s) return -1;
    std::vector<unsigned char> png;
    const time_point t0 = clock_type::now();
    const bool ok = engine::encode_png(s, png);
    const double took = ms(clock_type::now() - t0);
    SDL_FreeSurface(s);
    bytes = png.size();
    return ok ? took : -1;
}

// The same picture with the image library's own PNG encoder; ms.
double library_encode(const std::filesystem::path& file, size_t& bytes) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return -1;
    std::vector<unsigned char> buffer(16 << 20);
    SDL_RWops* mem = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    const time_point t0 = clock_type::now();
    const bool ok = IMG_SavePNG_RW(s, mem, 0) == 0;
    const double took = ms(clock_type::now() - t0);
    bytes = size_t(SDL_RWtell(mem));
    SDL_RWclose(mem);
    SDL_FreeSurface(s);
    return ok ? took : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int pictures = argc > 1 ? std::max(2, std::atoi(argv[1])) : 100;
    engine::set_assets_dir(test_content_folder());
    const std::filesystem::path storage =
        std::filesystem::temp_directory_path() / ("photo_bench_" + std::to_string(getpid()));
    engine::set_writable_dir(storage.string());
    engine::trace().keepRecords(false);
    engine::set_log_to_stderr(false);
    engine::HeadlessRunner runner;
    if (!runner.start(game_native_init)) {
        std::fprintf(stderr, "photo_bench: the game did not start\n");
        return 1;
    }
    gl_finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    engine::director().replaceScene(photo_view_playarea::createScene());
    settle(0.5);
    auto* photo = dynamic_cast<photo_view_playarea*>(engine::director().runningScene()->sortedChildren().front());
    if (!photo) return 1;
    // The camera tapped where it is drawn: the centre of its box in the window.
    const engine::Rect cam = photo->camera_button->worldBoundingBox();
    const engine::Vec2 camera{cam.minX() + cam.size.width / 2, cam.minY() + cam.size.height / 2};
    const std::filesystem::path file = storage / "Image_Save.png";

    // A few drawn frames at rest, before each tap.
    std::vector<double> steady;
    auto rest = [&steady] {
        for (int f = 0; f < 4; ++f) steady.push_back(steady_frame());
    };
    rest();
    Tap first{};
    if (!tap(*photo, camera, first)) {
        std::fprintf(stderr, "photo_bench: the first tap saved no picture or built no pop-up\n");
        return 1;
    }
    std::vector<Tap> taps;
    std::vector<double> encode, library;
    size_t encoded_bytes = 0, library_bytes = 0;
    for (int i = 1; i < pictures; ++i) {
        rest();
        // In turn: the tap first, then encoding alone; then the other way round.
        Tap t{};
        const bool tap_first = i % 2 == 1;
        if (!tap_first) encode.push_back(encode_alone(file, encoded_bytes));
        if (!tap(*photo, camera, t)) {
            std::fprintf(stderr, "photo_bench: a tap saved no picture or built no pop-up\n");
            return 1;
        }
        taps.push_back(t);
        if (tap_first) encode.push_back(encode_alone(file, encoded_bytes));
        library.push_back(library_encode(file, library_bytes));
        if (encode.back() < 0 || library.back() < 0) {
            std::fprintf(stderr, "photo_bench: the saved picture could not be encoded again\n");
            return 1;
        }
    }
    auto column = [&](double Tap::*field) {
        std::vector<double> v;
        for (const Tap& t : taps) v.push_back(t.*field);
        return v;
    };
    std::vector<double> game_own, encoding_over, turn_ratio, turn_ratio_own, blocked_all{first.blocked};
    for (size_t i = 0; i < taps.size(); ++i) {
        game_own.push_back(taps[i].to_saved - taps[i].driver);
        encoding_over.push_back(taps[i].encoded - encode[i]);
        turn_ratio.push_back(taps[i].to_saved / encode[i]);
        turn_ratio_own.push_back(game_own.back() / encode[i]);
        blocked_all.push_back(taps[i].blocked);
    }

    std::printf("%d pictures of the photo view (the first shown alone), a %ju-byte file\n", pictures,
                std::uintmax_t(std::filesystem::file_size(file)));
    std::printf("the main thread (Mesa's part included):\n");
    const Spread frame = print("the photo view's steady frame (drawn, presented)", steady);
    const Spread blocked = print("camera tap, main thread held up (first included)", blocked_all);
    std::printf("%-52s %8.2f ms\n", "  the first tap", first.blocked);
    std::printf("%-52s %8.2f ms\n", "    to its capture drawn (Mesa done)", first.drawn);
    std::printf("%-52s %8.2f ms\n", "      of which in SDL and Mesa before the read-back", first.in_sdl_drawing);
    std::printf("%-52s %8.2f ms\n", "    its read-back", first.read);
    std::printf("%-52s %8.2f ms\n", "    after it (save handed on, pop-up)", first.after_read);
    print("  the touch's frame, its work", column(&Tap::touch_work));
    print("  the capture's frame, its work", column(&Tap::capture_work));
    print("    to the capture drawn (Mesa done)", column(&Tap::drawn));
    print("    reading the pixels back (SDL_RenderReadPixels)", column(&Tap::read));
    print("    after the read-back (save handed on, pop-up)", column(&Tap::after_read));
    print("  the capture's frame, drawn, all of it", column(&Tap::capture_frame));
    std::printf("%-52s %8.2f\n", "tap held up / steady frame (medians)", blocked.median / frame.median);
    std::printf("%-52s %8.2f\n", "  the first tap / steady frame", first.blocked / frame.median);
    std::printf("%-52s %8.2f\n", "  the slowest tap / steady frame",
                *std::max_element(blocked_all.begin(), blocked_all.end()) / frame.median);
    std::printf("the file:\n");
    std::printf("%-52s %8.2f ms\n", "the first picture, tap to saved", first.to_saved);
    const Spread saved = print("tap to saved (renamed, folder synced)", column(&Tap::to_saved));
    print("  flip, straight alpha, encoding", column(&Tap::encoded));
    print("    less encoding alone, the same turn", encoding_over);
    print("  writing, syncing, renaming, syncing the folder", column(&Tap::written));
    print("    of which in write", column(&Tap::in_write));
    print("    of which in fsync (file and folder)", column(&Tap::in_fsync));
    print("    of which in open, close and rename", column(&Tap::in_other_file_calls));
    print("  the capture in SDL and Mesa (drawn, read back)", column(&Tap::in_sdl));
    print("    of which drawing", column(&Tap::in_sdl_drawing));
    const Spread driver = print("  the driver's part (SDL and Mesa, fsync)", column(&Tap::driver));
    const Spread own = print("  the rest: the game's own part", game_own);
    const Spread alone = print("encoding alone (into memory)", encode);
    std::printf("%-52s %8zu bytes\n", "  (its PNG)", encoded_bytes);
    print("the image library's encoder, for comparison", library);
    std::printf("%-52s %8zu bytes\n", "  (its PNG)", library_bytes);
    std::printf("%-52s %8.2f\n", "tap to saved / encoding alone (medians)", saved.median / alone.median);
    std::printf("%-52s %8.2f\n", "  without the driver's part", own.median / alone.median);
    std::printf("%-52s %8.2f\n", "  (tap to saved less the median driver's part)",
                (saved.median - driver.median) / alone.median);
    // The machine is shared: a turn whose encoding is slowed down is mostly
    // slowed down all through, so the ratio within each turn moves less.
    const Spread turn = spread(turn_ratio), turn_own = spread(turn_ratio_own);
    std::printf("%-52s %8.2f (%.2f-%.2f)\n", "the same within each turn, median", turn.median, turn.p10, turn.p90);
    std::printf("%-52s %8.2f (%.2f-%.2f)\n", "  without the driver's part", turn_own.median, turn_own.p10,
                turn_own.p90);
    std::error_code ec;
    std::filesystem::remove_all(storage, ec);
    return 0;
}
