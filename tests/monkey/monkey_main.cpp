// The monkey on the command line: a long seeded run over the whole game.
//
//   ./build/monkey [--events N] [--seed S] [--every N] [--progress N] [--folder DIR]
//
// Prints the coverage of every screen and every broken invariant; the exit
// status is 0 when nothing broke, 1 when something did, 2 for a bad argument.
#include "tests/monkey/monkey.h"
#include "tests/monkey/session.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

// Accepts text only if strtol consumes all of it: "12x" stops at the x, and an empty string leaves
// `end` at `text`, so both fail, as does "-5". `out` is written only on success.
bool whole_number(const char* text, long& out) {
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so a stale value would reject a good
    // number.
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

// A null `why` means help was asked for: the text goes to stdout with status 0. Otherwise the
// reason and the text go to stderr with status 2.
int usage(const char* why) {
    if (why) std::fprintf(stderr, "monkey: %s\n", why);
    std::fprintf(why ? stderr : stdout,
                 "Usage: monkey [--events N] [--seed S] [--every N] [--progress N] [--folder DIR]\n"
                 "  --events N    events to play (default 1000000)\n"
                 "  --seed S      seed of the monkey and of the game's random source (default 1)\n"
                 "  --every N     a back-to-title check every N events, give or take half (default 400)\n"
                 "  --progress N  a progress line every N events (default 100000)\n"
                 "  --folder DIR  storage and pictures folder (default: a new temporary folder, removed at the end)\n");
    return why ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    monkey::Options options;
    options.events = 1000000;
    options.progress_every = 100000;
    std::filesystem::path folder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") return usage(nullptr);
        // Every option but --help takes a value, so this check comes before the name is looked at.
        if (i + 1 >= argc) return usage((arg + " needs a value").c_str());
        const char* value = argv[++i];
        long n = 0;
        // Handled before the number parsing below, since its value is a path.
        if (arg == "--folder") {
            folder = value;
            continue;
        }
        if (!whole_number(value, n)) return usage((arg + " takes a whole number, not '" + value + "'").c_str());
        if (arg == "--events") options.events = n;
        else if (arg == "--seed") {
            // The largest uint32_t; without this check 4294967296 would wrap to seed 0 in the
            // cast.
            if (n > 4294967295L) return usage("--seed takes a whole number from 0 to 4294967295");
            options.seed = uint32_t(n);
        } else if (arg == "--every") options.back_check_every = n;
        else if (arg == "--progress") options.progress_every = n;
        else return usage(("unknown option '" + arg + "'").c_str());
    }
    // Noted before `folder` is filled in, because only a folder named here may be deleted at the
    // end. The process id keeps parallel runs with the same seed apart.
    const bool temporary = folder.empty();
    if (temporary)
        folder = std::filesystem::temp_directory_path() /
                 ("zorvane-monkey-" + std::to_string(options.seed) + "-" + std::to_string(getpid()));

    const auto wall0 = std::chrono::steady_clock::now();
    const std::clock_t cpu0 = std::clock();
    int status = 0;
    {
        // The block ends the session before its folder is removed. The monkey, declared later, is
        // destroyed first, while the runner it refers to still exists.
        monkey::Session session(folder);
        if (!session.started()) {
            std::fprintf(stderr, "monkey: the game did not start\n");
            return 1;
        }
        options.pictures_dir = session.pictures().string();
        monkey::Monkey m(session.runner(), options);
        const monkey::Report& report = m.run();
        const double cpu = double(std::clock() - cpu0) / CLOCKS_PER_SEC;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        std::printf("seed %u\n%s", options.seed, monkey::describe(report).c_str());
        std::printf("CPU time %.1f s (%.2f minutes), wall time %.1f s\n", cpu, cpu / 60, wall);
        // `report` lives inside the monkey, so the result is carried out of the block in `status`.
        status = report.breaks_total == 0 ? 0 : 1;
    }
    if (temporary) {
        // With an error code, a failed removal doesn't throw and the run's status still stands.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    return status;
}
