// The waits a player sees when the screen changes: every change a player can
// make, driven by taps on what is drawn, every frame drawn and timed, headless
// (SDL's offscreen driver, Mesa's software GL; each frame is the game loop's
// whole frame, presented and waited for until the driver has drawn it).
//
// The changes: title -> hub (play); hub -> spa, makeup, dress-up, photo view
// (their doors, one second after the tap); each activity -> hub (the settings
// panel's gear, then its menu button); dress-up -> photo view (next); title
// -> story (the button outside the frame) and back (home); hub -> title
// (home). For each one, on each visit:
//   switch    the frame in which the new screen is built (the tap's or the
//             timer's frame; its images are decoded there);
//   first     the first frame that draws the new screen (its images are
//             uploaded there);
//   longest   the longest of the switch frame, the first frame and the 36
//             frames after it (0.6 s: the buttons' slide-in);
//   steady    the new screen's frame once it has settled: the median of 45
//             frames (unless told) from 1.5 s after it came;
//   ratio     longest / steady, taken within the visit (target <= 1.5);
//   quiet     the same ratio for the settled screen alone: the longest of
//             its first 38 steady frames (as many as `longest` looks at)
//             over their median, what the machine's own swing gives with no
//             change at all;
//   decode    the images the new screen made during those frames (its image
//             files, told by engine::Texture::watch), decoded again alone in
//             the same process right after, with the engine's checked loader
//             into the pixel format the cache keeps (the median of 3 passes).
// A change's first visit in a process is cold: its destination has not been
// shown before in that process (the screen it starts from is reached by taps,
// or, for an activity -> hub, built straight from its row of the screen table,
// so that the hub is new). Later visits, after going back by taps, are warm.
// The title is shown at start-up, so a change to the title is at best its first
// return. Each round runs every change in a process of its own (the bench runs
// itself again), so every round gives one cold sample of every change; the
// report gives medians over the rounds.
//
//   ./build/switch_bench [rounds] [visits] [steady]   (6 rounds of 3 visits, 45 steady frames unless given)
//   ./build/switch_bench --change N [visits] [steady] [--frames]
//
// --change runs change N (from 0, in the order above) in this process and
// prints one line a visit; with --frames, every frame it timed too.
#include "app/app_lifecycle.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/render_internal.h"
#include "engine/storage.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "frame/screen_frame.h"
#include "frame/settings_panel.h"
#include "screens/dressup/dressup_playarea.h"
#include "screens/menu/description_screen.h"
#include "screens/menu/hello_world.h"
#include "screens/menu/level_screen.h"
#include "tests/support/content_folder.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using frame::ScreenId;
using clock_type = std::chrono::steady_clock;

constexpr double kTarget = 1.5;    // longest frame of a change / the new screen's steady frame
constexpr int kAfterFirst = 36;    // frames after the first new one that count as the change
constexpr int kSettleFrames = 90;  // from the first new frame until the steady frames
constexpr int kSteadyFrames = 45;  // at least kAfterFirst + 2 for the quiet ratio
constexpr int kMaxFramesToSwitch = 240;  // a change that takes longer has failed
constexpr int kDecodePasses = 3;

double ms_since(clock_type::time_point t0) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - t0).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// ---- the screens, and where a player taps on them ----

template <class T>
T* showing() {
    engine::Scene* scene = engine::director().runningScene();
    if (!scene || scene->sortedChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->sortedChildren().front());
}

engine::Node* screen_node() {
    engine::Scene* scene = engine::director().runningScene();
    return scene && !scene->sortedChildren().empty() ? scene->sortedChildren().front() : nullptr;
}

bool showing(ScreenId id) {
    const engine::Node* screen = screen_node();
    return screen && std::strcmp(screen->kind(), frame::traits(id).class_name) == 0;
}

// Where a player taps a node: the centre of its box as drawn, in window
// design units (where the screens' hit tests and button menus find it).
std::optional<engine::Vec2> drawn_centre(const engine::Node* n) {
    if (!n) return std::nullopt;
    const engine::Rect box = n->worldBoundingBox();
    return engine::Vec2{box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
}

std::string at(const char* command, engine::Vec2 p) {
    std::ostringstream s;
    s << command << " " << p.x << " " << p.y << "\n";
    return s.str();
}

bool run(engine::HeadlessRunner& runner, const std::string& script) {
    std::string error;
    if (runner.runScript(script, error)) return true;
    std::fprintf(stderr, "switch_bench: %s\n", error.c_str());
    return false;
}

SettingsPanel* panel_of(const engine::Node* screen) {
    if (!screen) return nullptr;
    for (engine::Node* n : screen->sortedChildren())
        if (auto* p = dynamic_cast<SettingsPanel*>(n)) return p;
    return nullptr;
}

// Everything before the tap that makes the change from `from` to `to`
// (opening a settings panel), then where that tap goes; nothing when the
// running screen offers no such change.
std::optional<engine::Vec2> prepare(engine::HeadlessRunner& runner, ScreenId from, ScreenId to) {
    if (!showing(from)) return std::nullopt;
    switch (from) {
    case ScreenId::Title: {
        HelloWorld* title = showing<HelloWorld>();
        if (to == ScreenId::Level) return drawn_centre(title->play_button);
        if (to == ScreenId::Description) return drawn_centre(title->description_button);
        return std::nullopt;
    }
    case ScreenId::Description:
        if (to != ScreenId::Title) return std::nullopt;
        return drawn_centre(showing<Description_screen>()->home_button);
    case ScreenId::Level: {
        level_screen* hub = showing<level_screen>();
        if (to == ScreenId::Title) return drawn_centre(hub->home_button);
        for (const level_screen::Door& door : level_screen::doors())
            if (door.opens == to) return drawn_centre(hub->*door.button);
        return std::nullopt;
    }
    case ScreenId::Dressup:
        if (to == ScreenId::PhotoView) return drawn_centre(showing<Dressup_playarea>()->next_button);
        [[fallthrough]];
    case ScreenId::Spa:
    case ScreenId::Makeup:
    case ScreenId::PhotoView: {
        if (to != ScreenId::Level) return std::nullopt;
        // The settings panel folds out from its gear; its menu button goes
        // to the hub half a second after it is tapped.
        auto* panel = dynamic_cast<class Setting_Playarea*>(panel_of(screen_node()));
        if (!panel || panel->is_panel_open) return std::nullopt;
        const auto gear = drawn_centre(panel->setting_button);
        if (!gear || !run(runner, at("tap", *gear) + "wait 1.5\n")) return std::nullopt;
        if (!panel->is_panel_open) return std::nullopt;
        return drawn_centre(panel->menu_button);
    }
    }
    return std::nullopt;
}

// ---- what the new screen decodes ----

// The names of the textures made in each frame (frame by frame while a
// change is recorded).
struct Made {
    bool on = false;
    std::vector<std::vector<std::string>> by_frame;
};

Made& made() {
    static Made m;
    return m;
}

void new_frame_for_made() {
    if (made().on) made().by_frame.emplace_back();
}

// Whether `name` is one of the image files (not text, not a captured picture).
bool image_file(const std::string& name) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) return false;
    std::error_code ec;
    return fs::is_regular_file(engine::asset_path(name), ec);
}

struct Decode {
    double ms = 0;
    int images = 0;
    double megapixels = 0;
};

// The image files decoded alone, as the cache decodes them: the checked
// loader, then the pixel format the cache keeps.
Decode decode_alone(const std::vector<std::string>& files) {
    Decode d;
    d.images = int(files.size());
    std::vector<double> passes;
    for (int pass = 0; pass < kDecodePasses; ++pass) {
        double pixels = 0;
        const auto t0 = clock_type::now();
        for (const std::string& name : files) {
            SDL_Surface* s = engine::load_png_checked(SDL_RWFromFile(engine::asset_path(name).c_str(), "rb"));
            if (s && s->format->format != SDL_PIXELFORMAT_RGBA32) {
                SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(s);
                s = converted;
            }
            if (s) pixels += double(s->w) * s->h;
            SDL_FreeSurface(s);
        }
        passes.push_back(ms_since(t0));
        d.megapixels = pixels / 1e6;
    }
    d.ms = median(passes);
    return d;
}

// ---- one change, measured ----

struct Visit {
    bool cold = false;
    double switch_ms = 0, first_ms = 0, longest_ms = 0, steady_ms = 0;
    double quiet_longest_ms = 0;  // the settled screen's longest over as many frames as longest_ms
    int longest_at = 0;     // frames after the switch frame
    int frames_before = 0;  // from the tap's first frame to the switch frame
    Decode decode;
    double ratio() const { return steady_ms > 0 ? longest_ms / steady_ms : 0; }
    double quiet_ratio() const { return steady_ms > 0 ? quiet_longest_ms / steady_ms : 0; }
};

// One timed frame of the runner, with `script` (a queued event) as its input
// when given.
double timed_frame(engine::HeadlessRunner& runner, const char* script = nullptr, bool* ok = nullptr) {
    new_frame_for_made();
    const auto t0 = clock_type::now();
    if (script) {
        std::string error;
        const bool good = runner.runScript(script, error);
        if (ok) *ok = good;
    } else {
        runner.advanceFrames(1);
    }
    return ms_since(t0);
}

// Taps at `p` (down, a frame, up, a frame, as a script's tap is) and records
// every frame until the screen `to` has settled. False when it never came.
bool measure_change(engine::HeadlessRunner& runner, engine::Vec2 p, ScreenId to, int steady_frames, bool print_frames,
                    Visit& v) {
    const engine::Scene* before = engine::director().runningScene();
    std::vector<double> frames;
    made().by_frame.clear();
    made().on = true;
    bool ok = true;
    frames.push_back(timed_frame(runner, at("down", p).c_str(), &ok));
    if (ok) frames.push_back(timed_frame(runner, at("up", p).c_str(), &ok));
    auto arrived = [&] { return engine::director().runningScene() != before && showing(to); };
    int first = arrived() ? int(frames.size()) - 1 : -1;
    while (ok && first < 0 && int(frames.size()) < kMaxFramesToSwitch) {
        frames.push_back(timed_frame(runner));
        if (arrived()) first = int(frames.size()) - 1;
    }
    if (first < 1) {
        made().on = false;
        std::fprintf(stderr, "switch_bench: the tap at (%.1f, %.1f) did not lead to %s\n", p.x, p.y,
                     frame::traits(to).name);
        return false;
    }
    for (int i = 0; i < kAfterFirst; ++i) frames.push_back(timed_frame(runner));
    made().on = false;
    const int switch_at = first - 1;
    v.switch_ms = frames[size_t(switch_at)];
    v.first_ms = frames[size_t(first)];
    v.frames_before = switch_at;
    v.longest_ms = 0;
    for (size_t i = size_t(switch_at); i < frames.size(); ++i) {
        if (frames[i] > v.longest_ms) {
            v.longest_ms = frames[i];
            v.longest_at = int(i) - switch_at;
        }
    }
    std::set<std::string> files;
    for (size_t i = size_t(switch_at); i < made().by_frame.size(); ++i)
        for (const std::string& name : made().by_frame[i])
            if (image_file(name)) files.insert(name);

    runner.advanceFrames(kSettleFrames - kAfterFirst);
    std::vector<double> steady;
    for (int i = 0; i < steady_frames; ++i) steady.push_back(timed_frame(runner));
    v.steady_ms = median(steady);
    const size_t window = std::min(steady.size(), size_t(kAfterFirst + 2));
    v.quiet_longest_ms = *std::max_element(steady.begin(), steady.begin() + std::ptrdiff_t(window));
    v.decode = decode_alone({files.begin(), files.end()});

    if (print_frames) {
        std::fprintf(stderr, "  frames from the tap (ms; [switch], <first new>):");
        for (size_t i = 0; i < frames.size(); ++i) {
            const int k = int(i);
            std::fprintf(stderr, k == switch_at ? " [%.1f]" : k == first ? " <%.1f>" : " %.1f", frames[i]);
        }
        std::fprintf(stderr, "\n  steady %.2f ms; decoded %d images (%.2f Mpx) alone in %.2f ms:", v.steady_ms,
                     v.decode.images, v.decode.megapixels, v.decode.ms);
        for (const std::string& name : files) std::fprintf(stderr, " \"%s\"", name.c_str());
        std::fprintf(stderr, "\n");
    }
    return showing(to);
}

// A change a player makes: from a screen to another, and how the bench gets
// to the screen it starts from and back there after each visit (changes
// too, by taps; `direct` builds the start screen straight from its row).
struct Edge {
    ScreenId from, to;
};

struct Change {
    const char* name;
    Edge edge;
    bool direct;              // reach `from` by building it, not by taps from the title
    std::vector<Edge> reach;  // from the title, by taps
    std::vector<Edge> back;   // from `to` back to `from`, by taps
};

std::vector<Change> changes() {
    using enum ScreenId;
    // clang-format off
    return {
        {"title -> hub", {Title, Level}, false, {}, {{Level, Title}}},
        {"hub -> spa", {Level, Spa}, false, {{Title, Level}}, {{Spa, Level}}},
        {"hub -> makeup", {Level, Makeup}, false, {{Title, Level}}, {{Makeup, Level}}},
        {"hub -> dress-up", {Level, Dressup}, false, {{Title, Level}}, {{Dressup, Level}}},
        {"hub -> photo", {Level, PhotoView}, false, {{Title, Level}}, {{PhotoView, Level}}},
        {"spa -> hub", {Spa, Level}, true, {}, {{Level, Spa}}},
        {"makeup -> hub", {Makeup, Level}, true, {}, {{Level, Makeup}}},
        {"dress-up -> hub", {Dressup, Level}, true, {}, {{Level, Dressup}}},
        {"photo -> hub", {PhotoView, Level}, true, {}, {{Level, PhotoView}}},
        {"dress-up -> photo", {Dressup, PhotoView}, false, {{Title, Level}, {Level, Dressup}},
         {{PhotoView, Level}, {Level, Dressup}}},
        {"title -> story", {Title, Description}, false, {}, {{Description, Title}}},
        {"story -> title", {Description, Title}, false, {{Title, Description}}, {{Title, Description}}},
        {"hub -> title", {Level, Title}, false, {{Title, Level}}, {{Title, Level}}},
    };
    // clang-format on
}

// Takes an edge by taps, untimed, and lets the new screen settle.
bool take(engine::HeadlessRunner& runner, Edge e, std::set<ScreenId>& shown) {
    const auto p = prepare(runner, e.from, e.to);
    if (!p) {
        std::fprintf(stderr, "switch_bench: nothing to tap on %s for %s\n", frame::traits(e.from).name,
                     frame::traits(e.to).name);
        return false;
    }
    if (!run(runner, at("tap", *p))) return false;
    for (int i = 0; i < kMaxFramesToSwitch && !showing(e.to); ++i) runner.advanceFrames(1);
    if (!showing(e.to)) {
        std::fprintf(stderr, "switch_bench: %s did not lead to %s\n", frame::traits(e.from).name,
                     frame::traits(e.to).name);
        return false;
    }
    shown.insert(e.to);
    return run(runner, "wait 1.2\n");
}

// One change in this process, `visits` times; prints one line a visit.
int run_change(size_t index, int visits, int steady_frames, bool print_frames) {
    const std::vector<Change> all = changes();
    if (index >= all.size()) {
        std::fprintf(stderr, "switch_bench: no change %zu\n", index);
        return 1;
    }
    const Change& c = all[index];
    const fs::path storage = fs::temp_directory_path() / ("switch_bench_" + std::to_string(getpid()));
    engine::set_writable_dir(storage.string());
    setenv("XDG_PICTURES_DIR", (storage / "pictures").c_str(), 1);
    engine::Texture::watch([](const engine::Texture& t, bool is_made) {
        if (is_made && made().on && !made().by_frame.empty()) made().by_frame.back().push_back(t.name());
    });
    int status = 0;
    {
        engine::HeadlessOptions opts;
        opts.drawAll = true;
        opts.shotsDir = (storage / "shots").string();
        engine::HeadlessRunner runner(opts);
        if (!runner.start(game_native_init)) {
            std::fprintf(stderr, "switch_bench: the game did not start\n");
            return 1;
        }
        std::set<ScreenId> shown{ScreenId::Title};
        bool ok = run(runner, "wait 1.5\n");
        if (ok && c.direct) {
            engine::director().replaceScene(frame::traits(c.edge.from).make_scene());
            ok = run(runner, "wait 1.5\n") && showing(c.edge.from);
            shown.insert(c.edge.from);
        }
        for (const Edge& e : c.reach)
            if (ok) ok = take(runner, e, shown);
        if (print_frames) std::fprintf(stderr, "%s\n", c.name);
        for (int k = 0; ok && k < visits; ++k) {
            if (k > 0)
                for (const Edge& e : c.back)
                    if (ok) ok = take(runner, e, shown);
            if (!ok) break;
            Visit v;
            v.cold = shown.count(c.edge.to) == 0;
            const auto p = prepare(runner, c.edge.from, c.edge.to);
            ok = p && measure_change(runner, *p, c.edge.to, steady_frames, print_frames, v);
            if (!ok) break;
            shown.insert(c.edge.to);
            std::printf(
                "visit %d %s switch %.3f first %.3f longest %.3f at %d steady %.3f quiet %.3f decode %.3f "
                "images %d mpx %.3f before %d\n",
                k + 1,
                v.cold   ? "cold"
                : k == 0 ? "first"
                         : "warm",
                v.switch_ms, v.first_ms, v.longest_ms, v.longest_at, v.steady_ms, v.quiet_longest_ms, v.decode.ms,
                v.decode.images, v.decode.megapixels, v.frames_before);
            std::fflush(stdout);
        }
        if (!ok) {
            std::fprintf(stderr, "switch_bench: %s could not be played\n", c.name);
            status = 1;
        }
    }
    engine::Texture::watch(nullptr);
    std::error_code ec;
    fs::remove_all(storage, ec);
    return status;
}

// ---- the rounds ----

struct Sample {
    std::string kind;  // cold, first (a first return to the title), warm
    Visit v;
    std::string line;  // as the change's process printed it
};

// Runs one change in a process of its own; its visits, or nothing when it failed.
std::vector<Sample> measure_in_child(size_t index, int visits, int steady_frames) {
    std::vector<Sample> out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    const std::string change = std::to_string(index), count = std::to_string(visits),
                      steady = std::to_string(steady_frames);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl("/proc/self/exe", "switch_bench", "--change", change.c_str(), count.c_str(), steady.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        Sample s;
        char kind[16] = {};
        int k = 0;
        if (std::sscanf(
                line.c_str(),
                "visit %d %15s switch %lf first %lf longest %lf at %d steady %lf quiet %lf decode %lf images %d "
                "mpx %lf before %d",
                &k, kind, &s.v.switch_ms, &s.v.first_ms, &s.v.longest_ms, &s.v.longest_at, &s.v.steady_ms,
                &s.v.quiet_longest_ms, &s.v.decode.ms, &s.v.decode.images, &s.v.decode.megapixels,
                &s.v.frames_before) == 12) {
            s.kind = kind;
            s.line = line;
            s.v.cold = s.kind != "warm";
            out.push_back(s);
        }
    }
    return out;
}

struct Figures {
    std::vector<double> switch_ms, first_ms, longest_ms, steady_ms, ratio, quiet, decode_ms, images;
    std::string kind;
    void add(const Sample& s) {
        kind = s.kind;
        switch_ms.push_back(s.v.switch_ms);
        first_ms.push_back(s.v.first_ms);
        longest_ms.push_back(s.v.longest_ms);
        steady_ms.push_back(s.v.steady_ms);
        ratio.push_back(s.v.ratio());
        quiet.push_back(s.v.quiet_ratio());
        decode_ms.push_back(s.v.decode.ms);
        images.push_back(s.v.decode.images);
    }
};

void print_figures(const char* change, const char* kind, const Figures& f) {
    if (f.ratio.empty()) return;
    const double ratio = median(f.ratio);
    std::printf("%-18s %-5s %3zu %8.1f %8.1f %8.1f %8.2f %7.2f %7.2f %8.1f %4.0f  %s\n", change, kind, f.ratio.size(),
                median(f.switch_ms), median(f.first_ms), median(f.longest_ms), median(f.steady_ms), ratio,
                median(f.quiet), median(f.decode_ms), median(f.images), ratio <= kTarget ? "ok" : "OVER");
}

int run_rounds(int rounds, int visits, int steady_frames) {
    const std::vector<Change> all = changes();
    std::vector<Figures> cold(all.size()), warm(all.size());
    std::printf("%d rounds, every change in a fresh process each round, %d visits a process\n", rounds, visits);
    for (int r = 0; r < rounds; ++r) {
        std::printf("round %d\n", r + 1);
        for (size_t i = 0; i < all.size(); ++i) {
            const std::vector<Sample> samples = measure_in_child(i, visits, steady_frames);
            if (int(samples.size()) != visits) {
                std::fprintf(stderr, "\nswitch_bench: %s failed (run ./switch_bench --change %zu to see why)\n",
                             all[i].name, i);
                return 1;
            }
            for (const Sample& s : samples) (s.kind == "warm" ? warm : cold)[i].add(s);
            for (const Sample& s : samples) std::printf("  %-18s %s\n", all[i].name, s.line.c_str());
            std::fflush(stdout);
        }
    }
    std::printf(
        "\nmedians (ms); longest = the longest of the switch frame, the first new frame and the %d after it;\n"
        "ratio = longest / steady within each visit, its median (target <= %.1f); quiet = the settled screen's\n"
        "longest of %d frames / steady, the machine's own swing; decode = the new screen's images decoded\n"
        "alone with the same loader; 'first' = the title's first return (shown at start-up)\n\n",
        kAfterFirst, kTarget, kAfterFirst + 2);
    std::printf("%-18s %-5s %3s %8s %8s %8s %8s %7s %7s %8s %4s\n", "change", "visit", "n", "switch", "first",
                "longest", "steady", "ratio", "quiet", "decode", "imgs");
    for (size_t i = 0; i < all.size(); ++i) {
        print_figures(all[i].name, cold[i].kind.c_str(), cold[i]);
        print_figures(all[i].name, "warm", warm[i]);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::set_assets_dir(test_content_folder());
    engine::trace().keepRecords(false);
    engine::set_log_to_stderr(false);
    if (argc > 2 && std::strcmp(argv[1], "--change") == 0) {
        const int visits = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
        const int steady = argc > 4 ? std::max(1, std::atoi(argv[4])) : kSteadyFrames;
        const bool frames = argc > 5 && std::strcmp(argv[5], "--frames") == 0;
        return run_change(size_t(std::atoi(argv[2])), visits, steady, frames);
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 6;
    const int visits = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int steady = argc > 3 ? std::max(1, std::atoi(argv[3])) : kSteadyFrames;
    return run_rounds(rounds, visits, steady);
}
