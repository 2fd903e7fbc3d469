// The camera of the photo view, headless (SDL's offscreen driver, Mesa's
// software GL), on the game's own screen and assets:
// - the camera tap's two frames: the tap itself, then the frame whose timer
//   takes the picture (draw into a 768 x 1024 target, read it back, save
//   "Image_Save.png", build the pop-up), timed as a whole;
// - within that, the capture alone (target made, screen drawn, read back);
// - saving the same 768 x 1024 picture alone, as the capture saves it
//   (PNG encoding, written through a temporary file, synced, renamed);
// - encoding it alone, into memory; and, for comparison, with the image
//   library's own PNG encoder (a smaller file, found more slowly).
//
//   ./build/photo_bench [pictures]        (default 40)
//
// Each line gives the median and the 10th to 90th percentile; the last line
// compares the camera's picture frame with saving alone.
#include "app/app_lifecycle.h"
#include "bench/spread.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/render_internal.h"
#include "engine/render_target.h"
#include "engine/renderer.h"
#include "engine/storage.h"
#include "engine/trace.h"
#include "screens/photo/photo_view_playarea.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
using clock_type = std::chrono::steady_clock;

double ms(clock_type::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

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
    std::printf("%-44s %8.2f ms (%.2f-%.2f)\n", what, s.median, s.p10, s.p90);
    return s;
}

// One frame with an optional touch event first; its wall time in ms.
double frame_with(void (engine::EventDispatcher::*event)(engine::Vec2) = nullptr, engine::Vec2 at = {}) {
    const auto t0 = clock_type::now();
    engine::director().beginFrame();
    if (event) (engine::dispatcher().*event)(engine::director().designToView(at));
    engine::director().tick(kFrame);
    return ms(clock_type::now() - t0);
}

}  // namespace

int main(int argc, char** argv) {
    const int pictures = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    engine::set_assets_dir(std::getenv("GAME_ASSETS") ? std::getenv("GAME_ASSETS") : GAME_DEFAULT_ASSETS_DIR);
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
    engine::director().replaceScene(photo_view_playarea::createScene());
    settle(0.5);
    auto* photo = dynamic_cast<photo_view_playarea*>(engine::director().runningScene()->sortedChildren().front());
    if (!photo) return 1;
    const engine::Rect cam = photo->camera_button->boundingBox();
    const engine::Vec2 camera{cam.minX() + cam.size.width / 2, cam.minY() + cam.size.height / 2};

    std::vector<double> tap_frame, picture_frame, capture, save, encode, library_encode;
    size_t library_bytes = 0;
    for (int i = 0; i < pictures; ++i) {
        // The tap: down, then up a frame later; the picture is taken in the
        // frame after the touch began, the one with the up.
        tap_frame.push_back(frame_with(&engine::EventDispatcher::touchDown, camera));
        picture_frame.push_back(frame_with(&engine::EventDispatcher::touchUp, camera));
        if (!photo->capture_sprite) {
            std::fprintf(stderr, "photo_bench: no pop-up after the camera's two frames\n");
            return 1;
        }
        settle(1.2);  // the pop-up grown
        photo->Cancle_popup(nullptr);
        settle(0.7);

        // The capture alone, as the camera makes it.
        const auto t0 = clock_type::now();
        auto target = engine::RenderTarget::create(768, 1024);
        if (!target) return 1;
        target->begin();
        target->visit(*photo);
        target->end();
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        engine::Renderer& r = *engine::current_renderer();
        r.pushTarget(target->texture()->gpu(r.sdl()), 768, 1024);
        r.readPixels(px, w, h);
        r.popTarget();
        capture.push_back(ms(clock_type::now() - t0));

        // The same picture saved alone, then encoded alone.
        SDL_Surface* s = IMG_Load((storage / "Image_Save.png").c_str());
        if (!s) return 1;
        const auto t1 = clock_type::now();
        engine::write_png_replacing(s, (storage / "bench_copy.png").string());
        save.push_back(ms(clock_type::now() - t1));
        std::vector<unsigned char> png;
        const auto t2 = clock_type::now();
        engine::encode_png(s, png);
        encode.push_back(ms(clock_type::now() - t2));
        // The image library's own encoder, for comparison.
        std::vector<unsigned char> buffer(16 << 20);
        SDL_RWops* mem = SDL_RWFromMem(buffer.data(), int(buffer.size()));
        const auto t3 = clock_type::now();
        IMG_SavePNG_RW(s, mem, 0);
        library_encode.push_back(ms(clock_type::now() - t3));
        library_bytes = size_t(SDL_RWtell(mem));
        SDL_RWclose(mem);
        SDL_FreeSurface(s);
    }

    std::printf("%d pictures of the photo view, %ju bytes each\n", pictures,
                std::uintmax_t(std::filesystem::file_size(storage / "Image_Save.png")));
    print("camera tap, its first frame", tap_frame);
    const Spread whole = print("camera tap, the picture frame (all of it)", picture_frame);
    print("  capture alone (draw, read back)", capture);
    const Spread saved = print("  saving alone (encode, write, sync, rename)", save);
    print("  encoding alone (into memory)", encode);
    print("  the image library's encoder, for comparison", library_encode);
    std::printf("%-44s %8zu bytes\n", "  (its file)", library_bytes);
    std::printf("%-44s %8.2f\n", "picture frame / saving alone (medians)", whole.median / saved.median);
    std::printf("%-44s %8.1f\n", "picture frame in 60 Hz frames", whole.median / (1000.0 / 60));
    std::error_code ec;
    std::filesystem::remove_all(storage, ec);
    return 0;
}
