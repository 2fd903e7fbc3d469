#include "bench/frame_timing.h"

#include "engine/director.h"
#include "engine/input.h"
#include "engine/renderer.h"
#include "engine/runtime_internal.h"

#include <SDL.h>
#include <unistd.h>

// Under valgrind's callgrind (run with --collect-atstart=no) only the
// engine's own work is counted, instruction by instruction: collection is
// switched on for a game frame's update and drawing and off again inside
// SDL_RenderGeometry. Outside valgrind these are a few idle instructions.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name) ((void)(name))
#endif

#include <chrono>
#include <set>

namespace {

using clock_type = std::chrono::steady_clock;
double us(clock_type::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

struct Submission {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

bool g_recording = false;
bool g_count_each_frame = false;
std::vector<Submission> g_recorded;
double g_record_us = 0;  // spent copying submissions
double g_sdl_us = 0;     // spent inside SDL_RenderGeometry

}  // namespace

extern "C" int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);

extern "C" int __wrap_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv,
                                         const int* idx, int ni) {
    if (!g_recording) return __real_SDL_RenderGeometry(r, t, v, nv, idx, ni);
    CALLGRIND_TOGGLE_COLLECT;
    const auto t0 = clock_type::now();
    Submission s{t, SDL_BLENDMODE_BLEND, std::vector<SDL_Vertex>(v, v + nv), {}};
    if (idx) s.indices.assign(idx, idx + ni);
    if (t)
        SDL_GetTextureBlendMode(t, &s.blend);
    else
        SDL_GetRenderDrawBlendMode(r, &s.blend);
    g_recorded.push_back(std::move(s));
    const auto t1 = clock_type::now();
    const int result = __real_SDL_RenderGeometry(r, t, v, nv, idx, ni);
    const auto t2 = clock_type::now();
    g_record_us += us(t1 - t0);
    g_sdl_us += us(t2 - t1);
    CALLGRIND_TOGGLE_COLLECT;
    return result;
}

namespace bench {

namespace {

constexpr float kFrame = 1.0f / 60;

// Reading one pixel back waits until everything sent so far is drawn;
// `picture` takes them all.
void wait_for_pixels(engine::Renderer& r, std::vector<uint8_t>* picture) {
    if (picture) {
        int w = 0, h = 0;
        r.readPixels(*picture, w, h);
        return;
    }
    Uint8 pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r.sdl(), &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

// The recorded frame with every run of one texture and blend mode merged
// into one submission: the fewest calls that keep the order.
std::vector<Submission> merged(const std::vector<Submission>& in) {
    std::vector<Submission> out;
    for (const Submission& s : in) {
        if (out.empty() || out.back().texture != s.texture || out.back().blend != s.blend) {
            out.push_back({s.texture, s.blend, {}, {}});
        }
        Submission& m = out.back();
        const int base = int(m.vertices.size());
        m.vertices.insert(m.vertices.end(), s.vertices.begin(), s.vertices.end());
        if (s.indices.empty()) {
            for (int k = 0; k < int(s.vertices.size()); ++k) m.indices.push_back(base + k);
        } else {
            for (int k : s.indices) m.indices.push_back(base + k);
        }
    }
    return out;
}

}  // namespace

FrameTimes game_frame(const engine::Vec2* move, std::vector<uint8_t>* picture) {
    engine::Renderer& r = *engine::current_renderer();
    g_recorded.clear();
    g_record_us = g_sdl_us = 0;
    g_recording = true;
    CALLGRIND_TOGGLE_COLLECT;
    const auto t0 = clock_type::now();
    engine::director().beginFrame();
    if (move) engine::dispatcher().touchMove(engine::director().designToView(*move));
    engine::dispatcher().deliverPendingMove();
    engine::director().tick(kFrame);
    engine::runtime::draw_scene(r);
    const auto t1 = clock_type::now();
    CALLGRIND_TOGGLE_COLLECT;
    if (g_count_each_frame) CALLGRIND_DUMP_STATS_AT("game");
    g_recording = false;
    wait_for_pixels(r, picture);
    r.endFrame();
    const auto t2 = clock_type::now();
    FrameTimes f;
    f.own_us = us(t1 - t0) - g_record_us - g_sdl_us;
    f.submit_us = f.own_us + g_sdl_us;
    f.whole_us = us(t2 - t0) - g_record_us;
    return f;
}

FrameTimes raw_frame(std::vector<uint8_t>* picture) {
    engine::Renderer& r = *engine::current_renderer();
    SDL_Renderer* sdl = r.sdl();
    const std::vector<Submission> frame = merged(g_recorded);
    if (g_count_each_frame) CALLGRIND_TOGGLE_COLLECT;
    const auto t0 = clock_type::now();
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const Submission& s : frame) {
        if (s.texture)
            SDL_SetTextureBlendMode(s.texture, s.blend);
        else
            SDL_SetRenderDrawBlendMode(sdl, s.blend);
        __real_SDL_RenderGeometry(sdl, s.texture, s.vertices.data(), int(s.vertices.size()), s.indices.data(),
                                  int(s.indices.size()));
    }
    const auto t1 = clock_type::now();
    if (g_count_each_frame) {
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT("raw");
    }
    wait_for_pixels(r, picture);
    r.endFrame();  // presents as the game's frame does (nothing of the engine's is queued)
    const auto t2 = clock_type::now();
    FrameTimes f;
    f.own_us = 0;
    f.submit_us = us(t1 - t0);
    f.whole_us = us(t2 - t0);
    return f;
}

DrawStats last_frame_stats() {
    DrawStats d;
    std::set<SDL_Texture*> textures;
    const SDL_Texture* previous = nullptr;
    for (size_t i = 0; i < g_recorded.size(); ++i) {
        const Submission& s = g_recorded[i];
        ++d.calls;
        if (i > 0 && s.texture != previous) ++d.texture_switches;
        // A run of one texture and blend mode is one call of the floor's.
        if (i == 0 || s.texture != previous || s.blend != g_recorded[i - 1].blend) ++d.floor_calls;
        previous = s.texture;
        textures.insert(s.texture);
        d.triangles += int(s.indices.empty() ? s.vertices.size() : s.indices.size()) / 3;
    }
    d.distinct_textures = int(textures.size());
    return d;
}

void count_instructions_as(const char* state) { CALLGRIND_DUMP_STATS_AT(state); }

void count_each_frame(bool on) { g_count_each_frame = on; }

}  // namespace bench
