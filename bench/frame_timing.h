#pragma once
// Frame timing for the benchmarks that play the game's own screens, headless
// (SDL's offscreen driver, Mesa's software GL).
//
// A game frame is what the game loop runs: the director's frame (input,
// timers, actions, updates), then the scene drawn, then presented. It is
// split into
//   own     the engine's own CPU work: updating, visiting the tree, batching
//           and building vertices, everything but the time inside
//           SDL_RenderGeometry;
//   submit  own + the time inside SDL_RenderGeometry: the CPU work up to the
//           last quad handed to SDL;
//   whole   the frame until its pixels are drawn (every frame reads one pixel
//           back, so it pays for its own rasterising) and presented.
//
// Every game frame records what it sent to SDL_RenderGeometry (the binary is
// linked with --wrap=SDL_RenderGeometry; the recording's own cost is taken
// out of the figures). The raw frame is the floor: it sends those same quads,
// with the same textures, blend modes and order, straight to SDL, consecutive
// quads of one texture and blend mode in one call, then reads a pixel back
// and presents the same way.

#include "engine/geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct FrameTimes {
    double own_us = 0, submit_us = 0, whole_us = 0;
};

// What one frame sent to SDL.
struct DrawStats {
    int calls = 0;              // SDL_RenderGeometry calls
    int texture_switches = 0;   // calls whose texture differs from the call before
    int distinct_textures = 0;  // textures (no texture counts as one) in the frame
    int triangles = 0;
    int floor_calls = 0;        // calls once every run of one texture and blend mode is merged
};

// One game frame, drawn; `move` (design units) is a touch move fed as the
// frame's input. `picture`, when given, receives the whole picture (RGBA)
// read back before presenting, instead of the one pixel.
FrameTimes game_frame(const engine::Vec2* move = nullptr, std::vector<uint8_t>* picture = nullptr);
// The floor: the last game frame's quads sent straight to SDL.
FrameTimes raw_frame(std::vector<uint8_t>* picture = nullptr);
// What the last game frame sent.
DrawStats last_frame_stats();

// Under callgrind: the instructions of the engine's own work counted since
// the last call are written out under the name `state`, and counting starts
// again from zero. Outside valgrind it does nothing.
void count_instructions_as(const char* state);

// Under callgrind, from now on every frame is counted on its own: a game
// frame's own work is written out as "game", a raw frame's submission (SDL's
// work on the same quads, which is counted too) as "raw". Outside valgrind
// it does nothing.
void count_each_frame(bool on);

}  // namespace bench
