#pragma once
// The makeup items as she wears them, drawn in design units at her rig's
// points. Item n (1..10) of a category has colour kItem[n-1] and a shape of
// its own; the thumbnails reuse the same drawings so they match.
//
// `side` is -1 for the eye, cheek or ear on the screen's left, +1 on the right.

#include "spa_draw.h"
#include "spa_rig.h"
#include "style.h"

namespace artgen::closeup {

// Lashes along the upper lid of one eye (style 1..10).
void draw_lashes(cairo_t* cr, Pt eye, int side, RGB colour, int style);
// Shadow on the upper lid of one eye (style 1..10).
void draw_eye_shadow(cairo_t* cr, Pt eye, int side, RGB colour, int style);
// Blush on one cheek (style 1..10); `scale` enlarges it for thumbnails.
void draw_blush(cairo_t* cr, Pt cheek, int side, RGB colour, int style, double scale = 1);
// One earring hanging from an ear lobe.
void draw_earring(cairo_t* cr, Pt lobe, int side, RGB colour, EarringStyle style);
// A necklace round her neck.
void draw_necklace(cairo_t* cr, const FaceRig& f, RGB colour, NecklaceStyle style);
// Her hair (every style covers her whole scalp, leaves her face, ears,
// earrings, neck and necklace free).
void draw_hair(cairo_t* cr, const FaceRig& f, RGB colour, HairStyle style);

}  // namespace artgen::closeup
