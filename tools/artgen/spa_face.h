#pragma once
// The girl's close-up face, drawn the same way on the spa and the makeup
// screen from a FaceRig (spa_rig.h). All functions draw in design units.

#include "spa_draw.h"
#include "spa_rig.h"

namespace artgen::closeup {

// What she wears below the neck.
enum class Outfit { Bathrobe, PartyTop };

struct FaceLook {
    Outfit outfit = Outfit::Bathrobe;
    bool hair_under_towel = false;  // spa: hair wrapped up, wisps at the temples
    bool lash_flicks = false;       // little lashes of her own (the makeup screen adds worn ones)
};

// ---- paths ----
// Her head: face and skull.
void head_path(cairo_t* cr, const FaceRig& f);
// The opening of one eye, grown by `grow` units all round.
void eye_opening_path(cairo_t* cr, Pt eye, double grow = 0);
// An arc of the eye opening's ellipse (grown by `grow`), angles in degrees,
// counter-clockwise from her right (0) through the top (90).
void eye_arc(cairo_t* cr, Pt eye, double from_deg, double to_deg, double grow = 0);
// The upper edge of the towel on the spa forehead, as y at a local x.
double towel_edge_y(double local_x);

// ---- parts ----
// Face, ears, neck and shoulders with transparent eye openings (the eye
// whites and eye balls are separate images behind it).
void draw_girl(cairo_t* cr, const FaceRig& f, const FaceLook& look);
// The lines round one eye opening: a thin one all round, a thick upper lid.
void draw_eye_lines(cairo_t* cr, Pt eye);
// Both eye whites, a little larger than the openings.
void draw_eye_whites(cairo_t* cr, const FaceRig& f);
// One iris with pupil and highlights. pattern 0 is her own eye; 1..10 are
// the ten lenses of the makeup screen.
void draw_iris(cairo_t* cr, Pt eye, RGB colour, int pattern, double scale = 1);
// Her lips. style 0 is her own natural mouth; 1..10 the ten lipsticks.
void draw_lips(cairo_t* cr, Pt mouth, RGB colour, int style, double scale = 1);

}  // namespace artgen::closeup
