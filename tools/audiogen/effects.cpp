// The sound effects, each synthesised from seeded noise, sines and
// envelopes. Sounds the game loops (the tools' working sounds) are made as
// one seamless period: every modulation repeats within the loop, and the
// noise is closed with a crossfade.
#include "audio.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace audiogen {
namespace {

constexpr double kLoopSeconds = 2.0;
constexpr double kLoopOverlap = 0.15;

// A sine whose frequency glides exponentially from f0 to f1 over `glide` s.
void add_chirp(Sound& s, double start, double length, double f0, double f1, double glide, double gain,
               double tau) {
    double phase = 0;
    const size_t begin = size_t(start * s.rate);
    const size_t n = size_t(length * s.rate);
    for (size_t k = 0; k < n && begin + k < s.size(); ++k) {
        const double t = double(k) / s.rate;
        const double f = f0 * std::pow(f1 / f0, std::min(1.0, t / glide));
        phase += 2 * kPi * f / s.rate;
        s.samples[begin + k] += float(gain * std::sin(phase) * pluck_env(t, 0.002, tau));
    }
}

// Band-passed noise whose centre glides from c0 to c1, shaped by `env`.
void add_whoosh(Sound& s, Rng& rng, double start, double length, double c0, double c1, double gain,
                const std::function<double(double)>& env) {
    const size_t begin = size_t(start * s.rate);
    const size_t n = size_t(length * s.rate);
    // Three fixed bands cross-faded along the sweep: a moving filter whose
    // coefficients jump would click.
    BandPass lo(c0, 1.5, s.rate), mid(std::sqrt(c0 * c1), 1.5, s.rate), hi(c1, 1.5, s.rate);
    for (size_t k = 0; k < n && begin + k < s.size(); ++k) {
        const double t = double(k) / s.rate;
        const double x = t / length;  // 0 .. 1 along the sweep
        const float w = rng.noise();
        const double a = std::max(0.0, 1 - 2 * x), c = std::max(0.0, 2 * x - 1), b = 1 - a - c;
        const double v = a * lo.process(w) + b * mid.process(w) + c * hi.process(w);
        s.samples[begin + k] += float(gain * v * env(t));
    }
}

Sound click() {
    Sound s(kEffectRate, 0.07);
    Rng rng(11);
    OnePole hp(2000, s.rate);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = s.time(i);
        s.samples[i] = float(0.6 * std::sin(2 * kPi * 2300 * t) * pluck_env(t, 0.0005, 0.01) +
                             0.5 * hp.highpass(rng.noise()) * pluck_env(t, 0.0002, 0.003));
    }
    return s;
}

Sound tap() {
    Sound s(kEffectRate, 0.14);
    add_chirp(s, 0, 0.14, 950, 380, 0.05, 0.9, 0.035);
    return s;
}

Sound play_button() {
    // A bright rising "ta-da": C6, E6, G6 and a long C7 over a soft swoop.
    Sound s(kEffectRate, 0.9);
    add_chirp(s, 0, 0.3, 300, 700, 0.25, 0.25, 0.12);
    const double notes[] = {84, 88, 91, 96};
    for (int k = 0; k < 4; ++k) add_bell(s, 0.07 * k, midi_hz(notes[k]), k == 3 ? 0.5 : 0.35, k == 3 ? 0.3 : 0.12);
    return s;
}

Sound level_tap() {
    // Choosing an activity: a magic swish up and an arpeggio of bells.
    Sound s(kEffectRate, 1.0);
    Rng rng(23);
    add_whoosh(s, rng, 0, 0.45, 700, 4500, 0.5, [](double t) { return gate_env(t, 0.45, 0.15, 0.25); });
    const double notes[] = {81, 84, 88, 93, 96};
    for (int k = 0; k < 5; ++k) add_bell(s, 0.1 + 0.06 * k, midi_hz(notes[k]), 0.3, 0.15 + 0.05 * k);
    return s;
}

Sound texture_change() {
    // A swish down, then three twinkles: the new look appears.
    Sound s(kEffectRate, 0.75);
    Rng rng(37);
    add_whoosh(s, rng, 0, 0.32, 3500, 1100, 0.6, [](double t) { return gate_env(t, 0.32, 0.05, 0.2); });
    const double notes[] = {100, 103, 107};
    for (int k = 0; k < 3; ++k) add_bell(s, 0.16 + 0.07 * k, midi_hz(notes[k]), 0.25, 0.09);
    return s;
}

Sound sparkle() {
    // The celebration: a shower of high pentatonic pings over a shimmer.
    Sound s(kEffectRate, 1.2);
    Rng rng(41);
    add_whoosh(s, rng, 0, 0.9, 5000, 7000, 0.12, [](double t) { return gate_env(t, 0.9, 0.05, 0.6); });
    const double scale[] = {84, 86, 88, 91, 93, 96, 98, 100};
    for (int k = 0; k < 16; ++k) {
        const double at = rng.uniform(0, 0.7);
        const double note = scale[rng.next() % 8];
        add_bell(s, at, midi_hz(note), 0.28 * (1 - at), 0.08);
    }
    return s;
}

// The looped working sounds: `body(t, noise)` gives one sample; every
// modulation in it has a period that divides kLoopSeconds.
Sound loop(uint64_t seed, const std::function<double(double, Rng&)>& body) {
    Sound s(kEffectRate, kLoopSeconds + kLoopOverlap);
    Rng rng(seed);
    for (size_t i = 0; i < s.size(); ++i) s.samples[i] = float(body(std::fmod(s.time(i), kLoopSeconds), rng));
    close_loop(s, kLoopOverlap);
    return s;
}

double bump(double t, double period, double width) {
    // A smooth raised-cosine bump at the start of every period.
    const double x = std::fmod(t, period) / width;
    return x < 1 ? 0.5 - 0.5 * std::cos(2 * kPi * x) : 0;
}

Sound cream() {
    // Soft, squishy strokes of cream: low rumbling noise in gentle pulses.
    OnePole lp1(500, kEffectRate), lp2(900, kEffectRate);
    return loop(53, [&](double t, Rng& rng) {
        const double squish = 0.35 + 0.65 * bump(t + 0.05, 0.5, 0.4);
        const double blob = std::sin(2 * kPi * (140 + 40 * bump(t, 0.5, 0.5)) * t) * 0.15 * bump(t, 0.5, 0.25);
        return squish * lp2.lowpass(lp1.lowpass(rng.noise())) * 2.2 + blob;
    });
}

Sound shower() {
    // Running water: hiss with a fluttering level, plus tiny droplets.
    BandPass water(2600, 0.6, kEffectRate);
    OnePole hp(5000, kEffectRate);
    std::vector<double> drops;
    Rng placer(61);
    for (int k = 0; k < 36; ++k) drops.push_back(placer.uniform(0, kLoopSeconds));
    return loop(67, [&, drops](double t, Rng& rng) {
        const double flutter = 0.8 + 0.1 * std::sin(2 * kPi * 4 * t) + 0.1 * std::sin(2 * kPi * 6.5 * t);
        const float n = rng.noise();
        double v = flutter * (water.process(n) * 0.9 + hp.highpass(n) * 0.25);
        for (size_t k = 0; k < drops.size(); ++k) {
            const double dt = t - drops[k];
            if (dt >= 0 && dt < 0.03) v += 0.12 * std::sin(2 * kPi * (1800 + 60 * k) * dt) * std::exp(-dt / 0.008);
        }
        return v;
    });
}

Sound towel() {
    // Rubbing a towel: soft fabric noise in back-and-forth strokes.
    BandPass cloth(1300, 0.9, kEffectRate);
    OnePole lp(3000, kEffectRate);
    return loop(71, [&](double t, Rng& rng) {
        const double stroke = std::pow(std::fabs(std::sin(2 * kPi * 2.5 * t)), 1.5);
        return (0.15 + 0.85 * stroke) * lp.lowpass(cloth.process(rng.noise())) * 2.0;
    });
}

Sound steam() {
    // A gentle steamer hiss that swells and settles once per loop.
    OnePole hp(2500, kEffectRate);
    BandPass airy(5200, 0.8, kEffectRate);
    return loop(79, [&](double t, Rng& rng) {
        const double swell = 0.65 + 0.35 * std::sin(2 * kPi * t / kLoopSeconds);
        const float n = rng.noise();
        return swell * (hp.highpass(n) * 0.35 + airy.process(n) * 0.6);
    });
}

Sound shutter() {
    // Camera: the sharp opening click, then the softer closing one.
    Sound s(kEffectRate, 0.22);
    Rng rng(83);
    OnePole hp(3000, s.rate), lp(1500, s.rate);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = s.time(i), t2 = t - 0.075;
        const float n = rng.noise();
        double v = 0.7 * hp.highpass(n) * pluck_env(t, 0.0003, 0.006) +
                   0.35 * std::sin(2 * kPi * 3100 * t) * pluck_env(t, 0.0005, 0.012);
        if (t2 >= 0)
            v += 0.8 * lp.lowpass(n) * pluck_env(t2, 0.0005, 0.012) +
                 0.3 * std::sin(2 * kPi * 1250 * t2) * pluck_env(t2, 0.001, 0.025);
        s.samples[i] = float(v);
    }
    return s;
}

struct EffectDef {
    std::function<Sound()> make;
    bool looped;
};

const std::map<std::string, EffectDef>& table() {
    static const std::map<std::string, EffectDef> t = {
        {"click.mp3", {click, false}},
        {"tap_sound.mp3", {tap, false}},
        {"play_btn.mp3", {play_button, false}},
        {"level_viewtap.mp3", {level_tap, false}},
        {"texture_change.mp3", {texture_change, false}},
        {"Particle_sound.mp3", {sparkle, false}},
        {"camera_Click.wav", {shutter, false}},
        {"Cream_playing.mp3", {cream, true}},
        {"shower.mp3", {shower, true}},
        {"towel_playing.mp3", {towel, true}},
        {"steam_playing.mp3", {steam, true}},
    };
    return t;
}

}  // namespace

Sound make_effect(const std::string& name) {
    auto it = table().find(name);
    if (it == table().end()) {
        std::fprintf(stderr, "audiogen: no effect named \"%s\"\n", name.c_str());
        return {};
    }
    Sound s = it->second.make();
    if (it->second.looped) {
        normalize(s, 0.55f);  // a working sound sits under the voices
    } else {
        normalize(s, 0.85f);
        fade_ends(s, 0.001, 0.01);
    }
    return s;
}

}  // namespace audiogen
