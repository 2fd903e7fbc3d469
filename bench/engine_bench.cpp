// Frame costs of the engine, headless (SDL's offscreen driver, Mesa's
// software GL), in one run:
//   SceneFrame        update + draw of 150 sprites, 20 of them running actions,
//                     and 10 particle systems
//   RawGeometry       the same frame's quads sent straight to SDL_RenderGeometry
//   AfterFinishedBursts  SceneFrame once 1,000 burst particle systems have been
//                     added and have finished
//   TextureCacheHit   one lookup of an image already in the cache
// and prints the two ratios that matter (SceneFrame / RawGeometry and
// AfterFinishedBursts / SceneFrame). Each frame benchmark is repeated and the
// ratios use the fastest repetition of each, which is the least disturbed by
// whatever else the machine is doing. Mesa's software GL rasterises lazily,
// so every frame, engine or raw, ends by reading one pixel back: that waits
// until the frame is really drawn, and each frame pays for its own pixels.
//
//   ./build/engine_bench
//
// The binary is linked with --wrap=SDL_RenderGeometry: the wrapper below lets
// one engine frame's submissions be recorded, so the raw baseline replays
// exactly the quads the engine drew.
#include "engine/actions.h"
#include "engine/application.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// ---- recording SDL_RenderGeometry ----

namespace {

struct Submission {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

bool g_recording = false;
std::vector<Submission> g_recorded;

}  // namespace

extern "C" int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);

extern "C" int __wrap_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv,
                                         const int* idx, int ni) {
    if (g_recording) {
        Submission s{t, SDL_BLENDMODE_BLEND, std::vector<SDL_Vertex>(v, v + nv), {}};
        if (idx) s.indices.assign(idx, idx + ni);
        if (t) SDL_GetTextureBlendMode(t, &s.blend);
        g_recorded.push_back(std::move(s));
    }
    return __real_SDL_RenderGeometry(r, t, v, nv, idx, ni);
}

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;
constexpr int kRepetitions = 5;

// ---- content written for the run ----

std::string g_dir;

void write_image(const std::string& name, int size, bool softDot) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            Uint8* p = px + y * s->pitch + x * 4;
            p[0] = Uint8(120 + 100 * dx * dx);
            p[1] = Uint8(60 + 150 * dy * dy);
            p[2] = 200;
            p[3] = softDot ? Uint8(255 * std::max(0.0f, 1 - d)) : (d < 1 ? 255 : 0);
        }
    }
    IMG_SavePNG(s, (g_dir + "/" + name).c_str());
    SDL_FreeSurface(s);
}

// A particle definition in the usual property-list format.
void write_plist(const std::string& name, double duration, int maxParticles, double lifespan) {
    const std::map<std::string, double> reals = {
        {"angle", 90}, {"angleVariance", 40}, {"duration", duration}, {"emitterType", 0},
        {"finishColorAlpha", 0}, {"finishColorBlue", 0.2}, {"finishColorGreen", 0.4}, {"finishColorRed", 1},
        {"finishColorVarianceAlpha", 0}, {"finishColorVarianceBlue", 0}, {"finishColorVarianceGreen", 0},
        {"finishColorVarianceRed", 0}, {"finishParticleSize", 8}, {"finishParticleSizeVariance", 2},
        {"gravityx", 0}, {"gravityy", -120}, {"maxParticles", maxParticles}, {"maxRadius", 100},
        {"maxRadiusVariance", 0}, {"minRadius", 0}, {"particleLifespan", lifespan},
        {"particleLifespanVariance", lifespan / 5}, {"radialAccelVariance", 0}, {"radialAcceleration", 0},
        {"rotatePerSecond", 0}, {"rotatePerSecondVariance", 0}, {"rotationEnd", 180}, {"rotationEndVariance", 0},
        {"rotationStart", 0}, {"rotationStartVariance", 0}, {"sourcePositionVariancex", 20},
        {"sourcePositionVariancey", 20}, {"sourcePositionx", 0}, {"sourcePositiony", 0}, {"speed", 160},
        {"speedVariance", 40}, {"startColorAlpha", 1}, {"startColorBlue", 0.3}, {"startColorGreen", 0.8},
        {"startColorRed", 1}, {"startColorVarianceAlpha", 0}, {"startColorVarianceBlue", 0.2},
        {"startColorVarianceGreen", 0.2}, {"startColorVarianceRed", 0}, {"startParticleSize", 28},
        {"startParticleSizeVariance", 6}, {"tangentialAccelVariance", 0}, {"tangentialAcceleration", 0},
    };
    std::ofstream out(g_dir + "/" + name);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : reals) out << "  <key>" << key << "</key><real>" << value << "</real>\n";
    out << "  <key>blendFuncSource</key><integer>770</integer>\n"
           "  <key>blendFuncDestination</key><integer>1</integer>\n"
           "  <key>textureFileName</key><string>bench_particle.png</string>\n"
           "</dict>\n</plist>\n";
}

void write_content() {
    g_dir = (std::filesystem::temp_directory_path() / ("engine_bench_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(g_dir);
    write_image("bench_sprite.png", 64, false);
    write_image("bench_particle.png", 32, true);
    write_plist("bench_fountain.plist", -1, 120, 1.2);
    write_plist("bench_burst.plist", 0.1, 40, 0.5);
}

// ---- scenes ----

class BenchApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        director().createView("engine bench");
        director().setDesignResolution(768, 1024);
        director().runWithScene(Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override { director().stopAnimation(); }
    void applicationWillEnterForeground() override { director().startAnimation(); }
};

void start_bench_app() { new BenchApp; }

// 150 sprites on a grid over the frame (varied scale and rotation), 20 of
// them running actions, and 10 fountains. `bursts` finite particle systems
// are added on top.
std::unique_ptr<Scene> make_scene(int bursts, std::vector<ParticleSystem*>* burstNodes = nullptr) {
    auto scene = Scene::create();
    Layer* layer = scene->addChild(std::make_unique<Layer>());
    layer->init();
    for (int i = 0; i < 150; ++i) {
        Sprite* s = layer->addChild(Sprite::create("bench_sprite.png"), i % 3);
        s->setPosition(40 + float(i % 10) * 76, 40 + float(i / 10) * 66);
        s->setScale(0.8f + float(i % 5) * 0.1f);
        s->setRotation(float(i * 7 % 360));
        if (i % 15 == 0) s->runAction(repeat_forever(sequence(move_by(1, {30, 0}), move_by(1, {-30, 0}))));
        if (i % 15 == 7) s->runAction(repeat_forever(rotate_by(2, 360)));
    }
    for (int i = 0; i < 10; ++i) {
        auto p = ParticleSystem::create("bench_fountain.plist");
        if (!p) break;
        p->setPosition(80 + float(i) * 68, 300 + float(i % 3) * 200);
        layer->addChild(std::move(p), 5);
    }
    for (int i = 0; i < bursts; ++i) {
        auto p = ParticleSystem::create("bench_burst.plist");
        if (!p) break;
        p->setPosition(float(i % 768), float(i * 37 % 1024));
        ParticleSystem* raw = layer->addChild(std::move(p), 6);
        if (burstNodes) burstNodes->push_back(raw);
    }
    return scene;
}

// Makes `scene` the running one and lets it settle (fountains full, actions
// under way) without drawing.
void run_scene(std::unique_ptr<Scene> scene) {
    director().replaceScene(std::move(scene));
    for (int i = 0; i < 150; ++i) director().tick(kFrame);
}

// Waits until everything sent so far has been drawn, then presents.
void finish_and_present(SDL_Renderer* sdl) {
    Uint8 pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    SDL_RenderPresent(sdl);
}

void draw() {
    Renderer& r = *current_renderer();
    r.beginFrame();
    director().drawFrame(r);
    r.flush();
    finish_and_present(r.sdl());
}

void frame() {
    director().beginFrame();
    director().tick(kFrame);
    draw();
}

void BM_SceneFrame(benchmark::State& state) {
    run_scene(make_scene(0));
    for (auto _ : state) frame();
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

void BM_RawGeometry(benchmark::State& state) {
    run_scene(make_scene(0));
    g_recorded.clear();
    g_recording = true;
    draw();
    g_recording = false;
    SDL_Renderer* sdl = current_renderer()->sdl();
    size_t vertices = 0;
    for (const Submission& s : g_recorded) vertices += s.vertices.size();
    for (auto _ : state) {
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Submission& s : g_recorded) {
            if (s.texture) SDL_SetTextureBlendMode(s.texture, s.blend);
            __real_SDL_RenderGeometry(sdl, s.texture, s.vertices.data(), int(s.vertices.size()),
                                      s.indices.empty() ? nullptr : s.indices.data(), int(s.indices.size()));
        }
        finish_and_present(sdl);
    }
    state.counters["calls"] = double(g_recorded.size());
    state.counters["vertices"] = double(vertices);
}
BENCHMARK(BM_RawGeometry)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

void BM_AfterFinishedBursts(benchmark::State& state) {
    std::vector<ParticleSystem*> bursts;
    run_scene(make_scene(1000, &bursts));
    for (ParticleSystem* p : bursts) {
        if (!p->isFinished()) {
            state.SkipWithError("a burst particle system is still running after its settling time");
            return;
        }
    }
    state.counters["bursts"] = double(bursts.size());
    for (auto _ : state) frame();
}
BENCHMARK(BM_AfterFinishedBursts)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

void BM_TextureCacheHit(benchmark::State& state) {
    texture_cache().get("bench_sprite.png");
    for (auto _ : state) benchmark::DoNotOptimize(texture_cache().get("bench_sprite.png"));
}
BENCHMARK(BM_TextureCacheHit);

// Prints as usual and keeps each benchmark's fastest repetition (time per
// iteration) for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.run_name.function_name;
            auto it = times.find(name);
            const double t = r.GetAdjustedRealTime();
            if (it == times.end() || t < it->second) times[name] = t;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void ratio(const char* what, const std::string& a, const std::string& b, double target) const {
        auto ia = times.find(a), ib = times.find(b);
        if (ia == times.end() || ib == times.end() || ib->second <= 0) return;
        double q = ia->second / ib->second;
        std::printf("%-44s %.3f (target <= %.2f) %s\n", what, q, target, q <= target ? "ok" : "OVER");
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    set_log_to_stderr(false);
    write_content();
    set_assets_dir(g_dir);
    set_writable_dir(g_dir + "/storage");
    seed_random(1);
    int status = 0;
    {
        HeadlessRunner runner;
        if (!runner.start(start_bench_app) || !current_renderer()) {
            std::fprintf(stderr, "engine_bench: cannot open the headless view\n");
            status = 1;
        } else {
            RatioReporter reporter;
            benchmark::RunSpecifiedBenchmarks(&reporter);
            std::printf("\n");
            reporter.ratio("scene frame / raw SDL_RenderGeometry", "BM_SceneFrame", "BM_RawGeometry", 1.10);
            reporter.ratio("after 1000 finished bursts / fresh scene", "BM_AfterFinishedBursts", "BM_SceneFrame",
                           1.05);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    benchmark::Shutdown();
    return status;
}
