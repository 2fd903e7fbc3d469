#pragma once
// audiogen's shared pieces: a mono sample buffer, a seeded noise source and
// the few signal-shaping helpers every sound is made of. Everything is
// deterministic: no clock, no unseeded randomness.

#include <cstdint>
#include <string>
#include <vector>

namespace audiogen {

constexpr double kPi = 3.14159265358979323846;
constexpr int kEffectRate = 22050;
constexpr int kMusicRate = 44100;

// Mono samples in [-1, 1].
struct Sound {
    int rate = kEffectRate;
    std::vector<float> samples;

    Sound() = default;
    Sound(int r, double seconds) : rate(r), samples(size_t(seconds * r + 0.5), 0.0f) {}
    size_t size() const { return samples.size(); }
    double seconds() const { return double(samples.size()) / rate; }
    double time(size_t i) const { return double(i) / rate; }
};

// A fixed-seed 64-bit xorshift* generator: each sound owns one.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ULL + 1) {}
    uint32_t next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return uint32_t((s_ * 0x2545F4914F6CDD1DULL) >> 32);
    }
    float noise() { return float(next() / 2147483647.5 - 1.0); }  // [-1, 1]
    double uniform(double lo, double hi) { return lo + (hi - lo) * (next() / 4294967295.0); }

private:
    uint64_t s_;
};

// One-pole low-pass; high-pass is the input less the low-pass.
class OnePole {
public:
    OnePole(double cutoffHz, int rate);
    float lowpass(float x) { return z_ += a_ * (x - z_); }
    float highpass(float x) { return x - lowpass(x); }

private:
    float a_;
    float z_ = 0;
};

// A band-pass biquad (constant peak gain), for hiss, water and swishes.
class BandPass {
public:
    BandPass(double centerHz, double q, int rate);
    float process(float x);

private:
    float b0_, b2_, a1_, a2_;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Envelope with a linear attack then an exponential decay (time constant tau).
double pluck_env(double t, double attack, double tau);
// Attack, full level, linear release over the last `release` seconds of `length`.
double gate_env(double t, double length, double attack, double release);

double midi_hz(double note);

// A sine "bell" partial series starting at `start` (seconds) into `s`.
void add_bell(Sound& s, double start, double hz, double gain, double tau);

// Scales to the given peak (nothing happens to silence).
void normalize(Sound& s, float peak);
// Short linear fades so a one-shot starts and ends at rest.
void fade_ends(Sound& s, double inSeconds, double outSeconds);
// For looped sounds: `s` holds one loop plus `overlap` seconds; the overlap is
// crossfaded into the head, leaving exactly one seamless period.
void close_loop(Sound& s, double overlap);
// Drops leading and trailing near-silence (voices).
void trim_silence(Sound& s, float threshold);

// ---- the sounds ----
Sound make_music();  // "Halloween.mp3": one seamless loop
Sound make_effect(const std::string& name);
// Says `text` through espeak-ng; false (and a message on stderr) on failure.
bool make_voice(const std::string& text, Sound& out);

// ---- files ----
bool write_mp3(const Sound& s, int kbps, const std::string& path, std::string& error);
bool write_wav(const Sound& s, const std::string& path, std::string& error);
bool read_wav(const std::string& path, Sound& out, std::string& error);

}  // namespace audiogen
