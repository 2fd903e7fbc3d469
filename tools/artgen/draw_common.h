#pragma once
// Drawing helpers shared by every art module: paths, outlined fills, the
// candy buttons and their glyphs, lettering, and the Halloween props (moon,
// stars, pumpkins, bats, ghosts) that the backgrounds are made of.
//
// Conventions: cairo coordinates (y down, origin top-left of the image), sizes
// in design units (1 pixel each). "Outlined" means filled, then stroked with
// palette::kOutline at the given width, the game's one outline style.

#include "style.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace artgen::draw {

// ---- colour --------------------------------------------------------------
RGB mix(RGB a, RGB b, double t);        // t = 0 gives a, 1 gives b
RGB lighter(RGB c, double t);           // towards white
RGB darker(RGB c, double t);            // towards black

// Gives gradient `p` the colour `from` at offset 0 and `to` at offset 1.
void add_stops(cairo_pattern_t* p, RGB from, RGB to, double alpha = 1.0);

// ---- deterministic noise ---------------------------------------------------
// A small fixed-seed generator, so scattered stars and leaves land in the
// same places on every run.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t next();
    double uniform(double lo, double hi);  // [lo, hi)
    int below(int n);                       // 0 .. n-1

private:
    uint64_t state_;
};

// ---- the layer squeeze ---------------------------------------------------------
// Every screen squeezes its layer to 0.85 vertically, so an image standing on
// a layer shows kLayerSqueeze times as tall as it is drawn. Whatever should
// look round there is drawn 1 / kLayerSqueeze times taller than wide.
constexpr double kLayerSqueeze = 0.85;
// The image height that shows `seen` units tall on a squeezed layer.
constexpr int unsqueezed_height(double seen) { return int(seen / kLayerSqueeze + 0.5); }
// Runs `paint` with cairo stretched 1 / kLayerSqueeze vertically about cairo
// row `cy`: what it draws in that row's neighbourhood looks as painted once
// the layer squeezes the image.
void unsqueezed(cairo_t* cr, double cy, const std::function<void()>& paint);

// ---- paths (they only build the current path) -------------------------------
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A star with `points` tips; rotation 0 puts a tip straight up.
void star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points = 5, double rotation = 0);
// A heart of total width w, centred on (cx, cy).
void heart(cairo_t* cr, double cx, double cy, double w);

// ---- filling ---------------------------------------------------------------------
// Fills the current path with `fill` and strokes it with the outline colour;
// width 0 means no outline. The path is consumed.
void outlined(cairo_t* cr, RGB fill, double width = palette::kOutlineWidth, double alpha = 1.0);
// As outlined(), with a vertical gradient from `top` (at y0) to `bottom` (at y1).
void outlined_vgradient(cairo_t* cr, double y0, RGB top, double y1, RGB bottom,
                        double width = palette::kOutlineWidth, double alpha = 1.0);
// Strokes the current path with the outline colour (consumed).
void stroke_outline(cairo_t* cr, double width = palette::kOutlineWidth);
// Strokes the current path as a coloured line with a dark edge: first with
// the outline colour at `outline_width`, then with `colour` at `width` over
// it. Keeps the current line join and cap; the path is consumed.
void stroke_outlined(cairo_t* cr, RGB colour, double width, double outline_width);
// A soft round glow: colour at `alpha` in the middle fading to nothing at r.
void glow(cairo_t* cr, double cx, double cy, double r, RGB c, double alpha);
// A glossy highlight: a white ellipse at `alpha` fading downwards.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);

// ---- buttons -------------------------------------------------------------------
// Glyphs drawn bold and white with a dark outline in the middle of a button.
enum class Glyph {
    Gear, SoundOn, SoundOff, Share, More, Star, Home, Play, Menu,
    ArrowRight, ArrowLeft, ArrowUp, ArrowDown, Camera, Picture, Close,
    LetterF, LetterT, Video, Info, Check, Plus, Heart
};
// Draws glyph g centred on (cx, cy), fitting a square of side `size`.
void glyph(cairo_t* cr, Glyph g, double cx, double cy, double size, RGB colour = palette::kWhite);

// A round candy button: soft shadow, light rim, gradient body, gloss, outline.
// The disc of radius r sits centred on (cx, cy); keep about r/12 of margin
// under it for the shadow.
void candy_disc(cairo_t* cr, double cx, double cy, double r, RGB base);
// The same look on a rounded rectangle with corner radius `corner`.
void candy_rect(cairo_t* cr, double x, double y, double w, double h, double corner, RGB base);
// A whole button image: a candy disc filling a w x h image with the glyph on it.
void disc_button(cairo_t* cr, double w, double h, RGB base, Glyph g);
// A whole button image: a candy rounded rectangle filling w x h with the glyph.
void rect_button(cairo_t* cr, double w, double h, RGB base, Glyph g);

// A panel that things stand on: semi-opaque panel colour, a light rim and an
// outline, readable behind the buttons and thumbnails on it.
void panel(cairo_t* cr, double x, double y, double w, double h, double corner,
           RGB colour = palette::kPanel, double alpha = 0.85);

// ---- lettering ---------------------------------------------------------------------
// Friendly rounded letters (the game's display face when installed, a bold
// sans otherwise). Text is centred on cx; `baseline` is the y of its baseline.
struct TextStyle {
    double size = 48;
    RGB fill = palette::kWhite;
    RGB fill_bottom = palette::kWhite;  // gradient towards the baseline
    double outline = 6;                 // width of the dark outline (0: none)
    double shadow = 3;                  // drop of the soft shadow (0: none)
    bool bold = true;
};
void text(cairo_t* cr, const std::string& s, double cx, double baseline, const TextStyle& style);
// Width of `s` at this style, for fitting.
double text_width(cairo_t* cr, const std::string& s, const TextStyle& style);

// ---- Halloween props -------------------------------------------------------------
// A vertical gradient filling the rectangle.
void sky(cairo_t* cr, double x, double y, double w, double h, RGB top, RGB bottom);
// Twinkly stars scattered over a rectangle (small dots and a few sparkles).
void star_field(cairo_t* cr, double x, double y, double w, double h, int count, uint64_t seed,
                double alpha = 0.9);
// A four-point sparkle.
void sparkle(cairo_t* cr, double cx, double cy, double r, RGB c = palette::kWhite, double alpha = 1.0);
// A big friendly moon with a glow and soft craters.
void moon(cairo_t* cr, double cx, double cy, double r);
// A crescent moon (the dark bite towards the lower left).
void crescent(cairo_t* cr, double cx, double cy, double r, RGB c = palette::kMoon);
// A smiling jack-o'-lantern of width w (height about 0.8 w) standing on (cx, bottom).
void pumpkin(cairo_t* cr, double cx, double bottom, double w, bool face = true);
// A friendly bat with wings spread over `span`, tilted by `angle` radians.
void bat(cairo_t* cr, double cx, double cy, double span, double angle = 0);
// A cute ghost of height h centred on (cx, cy), waving; `flip` mirrors it.
void ghost(cairo_t* cr, double cx, double cy, double h, bool flip = false);
// A round candy on a stick / wrapped sweet of size s.
void candy(cairo_t* cr, double cx, double cy, double s, RGB c, double angle = 0);
// A cloud of width w.
void cloud(cairo_t* cr, double cx, double cy, double w, RGB c, double alpha);
// A rolling hill: a soft curve from the left to the right edge with its top
// at y_top, filled down to y_bottom.
void hill(cairo_t* cr, double x0, double x1, double y_top, double y_bottom, double bulge, RGB c);
// A single rounded mound rising from (x0, y_bottom) to its top at y_top and
// back down to (x1, y_bottom).
void mound(cairo_t* cr, double x0, double x1, double y_top, double y_bottom, RGB c);
// A curly spooky-but-friendly tree silhouette standing on (x, bottom), height h.
void tree(cairo_t* cr, double x, double bottom, double h, RGB c, bool flip = false);
// A hanging string of little lights between two points, sagging by `sag`.
void light_string(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int bulbs,
                  uint64_t seed);
// A candle of width w standing on (cx, bottom), with its flame and glow.
void candle(cairo_t* cr, double cx, double bottom, double w, double h, RGB c);
// A night window: frame, glass with the sky and a small moon, cross bars.
void night_window(cairo_t* cr, double x, double y, double w, double h, RGB frame);

}  // namespace artgen::draw
