// artgen OUTPUT_DIR: writes every image of the game into OUTPUT_DIR.
#include "artgen.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>

namespace artgen {
namespace {
// The list is built on first use, so it exists however early add_image() is called.
std::vector<ImageJob>& job_list() {
    static std::vector<ImageJob> v;
    return v;
}
}  // namespace

void add_image(const std::string& name, int w, int h, DrawFn draw) {
    job_list().push_back({name, w, h, std::move(draw)});
}
const std::vector<ImageJob>& jobs() { return job_list(); }

}  // namespace artgen

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUTPUT_DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path out = argv[1];
    fs::create_directories(out);

    artgen::register_menu_art();
    artgen::register_spa_art();
    artgen::register_makeup_art();
    artgen::register_dressup_art();
    artgen::register_icon_art();

    // All registration has to be finished by here: the workers read this list without a lock,
    // which holds only while nobody adds to it.
    const auto& jobs = artgen::jobs();
    // Two jobs with one name would write the same temporary file from two threads, so a duplicate
    // ends the run before any drawing starts.
    std::set<std::string> seen;
    for (const auto& j : jobs) {
        if (!seen.insert(j.name).second) {
            std::fprintf(stderr, "artgen: image \"%s\" is registered twice\n", j.name.c_str());
            return 1;
        }
    }

    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        // Each increment hands an index to exactly one thread, so no job is drawn twice or
        // skipped.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const auto& j = jobs[i];
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, j.w, j.h);
            cairo_t* cr = cairo_create(s);
            j.draw(cr, j.w, j.h);
            cairo_destroy(cr);
            const fs::path file = out / j.name;
            fs::create_directories(file.parent_path());
            // The image is written beside its target and renamed when complete, so an interrupted
            // run leaves no half-written PNG under the final name. A failed write is remembered
            // and the other images still get drawn.
            const fs::path tmp = file.string() + ".tmp";
            if (cairo_surface_write_to_png(s, tmp.c_str()) != CAIRO_STATUS_SUCCESS) {
                std::fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
                failed = true;
            } else {
                fs::rename(tmp, file);
            }
            cairo_surface_destroy(s);
        }
    };
    // hardware_concurrency() may return 0 when the count is unknown; the outer max then still
    // gives one worker.
    const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    std::printf("artgen: %zu images in %s\n", jobs.size(), out.c_str());
    return failed ? 1 : 0;
}
