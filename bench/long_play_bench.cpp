// Long play, headless (SDL's offscreen driver, Mesa's software GL): the
// engine's own work per frame and the process's memory
// - on the spa: fresh, while the tweezers pluck over and over (every move
//   over a plucked hair bursts) before and after 10,000 such moves, and
//   after 1,000 step celebrations;
// - on the makeup and the dress-up screens with a category open: fresh, and
//   after 1,000 item taps on each, every one celebrated with a burst that
//   stays on the screen.
//
//   ./build/long_play_bench [moves] [celebrations] [item taps]
//
// First it times setting up one tweezers burst from its particle file.
// For each state it prints the median and the 10th to 90th percentile of
// 600 frames (for the tweezers, each with a move that bursts again) of the engine's own work (update, and visiting the tree up to
// handing its quads to SDL) and of the whole frame (which also waits for
// the software rasteriser), and after them the screen's node count, how
// many particle systems it holds and how many are live, and the resident
// memory.
#include "app/app_lifecycle.h"
#include "bench/spread.h"
#include "app/globals.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/renderer.h"
#include "engine/storage.h"
#include "engine/trace.h"
#include "screens/dressup/dressup_playarea.h"
#include "screens/makeup/makeup_screen_playarea.h"
#include "screens/spa/spa_screen_playarea.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
using clock_type = std::chrono::steady_clock;

double us(clock_type::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// One frame with an optional touch move, drawn; returns {engine, whole} in µs.
std::pair<double, double> frame(const engine::Vec2* move = nullptr) {
    engine::Renderer& r = *engine::current_renderer();
    const auto t0 = clock_type::now();
    engine::director().beginFrame();
    if (move) engine::dispatcher().touchMove(engine::director().designToView(*move));
    engine::director().tick(kFrame);
    r.beginFrame();
    engine::director().runningScene()->visit(r, engine::Affine::identity());
    const auto t1 = clock_type::now();
    r.flush();
    Uint8 pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r.sdl(), &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    r.endFrame();
    const auto t2 = clock_type::now();
    return {us(t1 - t0), us(t2 - t0)};
}

// Frames with no drawing, as the headless runner runs them.
void settle(double seconds, const engine::Vec2* move = nullptr) {
    for (int i = 0; i < int(seconds * 60); ++i) {
        engine::director().beginFrame();
        if (move) engine::dispatcher().touchMove(engine::director().designToView(*move));
        engine::director().tick(kFrame);
    }
}

long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * long(sysconf(_SC_PAGESIZE)) / 1024;
}

using bench::Spread;
using bench::spread;

// A touch down and up at a design point, a frame each.
void tap(engine::Vec2 p) {
    engine::director().beginFrame();
    engine::dispatcher().touchDown(engine::director().designToView(p));
    engine::director().tick(kFrame);
    engine::director().beginFrame();
    engine::dispatcher().touchUp(engine::director().designToView(p));
    engine::director().tick(kFrame);
}

template <class T>
T* show() {
    engine::director().replaceScene(T::createScene());
    settle(0.5);
    return dynamic_cast<T*>(engine::director().runningScene()->sortedChildren().front());
}

// Measures 600 frames, each with a move to one of `moves` in turn if given.
void report(const char* state, engine::Node* screen, const engine::Vec2* moves = nullptr) {
    std::vector<double> engine_us, whole_us;
    for (int i = 0; i < 600; ++i) {
        auto [e, w] = frame(moves ? &moves[i % 2] : nullptr);
        engine_us.push_back(e);
        whole_us.push_back(w);
    }
    int systems = 0, live = 0;
    for (engine::Node* n : screen->sortedChildren()) {
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(n)) {
            ++systems;
            live += !p->isFinished();
        }
    }
    const Spread e = spread(engine_us), w = spread(whole_us);
    std::printf("%-28s engine %7.1f us (%.1f-%.1f)   frame %7.1f us (%.1f-%.1f)   nodes %4zu   systems %3d (%d live)"
                "   rss %ld KB\n",
                state, e.median, e.p10, e.p90, w.median, w.p10, w.p90, screen->childCount(), systems, live,
                resident_kb());
}

}  // namespace

int main(int argc, char** argv) {
    const int moves = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int celebrations = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int item_taps = argc > 3 ? std::atoi(argv[3]) : 1000;
    engine::set_assets_dir(std::getenv("GAME_ASSETS") ? std::getenv("GAME_ASSETS") : GAME_DEFAULT_ASSETS_DIR);
    engine::trace().keepRecords(false);
    engine::set_log_to_stderr(false);
    engine::HeadlessRunner runner;
    if (!runner.start(game_native_init)) {
        std::fprintf(stderr, "long_play_bench: the game did not start\n");
        return 1;
    }
    // What setting up one tweezers burst costs (the file is read each time,
    // its parse reused).
    {
        std::vector<double> setup_us;
        for (int i = 0; i < 1000; ++i) {
            const auto t0 = clock_type::now();
            auto burst = engine::ParticleSystem::create("eyebrow.plist");
            setup_us.push_back(us(clock_type::now() - t0));
        }
        const Spread b = spread(setup_us);
        std::printf("%-28s %.1f us (%.1f-%.1f)\n", "one burst set up", b.median, b.p10, b.p90);
    }

    auto* spa = show<spa_screen_playarea>();
    if (!spa) return 1;
    report("spa, fresh", spa);

    // The tweezers, held over the two hairs that stand side by side: every
    // move plucks them again and adds two bursts. The other hairs stay, so
    // the step never ends.
    spa->tool_needto_use = 13;
    const engine::Rect icon = spa->tweezers_icon->worldBoundingBox();
    engine::director().beginFrame();
    engine::dispatcher().touchDown(engine::director().designToView(
        {icon.minX() + icon.size.width / 2, icon.minY() + icon.size.height / 2}));
    engine::director().tick(kFrame);
    if (spa->tool_using != 13) {
        std::fprintf(stderr, "long_play_bench: the tweezers were not picked\n");
        return 1;
    }
    const engine::Vec2 hairs = (spa->eyebrow_hair[1]->position() + spa->eyebrow_hair[2]->position()) * 0.5f;
    const engine::Vec2 at[2] = {hairs + engine::Vec2{80, -10}, hairs + engine::Vec2{81, -10}};
    report("tweezers, first moves", spa, at);
    for (int i = 0; i < moves; ++i) settle(1.0 / 60, &at[i % 2]);
    std::printf("(%d tweezers moves)\n", moves);
    report("tweezers, moves after those", spa, at);
    settle(3);
    report("tweezers, bursts over", spa);

    for (int i = 0; i < celebrations; ++i) {
        spa->complition_particle();
        settle(1.0 / 60);
    }
    std::printf("(%d celebrations)\n", celebrations);
    settle(5);
    report("celebrations over", spa);

    // The makeup screen's lens panel; its five thumbnails tapped in turn,
    // each tap waiting out the celebration's input suspension.
    auto* makeup = show<Makeup_screen_playarea>();
    if (!makeup) return 1;
    tap(makeup->lens_button->position());
    settle(1);
    report("makeup, lens panel open", makeup);
    for (int i = 0; i < item_taps; ++i) {
        tap(makeup->lens_thumbs[1 + i % 5]->position());
        settle(0.75);
    }
    std::printf("(%d item taps, FullScreen_ad %d)\n", item_taps, int(FullScreen_ad));
    settle(3);
    report("makeup, after the taps", makeup);

    // The dress-up screen's dress panel, the same way; its touches are
    // raised by 30, so each tap aims 30 below the node.
    auto* dressup = show<Dressup_playarea>();
    if (!dressup) return 1;
    const engine::Vec2 raise{0, 30};
    tap(dressup->dress_button->position() - raise);
    settle(1.1);
    report("dress-up, dress panel open", dressup);
    // The first five taps load the five worn dresses' images; the rest
    // reuse them.
    for (int i = 0; i < item_taps; ++i) {
        tap(dressup->dress_thumbs[1 + i % 5]->position() - raise);
        settle(1.05);
        if (i == 4) {
            settle(3);
            report("dress-up, after five taps", dressup);
        }
    }
    std::printf("(%d item taps, dress %d, FullScreen_ad %d)\n", item_taps, dressup->dress_item, int(FullScreen_ad));
    settle(3);
    report("dress-up, after the taps", dressup);
    return 0;
}
