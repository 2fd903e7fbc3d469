#pragma once
// Helpers shared by the drawing modules (texture, label, render target,
// video). Not for the game.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_RWops;

namespace engine {

// SDL_ttf is initialised once, on first use; false when it cannot be.
bool ttf_ready();

// A system font for the engine's own text (placeholders), empty when none of
// the usual places has one.
const std::string& fallback_font_path();

// The largest image side accepted for decoding: 8192, or less when the
// renderer cannot hold textures that big.
int max_image_side();

// Decodes a PNG from `rw` (always closed) after checking the size its header
// states, so an image too big to keep is refused before any pixel is
// decoded: a side over max_image_side(), or more than `maxPixels` pixels
// when that is not 0; and that every chunk lies inside the stream (a file cut
// short is refused unread). Every other format is refused too: the game ships
// PNG only. Null, with the reason in SDL's error, when refused or unreadable.
// Off the main thread, pass `maxSide` (max_image_side() asked on the main
// thread): the renderer is not to be asked from another thread.
SDL_Surface* load_png_checked(SDL_RWops* rw, uint64_t maxPixels = 0, int maxSide = 0);
// The PNG file at `path` (read whole, at most kMaxImageFileBytes, so a device
// or a pipe in its place is cut off) through load_png_checked: every image
// file the engine reads comes this way. Null, with the reason in SDL's error.
SDL_Surface* load_png_file(const std::string& path, int maxSide = 0);

// Where a picture to encode takes its rows from: `rows(y, scratch)` gives
// row y (the top row is 0) as straight-alpha RGBA bytes, pointing either
// into the caller's own pixels or into `scratch` (room for one row) after
// writing the row there. Asked for each row once, top to bottom.
using PngRows = std::function<const unsigned char*(int y, unsigned char* scratch)>;

// A w x h picture as an 8-bit RGBA PNG, in memory (so that writing the file
// is a plain write whose every failure can be seen); false, with SDL's error
// set, when it cannot be made.
bool encode_png_rows(int w, int h, const PngRows& rows, std::vector<unsigned char>& out);
// The same for `surface`, in whatever pixel format.
bool encode_png(SDL_Surface* surface, std::vector<unsigned char>& out);

// Writes `surface` as a PNG to `path` through a temporary file that is then
// renamed into place, so an earlier file is replaced whole or not at all.
// A write that fails part-way (a full disk) is a failure too. On failure
// logs one line, leaves no temporary file and returns false.
// `bytes` (when given) receives the size of the written file.
bool write_png_replacing(SDL_Surface* surface, const std::string& path, long long* bytes = nullptr);
// The same for a picture given row by row (see encode_png_rows).
bool write_png_rows_replacing(int w, int h, const PngRows& rows, const std::string& path, long long* bytes = nullptr);

// Multiplies two 0-255 channel values.
inline unsigned char mul255(unsigned a, unsigned b) { return static_cast<unsigned char>((a * b + 127) / 255); }

}  // namespace engine
