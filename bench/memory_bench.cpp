// Peak memory of a walk through every screen of the game, against a floor.
//
// The walk plays the game headless (SDL's offscreen driver, Mesa's software
// GL), every frame drawn, through the headless runner as a player would: the
// project's own play scripts one after another (scripts/screens.script: the
// title and its settings panel, the hub and its panel, a look into each
// activity, the story screen; spa_playthrough.script: the whole spa
// treatment; makeup.script and dressup.script: every category opened and
// every item put on, then the outfit handed on to the photo view;
// photo.script: dressing her again, every background, two pictures taken and
// shared), back to the title in between. The scripts' shots and node dumps
// are left out (they are the scripts' own outputs, not the game's); the
// pictures go into a temporary folder.
//
// The floor is what the walk cannot do without: the peak of an empty
// process started the same way (the headless view, GL, audio, the game's
// own drawing-surface attributes, one empty frame drawn, nothing of the game
// loaded) plus the most image bytes that were alive at one time (width x
// height x 4 of every texture the engine tells of, made and not yet gone:
// image files, rendered text, particle images, the captured picture). Each
// screen lets its images go when it is left, so the walk never needs all of
// them at once. Beside it, the older, looser floor: the empty process plus
// every distinct image the walk made (counted once per name and size).
//
// Each figure is the process's VmHWM, in a process of its own: the
// benchmark runs itself again for every measurement, the floor and the walk
// alternated, first one then the other.
//
//   ./build/memory_bench [pairs]        (5 unless given)
//   ./build/memory_bench --walk [--images] [--mappings] [--breakdown]
//   ./build/memory_bench --floor [--breakdown]
//
// --walk and --floor run one measurement and print it; --walk also prints
// the peak and resident memory after each part of the walk (with
// --mappings, where the resident memory lies), and with --images every
// image it counted, biggest first. --breakdown looks once a frame and tells
// what the memory was made of after each part and when the peak last rose:
// malloc's own figures (bytes in use, bytes freed but still held), the live
// textures' bytes by what holds them (an image file's pixels waiting for
// their GPU copy, its GPU copy, other textures' pixels and copies, render
// targets), the cache's bytes and the decodes pending; and at the end how
// much malloc_trim gives back of what malloc holds freed.
#include "app/app_lifecycle.h"
#include "bench/process_memory.h"
#include "bench/spread.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/script.h"
#include "engine/storage.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "screens/menu/hello_world.h"
#include "screens/menu/level_screen.h"
#include "tests/support/content_folder.h"

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

namespace fs = std::filesystem;

using bench::memory;

double mb(double kb) { return kb / 1024.0; }

// The process's resident memory by kind of mapping, from /proc/self/smaps:
// the heap, other anonymous memory (big allocations, thread stacks, the
// driver's own maps) and files (the program and its libraries), each
// followed by its largest mappings.
void print_resident_by_mapping() {
    std::ifstream smaps("/proc/self/smaps");
    std::map<std::string, long> by_name;
    std::string name;
    for (std::string line; std::getline(smaps, line);) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first.empty() || first.back() == ':') {
            long kb = 0;
            if (first == "Rss:" && (fields >> kb)) by_name[name] += kb;
            continue;
        }
        // A mapping: range, permissions, offset, device, inode and maybe a path.
        std::string perms, offset, device, inode;
        fields >> perms >> offset >> device >> inode;
        name.clear();
        std::getline(fields >> std::ws, name);
        if (name.empty()) name = "[anonymous]";
    }
    long heap = 0, anonymous = 0, files = 0;
    std::vector<std::pair<long, std::string>> biggest;
    for (const auto& [mapping, kb] : by_name) {
        (mapping == "[heap]" ? heap : mapping[0] == '/' ? files : anonymous) += kb;
        biggest.emplace_back(kb, mapping);
    }
    std::sort(biggest.rbegin(), biggest.rend());
    std::printf("     resident: heap %.1f MB, other anonymous %.1f MB, files %.1f MB; largest:", mb(double(heap)),
                mb(double(anonymous)), mb(double(files)));
    for (size_t i = 0; i < std::min<size_t>(4, biggest.size()); ++i)
        std::printf(" %s %.1f MB%s", biggest[i].second.c_str(), mb(double(biggest[i].first)), i < 3 ? "," : "\n");
}

// ---- the walk ----

// Every distinct image the walk makes, by name and size, with its decoded
// size; and the decoded size of the images alive at once, now and at most.
struct Images {
    std::map<std::string, long long> distinct;
    long long alive = 0, most_alive = 0;
    std::unordered_set<const engine::Texture*> live;

    long long distinct_bytes() const {
        long long sum = 0;
        for (const auto& [key, bytes] : distinct) sum += bytes;
        return sum;
    }
    void watch(const engine::Texture& t, bool made) {
        const long long bytes = 4LL * t.pixelWidth() * t.pixelHeight();
        if (!made) {
            alive -= bytes;
            live.erase(&t);
            return;
        }
        live.insert(&t);
        distinct.emplace(t.name() + " " + std::to_string(t.pixelWidth()) + "x" + std::to_string(t.pixelHeight()), bytes);
        alive += bytes;
        most_alive = std::max(most_alive, alive);
    }
};

Images& images() {
    static Images seen;
    return seen;
}

// ---- where the memory is, frame by frame (--breakdown) ----

// The live textures' bytes by what holds them: an image file's pixels
// waiting for their GPU copy, an image file's GPU copy, other textures'
// pixels (text, particle images: kept beside their GPU copy) and their GPU
// copies, and render targets.
struct TextureBytes {
    long long file_pixels = 0, file_gpu = 0, other_pixels = 0, other_gpu = 0, targets = 0;
};

TextureBytes texture_bytes() {
    TextureBytes b;
    for (const engine::Texture* t : images().live) {
        const long long bytes = 4LL * t->pixelWidth() * t->pixelHeight();
        if (t->reloads()) {
            if (t->holdsPixels()) b.file_pixels += bytes;
            if (t->holdsGpu()) b.file_gpu += bytes;
        } else if (t->holdsPixels()) {
            b.other_pixels += bytes;
            if (t->holdsGpu()) b.other_gpu += bytes;
        } else if (t->holdsGpu()) {
            b.targets += bytes;
        }
    }
    return b;
}

struct Snapshot {
    long long frame = 0;
    size_t part = 0;
    bench::Memory m;
    struct mallinfo2 heap {};
    TextureBytes textures;
    size_t cache_bytes = 0, decodes_pending = 0;
};

Snapshot snapshot(size_t part) {
    Snapshot s;
    s.frame = engine::director().frameCount();
    s.part = part;
    s.m = memory();
    s.heap = mallinfo2();
    s.textures = texture_bytes();
    s.cache_bytes = engine::texture_cache().bytes();
    s.decodes_pending = engine::texture_cache().decodesPending();
    return s;
}

void print_snapshot(const char* what, const Snapshot& s) {
    const TextureBytes& t = s.textures;
    auto m = [](long long bytes) { return double(bytes) / (1024.0 * 1024.0); };
    std::printf("  %s: frame %lld, part %zu: rss %.1f MB, peak %.1f MB\n", what, s.frame, s.part + 1,
                mb(double(s.m.resident_kb)), mb(double(s.m.peak_kb)));
    std::printf("     malloc: arenas %.1f MB (in use %.1f, free %.1f, top %.1f), mmapped %.1f MB in %zu\n",
                m((long long)s.heap.arena), m((long long)s.heap.uordblks), m((long long)s.heap.fordblks),
                m((long long)s.heap.keepcost), m((long long)s.heap.hblkhd), s.heap.hblks);
    std::printf("     textures: files' pixels %.1f MB, files' GPU %.1f MB, other pixels %.1f MB (GPU %.1f), targets "
                "%.1f MB; cache %.1f MB, decodes pending %zu\n",
                m(t.file_pixels), m(t.file_gpu), m(t.other_pixels), m(t.other_gpu), m(t.targets),
                m((long long)s.cache_bytes), s.decodes_pending);
}

// Looks at the memory once a frame and keeps what it was made of when the
// peak last rose.
class Sampler : public engine::Node {
public:
    size_t part = 0;
    Snapshot at_peak;
    size_t most_in_use = 0, most_free = 0;
    void update(float) override {
        const bench::Memory now = memory();
        struct mallinfo2 heap = mallinfo2();
        most_in_use = std::max(most_in_use, heap.uordblks);
        most_free = std::max(most_free, heap.fordblks);
        if (now.peak_kb > at_peak.m.peak_kb) at_peak = snapshot(part);
    }
};

// ---- the floor: the game's start-up with nothing of the game in it ----

// The game's application with its drawing-surface attributes, but whose
// launch makes only the view and an empty scene.
class EmptyGame : public AppLifecycle {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director& director = engine::director();
        if (!director.hasView()) director.createView("zorvane");
        director.setAnimationInterval(1.0 / 60);
        director.setDesignResolution(768, 1024);
        director.runWithScene(engine::Scene::create());
        return true;
    }
};

int run_floor(bool breakdown) {
    engine::HeadlessOptions opts;
    opts.drawAll = true;
    engine::HeadlessRunner runner(opts);
    if (!runner.start([] { new EmptyGame; })) {
        std::fprintf(stderr, "memory_bench: the empty game did not start\n");
        return 1;
    }
    runner.advanceFrames(1);
    if (breakdown) print_snapshot("floor", snapshot(0));
    std::printf("floor peak_kb %ld\n", memory().peak_kb);
    return 0;
}

template <class T>
bool showing() {
    engine::Scene* scene = engine::director().runningScene();
    return scene && !scene->sortedChildren().empty() && dynamic_cast<T*>(scene->sortedChildren().front()) != nullptr;
}

// From an activity (or the photo view) back to the title, through the hub.
const char* kToTitle = "key back\nwait 0.5\nkey back\nwait 1.2\n";

struct Part {
    const char* name;
    const char* script;    // in the scripts folder
    const char* then;      // played after it
    bool (*ends_on)();     // the screen showing once both are played
};

const Part kWalk[] = {
    {"every screen, both settings panels", "screens.script", "key back\nwait 1.2\n", showing<HelloWorld>},
    {"the spa played through", "spa_playthrough.script", kToTitle, showing<HelloWorld>},
    {"makeup, every category and item", "makeup.script", kToTitle, showing<HelloWorld>},
    {"dress-up, every category and item", "dressup.script", kToTitle, showing<HelloWorld>},
    {"photo view, backgrounds, two pictures", "photo.script", "", showing<level_screen>},
};

bool parse(const std::string& text, const std::string& what, std::vector<engine::ScriptCommand>& out) {
    std::string error;
    if (engine::parse_script(text, out, error)) return true;
    std::fprintf(stderr, "memory_bench: %s: %s\n", what.c_str(), error.c_str());
    return false;
}

// A script's commands without its shots and dumps; each becomes the one
// frame it would have taken to deliver any queued events.
bool load_part(const Part& part, std::vector<engine::ScriptCommand>& out) {
    const std::string path = std::string(BENCH_SCRIPTS_DIR) + "/" + part.script;
    std::string text;
    if (!engine::read_file(path, text)) {
        std::fprintf(stderr, "memory_bench: cannot read %s\n", path.c_str());
        return false;
    }
    std::vector<engine::ScriptCommand> commands, then;
    if (!parse(text, path, commands) || !parse(part.then, part.name, then)) return false;
    for (engine::ScriptCommand& c : commands) {
        if (c.kind == engine::ScriptCommand::Shot || c.kind == engine::ScriptCommand::Dump) {
            c.kind = engine::ScriptCommand::Wait;
            c.seconds = 1.0 / 60;
        }
        out.push_back(c);
    }
    out.insert(out.end(), then.begin(), then.end());
    return true;
}

// A temporary folder for the game's storage and the pictures it exports.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "memory_bench_XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

int run_walk(bool list_images, bool by_mapping, bool breakdown) {
    TempDir storage;
    if (storage.path().empty()) {
        std::fprintf(stderr, "memory_bench: cannot make a temporary folder\n");
        return 1;
    }
    engine::set_writable_dir(storage.path().string());
    setenv("XDG_PICTURES_DIR", (storage.path() / "pictures").c_str(), 1);
    std::vector<std::vector<engine::ScriptCommand>> parts;
    for (const Part& part : kWalk)
        if (!load_part(part, parts.emplace_back())) return 1;

    engine::Texture::watch([](const engine::Texture& t, bool made) { images().watch(t, made); });
    engine::HeadlessOptions opts;
    opts.drawAll = true;
    opts.shotsDir = (storage.path() / "shots").string();
    {
        engine::HeadlessRunner runner(opts);
        if (!runner.start(game_native_init)) {
            std::fprintf(stderr, "memory_bench: the game did not start\n");
            return 1;
        }
        Sampler sampler;
        if (breakdown) sampler.scheduleUpdate();
        for (size_t i = 0; i < parts.size(); ++i) {
            sampler.part = i;
            std::string error;
            if (!runner.runCommands(parts[i], error)) {
                std::fprintf(stderr, "memory_bench: %s: %s\n", kWalk[i].script, error.c_str());
                return 1;
            }
            if (!kWalk[i].ends_on()) {
                std::fprintf(stderr, "memory_bench: %s did not end on the screen it should\n", kWalk[i].script);
                return 1;
            }
            const bench::Memory m = memory();
            const Images& seen = images();
            std::printf("part %-38s peak %6.1f MB  rss %6.1f MB  images %3zu, %6.1f MB; alive %5.1f MB, at most %5.1f MB\n",
                        kWalk[i].name, mb(double(m.peak_kb)), mb(double(m.resident_kb)), seen.distinct.size(),
                        mb(double(seen.distinct_bytes()) / 1024), mb(double(seen.alive) / 1024),
                        mb(double(seen.most_alive) / 1024));
            if (by_mapping) print_resident_by_mapping();
            if (breakdown) {
                print_snapshot("now", snapshot(i));
                print_snapshot("when the peak last rose", sampler.at_peak);
            }
        }
        if (!fs::exists(storage.path() / "Image_Save.png")) {
            std::fprintf(stderr, "memory_bench: the walk saved no picture\n");
            return 1;
        }
        if (breakdown) {
            std::printf("  malloc's in use at most %.1f MB, free at most %.1f MB\n", mb(double(sampler.most_in_use) / 1024),
                        mb(double(sampler.most_free) / 1024));
            const long before = memory().resident_kb;
            malloc_trim(0);
            std::printf("  malloc_trim gives back %.1f MB\n", mb(double(before - memory().resident_kb)));
        }
        std::printf("walk peak_kb %ld image_bytes %lld images %zu most_alive %lld\n", memory().peak_kb,
                    images().distinct_bytes(), images().distinct.size(), images().most_alive);
    }
    engine::Texture::watch(nullptr);
    if (list_images) {
        std::vector<std::pair<long long, std::string>> biggest;
        for (const auto& [key, bytes] : images().distinct) biggest.emplace_back(bytes, key);
        std::sort(biggest.rbegin(), biggest.rend());
        for (const auto& [bytes, key] : biggest) std::printf("image %9lld  %s\n", bytes, key.c_str());
    }
    return 0;
}

// ---- the pairs ----

// What one measurement printed; a peak of -1 when it failed.
struct Child {
    long peak_kb = -1;
    long long image_bytes = 0;
    size_t images = 0;
    long long most_alive = 0;
};

// Runs this program again with `mode` in a process of its own and reads its
// figures from what it prints (its other lines are passed on when `echo`).
Child measure(const char* mode, bool echo) {
    int fds[2];
    Child result;
    if (pipe(fds) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl("/proc/self/exe", "memory_bench", mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "memory_bench: the %s run failed\n", mode);
        return result;
    }
    size_t start = 0;
    for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = out.substr(start, end - start);
        long peak = 0;
        long long bytes = 0, alive = 0;
        size_t count = 0;
        if (std::sscanf(line.c_str(), "floor peak_kb %ld", &peak) == 1) {
            result.peak_kb = peak;
        } else if (std::sscanf(line.c_str(), "walk peak_kb %ld image_bytes %lld images %zu most_alive %lld", &peak,
                               &bytes, &count, &alive) == 4) {
            result = {peak, bytes, count, alive};
        } else if (echo) {
            std::printf("  %s\n", line.c_str());
        }
    }
    return result;
}

int run_pairs(int pairs) {
    std::vector<double> empty_mb, alive_mb, floor_mb, walk_mb, ratio, images_mb, images_ratio;
    std::printf("%-5s %-12s %10s %10s %10s %10s %7s %10s %13s\n", "pair", "order", "empty MB", "alive MB", "floor MB",
                "walk MB", "ratio", "images MB", "peak/(empty+all)");
    for (int i = 0; i < pairs; ++i) {
        // Alternated: the floor first in even pairs, the walk first in odd ones.
        Child floor, walk;
        if (i % 2 == 0) {
            floor = measure("--floor", false);
            walk = measure("--walk", i == 0);
        } else {
            walk = measure("--walk", false);
            floor = measure("--floor", false);
        }
        if (floor.peak_kb < 0 || walk.peak_kb < 0) return 1;
        empty_mb.push_back(mb(double(floor.peak_kb)));
        alive_mb.push_back(mb(double(walk.most_alive) / 1024));
        floor_mb.push_back(empty_mb.back() + alive_mb.back());
        walk_mb.push_back(mb(double(walk.peak_kb)));
        ratio.push_back(walk_mb.back() / floor_mb.back());
        images_mb.push_back(mb(double(walk.image_bytes) / 1024));
        images_ratio.push_back(walk_mb.back() / (empty_mb.back() + images_mb.back()));
        std::printf("%-5d %-12s %10.1f %10.1f %10.1f %10.1f %7.3f %10.1f %13.3f   (%zu images)\n", i + 1,
                    i % 2 == 0 ? "floor, walk" : "walk, floor", empty_mb.back(), alive_mb.back(), floor_mb.back(),
                    walk_mb.back(), ratio.back(), images_mb.back(), images_ratio.back(), walk.images);
        std::fflush(stdout);
    }
    auto line = [](const char* what, const std::vector<double>& v, const char* unit) {
        const bench::Spread s = bench::spread(v);
        std::printf("%-52s %8.3f %s  (p10 %.3f, p90 %.3f)\n", what, s.median, unit, s.p10, s.p90);
    };
    std::printf("medians of %d pairs:\n", pairs);
    line("empty process peak", empty_mb, "MB");
    line("the walk's images alive at one time, at most", alive_mb, "MB");
    line("floor: empty process + images alive at most", floor_mb, "MB");
    line("the walk's peak", walk_mb, "MB");
    line("peak / floor (target <= 1.3)", ratio, "  ");
    line("the walk's distinct images, decoded", images_mb, "MB");
    line("peak / (empty process + every distinct image)", images_ratio, "  ");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::set_assets_dir(test_content_folder());
    engine::trace().keepRecords(false);
    engine::set_log_to_stderr(false);
    const std::string mode = argc > 1 ? argv[1] : "";
    auto asked = [&](const char* option) {
        return std::any_of(argv + 2, argv + argc, [&](const char* a) { return std::strcmp(a, option) == 0; });
    };
    if (mode == "--floor") return run_floor(asked("--breakdown"));
    if (mode == "--walk") {
        return run_walk(asked("--images"), asked("--mappings"), asked("--breakdown"));
    }
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 5;
    return run_pairs(std::max(1, pairs));
}
