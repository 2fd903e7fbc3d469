#pragma once
// Helpers shared by the drawing modules (texture, label, render target,
// video). Not for the game.

#include "engine/geometry.h"
#include "engine/renderer.h"

#include <SDL2/SDL_render.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_RWops;

namespace engine {

// Squares written straight into the renderer's batch: the many small quads a
// particle system draws each frame, without the per-triangle checks and the
// copies of drawTriangles. Opened for one image and blend mode with room for
// `maxQuads` squares; each square is given in the target's pixels, as its
// centre and the two half-sides from the centre to the middle of its right
// edge and of its top edge (the image's right and top). A square that lies
// wholly off the target, has no width or height there, or is not made of
// finite numbers is left out. The squares kept are drawn in the order given,
// after whatever was queued before, in the same call as that when it has the
// same image and blend mode; the batch switches to this image only once a
// square is kept, so a run wholly off the target costs no draw call. Nothing
// else may be drawn while one is open; it ends when it goes.
class QuadWriter {
public:
    QuadWriter(Renderer& r, Texture* tex, BlendMode blend, size_t maxQuads);
    ~QuadWriter();
    QuadWriter(const QuadWriter&) = delete;
    QuadWriter& operator=(const QuadWriter&) = delete;

    // False when the image cannot be drawn (nothing may be added then).
    bool ready() const { return ready_; }
    // From design units to the target's pixels.
    const Affine& designToPixels() const { return r_.designToPixels_; }

    void add(Vec2 centre, Vec2 right, Vec2 up, Color4B color) {
        const float ex = std::fabs(right.x) + std::fabs(up.x), ey = std::fabs(right.y) + std::fabs(up.y);
        // Every test fails for a NaN; an infinite centre fails one of the
        // edge tests and infinite sides the last two.
        if (!(centre.x + ex > 0 && centre.x - ex < w_ && centre.y + ey > 0 && centre.y - ey < h_ && ex > 0 && ey > 0 &&
              ex < kFar && ey < kFar))
            return;
        if (room_ == 0 && !open()) return;
        // Everything read before the first write: the writes could be to
        // anything, as far as the compiler knows.
        SDL_Vertex* v = verts_;
        int* i = indices_;
        const int n = base_;
        const float vTop = vTop_, vBottom = vBottom_;
        const SDL_Color c{color.r, color.g, color.b, color.a};
        const float lx = centre.x - right.x, rx = centre.x + right.x, ly = centre.y - right.y, ry = centre.y + right.y;
        verts_ = v + 4;
        indices_ = i + 6;
        base_ = n + 4;
        --room_;
        v[0] = {{lx + up.x, ly + up.y}, c, {0, vTop}};
        v[1] = {{rx + up.x, ry + up.y}, c, {1, vTop}};
        v[2] = {{rx - up.x, ry - up.y}, c, {1, vBottom}};
        v[3] = {{lx - up.x, ly - up.y}, c, {0, vBottom}};
        i[0] = n, i[1] = n + 1, i[2] = n + 2, i[3] = n + 2, i[4] = n + 3, i[5] = n;
    }

private:
    // Half a side this long (pixels) is beyond any target.
    static constexpr float kFar = 1e30f;
    // Switches the batch to this image with room for every square; false
    // when that was done already (no room is left) or cannot be.
    bool open();

    Renderer& r_;
    SDL_Texture* gpu_ = nullptr;
    BlendMode blend_;
    bool ready_ = false;
    bool opened_ = false;
    float w_ = 0, h_ = 0;           // the target, in pixels
    float vTop_ = 0, vBottom_ = 1;  // the image's top and bottom rows
    size_t max_ = 0, room_ = 0;
    SDL_Vertex* verts_ = nullptr;
    int* indices_ = nullptr;
    int base_ = 0;
};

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
