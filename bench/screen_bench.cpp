// Every screen the game shows, built from its own code and assets and drawn
// headless (SDL's offscreen driver, Mesa's software GL), frame by frame
// against a raw floor that sends the same quads straight to SDL (see
// bench/frame_timing.h for what each figure covers): every screen of the
// game's screen table, in its order, shown from its row's factory, as it
// comes or in the states kStates names for it: the spa before and after
// its whole treatment (played by scripts/spa_playthrough.script), the
// makeup screen with its lens panel open, the dress-up screen with its
// dress panel open; and two busy frames on a spa of their own: the tweezers
// at work (held over two hairs, every frame's move plucks both and bursts
// twice, about a hundred bursts live) and its celebration burst, set off
// once a second.
//
//   ./build/screen_bench [blocks] [pairs] [folder] [only] [instructions]
//
// (default 9 blocks of 60 pairs); with a folder (not empty), each screen's
// picture as measured is saved there (NN_<screen>.png), to see what was
// measured; with `only`, just the measurements whose names contain it
// ("tweezers"); with "instructions" as the fifth, run under callgrind, each
// frame's instructions are written out on their own (see
// bench/screen_instructions.sh).
//
// On each screen a block is `pairs` game frames, each followed or preceded
// (in turn) by a raw frame of the same quads, so the machine's changing load
// falls on both alike. For each figure the line gives the median over the
// blocks of each block's median, and the lowest to highest block median;
// the ratio is the median of every pair's ratio, with the lowest to highest
// block median of them. The engine's own work is also given against the raw
// frame's submission of the same quads (SDL's own work on them), pair by
// pair, the same way. Then what one
// frame sends to SDL: the calls (lowest to highest over the frames), the
// calls of the floor (every run of one texture and blend mode in one call),
// the texture switches, the distinct textures and the triangles.
#include "app/app_lifecycle.h"
#include "bench/frame_timing.h"
#include "bench/spa_tweezers.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/storage.h"
#include "engine/trace.h"
#include "frame/screen_frame.h"
#include "screens/dressup/dressup_playarea.h"
#include "screens/makeup/makeup_screen_playarea.h"
#include "screens/spa/spa_screen_playarea.h"
#include "tests/support/content_folder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kFrameBudgetUs = 1e6 / 60 * 0.05;  // 5 % of a 60 Hz frame
constexpr double kWholeTarget = 1.05;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The median of block medians, and the lowest and highest block median.
struct Blocks {
    std::vector<double> medians;
    void add(const std::vector<double>& block) { medians.push_back(median(block)); }
    double mid() const { return median(medians); }
    double low() const { return *std::min_element(medians.begin(), medians.end()); }
    double high() const { return *std::max_element(medians.begin(), medians.end()); }
};

struct Result {
    std::string screen;
    Blocks own, submit, raw_submit, whole, raw_whole, ratio, own_ratio;
    std::vector<double> pair_ratios, own_ratios;  // every pair's
    bench::DrawStats stats;
    int min_calls = 0, max_calls = 0;
};

std::vector<Result> g_results;

// What keeps a screen busy while it is measured (nothing, for a screen at
// rest): touch moves fed one a frame, in turn, and `act` run before every
// `every`-th frame.
struct Busy {
    std::vector<engine::Vec2> moves;
    int every = 0;
    std::function<void()> act;

    // The move frame `n` is fed (null for none), after acting when it is due.
    const engine::Vec2* before_frame(int n) const {
        if (every > 0 && n % every == 0) act();
        return moves.empty() ? nullptr : &moves[size_t(n) % moves.size()];
    }
};

std::string g_shots;
std::string g_only;  // a part of the names of the measurements to take; empty: all

bool wanted(const char* what) { return std::strstr(what, g_only.c_str()) != nullptr; }

// Whether the floor draws the very picture the game frame drew; the picture
// is saved when a folder was given.
bool floor_draws_the_same(const char* screen, const engine::Vec2* move) {
    std::vector<uint8_t> game, raw;
    bench::game_frame(move, &game);
    bench::raw_frame(&raw);
    if (!g_shots.empty() && game.size() == 768u * 1024 * 4) {
        std::string name = std::to_string(g_results.size()) + "_" + screen;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(game.data(), 768, 1024, 32, 768 * 4, SDL_PIXELFORMAT_RGBA32);
        if (s) IMG_SavePNG(s, (g_shots + "/" + name + ".png").c_str());
        SDL_FreeSurface(s);
    }
    return !game.empty() && game == raw;
}

void measure(const char* screen, int blocks, int pairs, const Busy& busy) {
    // 3 s on the screen first, undrawn: the spa's tools emit particles all the
    // time (where they wait off the frame) and take that long to reach as many
    // as they keep; the tweezers' bursts take a second.
    int frame = 0;
    for (; frame < 180; ++frame) {
        engine::director().beginFrame();
        if (const engine::Vec2* move = busy.before_frame(frame))
            engine::dispatcher().touchMove(engine::director().designToView(*move));
        engine::dispatcher().deliverPendingMove();
        engine::director().tick(1.0f / 60);
    }
    const bool same = floor_draws_the_same(screen, busy.before_frame(frame++));
    Result r;
    r.screen = screen;
    r.min_calls = 1 << 30;
    for (int b = 0; b < blocks; ++b) {
        std::vector<double> own, submit, raw_submit, whole, raw_whole, ratio, own_ratio;
        for (int i = 0; i < pairs; ++i) {
            // The floor replays the game frame just drawn; every other pair it
            // goes first, replaying the frame before.
            bench::FrameTimes g, w;
            const engine::Vec2* move = busy.before_frame(frame++);
            if (i % 2 == 0) {
                g = bench::game_frame(move);
                w = bench::raw_frame();
            } else {
                w = bench::raw_frame();
                g = bench::game_frame(move);
            }
            own.push_back(g.own_us);
            submit.push_back(g.submit_us);
            raw_submit.push_back(w.submit_us);
            whole.push_back(g.whole_us);
            raw_whole.push_back(w.whole_us);
            ratio.push_back(g.whole_us / w.whole_us);
            own_ratio.push_back(g.own_us / w.submit_us);
            const bench::DrawStats d = bench::last_frame_stats();
            r.min_calls = std::min(r.min_calls, d.calls);
            r.max_calls = std::max(r.max_calls, d.calls);
        }
        r.own.add(own);
        r.submit.add(submit);
        r.raw_submit.add(raw_submit);
        r.whole.add(whole);
        r.raw_whole.add(raw_whole);
        r.ratio.add(ratio);
        r.pair_ratios.insert(r.pair_ratios.end(), ratio.begin(), ratio.end());
        r.own_ratio.add(own_ratio);
        r.own_ratios.insert(r.own_ratios.end(), own_ratio.begin(), own_ratio.end());
    }
    r.stats = bench::last_frame_stats();
    std::printf("%s\n", screen);
    std::printf("  engine's own work   %7.1f us (%.1f-%.1f)   against the raw submission %.2f (%.2f-%.2f)\n",
                r.own.mid(), r.own.low(), r.own.high(), median(r.own_ratios), r.own_ratio.low(), r.own_ratio.high());
    std::printf("  handed to SDL       %7.1f us (%.1f-%.1f)   raw %7.1f us (%.1f-%.1f)\n", r.submit.mid(),
                r.submit.low(), r.submit.high(), r.raw_submit.mid(), r.raw_submit.low(), r.raw_submit.high());
    std::printf("  whole frame         %7.2f ms (%.2f-%.2f)   raw %7.2f ms (%.2f-%.2f)   ratio %.3f (%.3f-%.3f)\n",
                r.whole.mid() / 1000, r.whole.low() / 1000, r.whole.high() / 1000, r.raw_whole.mid() / 1000,
                r.raw_whole.low() / 1000, r.raw_whole.high() / 1000, median(r.pair_ratios), r.ratio.low(), r.ratio.high());
    std::printf("  per frame           %d-%d calls (floor %d), %d texture switches, %d textures, %d triangles\n",
                r.min_calls, r.max_calls, r.stats.floor_calls, r.stats.texture_switches, r.stats.distinct_textures,
                r.stats.triangles);
    std::printf("  the floor's picture %s\n", same ? "is the game's, pixel for pixel" : "DIFFERS from the game's");
    std::fflush(stdout);
    g_results.push_back(std::move(r));
}

bool run(engine::HeadlessRunner& runner, const std::string& text) {
    std::string error;
    if (runner.runScript(text, error)) return true;
    std::fprintf(stderr, "screen_bench: %s\n", error.c_str());
    return false;
}

// The spa treatment from its first tool on: the playthrough script after
// its first shot (taken as the spa opens), without its shots and dumps.
std::string spa_treatment() {
    std::ifstream in(std::string(BENCH_SCRIPTS_DIR) + "/spa_playthrough.script");
    std::string line, out;
    bool started = false;
    while (std::getline(in, line)) {
        const bool shot = line.rfind("shot", 0) == 0, dump = line.rfind("dump", 0) == 0;
        if (started && !shot && !dump) out += line + "\n";
        if (line.rfind("shot spa_start", 0) == 0) started = true;
    }
    return out;
}

// A new screen from its row, after 1.5 s on it.
engine::Node* show(engine::HeadlessRunner& runner, const frame::ScreenTraits& row) {
    engine::director().replaceScene(row.make_scene());
    std::string error;
    if (!runner.runScript("wait 1.5\n", error)) return nullptr;
    engine::Scene* scene = engine::director().runningScene();
    return scene && !scene->sortedChildren().empty() ? scene->sortedChildren().front() : nullptr;
}

// A tap where a node is drawn (the centre of its box in window design
// units, where a touch finds it), then a wait.
std::string tap_on(const engine::Node* n, double wait) {
    const engine::Rect box = n->worldBoundingBox();
    const engine::Vec2 p{box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
    std::ostringstream s;
    s << "tap " << p.x << " " << p.y << "\nwait " << wait << "\n";
    return s.str();
}

// A state a screen is measured in: `play` takes the screen there from how it
// comes (false when it cannot) and says what keeps it busy. A state that is
// `fresh` starts on a new screen; the others go on from the state before. A
// screen with no state here is measured as it comes, under its short name.
struct State {
    const char* screen;  // short name in the screen table
    const char* what;    // the measurement's name
    std::function<bool(engine::HeadlessRunner&, engine::Node*, Busy&)> play;
    bool fresh = false;
};

std::vector<State> states(const std::string& treatment) {
    return {
        {"spa", "spa, before its treatment", [](engine::HeadlessRunner&, engine::Node*, Busy&) { return true; }},
        {"spa", "spa, after the whole treatment",
         [treatment](engine::HeadlessRunner& runner, engine::Node*, Busy&) { return run(runner, treatment); }},
        {"spa", "spa, tweezers at work",
         [](engine::HeadlessRunner&, engine::Node* screen, Busy& busy) {
             auto* spa = dynamic_cast<spa_screen_playarea*>(screen);
             engine::Vec2 at[2];
             if (!spa || !bench::hold_tweezers(spa, at)) return false;
             busy.moves = {at[0], at[1]};
             return true;
         },
         true},
        {"spa", "spa, a celebration burst",
         [](engine::HeadlessRunner&, engine::Node* screen, Busy& busy) {
             auto* spa = dynamic_cast<spa_screen_playarea*>(screen);
             if (!spa) return false;
             busy.every = 60;
             busy.act = [spa] { spa->complition_particle(); };
             return true;
         },
         true},
        {"makeup", "makeup, lens panel open",
         [](engine::HeadlessRunner& runner, engine::Node* screen, Busy&) {
             auto* makeup = dynamic_cast<Makeup_screen_playarea*>(screen);
             return makeup && run(runner, tap_on(makeup->lens_button, 1));
         }},
        {"dress-up", "dress-up, dress panel open",
         [](engine::HeadlessRunner& runner, engine::Node* screen, Busy&) {
             auto* dressup = dynamic_cast<Dressup_playarea*>(screen);
             return dressup && run(runner, tap_on(dressup->dress_button, 1.1));
         }},
    };
}

// Every screen of the table, in its states; false when one could not be reached.
bool measure_every_screen(engine::HeadlessRunner& runner, const std::string& treatment, int blocks, int pairs) {
    const std::vector<State> all = states(treatment);
    for (const State& state : all) {
        bool known = false;
        for (const frame::ScreenTraits& row : frame::screens())
            if (std::strcmp(row.name, state.screen) == 0) known = true;
        if (!known) {
            std::fprintf(stderr, "screen_bench: no screen \"%s\" in the screen table\n", state.screen);
            return false;
        }
    }
    for (const frame::ScreenTraits& row : frame::screens()) {
        engine::Node* screen = show(runner, row);
        if (!screen) return false;
        bool any = false;
        for (const State& state : all) {
            if (std::strcmp(state.screen, row.name) != 0) continue;
            const bool first = !any;
            any = true;
            if (!wanted(state.what)) continue;
            if (!first && state.fresh && !(screen = show(runner, row))) return false;
            Busy busy;
            if (!state.play(runner, screen, busy)) return false;
            measure(state.what, blocks, pairs, busy);
        }
        if (!any && wanted(row.name)) measure(row.name, blocks, pairs, Busy{});
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int blocks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int pairs = argc > 2 ? std::max(2, std::atoi(argv[2])) : 60;
    if (argc > 3 && *argv[3]) {
        g_shots = argv[3];
        std::filesystem::create_directories(g_shots);
    }
    if (argc > 4) g_only = argv[4];
    if (argc > 5 && std::strcmp(argv[5], "instructions") == 0) bench::count_each_frame(true);
    engine::set_assets_dir(test_content_folder());
    const std::filesystem::path storage =
        std::filesystem::temp_directory_path() / ("screen_bench_" + std::to_string(getpid()));
    engine::set_writable_dir(storage.string());
    engine::trace().keepRecords(false);
    engine::set_log_to_stderr(false);
    const std::string treatment = spa_treatment();
    if (treatment.empty()) {
        std::fprintf(stderr, "screen_bench: cannot read %s/spa_playthrough.script\n", BENCH_SCRIPTS_DIR);
        return 1;
    }
    int status = 0;
    {
        engine::HeadlessRunner runner;
        if (!runner.start(game_native_init) || !engine::current_renderer()) {
            std::fprintf(stderr, "screen_bench: the game did not start\n");
            return 1;
        }
        std::printf("%d blocks of %d frame pairs on each screen\n\n", blocks, pairs);
        const bool ok = measure_every_screen(runner, treatment, blocks, pairs);
        if (!ok) {
            std::fprintf(stderr, "screen_bench: a screen could not be reached\n");
            status = 1;
        }
    }

    std::printf("\n%-32s %10s %10s %8s %8s %14s\n", "screen", "own (us)", "of 60 Hz", "own/raw", "whole/raw",
                "calls/floor");
    for (const Result& r : g_results) {
        const bool own_ok = r.own.mid() < kFrameBudgetUs, whole_ok = median(r.pair_ratios) <= kWholeTarget,
                   calls_ok = r.max_calls <= r.stats.floor_calls;
        std::printf("%-32s %10.1f %9.1f%% %8.2f %8.3f %8d/%-5d %s\n", r.screen.c_str(), r.own.mid(),
                    100 * r.own.mid() / (1e6 / 60), median(r.own_ratios), median(r.pair_ratios), r.max_calls,
                    r.stats.floor_calls, own_ok && whole_ok && calls_ok ? "ok" : "OVER");
    }
    std::error_code ec;
    std::filesystem::remove_all(storage, ec);
    return status;
}
