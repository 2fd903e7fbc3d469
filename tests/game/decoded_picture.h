#pragma once
// A PNG file decoded for the tests that hold a saved picture against a
// frame shown: RGBA pixels, rows from the top.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace game_test {

struct Image {
    int w = 0, h = 0;
    bool alpha_channel = false;  // the file has one
    std::vector<uint8_t> px;     // RGBA, rows from the top
    bool ok() const { return w > 0; }
    const uint8_t* at(int x, int y) const { return px.data() + (size_t(y) * size_t(w) + size_t(x)) * 4; }
    // At a window design point (origin bottom-left) of a 768 x 1024 picture.
    const uint8_t* at_design(float x, float y) const { return at(int(x), h - 1 - int(y)); }
};

inline Image decode(const std::filesystem::path& file) {
    Image out;
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return out;
    out.alpha_channel = SDL_ISPIXELFORMAT_ALPHA(raw->format->format);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return out;
    out.w = s->w;
    out.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        out.px.insert(out.px.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return out;
}

// Two colours within `tolerance` on each of red, green and blue.
inline bool similar(const uint8_t* a, const uint8_t* b, int tolerance = 24) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > tolerance) return false;
    return true;
}

// Points of `a` whose colour differs from `b`'s by more than `tolerance`
// on some channel, on a grid over the whole picture.
inline int differing(const Image& a, const Image& b, int tolerance = 24) {
    int n = 0;
    for (int y = 4; y < a.h; y += 16)
        for (int x = 4; x < a.w; x += 16) n += !similar(a.at(x, y), b.at(x, y), tolerance);
    return n;
}

inline std::string bytes_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace game_test
