#pragma once
// Small drawing helpers of the dress-up figure and its items.
//
// The figure and everything she wears are drawn in "view" units: y up, as the
// player sees them after the layer's vertical squeeze, so a circle drawn here
// stays round on screen. enter_layer() maps view units into one layer image;
// enter_thumbnail() maps an item's own units into a thumbnail.

#include <cairo.h>

#include <initializer_list>
#include <vector>

#include "draw_common.h"
#include "dressup_rig.h"
#include "style.h"

namespace artgen::dressup {

using draw::darker;
using draw::lighter;
using draw::mix;

constexpr Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
constexpr Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
constexpr Pt operator*(Pt a, double s) { return {a.x * s, a.y * s}; }
constexpr Pt lerp(Pt a, Pt b, double t) { return a + (b - a) * t; }

// A rig point as the player sees it.
constexpr Pt V(Pt design) { return to_view(design); }

// Maps view units into the image of `p` (one pixel per design unit).
void enter_layer(cairo_t* cr, const Placement& p);
// Maps item units (y up) into a w x h thumbnail: `centre` lands in the middle
// of the image, one item unit is `scale` pixels.
void enter_thumbnail(cairo_t* cr, int w, int h, Pt centre, double scale);

// Shapes whose orientation matters (stars, hearts, bats, moons, ghosts,
// pumpkins) are drawn y up here; round ones come from draw_common.h.
void ellipse(cairo_t* cr, Pt c, double rx, double ry);
void circle(cairo_t* cr, Pt c, double r);
// A smooth closed (or open) curve through the points (Catmull-Rom).
void spline(cairo_t* cr, const std::vector<Pt>& pts, bool closed = true);
void poly(cairo_t* cr, std::initializer_list<Pt> pts);
// A smooth tapered tube along a polyline (arms, legs, braids): half-width
// r[i] at pts[i], rounded ends.
void limb_path(cairo_t* cr, const std::vector<Pt>& pts, const std::vector<double>& r);

// Fills the current path and outlines it with the game's outline colour.
void fill_outline(cairo_t* cr, RGB fill, double lw);
// Same, with a soft vertical gradient from a lighter top to `fill`.
void fill_shaded(cairo_t* cr, RGB fill, double lw, double top, double bottom);
void stroke_line(cairo_t* cr, RGB c, double lw);
void fill_only(cairo_t* cr, RGB c, double alpha = 1.0);

// A white glint: a small tilted oval used as a highlight on shiny things.
void glint(cairo_t* cr, Pt c, double r, double alpha = 0.8);

// A five-pointed star around c.
void star_path(cairo_t* cr, Pt c, double r_out, double r_in, double turn = 0);

// A heart with its point down, centred at c.
void heart_path(cairo_t* cr, Pt c, double size);

// A small friendly bat (wings spread), centred at c, span = wing tip to tip.
void bat_path(cairo_t* cr, Pt c, double span);

// A crescent moon opening to the right.
void moon_path(cairo_t* cr, Pt c, double r);

// A tiny ghost: round head, wavy hem.
void ghost_path(cairo_t* cr, Pt c, double size);

// A pumpkin body (three lobes) with its stalk, filled and outlined.
void draw_pumpkin(cairo_t* cr, Pt c, double r, RGB body, double lw, bool face);

// A small smiling face (eyes and mouth) for ghosts, pumpkins and the like.
void draw_cute_face(cairo_t* cr, Pt c, double size, RGB ink);

}  // namespace artgen::dressup
