/*
 * Shapes and mixes mono sample buffers. The filters carry state from one sample to the next, so
 * each stream needs its own instance, fed in order. The envelopes are pure functions of time that
 * scale a generated wave, as add_bell does with pluck_env. The remaining functions edit a Sound in
 * place; close_loop and trim_silence can also shorten it, which shifts any sample positions worked
 * out earlier.
 */
#include "audio.h"

#include <algorithm>
#include <cmath>

namespace audiogen {

OnePole::OnePole(double cutoffHz, int rate) : a_(float(1.0 - std::exp(-2.0 * kPi * cutoffHz / rate))) {}

BandPass::BandPass(double centerHz, double q, int rate) {
    const double w = 2.0 * kPi * centerHz / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0_ = float(alpha / a0);
    b2_ = float(-alpha / a0);
    a1_ = float(-2.0 * std::cos(w) / a0);
    a2_ = float((1.0 - alpha) / a0);
}

float BandPass::process(float x) {
    // There is no x1_ term because this band-pass has a middle feed-forward coefficient of zero.
    const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

double pluck_env(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

double gate_env(double t, double length, double attack, double release) {
    if (t < 0 || t >= length) return 0;
    double e = 1;
    if (t < attack) e = t / attack;
    // Taking the minimum keeps a short note continuous when its attack and release overlap.
    if (t > length - release) e = std::min(e, (length - t) / release);
    return e;
}

// Twelve notes double the pitch: 69 gives 440 Hz, 81 gives 880 Hz.
double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void add_bell(Sound& s, double start, double hz, double gain, double tau) {
    // Inharmonic partials, the upper ones dying faster: a small glassy bell.
    const double partials[][3] = {{1.0, 1.0, 1.0}, {2.76, 0.35, 0.45}, {5.4, 0.15, 0.25}};
    const size_t begin = size_t(std::max(0.0, start) * s.rate);
    // After seven time constants the longest partial is down to about 0.001, so the cut is tiny. A
    // start past the end leaves nothing to loop over.
    const size_t end = std::min(s.size(), begin + size_t(tau * 7 * s.rate));
    for (size_t i = begin; i < end; ++i) {
        const double t = double(i - begin) / s.rate;
        double v = 0;
        for (const auto& p : partials)
            if (hz * p[0] < s.rate * 0.45) v += p[1] * std::sin(2 * kPi * hz * p[0] * t) * pluck_env(t, 0.002, tau * p[2]);
        // Adds to what is there without clamping, so overlapping bells can exceed 1.
        s.samples[i] += float(gain * v);
    }
}

void normalize(Sound& s, float peak) {
    float m = 0;
    for (float v : s.samples) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    const float k = peak / m;
    for (float& v : s.samples) v *= k;
}

void fade_ends(Sound& s, double inSeconds, double outSeconds) {
    const size_t n = s.size();
    const size_t in = std::min(n, size_t(inSeconds * s.rate));
    const size_t out = std::min(n, size_t(outSeconds * s.rate));
    for (size_t i = 0; i < in; ++i) s.samples[i] *= float(i) / float(in);
    for (size_t i = 0; i < out; ++i) s.samples[n - 1 - i] *= float(i) / float(out);
}

void close_loop(Sound& s, double overlap) {
    const size_t f = size_t(overlap * s.rate);
    if (f == 0 || f >= s.size()) return;
    const size_t period = s.size() - f;
    // Sample `period + i` is what would follow the loop's end; blending it
    // into the head makes the last sample run on into the first.
    for (size_t i = 0; i < f; ++i) {
        const float w = float(i) / float(f);
        // At i = 0 the head becomes sample `period` exactly, the natural successor of the last one
        // kept.
        s.samples[i] = s.samples[i] * w + s.samples[period + i] * (1 - w);
    }
    s.samples.resize(period);
}

void trim_silence(Sound& s, float threshold) {
    auto loud = [&](float v) { return std::fabs(v) > threshold; };
    auto first = std::find_if(s.samples.begin(), s.samples.end(), loud);
    if (first == s.samples.end()) return;
    // base() turns the reverse hit into an iterator one past the last loud sample.
    auto last = std::find_if(s.samples.rbegin(), s.samples.rend(), loud).base();
    // Keep a breath either side so the word's edges are not cut.
    const long pad = s.rate / 50;
    first -= std::min<long>(pad, first - s.samples.begin());
    last += std::min<long>(pad, s.samples.end() - last);
    s.samples = std::vector<float>(first, last);
}

}  // namespace audiogen
