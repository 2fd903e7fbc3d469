// The engine's own costs on a synthetic scene, headless (SDL's offscreen
// driver, Mesa's software GL):
//   SceneFrame        update + draw of 150 sprites, 20 of them running actions,
//                     and 10 particle systems; engine_us is the engine's own
//                     part (update, and building the quads)
//   TextureCacheHit   one lookup of an image already in the cache
// Every frame ends by reading one pixel back: Mesa's software GL rasterises
// lazily, and that waits until the frame is really drawn. The game's real
// screens, against a floor, are measured by screen_bench.
//
//   ./build/engine_bench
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

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;
constexpr int kRepetitions = 7;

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
// them running actions, and 10 fountains.
std::unique_ptr<Scene> make_scene() {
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

// One engine frame. Returns the time of the engine's own work in it (update,
// and building the quads up to handing them to SDL), which the "engine_us"
// counters report.
double frame() {
    using clock = std::chrono::steady_clock;
    Renderer& r = *current_renderer();
    const auto t0 = clock::now();
    director().beginFrame();
    director().tick(kFrame);
    r.beginFrame();
    const auto t1 = clock::now();
    director().runningScene()->visit(r, Affine::identity());  // drawFrame without its flush
    const auto t2 = clock::now();
    r.flush();
    finish_and_present(r.sdl());
    return std::chrono::duration<double>((t1 - t0) + (t2 - t1)).count();
}

void run_frames(benchmark::State& state) {
    double engine = 0;
    for (auto _ : state) engine += frame();
    state.counters["engine_us"] = benchmark::Counter(engine * 1e6, benchmark::Counter::kAvgIterations);
}

void BM_SceneFrame(benchmark::State& state) {
    run_scene(make_scene());
    run_frames(state);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(kRepetitions);

void BM_TextureCacheHit(benchmark::State& state) {
    texture_cache().get("bench_sprite.png");
    for (auto _ : state) benchmark::DoNotOptimize(texture_cache().get("bench_sprite.png"));
}
BENCHMARK(BM_TextureCacheHit);

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of different benchmarks are run in a shuffled order, so a
    // spell of load on the machine does not fall on one benchmark only.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    argc = int(args.size());
    argv = args.data();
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
            benchmark::RunSpecifiedBenchmarks();
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    benchmark::Shutdown();
    return status;
}
