// The game's cold start and its screens' build times, headless (SDL's
// offscreen driver, Mesa's software GL).
//
//   ./build/cold_start_bench [pairs] [builds]
//
// 1. The title's images: the game started in this process and its first
//    frame drawn, then every image the texture cache holds, with its size.
// 2. Cold start: `build/zorvane --headless --first-frame` against
//    `build/cold_start_floor` given those same image files, taken in turn
//    (game, floor, game, floor, ...) for `pairs` pairs (15 unless given),
//    after one pair that is not counted; each pair is followed by the floor
//    given no images (SDL, GL and audio started, an empty frame drawn), so
//    the images' share of the floor shows. Each start is timed from this
//    process's CLOCK_MONOTONIC just before it spawns the child to the moment
//    the child prints for its first frame's pixels being done; the time to
//    the child's exit is given too. Medians, the 10th to 90th percentiles,
//    and the ratio of the medians.
// 3. Scene builds with the texture cache warm: each screen of the game's
//    screen table, in its order, is shown (and drawn), then built again
//    `builds` times (40 unless given) while it runs, so every image it asks
//    for is cached already; its row's scene factory and the destruction of
//    what it built are timed apart. The first, cold, build (the one that was
//    shown, decoding its images) is given beside.
#include "app/app_lifecycle.h"
#include "app/globals.h"
#include "bench/spread.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/storage.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "frame/screen_frame.h"
#include "tests/support/content_folder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using bench::Spread;
using bench::spread;

double monotonic() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// ---- 1. the title's images ----

struct Image {
    std::string name;
    int w = 0, h = 0;
};

std::vector<Image> title_images() {
    engine::HeadlessOptions opts;
    opts.drawAll = true;
    engine::HeadlessRunner runner(opts);
    if (!runner.start(game_native_init)) return {};
    runner.advanceFrames(1);
    std::vector<Image> images;
    for (const std::string& name : engine::texture_cache().names()) {
        auto t = engine::texture_cache().get(name);
        if (t->isPlaceholder()) {
            std::printf("  (missing: %s)\n", name.c_str());
            continue;
        }
        images.push_back({name, t->pixelWidth(), t->pixelHeight()});
    }
    return images;
}

// ---- 2. cold starts ----

struct Start {
    double first_frame_ms = 0, exit_ms = 0;
    bool ok = false;
};

// Spawns `argv`, reads what it prints; the first frame is its
// "first frame drawn at S" line.
Start spawn_and_time(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&files, out[0]);
    posix_spawn_file_actions_addclose(&files, out[1]);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Start s;
    pid_t pid = 0;
    const double t0 = monotonic();
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        std::fprintf(stderr, "cold_start_bench: cannot start %s: %s\n", argv[0], std::strerror(spawned));
        return {};
    }
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const double exited = monotonic();
    double drawn = 0;
    const size_t at = text.find("first frame drawn at ");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos ||
        std::sscanf(text.c_str() + at, "first frame drawn at %lf", &drawn) != 1) {
        std::fprintf(stderr, "cold_start_bench: %s did not report its first frame (status %d): %s\n", argv[0], status,
                     text.c_str());
        return {};
    }
    s.first_frame_ms = (drawn - t0) * 1e3;
    s.exit_ms = (exited - t0) * 1e3;
    s.ok = true;
    return s;
}

void print_spread(const char* what, const std::vector<double>& ms) {
    const Spread s = spread(ms);
    std::printf("  %-28s %7.1f ms  (p10 %.1f, p90 %.1f)\n", what, s.median, s.p10, s.p90);
}

bool cold_starts(int pairs, const std::string& dir, const std::string& assets, const std::vector<Image>& images) {
    const std::string storage = (std::filesystem::temp_directory_path() / ("cold_start_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(storage);
    const std::vector<std::string> game = {dir + "/zorvane", "--headless", "--first-frame", "--assets", assets,
                                           "--storage", storage};
    std::vector<std::string> floor = {dir + "/cold_start_floor"};
    for (const Image& i : images) floor.push_back(assets + "/" + i.name);

    const std::vector<std::string> bare = {floor.front()};

    std::vector<double> game_first, game_exit, floor_first, floor_exit, bare_first, ratios;
    for (int i = -1; i < pairs; ++i) {  // pair -1 warms the file cache and is not counted
        const Start g = spawn_and_time(game);
        const Start f = spawn_and_time(floor);
        const Start b = spawn_and_time(bare);
        if (!g.ok || !f.ok || !b.ok) return false;
        if (i < 0) continue;
        game_first.push_back(g.first_frame_ms);
        game_exit.push_back(g.exit_ms);
        floor_first.push_back(f.first_frame_ms);
        floor_exit.push_back(f.exit_ms);
        bare_first.push_back(b.first_frame_ms);
        ratios.push_back(g.first_frame_ms / f.first_frame_ms);
    }
    std::filesystem::remove_all(storage);
    std::printf("cold start, %d pairs taken in turn (spawn to the first frame's pixels done):\n", pairs);
    print_spread("game, first frame", game_first);
    print_spread("floor, first frame", floor_first);
    print_spread("floor without images", bare_first);
    print_spread("game, exited", game_exit);
    print_spread("floor, exited", floor_exit);
    const Spread r = spread(ratios);
    std::printf("  game / floor: %.3f (medians); pair by pair %.3f (p10 %.3f, p90 %.3f)\n",
                spread(game_first).median / spread(floor_first).median, r.median, r.p10, r.p90);
    return true;
}

// ---- 3. scene builds ----

// What a screen's set-up may write outside itself; put back after each
// extra build, so the running screen keeps its own.
struct Globals {
    class Setting_Playarea* spa_panel = Setting_Playarea;
    class Setting_Playarea* photo_panel = Setting_Playarea1;
    std::int32_t ads = FullScreen_ad;
    void restore() const {
        Setting_Playarea = spa_panel;
        Setting_Playarea1 = photo_panel;
        FullScreen_ad = ads;
    }
};

void settle(engine::HeadlessRunner& runner) { runner.advanceFrames(30); }

void scene_builds(engine::HeadlessRunner& runner, const frame::ScreenTraits& screen, int builds) {
    const double c0 = monotonic();
    auto first = screen.make_scene();
    const double cold_ms = (monotonic() - c0) * 1e3;
    engine::director().replaceScene(std::move(first));
    settle(runner);  // shown and drawn: every image it uses is cached and uploaded
    std::vector<double> build_ms, destroy_ms;
    for (int i = 0; i < builds; ++i) {
        const Globals saved;
        const double t0 = monotonic();
        auto scene = screen.make_scene();
        const double t1 = monotonic();
        scene.reset();
        const double t2 = monotonic();
        saved.restore();
        build_ms.push_back((t1 - t0) * 1e3);
        destroy_ms.push_back((t2 - t1) * 1e3);
        runner.advanceFrames(1);
    }
    const Spread b = spread(build_ms), d = spread(destroy_ms);
    std::printf("  %-12s build %6.2f ms (p10 %.2f, p90 %.2f)   destroy %6.2f ms (p10 %.2f, p90 %.2f)   first build %6.1f ms"
                "   images %zu\n",
                screen.name, b.median, b.p10, b.p90, d.median, d.p10, d.p90, cold_ms, engine::texture_cache().names().size());
}

void all_scene_builds(int builds) {
    engine::HeadlessOptions opts;
    opts.drawAll = true;
    engine::HeadlessRunner runner(opts);
    if (!runner.start(game_native_init)) {
        std::fprintf(stderr, "cold_start_bench: the game did not start\n");
        return;
    }
    settle(runner);
    std::printf("scene builds with the texture cache warm, %d each:\n", builds);
    for (const frame::ScreenTraits& screen : frame::screens()) scene_builds(runner, screen, builds);
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const int builds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 40;
    const std::string assets = test_content_folder();
    const std::string dir = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    engine::set_assets_dir(assets);
    engine::trace().keepRecords(false);
    engine::set_log_to_stderr(false);

    std::printf("the title's images, as the texture cache holds them after the first frame:\n");
    const std::vector<Image> images = title_images();
    if (images.empty()) {
        std::fprintf(stderr, "cold_start_bench: the title showed no images\n");
        return 1;
    }
    long long pixels = 0;
    for (const Image& i : images) {
        std::printf("  %-28s %4d x %4d\n", i.name.c_str(), i.w, i.h);
        pixels += (long long)i.w * i.h;
    }
    std::printf("  %zu images, %.2f megapixels\n", images.size(), double(pixels) / 1e6);
    if (!cold_starts(pairs, dir, assets, images)) return 1;
    all_scene_builds(builds);
    return 0;
}
