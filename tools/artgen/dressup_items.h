#pragma once
// What the dress-up figure is made of. Every function draws in view units
// (y up, see dressup_paint.h) with `lw` as the outline width in those units;
// worn layers use the figure's own points, thumbnails call the same functions
// under a larger scale, so a thumbnail and its worn image are one design.

#include <cairo.h>

#include "dressup_paint.h"

namespace artgen::dressup {

// The girl herself and her fixed face layers (at the rig's points).
void draw_body(cairo_t* cr);
void draw_eye_whites(cairo_t* cr);
void draw_eyelash(cairo_t* cr);                 // eyelash 1
void draw_eye_shadow(cairo_t* cr);              // eye shadow 8
void draw_blusher(cairo_t* cr);                 // blusher 1
void draw_eye_ball(cairo_t* cr, Pt centre);     // one iris
void draw_lips(cairo_t* cr);                    // lips 1

// Her outline where hair passes behind her: face, neck, torso, upper arms.
void figure_cut_path(cairo_t* cr);
void face_path(cairo_t* cr);

// A face oval (view units) that hair is styled around.
struct Head {
    Pt c;
    double rx, ry;
};
constexpr Head kHead = {V(rig::kFace), rig::kFaceRx, rig::kFaceRy};

// Item n (1..10) of each category, in its kItem[n-1] colour.
void draw_hair(cairo_t* cr, int n, const Head& head, double lw);
// One earring hanging from its hook at `lobe`; mirrored draws the left ear's.
void draw_earring(cairo_t* cr, int n, Pt lobe, double lw, bool mirrored);
// A necklace around a neck whose base centre is `neck` (half-width `half`).
void draw_necklace(cairo_t* cr, int n, Pt neck, double half, double lw);
// A bracelet on a wrist; `along` is the direction from elbow to hand.
void draw_bracelet(cairo_t* cr, int n, Pt wrist, Pt along, double lw);
// One shoe on a foot centred at `foot`, toe pointing right unless mirrored.
void draw_shoe(cairo_t* cr, int n, Pt foot, double lw, bool mirrored);
// A dress on the figure's body (the rig's torso points).
void draw_dress(cairo_t* cr, int n, double lw);

}  // namespace artgen::dressup
