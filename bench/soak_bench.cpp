// A soak of the whole game through the headless runner, as a script plays it:
// the process's resident memory
// - while every frame is drawn on the level hub: after start-up, and after
//   1,000 and 10,000 drawn frames;
// - while the player goes from the hub into an activity and back again (the
//   spa, makeup, dress-up and the photo view in turn, frames not drawn, as
//   the runner runs a script): after one visit to each (8 switches), and
//   after 1,000 and 10,000 scene switches.
//
//   ./build/soak_bench [drawn frames] [scene switches]
//
// The drawn frames come first, in a fresh process; the switches run in a
// second start of the game in the same process. Each line gives the resident
// memory, its change since the line before and the process's peak so far.
#include "app/app_lifecycle.h"
#include "bench/process_memory.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/script.h"
#include "engine/storage.h"
#include "engine/trace.h"
#include "screens/menu/level_screen.h"
#include "tests/support/content_folder.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using bench::memory;

long g_last_kb = 0;

void report(const char* state, double seconds) {
    const bench::Memory m = memory();
    std::printf("%-34s rss %8.1f MB  (%+7.1f MB)   peak %8.1f MB   %6.1f s\n", state, m.resident_kb / 1024.0,
                (m.resident_kb - g_last_kb) / 1024.0, m.peak_kb / 1024.0, seconds);
    std::fflush(stdout);
    g_last_kb = m.resident_kb;
}

std::vector<engine::ScriptCommand> parse(const char* text) {
    std::vector<engine::ScriptCommand> commands;
    std::string error;
    if (!engine::parse_script(text, commands, error)) {
        std::fprintf(stderr, "soak_bench: %s\n", error.c_str());
        std::exit(1);
    }
    return commands;
}

bool run(engine::HeadlessRunner& runner, const std::vector<engine::ScriptCommand>& commands) {
    std::string error;
    if (runner.runCommands(commands, error)) return true;
    std::fprintf(stderr, "soak_bench: %s\n", error.c_str());
    return false;
}

bool on_hub() {
    engine::Scene* scene = engine::director().runningScene();
    return scene && !scene->sortedChildren().empty() &&
           dynamic_cast<level_screen*>(scene->sortedChildren().front()) != nullptr;
}

// The title's play button, then the hub settles.
const char* kToHub = "wait 1.2\ntap 384 247\nwait 0.3\n";

// The hub's four activity buttons, where they are drawn in the house: the
// spa, makeup, dress-up, the photo view. A tap bursts, and the activity
// follows a second later; the back key goes back to the hub. A visit is two
// switches.
const engine::Vec2 kActivities[] = {{222, 618}, {563, 618}, {224, 302}, {555, 302}};
const char* kBack = "key back\nwait 0.3\n";

using clock_type = std::chrono::steady_clock;
double since(clock_type::time_point t0) { return std::chrono::duration<double>(clock_type::now() - t0).count(); }

bool drawn_frames(int frames) {
    engine::HeadlessOptions opts;
    opts.drawAll = true;
    engine::HeadlessRunner runner(opts);
    if (!runner.start(game_native_init) || !run(runner, parse(kToHub)) || !on_hub()) {
        std::fprintf(stderr, "soak_bench: the game did not reach the hub\n");
        return false;
    }
    const auto t0 = clock_type::now();
    report("hub, every frame drawn", 0);
    int done = 0;
    for (int target : {std::min(1000, frames), frames}) {
        if (target <= done) continue;
        runner.advanceFrames(target - done);
        done = target;
        const std::string state = std::to_string(done) + " drawn frames";
        report(state.c_str(), since(t0));
    }
    return true;
}

bool scene_switches(int switches) {
    engine::HeadlessRunner runner;
    if (!runner.start(game_native_init) || !run(runner, parse(kToHub)) || !on_hub()) {
        std::fprintf(stderr, "soak_bench: the game did not reach the hub\n");
        return false;
    }
    std::vector<std::vector<engine::ScriptCommand>> enter;
    for (engine::Vec2 p : kActivities)
        enter.push_back(parse(("tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nwait 1.3\n").c_str()));
    const std::vector<engine::ScriptCommand> back = parse(kBack);
    const auto t0 = clock_type::now();
    report("hub, frames not drawn", 0);
    int done = 0;
    // One visit to each activity first: the images they load stay cached.
    for (int target : {std::min(8, switches), std::min(1000, switches), switches}) {
        if (target <= done) continue;
        for (; done < target; done += 2) {
            const int visit = done / 2;
            if (!run(runner, enter[size_t(visit) % enter.size()]) || on_hub()) {
                std::fprintf(stderr, "soak_bench: visit %d did not leave the hub\n", visit + 1);
                return false;
            }
            if (!run(runner, back) || !on_hub()) {
                std::fprintf(stderr, "soak_bench: visit %d did not come back to the hub\n", visit + 1);
                return false;
            }
        }
        const std::string state = std::to_string(done) + " scene switches";
        report(state.c_str(), since(t0));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int switches = argc > 2 ? std::atoi(argv[2]) : 10000;
    engine::set_assets_dir(test_content_folder());
    engine::trace().keepRecords(false);
    engine::set_log_to_stderr(false);
    g_last_kb = memory().resident_kb;
    report("process start", 0);
    return drawn_frames(frames) && scene_switches(switches) ? 0 : 1;
}
