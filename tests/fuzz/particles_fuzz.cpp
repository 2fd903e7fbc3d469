// Particle-file text from outside: parsed, then made into a particle system
// the way the game makes one (the image it carries decoded, or a named one
// looked up), run for a few frames and drawn.
#include "fuzz_support.h"

#include "engine/particles.h"
#include "engine/particles_config.h"
#include "engine/storage.h"
#include "engine/texture.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string g_dir;  // this process's own assets folder, holding the one file

void remove_dir() {
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
}

bool finite(float v) { return std::isfinite(v); }

void check_config(const engine::ParticleConfig& c) {
    fuzz::check(c.maxParticles >= 0 && c.maxParticles <= engine::kMaxParticlesCap, "maxParticles past its cap");
    fuzz::check(finite(c.life) && c.life >= 0, "a negative lifespan");
    fuzz::check(c.duration == -1 || (finite(c.duration) && c.duration >= 0), "a negative duration");
    fuzz::check(c.startSize >= 0 && c.startSize <= engine::kMaxParticleSize, "a start size out of range");
    fuzz::check(c.endSize == -1 || (c.endSize >= 0 && c.endSize <= engine::kMaxParticleSize),
                "an end size out of range");
    const float values[] = {c.lifeVar, c.angle, c.angleVar, c.posVar.x, c.posVar.y, c.startSizeVar, c.endSizeVar,
                            c.startColor.r, c.startColor.a, c.endColor.r, c.endColorVar.a, c.startSpin,
                            c.endSpinVar, c.speed, c.speedVar, c.gravity.x, c.gravity.y, c.radialAccel,
                            c.tangentialAccelVar, c.maxRadius, c.minRadiusVar, c.rotatePerSecondVar};
    for (float v : values) fuzz::check(finite(v), "a setting that is not finite");
    fuzz::check(!c.textureFileName.empty() || !c.textureImageData.empty(), "no texture named");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_engine();
    fuzz::software_renderer();
    // One folder per process: -jobs and -fork runs work side by side.
    std::string pattern = (std::filesystem::temp_directory_path() / "particles_fuzz.XXXXXX").string();
    fuzz::check(mkdtemp(pattern.data()) != nullptr, "no temporary folder");
    g_dir = pattern;
    std::atexit(remove_dir);
    engine::set_assets_dir(g_dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ParticleConfig cfg;
    std::string error;
    if (!engine::parse_particle_config(text, cfg, error)) {
        fuzz::check(!error.empty(), "a refused particle file without a reason");
        return 0;
    }
    check_config(cfg);

    // The game reads particle files by asset name.
    {
        std::ofstream out(g_dir + "/fuzz.plist", std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
    }
    if (auto ps = engine::ParticleSystem::create("fuzz.plist")) {
        fuzz::check(ps->texture() != nullptr, "a particle system without an image");
        engine::Renderer& r = fuzz::software_renderer();
        for (int frame = 0; frame < 4; ++frame) {
            ps->update(1.0f / 60);
            fuzz::check(ps->liveParticles() <= size_t(cfg.maxParticles), "more particles than the file allows");
            ps->draw(r, engine::Affine::identity());
            r.flush();
        }
    }
    // Named images that are not there become placeholders in the cache;
    // every input names other ones.
    engine::texture_cache().clear();
    return 0;
}
