#pragma once
// What the fuzz harnesses share: a quiet engine (no log on stderr, no trace
// kept in memory however long the run), a check that stops the run with a
// reason, and a small software renderer to upload and draw into, so the
// GPU-side paths run too without a display.

#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/trace.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace fuzz {

// Where a failed check is reported: stderr as it was at start-up, before
// -close_fd_mask=2 silences the image library's complaints.
inline int& report_fd() {
    static int fd = 2;
    return fd;
}

// A broken promise of the code under test: report it and abort, which the
// fuzzer records as a crash with the input that caused it.
inline void check(bool ok, const char* what) {
    if (ok) return;
    dprintf(report_fd(), "fuzz check failed: %s\n", what);
    std::abort();
}

// Log lines still reach the trace, which writes them out to nowhere: the
// trace's own writing of outside text runs, and nothing piles up.
inline void quiet_engine() {
    if (int fd = dup(2); fd >= 0) report_fd() = fd;
    engine::set_log_to_stderr(false);
    engine::trace().keepRecords(false);
    engine::trace().openFile("/dev/null");
}

// A 64 x 64 software renderer made current for the whole run. Drawing is
// clipped to it, so even huge quads cost little.
inline engine::Renderer& software_renderer() {
    static engine::Renderer* renderer = [] {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        check(target != nullptr, "no surface for the software renderer");
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        check(sdl != nullptr, "no software renderer");
        auto* r = new engine::Renderer(sdl);
        engine::set_current_renderer(r);
        return r;
    }();
    return *renderer;
}

}  // namespace fuzz
