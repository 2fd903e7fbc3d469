#pragma once
// Helpers shared by the drawing modules (texture, label, render target,
// video). Not for the game.

#include <string>

struct SDL_Surface;

namespace engine {

// SDL_ttf is initialised once, on first use; false when it cannot be.
bool ttf_ready();

// A system font for the engine's own text (placeholders), empty when none of
// the usual places has one.
const std::string& fallback_font_path();

// Writes `surface` as a PNG to `path` through a temporary file that is then
// renamed into place, so an earlier file is replaced whole or not at all.
// On failure logs one line, leaves no temporary file and returns false.
// `bytes` (when given) receives the size of the written file.
bool write_png_replacing(SDL_Surface* surface, const std::string& path, long long* bytes = nullptr);

// Multiplies two 0-255 channel values.
inline unsigned char mul255(unsigned a, unsigned b) { return static_cast<unsigned char>((a * b + 127) / 255); }

}  // namespace engine
