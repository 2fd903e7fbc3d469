#pragma once
// Drawing helpers of the two close-up screens (spa and makeup).
//
// Every image here is drawn in the screen's design units with y pointing up,
// around the point where the game places the image (its centre anchor). An
// image of w x h placed at P covers design x in [P.x - w/2, P.x + w/2] and its
// pixel (i, j) is design (P.x - w/2 + i, P.y + h/2 - j). So a layer that sits
// on the girl is drawn straight at her anchor points, and a tool or a
// thumbnail that is not placed on her is drawn around the origin.
//
// The image size is found from what is drawn: the smallest even size centred
// on the placement point that holds all of it (plus a margin), so bounding
// boxes, which the game uses for its contact tests, stay tight.

#include "artgen.h"
#include "draw_common.h"
#include "spa_rig.h"
#include "style.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen::closeup {

using Draw = std::function<void(cairo_t*)>;
using DrawItem = std::function<void(cairo_t*, int n)>;

// The screen layer is drawn squeezed to 0.85 vertically: shapes meant to look
// round on screen are drawn this much taller than wide.
constexpr double kUnsquash = 1.0 / 0.85;

// Registers `name`, drawn by `draw` in design units around `at`.
void add_placed(const std::string& name, Pt at, Draw draw, double margin = 3);

// Registers images 1..10 of a family whose images replace one another on one
// sprite (the sprite keeps its drawn rectangle when its image changes): all
// share one size, the union of what the ten draw. `name_of(n)` names item n,
// `draw(cr, n)` draws it. `extra` names more images of the same sprite drawn
// by `draw(cr, 0)` (the plain default).
void add_placed_family(const std::function<std::string(int)>& name_of, Pt at, DrawItem draw,
                       const std::vector<std::string>& extra = {}, double margin = 3);

// "Lence %d_Use.png" with n.
std::string numbered(const char* pattern, int n);

// ---- shapes (paths only; the caller fills or strokes) ----
void ellipse(cairo_t* cr, Pt c, double rx, double ry);
// A circle as it should look on screen (drawn taller by kUnsquash).
void round_dot(cairo_t* cr, Pt c, double r);
using draw::rounded_rect;
// A five-pointed star around c, outer radius r (screen-round), point up.
void star(cairo_t* cr, Pt c, double r, double inner = 0.45, double turn = 0);
// A heart around c, about 2r wide (screen-proportioned), point down.
void heart(cairo_t* cr, Pt c, double r);
// A friendly bat: body around c, wings spanning about 2r.
void bat(cairo_t* cr, Pt c, double r);
// A crescent moon: disc of radius r around c less a disc shifted right.
void crescent(cairo_t* cr, Pt c, double r, double turn = 0);
// A little pumpkin around c, about 2r wide.
void pumpkin(cairo_t* cr, Pt c, double r);
// Closed catmull-rom blob through points.
void blob(cairo_t* cr, const std::vector<Pt>& pts);
// Smooth open curve through points.
void smooth_curve(cairo_t* cr, const std::vector<Pt>& pts);

// ---- paint ----
// Fills the current path with `fill`, then strokes it with the outline colour.
void fill_outline(cairo_t* cr, RGB fill, double width = palette::kOutlineWidth, double alpha = 1.0);
void stroke_outline(cairo_t* cr, double width = palette::kOutlineWidth);
using draw::stroke_outlined;
void fill(cairo_t* cr, RGB c, double alpha = 1.0);
// A vertical gradient fill from `top` (at y1) to `bottom` (at y0), then the outline.
void fill_vgradient(cairo_t* cr, RGB top, RGB bottom, double y_top, double y_bottom, bool outline = true,
                    double width = palette::kOutlineWidth);
// A round highlight (white, translucent).
void shine(cairo_t* cr, Pt c, double rx, double ry, double alpha = 0.7);

using draw::darker;
using draw::lighter;
using draw::mix;
using draw::Rng;

// Removes what is drawn inside the current path (used to open holes).
void erase(cairo_t* cr);
// Draws `draw` on a layer of its own, limited to the box from `lo` to `hi`,
// so holes erased in it open only what it drew itself.
void on_own_layer(cairo_t* cr, Pt lo, Pt hi, const Draw& draw);

}  // namespace artgen::closeup
