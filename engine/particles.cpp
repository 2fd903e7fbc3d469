// Particle systems. Where particles live: each particle remembers the
// system's position in its parent's space at the moment it was emitted, plus
// its own offset from that emission point along the system's axes (so the
// system's scale and rotation apply to it). Moving the system therefore
// leaves live particles where they are in the parent (a spray dragged across
// the screen leaves a trail of drops), while new particles start at the new
// position.
#include "engine/particles.h"

#include "engine/log.h"
#include "engine/particles_config.h"
#include "engine/random.h"
#include "engine/render_internal.h"
#include "engine/renderer.h"
#include "engine/storage.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

struct Particle {
    Vec2 pos;       // offset from the emission point, in the system's axes
    Vec2 origin;    // radius mode: the emission point's own spread
    Vec2 startPos;  // the system's position in its parent when emitted
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode (radians).
    float angle = 0, angleSpeed = 0, radius = 0, deltaRadius = 0;
};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F spread(const Color4F& base, const Color4F& var) {
    // One random draw per channel, in a fixed order: red, green, blue, alpha.
    float r = clamp01(base.r + var.r * random_minus1_1());
    float g = clamp01(base.g + var.g * random_minus1_1());
    float b = clamp01(base.b + var.b * random_minus1_1());
    float a = clamp01(base.a + var.a * random_minus1_1());
    return {r, g, b, a};
}

// A colour channel from 0..1 (clamped; NaN gives 0) to 0..255, rounded.
uint8_t to_byte(float v) { return uint8_t(std::min(std::max(0.0f, v), 1.0f) * 255.0f + 0.5f); }

// The sine and cosine of a particle's spin, in degrees, to float precision
// (a few parts in ten million, far below what a pixel shows): the nearest
// quarter turn exactly, and short series for the rest (at most 45 degrees).
// No turn gives exactly (0, 1). Far-out angles, which no particle file
// spins to, go through the library.
void sin_cos_degrees(float degrees, float& s, float& c) {
    if (!(std::fabs(degrees) < 1e6f)) {
        const float rad = degrees * kDegToRad;
        s = std::sin(rad);
        c = std::cos(rad);
        return;
    }
    const int quarter = int(degrees * (1.0f / 90) + (degrees < 0 ? -0.5f : 0.5f));
    const float x = (degrees - 90.0f * float(quarter)) * kDegToRad, x2 = x * x;
    const float sr =
        x * (1 - x2 * (1.0f / 6) * (1 - x2 * (1.0f / 20) * (1 - x2 * (1.0f / 42) * (1 - x2 * (1.0f / 72)))));
    const float cr = 1 - x2 * 0.5f * (1 - x2 * (1.0f / 12) * (1 - x2 * (1.0f / 30) * (1 - x2 * (1.0f / 56))));
    switch (quarter & 3) {
    case 0: s = sr, c = cr; break;
    case 1: s = cr, c = -sr; break;
    case 2: s = -sr, c = -cr; break;
    default: s = -cr, c = sr; break;
    }
}

// An image carried in a particle file may decode to at most this many pixels
// (2048 x 2048): a few hundred compressed bytes can otherwise stand for a
// blank 8192 x 8192 image, 256 MB once decoded.
constexpr uint64_t kMaxEmbeddedPixels = 4u << 20;

SDL_Surface* decode_embedded(const std::string& base64, std::string& error) {
    std::string bytes;
    if (!decode_texture_data(base64, bytes, error)) return nullptr;
    SDL_Surface* surface = load_png_checked(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), kMaxEmbeddedPixels);
    if (!surface) error = std::string("textureImageData is not a usable image (") + SDL_GetError() + ")";
    return surface;
}

// The image carried in the file, decoded once and kept by the texture cache
// like every other image (under a name no image file has).
std::shared_ptr<Texture> embedded_texture(const ParticleConfig& cfg, const std::string& plistFile, std::string& error) {
    return texture_cache().getOrMake(plistFile + "#textureImageData", [&]() -> std::shared_ptr<Texture> {
        SDL_Surface* surface = decode_embedded(cfg.textureImageData, error);
        if (!surface) return nullptr;
        auto tex = Texture::fromSurface(surface, plistFile);
        if (!tex) {
            error = "textureImageData cannot be converted";
            return nullptr;
        }
        tex->setReloader([data = cfg.textureImageData] {
            std::string ignored;
            return decode_embedded(data, ignored);
        });
        return tex;
    });
}

// The inverse of a transform's rotation and scale (no translation): maps an
// offset in the parent's space onto the node's axes. False when the node is
// scaled to nothing.
bool inverse_linear(const Affine& toParent, Affine& out) {
    const Affine linear{toParent.a, toParent.b, toParent.c, toParent.d, 0, 0};
    if (std::fabs(linear.a * linear.d - linear.b * linear.c) < 1e-12f) return false;
    out = linear.inverse();
    return true;
}

bool asset_exists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(asset_path(name), ec);
}

}  // namespace

struct ParticleSystem::Impl {
    ParticleConfig cfg;
    std::shared_ptr<Texture> texture;
    BlendMode blend = BlendMode::Alpha;
    std::vector<Particle> particles;
    float elapsed = 0;
    float emitCounter = 0;
    bool active = false;
    bool finished = true;

    void emit(Vec2 systemPosition);
    template <EmitterMode mode>
    void step(Particle& p, float dt) const;
    // Ages every particle by dt, moving the living and dropping the dead.
    template <EmitterMode mode>
    void age(float dt);
};

void ParticleSystem::Impl::emit(Vec2 systemPosition) {
    // Every variance draws from the one random source, in a fixed order, so a
    // seeded run repeats exactly.
    Particle p;
    const float life = std::max(0.0f, cfg.life + cfg.lifeVar * random_minus1_1());
    const Vec2 offset{cfg.posVar.x * random_minus1_1(), cfg.posVar.y * random_minus1_1()};
    p.startPos = systemPosition;
    p.pos = offset;
    p.origin = offset;

    p.color = spread(cfg.startColor, cfg.startColorVar);
    const Color4F end = spread(cfg.endColor, cfg.endColorVar);

    p.size = std::clamp(cfg.startSize + cfg.startSizeVar * random_minus1_1(), 0.0f, kMaxParticleSize);
    float endSize = p.size;
    if (cfg.endSize != -1) endSize = std::clamp(cfg.endSize + cfg.endSizeVar * random_minus1_1(), 0.0f, kMaxParticleSize);

    p.rotation = cfg.startSpin + cfg.startSpinVar * random_minus1_1();
    const float endSpin = cfg.endSpin + cfg.endSpinVar * random_minus1_1();

    const float angle = (cfg.angle + cfg.angleVar * random_minus1_1()) * kDegToRad;
    if (cfg.mode == EmitterMode::Gravity) {
        const float speed = cfg.speed + cfg.speedVar * random_minus1_1();
        p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = cfg.radialAccel + cfg.radialAccelVar * random_minus1_1();
        p.tangentialAccel = cfg.tangentialAccel + cfg.tangentialAccelVar * random_minus1_1();
    } else {
        const float startRadius = cfg.maxRadius + cfg.maxRadiusVar * random_minus1_1();
        const float endRadius = cfg.minRadius + cfg.minRadiusVar * random_minus1_1();
        p.angle = angle;
        p.radius = startRadius;
        p.angleSpeed = (cfg.rotatePerSecond + cfg.rotatePerSecondVar * random_minus1_1()) * kDegToRad;
        p.deltaRadius = life > 0 ? (endRadius - startRadius) / life : 0;
        p.pos = {offset.x + std::cos(angle) * startRadius, offset.y + std::sin(angle) * startRadius};
    }
    if (life <= 0) return;  // born dead: nothing to keep

    p.timeToLive = life;
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};
    p.deltaSize = (endSize - p.size) / life;
    p.deltaRotation = (endSpin - p.rotation) / life;
    if (particles.size() == particles.capacity()) {
        // Grow as needed, but never past the file's own limit.
        const size_t max = size_t(cfg.maxParticles);
        particles.reserve(std::min(max, std::max<size_t>(16, particles.capacity() * 2)));
    }
    particles.push_back(p);
}

template <EmitterMode mode>
void ParticleSystem::Impl::step(Particle& p, float dt) const {
    if constexpr (mode == EmitterMode::Gravity) {
        Vec2 accel = cfg.gravity;
        if (p.radialAccel != 0 || p.tangentialAccel != 0) {  // most files have neither
            Vec2 radial;
            const float len = std::hypot(p.pos.x, p.pos.y);
            if (len > 0) radial = p.pos * (1.0f / len);
            const Vec2 tangential{-radial.y, radial.x};
            accel = radial * p.radialAccel + tangential * p.tangentialAccel + cfg.gravity;
        }
        p.dir = p.dir + accel * dt;
        p.pos = p.pos + p.dir * dt;
    } else {
        p.angle += p.angleSpeed * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = {p.origin.x + std::cos(p.angle) * p.radius, p.origin.y + std::sin(p.angle) * p.radius};
    }
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
               p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

template <EmitterMode mode>
void ParticleSystem::Impl::age(float dt) {
    // The dead are swapped out (drawing order among particles carries no
    // meaning).
    for (size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            step<mode>(p, dt);
            ++i;
        } else {
            p = particles.back();
            particles.pop_back();
        }
    }
}

ParticleSystem::ParticleSystem() : impl_(std::make_unique<Impl>()) {}

ParticleSystem::~ParticleSystem() = default;

namespace {

// The latest good parse of each particle file, with the text it came from.
// Bursts made again and again from one file (a celebration, a pluck) then
// skip the XML parse; the file is still read every time, so a changed file is
// never served stale.
struct ParsedFile {
    std::string text;
    ParticleConfig cfg;
    bool embeddedUnusable = false;  // its image is not decoded again
};
std::unordered_map<std::string, ParsedFile>& parsed_files() {
    static std::unordered_map<std::string, ParsedFile> files;
    return files;
}

// The text of each file last found unusable (empty when it could not be
// read). A burst asked for on every touch from a broken file logs once, and
// again only when the file has changed and is still no good.
std::unordered_map<std::string, std::string>& broken_files() {
    static std::unordered_map<std::string, std::string> files;
    return files;
}

// Whether a failure of `path` holding `text` is news, to be logged.
bool first_report(const std::string& path, const std::string& text) {
    auto [it, fresh] = broken_files().try_emplace(path, text);
    if (!fresh && it->second == text) return false;
    it->second = text;
    return true;
}

}  // namespace

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
    const std::string path = asset_path(plistFile);
    std::string text, why;
    if (!read_file(path, text, kMaxParticleFileBytes, &why)) {
        if (first_report(path, text))
            debug_log("ParticleSystem: cannot read particle file \"%s\": %s", plistFile.c_str(), why.c_str());
        return nullptr;
    }
    std::string error;
    auto cached = parsed_files().find(path);
    if (cached == parsed_files().end() || cached->second.text != text) {
        ParticleConfig parsed;
        if (!parse_particle_config(text, parsed, error)) {
            if (first_report(path, text))
                debug_log("ParticleSystem: cannot use particle file \"%s\": %s", plistFile.c_str(), error.c_str());
            return nullptr;
        }
        if (cached != parsed_files().end()) texture_cache().forget(plistFile + "#textureImageData");  // the file changed
        broken_files().erase(path);
        cached = parsed_files().insert_or_assign(path, ParsedFile{std::move(text), std::move(parsed), false}).first;
    }
    ParsedFile& file = cached->second;
    const ParticleConfig& cfg = file.cfg;

    // The named image when it is there, else the one carried in the file;
    // with neither, the cache's placeholder says what is missing.
    std::shared_ptr<Texture> texture;
    if (!cfg.textureImageData.empty() && (cfg.textureFileName.empty() || !asset_exists(cfg.textureFileName))) {
        if (!file.embeddedUnusable) texture = embedded_texture(cfg, plistFile, error);
        if (!texture) {
            file.embeddedUnusable = true;
            if (first_report(path, file.text))
                debug_log("ParticleSystem: cannot use particle file \"%s\": %s", plistFile.c_str(), error.c_str());
            return nullptr;
        }
    } else {
        texture = texture_cache().get(cfg.textureFileName);
    }

    auto ps = std::make_unique<ParticleSystem>();
    ps->file_ = plistFile;
    Impl& im = *ps->impl_;
    im.blend = cfg.additive() ? BlendMode::Additive : BlendMode::Alpha;
    im.cfg = cfg;
    im.texture = std::move(texture);
    ps->resetSystem();
    return ps;
}

void ParticleSystem::update(float dt) {
    Impl& im = *impl_;
    if (im.finished) return;
    if (im.active) {
        const float rate = im.cfg.emissionRate();
        const size_t max = size_t(im.cfg.maxParticles);
        if (rate > 0 && im.particles.size() < max) {
            const float interval = 1.0f / rate;
            im.emitCounter += dt;
            // At most one full pool per frame, whatever the numbers say.
            for (size_t n = 0; n < max && im.particles.size() < max && im.emitCounter > interval; ++n) {
                im.emit(position());
                im.emitCounter -= interval;
            }
        }
        im.elapsed += dt;
        if (im.cfg.duration >= 0 && im.elapsed > im.cfg.duration) stopSystem();
    }

    if (im.cfg.mode == EmitterMode::Gravity)
        im.age<EmitterMode::Gravity>(dt);
    else
        im.age<EmitterMode::Radius>(dt);

    if (!im.active && im.particles.empty()) {
        // Finished: from now on this node costs nothing per frame.
        im.finished = true;
        std::vector<Particle>().swap(im.particles);
        unscheduleUpdate();
        if (auto fn = std::move(onFinished_)) fn(*this);
        if (autoRemove_ && parent()) removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& r, const Affine& world) {
    Impl& im = *impl_;
    if (im.particles.empty() || !im.texture) return;

    // A particle's point in this node's space: its offset plus where it was
    // emitted, seen from where the node is now.
    Affine fromParent;
    if (!inverse_linear(nodeToParentTransform(), fromParent)) return;  // scaled to nothing
    const Vec2 here = position();

    QuadWriter out(r, im.texture.get(), im.blend, im.particles.size());
    if (!out.ready()) return;
    // Straight from this node's space to the target's pixels.
    const Affine m = out.designToPixels() * world;
    const float fade = opacity() / 255.0f;
    for (const Particle& p : im.particles) {
        const Vec2 centre = m.apply(p.pos + fromParent.apply(p.startPos - here));
        // The square turned clockwise by its rotation: its half-sides to the
        // right (h, 0) and up (0, h) become (c h, -s h) and (s h, c h), then
        // go through m's rotation and scale.
        const float h = p.size * 0.5f;
        float s, c;
        sin_cos_degrees(p.rotation, s, c);
        const float hc = h * c, hs = h * s;
        const Vec2 right{m.a * hc - m.c * hs, m.b * hc - m.d * hs};
        const Vec2 up{m.a * hs + m.c * hc, m.b * hs + m.d * hc};
        out.add(centre, right, up,
                {to_byte(p.color.r), to_byte(p.color.g), to_byte(p.color.b), to_byte(p.color.a * fade)});
    }
}

bool ParticleSystem::drawsNothing() const { return impl_->particles.empty() || opacity() == 0; }

const std::shared_ptr<Texture>& ParticleSystem::texture() const { return impl_->texture; }

std::vector<ParticleSystem::ParticleView> ParticleSystem::particles() const {
    std::vector<ParticleView> out;
    Affine fromParent;
    inverse_linear(nodeToParentTransform(), fromParent);  // identity when flat
    for (const Particle& p : impl_->particles)
        out.push_back({p.pos + fromParent.apply(p.startPos - position()), p.size, p.rotation, p.color, p.timeToLive});
    return out;
}

void ParticleSystem::describe(std::string& imageFile, std::string& /*text*/) const { imageFile = file_; }

bool ParticleSystem::isActive() const { return impl_->active; }

bool ParticleSystem::isFinished() const { return impl_->finished; }

size_t ParticleSystem::liveParticles() const { return impl_->particles.size(); }

size_t ParticleSystem::storageCapacity() const { return impl_->particles.capacity(); }

void ParticleSystem::stopSystem() {
    impl_->active = false;
    impl_->emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    Impl& im = *impl_;
    im.particles.clear();
    im.elapsed = 0;
    im.emitCounter = 0;
    im.active = true;
    im.finished = false;
    scheduleUpdate();
}

}  // namespace engine
