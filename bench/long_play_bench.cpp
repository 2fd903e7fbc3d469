// Long play, headless (SDL's offscreen driver, Mesa's software GL): does the
// engine's own work per frame (bench/frame_timing.h) stay where it was on a
// fresh screen, after
// - 10,000 tweezers moves on the spa, the tweezers held over two plucked
//   hairs so that every move bursts twice (compared while moving the same
//   way on a fresh spa);
// - 1,000 step celebrations on the spa (compared once they are over with a
//   fresh spa standing still);
// - 1,000 item taps on the makeup and on the dress-up screen, each
//   celebrated (compared with the same screen fresh, its panel open)?
//
//   ./build/long_play_bench [moves] [celebrations] [item taps] [blocks] [frames]
//
// (default 10,000, 1,000, 1,000 and 9 blocks of 120 frames). Every screen is
// measured fresh twice, once before the long play and once on a new screen
// after it, and the long-played screen is compared with the mean of the two,
// so a drift in the machine's load over the run falls on both sides; the two
// fresh figures against each other show how far the machine alone moves it.
// Each line gives the median over the blocks of each block's median, the
// lowest to highest block median, and then the whole frame's median, what a
// frame walks (the nodes of the whole scene and of the screen, the
// scheduler's actions, timers and updates, the triangles sent to SDL: these
// counts do not depend on the machine), the screen's particle systems (live
// ones) and the resident memory.
//
// First it times setting up one tweezers burst from its particle file.
#include "app/app_lifecycle.h"
#include "app/globals.h"
#include "bench/frame_timing.h"
#include "bench/process_memory.h"
#include "bench/spa_tweezers.h"
#include "bench/spread.h"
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
#include "tests/support/content_folder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr double kTarget = 1.02;
using clock_type = std::chrono::steady_clock;

int g_blocks = 9;
int g_frames_per_block = 120;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Frames with no drawing, as the headless runner runs them.
void settle(double seconds, const engine::Vec2* move = nullptr) {
    for (int i = 0; i < std::max(1, int(seconds * 60)); ++i) {
        engine::director().beginFrame();
        if (move) engine::dispatcher().touchMove(engine::director().designToView(*move));
        engine::dispatcher().deliverPendingMove();
        engine::director().tick(kFrame);
    }
}

// Where a node is drawn: the centre of its box in window design units,
// where a touch finds it.
engine::Vec2 drawn(const engine::Node* n) {
    const engine::Rect box = n->worldBoundingBox();
    return {box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
}

// A touch down and up at a design point, a frame each.
void tap(engine::Vec2 p) {
    engine::director().beginFrame();
    engine::dispatcher().touchDown(engine::director().designToView(p));
    engine::director().tick(kFrame);
    engine::director().beginFrame();
    engine::dispatcher().touchUp(engine::director().designToView(p));
    engine::director().tick(kFrame);
}

// A fresh screen, after 4 s on it: the spa's tools emit particles all the
// time (where they wait off the frame) and take about 3 s to reach as many
// as they keep, as a long-played screen has.
template <class T>
T* show() {
    engine::director().replaceScene(T::createScene());
    settle(4);
    return dynamic_cast<T*>(engine::director().runningScene()->sortedChildren().front());
}

// The engine's own work per frame (the median of the block medians), and
// what a frame walks: every node of the scene, the scheduler's entries and
// the triangles handed to SDL (medians over the frames).
struct Measured {
    double own = 0, low = 0, high = 0;
    double nodes = 0, scheduled = 0, triangles = 0;
};

size_t tree_size(engine::Node* n) {
    size_t count = 1;
    for (engine::Node* c : n->sortedChildren()) count += tree_size(c);
    return count;
}

// Measures the drawn frames of `screen`, each with a move to one of `moves`
// in turn if given, and prints a line.
Measured report(const char* state, engine::Node* screen, const engine::Vec2* moves = nullptr) {
    std::vector<double> blocks, whole, nodes, scheduled, triangles;
    int frame = 0;
    // Frames first, unmeasured: a state's first drawing uploads the images
    // it has not drawn before, and the tweezers take a second of moves to
    // reach as many live bursts as they keep.
    for (const int warm = moves ? 90 : 2; frame < warm; ++frame)
        bench::game_frame(moves ? &moves[frame % 2] : nullptr);
    bench::count_instructions_as("before");  // what came before is not this state's
    for (int b = 0; b < g_blocks; ++b) {
        std::vector<double> own;
        for (int i = 0; i < g_frames_per_block; ++i, ++frame) {
            const bench::FrameTimes t = bench::game_frame(moves ? &moves[frame % 2] : nullptr);
            own.push_back(t.own_us);
            whole.push_back(t.whole_us);
            triangles.push_back(bench::last_frame_stats().triangles);
            const engine::Director::Scheduled s = engine::director().scheduled();
            scheduled.push_back(double(s.actions + s.timers + s.updates));
            if (i == 0) nodes.push_back(double(tree_size(engine::director().runningScene())));
        }
        blocks.push_back(median(own));
    }
    bench::count_instructions_as(state);
    int systems = 0, live = 0;
    for (engine::Node* n : screen->sortedChildren()) {
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(n)) {
            ++systems;
            live += !p->isFinished();
        }
    }
    Measured m{median(blocks),    *std::min_element(blocks.begin(), blocks.end()),
               *std::max_element(blocks.begin(), blocks.end()),
               median(nodes),     median(scheduled),
               median(triangles)};
    std::printf("%-34s own %6.1f us (%.1f-%.1f)  frame %5.2f ms  nodes %4.0f (%zu on the screen)  scheduled %4.0f"
                "  triangles %5.0f  systems %3d (%d live)  rss %ld KB\n",
                state, m.own, m.low, m.high, median(whole) / 1000, m.nodes, screen->childCount(), m.scheduled,
                m.triangles, systems, live, bench::memory().resident_kb);
    std::fflush(stdout);
    return m;
}

struct Comparison {
    std::string what;
    Measured after, fresh1, fresh2;
};
std::vector<Comparison> g_comparisons;

void compare(const std::string& what, const Measured& after, const Measured& fresh1, const Measured& fresh2) {
    g_comparisons.push_back({what, after, fresh1, fresh2});
}

}  // namespace

int main(int argc, char** argv) {
    const int moves = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int celebrations = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int item_taps = argc > 3 ? std::atoi(argv[3]) : 1000;
    g_blocks = argc > 4 ? std::max(1, std::atoi(argv[4])) : 9;
    g_frames_per_block = argc > 5 ? std::max(1, std::atoi(argv[5])) : 120;
    engine::set_assets_dir(test_content_folder());
    engine::trace().keepRecords(false);
    engine::set_log_to_stderr(false);
    engine::HeadlessRunner runner;
    if (!runner.start(game_native_init) || !engine::current_renderer()) {
        std::fprintf(stderr, "long_play_bench: the game did not start\n");
        return 1;
    }
    std::printf("%d blocks of %d drawn frames for each state\n\n", g_blocks, g_frames_per_block);
    // What setting up one tweezers burst costs (the file is read each time,
    // its parse reused).
    {
        std::vector<double> setup_us;
        for (int i = 0; i < 1000; ++i) {
            const auto t0 = clock_type::now();
            auto burst = engine::ParticleSystem::create("eyebrow.plist");
            setup_us.push_back(std::chrono::duration<double, std::micro>(clock_type::now() - t0).count());
        }
        const bench::Spread b = bench::spread(setup_us);
        std::printf("%-34s %.1f us (%.1f-%.1f)\n", "one burst set up", b.median, b.p10, b.p90);
    }

    // The tweezers: a fresh spa, then the same spa after the long play.
    engine::Vec2 at[2];
    auto* spa = show<spa_screen_playarea>();
    if (!spa || !bench::hold_tweezers(spa, at)) return 1;
    const Measured moving1 = report("tweezers, fresh spa", spa, at);
    for (int i = 0; i < moves; ++i) settle(kFrame, &at[i % 2]);
    std::printf("(%d tweezers moves)\n", moves);
    const Measured moving_after = report("tweezers, after those moves", spa, at);
    settle(3);
    report("tweezers held still, bursts over", spa);

    // The celebrations: a fresh spa standing still, then after them.
    spa = show<spa_screen_playarea>();
    if (!spa) return 1;
    const Measured still1 = report("spa, fresh", spa);
    for (int i = 0; i < celebrations; ++i) {
        spa->complition_particle();
        settle(kFrame);
    }
    settle(5);
    std::printf("(%d celebrations)\n", celebrations);
    const Measured still_after = report("spa, after the celebrations", spa);

    // Fresh again: a new spa standing still, and its tweezers.
    spa = show<spa_screen_playarea>();
    if (!spa) return 1;
    const Measured still2 = report("spa, fresh again", spa);
    if (!bench::hold_tweezers(spa, at)) return 1;
    const Measured moving2 = report("tweezers, fresh spa again", spa, at);
    compare("spa: " + std::to_string(moves) + " tweezers moves", moving_after, moving1, moving2);
    compare("spa: " + std::to_string(celebrations) + " celebrations", still_after, still1, still2);

    // The makeup screen's lens panel; its five thumbnails tapped in turn,
    // each tap waiting out the celebration's input suspension.
    auto open_makeup = [] {
        auto* makeup = show<Makeup_screen_playarea>();
        if (makeup) {
            tap(drawn(makeup->lens_button));
            settle(1);
        }
        return makeup;
    };
    auto* makeup = open_makeup();
    if (!makeup) return 1;
    const Measured makeup1 = report("makeup, lens panel open", makeup);
    for (int i = 0; i < item_taps; ++i) {
        tap(drawn(makeup->lens_thumbs[1 + i % 5]));
        settle(0.75);
    }
    settle(3);
    std::printf("(%d item taps, FullScreen_ad %d)\n", item_taps, int(FullScreen_ad));
    const Measured makeup_after = report("makeup, after the taps", makeup);
    makeup = open_makeup();
    if (!makeup) return 1;
    const Measured makeup2 = report("makeup, fresh again", makeup);
    compare("makeup: " + std::to_string(item_taps) + " item taps", makeup_after, makeup1, makeup2);

    // The dress-up screen's dress panel, the same way. The first five taps
    // load the five worn dresses' images, so the fresh screens are measured
    // once those have been worn.
    auto open_dressup = [] {
        auto* dressup = show<Dressup_playarea>();
        if (dressup) {
            tap(drawn(dressup->dress_button));
            settle(1.1);
            for (int i = 0; i < 5; ++i) {
                tap(drawn(dressup->dress_thumbs[1 + i]));
                settle(1.05);
            }
            settle(3);
        }
        return dressup;
    };
    auto* dressup = open_dressup();
    if (!dressup) return 1;
    const Measured dressup1 = report("dress-up, five dresses worn", dressup);
    for (int i = 0; i < item_taps; ++i) {
        tap(drawn(dressup->dress_thumbs[1 + i % 5]));
        settle(1.05);
    }
    settle(3);
    std::printf("(%d item taps, dress %d, FullScreen_ad %d)\n", item_taps, dressup->dress_item, int(FullScreen_ad));
    const Measured dressup_after = report("dress-up, after the taps", dressup);
    dressup = open_dressup();
    if (!dressup) return 1;
    const Measured dressup2 = report("dress-up, fresh again", dressup);
    compare("dress-up: " + std::to_string(item_taps) + " item taps", dressup_after, dressup1, dressup2);

    // The fresh screen's two measurements against each other show how far
    // the machine alone moves the figure.
    std::printf("\n%-30s %9s %15s %7s %11s   %s\n", "after long play", "own (us)", "fresh (us)", "ratio",
                "fresh/fresh", "nodes, scheduled, triangles: after / fresh");
    for (const Comparison& c : g_comparisons) {
        const double fresh = (c.fresh1.own + c.fresh2.own) / 2, q = c.after.own / fresh;
        const double noise = std::max(c.fresh1.own, c.fresh2.own) / std::min(c.fresh1.own, c.fresh2.own);
        auto units = [&](double Measured::*field) {
            const double f = (c.fresh1.*field + c.fresh2.*field) / 2;
            return f > 0 ? c.after.*field / f : c.after.*field > 0 ? INFINITY : 1.0;
        };
        std::printf("%-30s %9.1f %7.1f /%6.1f %7.3f %11.3f   %.3f, %.3f, %.3f  %s\n", c.what.c_str(), c.after.own,
                    c.fresh1.own, c.fresh2.own, q, noise, units(&Measured::nodes), units(&Measured::scheduled),
                    units(&Measured::triangles), q <= kTarget ? "ok" : "OVER");
    }
    return 0;
}
