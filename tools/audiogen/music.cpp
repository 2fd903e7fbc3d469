// "Halloween.mp3": a friendly, gently spooky tune in A minor, 16 bars at
// 120 beats a minute (32 s), played on a soft square-and-triangle lead over a
// plucked bass, a quiet organ pad, music-box sparkles and light percussion
// (kick, wood-block "bones", a hushed hat).
//
// The loop is seamless by construction: the piece is rendered onto a circle
// of exactly 16 bars, so the tails of the last notes (and the echo) ring on
// into the first bar just as they will when the music loops. The MP3 keeps
// exactly these samples (see write_mp3).
#include "audio.h"

#include <cmath>

namespace audiogen {
namespace {

constexpr double kBeat = 0.5;  // seconds (120 bpm)
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 16;
constexpr double kLength = kBars * kBeatsPerBar * kBeat;

struct Note {
    double midi;  // 0: rest
    double beats;
};

// The melody, bar by bar (each bar adds up to four beats).
const std::vector<std::vector<Note>> kMelody = {
    {{76, 1}, {72, .5}, {76, .5}, {81, 1}, {80, .5}, {76, .5}},   // Am
    {{77, .5}, {76, .5}, {74, .5}, {72, .5}, {71, 1}, {0, 1}},     // Am
    {{74, 1}, {77, .5}, {81, .5}, {81, 1}, {77, .5}, {74, .5}},   // Dm
    {{76, 1.5}, {74, .5}, {72, .5}, {71, .5}, {68, 1}},           // E
    {{69, .5}, {72, .5}, {76, 1}, {81, .5}, {76, .5}, {72, 1}},   // Am
    {{77, 1}, {76, .5}, {77, .5}, {81, 1}, {77, 1}},              // F
    {{76, .5}, {77, .5}, {76, .5}, {74, .5}, {71, 1}, {68, 1}},   // E
    {{71, 1}, {74, 1}, {76, 1.5}, {0, .5}},                       // E7
    {{81, .5}, {80, .5}, {81, .5}, {76, .5}, {72, 1}, {76, 1}},   // Am
    {{79, .5}, {76, .5}, {72, .5}, {76, .5}, {79, 1}, {84, 1}},   // C
    {{81, 1}, {77, .5}, {74, .5}, {77, .5}, {81, .5}, {74, 1}},   // Dm
    {{80, 1}, {76, .5}, {71, .5}, {76, 1}, {0, 1}},               // E
    {{84, .5}, {81, .5}, {77, .5}, {81, .5}, {84, 1}, {81, 1}},   // F
    {{77, .5}, {81, .5}, {74, 1}, {77, .5}, {76, .5}, {74, 1}},   // Dm
    {{76, .5}, {80, .5}, {83, .5}, {80, .5}, {76, 1}, {74, .5}, {71, .5}},  // E
    {{69, 1.5}, {72, .5}, {76, .5}, {74, .5}, {72, .5}, {71, .5}},          // Am, back to the top
};

struct Chord {
    double root;        // bass root (MIDI)
    double pad[3];      // organ voicing
};

const Chord kAm{45, {57, 60, 64}}, kDm{50, {57, 62, 65}}, kE{40, {56, 59, 64}}, kE7{40, {56, 62, 64}},
    kF{41, {57, 60, 65}}, kC{48, {55, 60, 64}};
const Chord kChords[kBars] = {kAm, kAm, kDm, kE, kAm, kF, kE, kE7, kAm, kC, kDm, kE, kF, kDm, kE, kAm};

// A circle of samples: whatever is added past the end comes round to the
// start.
class Circle {
public:
    Circle() : s_(kMusicRate, kLength) {}
    void add(double seconds, size_t k, double v) {
        const size_t n = s_.size();
        s_.samples[(size_t(std::lround(seconds * s_.rate)) + k) % n] += float(v);
    }
    size_t size() const { return s_.size(); }
    int rate() const { return s_.rate; }
    Sound& sound() { return s_; }

private:
    Sound s_;
};

// Soft lead: a band-limited square (odd harmonics) blended with a triangle,
// with a late vibrato.
void lead_note(Circle& c, double start, double length, double midi, double gain) {
    const double hz = midi_hz(midi), release = 0.12;
    const size_t n = size_t((length + release) * c.rate());
    double phase = 0;
    for (size_t k = 0; k < n; ++k) {
        const double t = double(k) / c.rate();
        const double vib = t > 0.15 ? 0.004 * std::sin(2 * kPi * 5.2 * t) : 0;
        phase += 2 * kPi * hz * (1 + vib) / c.rate();
        double square = 0, triangle = 0;
        for (int h = 1; h <= 9; h += 2) {
            square += std::sin(h * phase) / std::pow(h, 1.6);
            triangle += ((h / 2) % 2 ? -1 : 1) * std::sin(h * phase) / (h * h);
        }
        double env = t < 0.012 ? t / 0.012 : 0.75 + 0.25 * std::exp(-(t - 0.012) / 0.1);
        if (t > length) env *= std::max(0.0, 1 - (t - length) / release);
        c.add(start, k, gain * env * (0.55 * square + 0.6 * triangle));
    }
}

void bass_note(Circle& c, double start, double midi, double gain) {
    const double hz = midi_hz(midi);
    const size_t n = size_t(0.6 * c.rate());
    for (size_t k = 0; k < n; ++k) {
        const double t = double(k) / c.rate();
        const double ph = std::fmod(hz * t, 1.0);
        const double tri = 4 * std::fabs(ph - 0.5) - 1;
        const double env = pluck_env(t, 0.004, 0.16) * std::min(1.0, (0.6 - t) / 0.05);
        c.add(start, k, gain * env * (0.7 * tri + 0.5 * std::sin(2 * kPi * hz * t)));
    }
}

void pad_chord(Circle& c, double start, double length, const double (&notes)[3], double gain) {
    const size_t n = size_t((length + 0.4) * c.rate());
    for (size_t k = 0; k < n; ++k) {
        const double t = double(k) / c.rate();
        const double env = std::min(1.0, t / 0.3) * (t > length ? std::max(0.0, 1 - (t - length) / 0.4) : 1.0);
        const double trem = 1 + 0.12 * std::sin(2 * kPi * 4.8 * t);
        double v = 0;
        for (double m : notes) {
            const double hz = midi_hz(m);
            v += std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t) + 0.1 * std::sin(8 * kPi * hz * t);
        }
        c.add(start, k, gain * env * trem * v);
    }
}

void bell(Circle& c, double start, double midi, double gain) {
    Sound one(c.rate(), 0.8);
    add_bell(one, 0, midi_hz(midi), gain, 0.12);
    for (size_t k = 0; k < one.size(); ++k) c.add(start, k, one.samples[k]);
}

void kick(Circle& c, double start, double gain) {
    const size_t n = size_t(0.3 * c.rate());
    double phase = 0;
    for (size_t k = 0; k < n; ++k) {
        const double t = double(k) / c.rate();
        phase += 2 * kPi * (45 + 75 * std::exp(-t / 0.03)) / c.rate();
        c.add(start, k, gain * std::sin(phase) * pluck_env(t, 0.002, 0.09));
    }
}

void bones(Circle& c, double start, double gain) {
    const size_t n = size_t(0.12 * c.rate());
    for (size_t k = 0; k < n; ++k) {
        const double t = double(k) / c.rate();
        c.add(start, k, gain * (std::sin(2 * kPi * 1050 * t) + 0.6 * std::sin(2 * kPi * 1720 * t)) *
                            pluck_env(t, 0.001, 0.018));
    }
}

void hat(Circle& c, Rng& rng, double start, double gain) {
    const size_t n = size_t(0.08 * c.rate());
    OnePole lp(7000, c.rate());
    for (size_t k = 0; k < n; ++k) {
        const double t = double(k) / c.rate();
        const float x = rng.noise();
        c.add(start, k, gain * (x - lp.lowpass(x)) * pluck_env(t, 0.001, 0.015));
    }
}

// Feedback echo on the circle: two turns round make the wrap-around settle.
void echo(Sound& s, double delay, double feedback) {
    const size_t n = s.size(), d = size_t(delay * s.rate);
    std::vector<float> dry = s.samples;
    std::vector<float> wet(n, 0.0f);
    for (size_t turn = 0; turn < 3; ++turn)
        for (size_t i = 0; i < n; ++i) wet[i] = float(feedback * (dry[(i + n - d) % n] + wet[(i + n - d) % n]));
    for (size_t i = 0; i < n; ++i) s.samples[i] += wet[i];
}

}  // namespace

Sound make_music() {
    Circle lead, rest;
    Rng rng(97);

    double t = 0;
    for (const auto& bar : kMelody)
        for (const Note& note : bar) {
            if (note.midi > 0) lead_note(lead, t, note.beats * kBeat * 0.92, note.midi, 0.2);
            t += note.beats * kBeat;
        }
    // Music-box sparkles: the chord's notes two octaves up on the last
    // off-beats of each bar, through the same echo as the lead.
    for (int b = 0; b < kBars; ++b) {
        const double bar = b * kBeatsPerBar * kBeat;
        const Chord& ch = kChords[b];
        bell(lead, bar + 2.5 * kBeat, ch.pad[2] + 24, 0.05);
        bell(lead, bar + 3.5 * kBeat, ch.pad[1] + 24, 0.04);
    }
    echo(lead.sound(), 3 * kBeat / 4, 0.28);

    for (int b = 0; b < kBars; ++b) {
        const double bar = b * kBeatsPerBar * kBeat;
        const Chord& ch = kChords[b];
        const double walk[kBeatsPerBar] = {ch.root, ch.root + 7, ch.root + 12, ch.root + 7};
        for (int k = 0; k < kBeatsPerBar; ++k) bass_note(rest, bar + k * kBeat, walk[k], 0.28);
        pad_chord(rest, bar, kBeatsPerBar * kBeat, ch.pad, 0.035);
        kick(rest, bar, 0.45);
        kick(rest, bar + 2 * kBeat, 0.35);
        bones(rest, bar + kBeat, 0.12);
        bones(rest, bar + 3 * kBeat, 0.12);
        for (int k = 0; k < kBeatsPerBar; ++k) hat(rest, rng, bar + (k + 0.5) * kBeat, 0.05);
    }

    Sound out = rest.sound();
    for (size_t i = 0; i < out.size(); ++i) {
        const double v = out.samples[i] + lead.sound().samples[i];
        out.samples[i] = float(std::tanh(1.3 * v) / std::tanh(1.3));  // gentle limiter
    }
    normalize(out, 0.8f);
    return out;
}

}  // namespace audiogen
