/*
 * Keeps the last 120 frame times in a ring and draws them as bars, oldest at the left.
 * stats_frame_began measures the gap since its previous call and stores it in g_history, which
 * stats_draw reads and stats_reset empties; sampling goes on while the display is switched off.
 */
#include "engine/stats_overlay.h"

#include "engine/director.h"
#include "engine/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr size_t kFrames = 120;
constexpr float kBarWidth = 2, kMaxHeight = 100, kUnitsPerMs = 3;

struct History {
    std::array<float, kFrames> ms{};  // a ring; `next` is the oldest entry
    size_t next = 0;
    Uint64 last = 0;
};
History g_history;

}  // namespace

void stats_frame_began() {
    const Uint64 now = SDL_GetPerformanceCounter();
    // Zero means no earlier call since the start or a reset, so there is no gap to measure yet.
    if (g_history.last != 0) {
        g_history.ms[g_history.next] = float(double(now - g_history.last) * 1000.0 / double(SDL_GetPerformanceFrequency()));
        g_history.next = (g_history.next + 1) % kFrames;
    }
    g_history.last = now;
}

void stats_reset() { g_history = History{}; }

void stats_draw(Renderer& r) {
    if (!director().displayStats()) return;
    const float intervalMs = float(director().animationInterval() * 1000);
    r.drawRect(Affine::identity(), {kFrames * kBarWidth, kMaxHeight}, {0, 0, 0, 160});
    for (size_t i = 0; i < kFrames; ++i) {
        const float ms = g_history.ms[(g_history.next + i) % kFrames];
        // At 3 units per ms, 10 ms gives a bar 30 high; from about 33.3 ms on, bars stay at 100.
        // Unfilled slots hold 0 and are skipped.
        const float h = std::min(kMaxHeight, ms * kUnitsPerMs);
        if (h <= 0) continue;
        const Color4B color = ms <= intervalMs ? Color4B{80, 220, 80, 255} : Color4B{240, 70, 60, 255};
        r.drawRect(Affine::translation(float(i) * kBarWidth, 0), {kBarWidth, h}, color);
    }
    r.drawRect(Affine::translation(0, std::min(kMaxHeight, intervalMs * kUnitsPerMs)), {kFrames * kBarWidth, 1},
               {255, 255, 255, 200});
}

}  // namespace engine
