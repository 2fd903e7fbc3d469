#pragma once
// The particle-definition file format: an XML property list holding one
// dictionary of emitter settings (the keys of the widely used particle
// designer format). This module only reads the text into a ParticleConfig;
// particles.cpp runs the emitter.
//
// Values may be <real>, <integer>, <string> (holding a number) or
// <true/>/<false/>. Keys the emitter does not use are ignored.
//
// Essential keys (a file without them yields no config): maxParticles,
// particleLifespan, duration, a texture source (textureFileName or
// textureImageData) and the emitter mode's own key: speed in gravity mode,
// maxRadius in radius mode. Every other key defaults to 0, except the colours,
// which default to opaque white, and emitterType, which defaults to gravity.
//
// Absurd values are made safe here: maxParticles is limited to
// kMaxParticlesCap, lifespans and sizes cannot go below 0, a duration below 0
// means "forever", and any value that is not a finite number is an error.

#include "engine/geometry.h"

#include <string>

namespace engine {

constexpr int kMaxParticlesCap = 10000;
constexpr float kMaxParticleSize = 4096;  // design units

enum class EmitterMode { Gravity = 0, Radius = 1 };

// The two blend factors that mean additive blending in the file format.
constexpr int kBlendSrcAlpha = 770;  // GL_SRC_ALPHA
constexpr int kBlendOne = 1;         // GL_ONE

struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1;  // seconds; below 0: emit forever
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;  // degrees, counter-clockwise from +x (y up)
    Vec2 posVar;                    // emission point spread around the origin

    float startSize = 0, startSizeVar = 0;
    float endSize = 0, endSizeVar = 0;  // endSize -1: keep the start size
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0;  // degrees, positive clockwise
    float endSpin = 0, endSpinVar = 0;

    EmitterMode mode = EmitterMode::Gravity;
    // Gravity mode.
    float speed = 0, speedVar = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    // Radius mode: particles circle the origin, the radius going from
    // maxRadius to minRadius over their life.
    float maxRadius = 0, maxRadiusVar = 0;
    float minRadius = 0, minRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    int blendSrc = kBlendSrcAlpha, blendDst = 771;  // GL_ONE_MINUS_SRC_ALPHA
    std::string textureFileName;
    std::string textureImageData;  // base64 text as found in the file

    // Particles per second: a full set of maxParticles over one lifespan.
    float emissionRate() const { return life > 0 ? float(maxParticles) / life : 0.0f; }
    bool additive() const { return (blendSrc == kBlendSrcAlpha || blendSrc == kBlendOne) && blendDst == kBlendOne; }
};

// Reads the text of a particle file. On failure returns false and sets
// `error` to a short reason (no file name; the caller adds it).
bool parse_particle_config(const std::string& xmlText, ParticleConfig& out, std::string& error);

// textureImageData: base64 of a gzip- or zlib-compressed image file (a plain
// image file is accepted too). On success `imageBytes` holds the image file.
bool decode_texture_data(const std::string& base64, std::string& imageBytes, std::string& error);

}  // namespace engine
