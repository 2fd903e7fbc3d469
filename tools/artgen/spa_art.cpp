// Spa screen: the girl's face with everything the treatment changes on it,
// the dragged tools and the tray icons.
#include "artgen.h"
#include "spa_draw.h"
#include "spa_face.h"
#include "spa_rig.h"

#include <cmath>

namespace artgen {
namespace {

using namespace closeup;
using namespace palette;
using namespace spa_rig;

// Cairo takes angles in radians, while the drawings below state tilts in degrees and multiply by
// this. Angles that come from dividing a full circle into steps are built from M_PI directly and
// must not be multiplied again.
constexpr double kDeg = M_PI / 180;
const FaceRig& F = kFace;

// Colours of the spa things.
const RGB kTowelPink = hex(0xFFA3CB), kTowelShade = hex(0xF27BB0);
// Each cream has a fill colour and a deeper partner. register_face hands a pair to face_mask, and
// the jar, tube, applier and brush use the same constants, so a tool and the mask it belongs to
// stay in matching colours when a value here changes.
const RGB kMint = hex(0xB8F0C8), kMintDeep = hex(0x7FD99A);
const RGB kBerry = hex(0xFFB8D6), kBerryDeep = hex(0xF58DB8);
const RGB kWater = hex(0x9EE3FF), kWaterDeep = hex(0x45B8F0);
const RGB kCucumber = hex(0x3F9A48), kCucumberLight = hex(0x9EDB86), kCucumberFlesh = hex(0xE2F8CC);
const RGB kSteel = hex(0xD9DEEA), kSteelDark = hex(0x9AA3B8);
const RGB kLotion = hex(0x6FD6D0);

// Turns a point given relative to the face into canvas coordinates through the rig. Points such as
// F.left_eye, F.mouth and kPimples are used without this step, so passing them through it would
// shift them twice.
Pt local(double x, double y) { return F.at({x, y}); }

// The rotation is about the current origin, so a tool drawn around (0, 0) turns in place. The save
// and restore pair keeps the turn from reaching whatever is drawn next.
void with_rotation(cairo_t* cr, double deg, const Draw& draw) {
    cairo_save(cr);
    cairo_rotate(cr, deg * kDeg);
    draw(cr);
    cairo_restore(cr);
}

// The region below the towel's edge (less a margin), as a clip.
void clip_below_towel(cairo_t* cr, double margin) {
    // The top boundary is sampled at 53 points, x from -260 to 260 in steps of 10 (i = 26 gives x
    // = 0), and then closed through two corners far below the face at y = -420. Taking the margin
    // off moves the boundary down, away from the towel.
    cairo_new_path(cr);
    for (int i = 0; i <= 52; ++i) {
        const double x = -260 + i * 10;
        const Pt p = local(x, towel_edge_y(x) - margin);
        if (i == 0)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
    }
    const Pt br = local(260, -420), bl = local(-260, -420);
    cairo_line_to(cr, br.x, br.y);
    cairo_line_to(cr, bl.x, bl.y);
    cairo_close_path(cr);
    // The clip is intersected with any clip already set and stays on the context after returning,
    // so the caller has to bracket this call with cairo_save and cairo_restore, as face_mask_layer
    // does.
    cairo_clip(cr);
}

// ---------------------------------------------------------------- the face

void towel_on_head(cairo_t* cr) {
    auto P = [](double x, double y) { return local(x, y); };
    // the wrap: sides down to the temples, a full crown, the edge along the forehead
    cairo_new_path(cr);
    // The start point and the three curve arrays are kept in variables because the closing outline
    // at the end of the function runs over the same curves again. Changing a number here changes
    // both the fill and the outline.
    Pt s = P(-222, towel_edge_y(-222));
    cairo_move_to(cr, s.x, s.y);
    const Pt up[] = {P(-250, 120), P(-255, 260), P(-150, 350)};
    cairo_curve_to(cr, up[0].x, up[0].y, up[1].x, up[1].y, up[2].x, up[2].y);
    const Pt top[] = {P(-60, 395), P(120, 390), P(200, 330)};
    cairo_curve_to(cr, top[0].x, top[0].y, top[1].x, top[1].y, top[2].x, top[2].y);
    const Pt down[] = {P(262, 280), P(258, 120), P(222, towel_edge_y(222))};
    cairo_curve_to(cr, down[0].x, down[0].y, down[1].x, down[1].y, down[2].x, down[2].y);
    // Goes back along the forehead from right to left. The last curve already ended at x = 222, so
    // i starts at 1 (x about 211.9), and i = 44 lands on x = -222, the point where the path began.
    for (int i = 1; i <= 44; ++i) {
        const double x = 222 - i * 444.0 / 44;
        const Pt p = P(x, towel_edge_y(x));
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    fill_vgradient(cr, lighter(kTowelPink, 0.3), kTowelPink, P(0, 390).y, P(0, 60).y);
    // soft folds across the wrap
    const double folds[][6] = {{-200, 200, -60, 300, 120, 330}, {-215, 120, -40, 230, 170, 250}};
    for (auto& fo : folds) {
        cairo_new_path(cr);
        Pt a = P(fo[0], fo[1]), b = P(fo[2], fo[3]), c = P(fo[4], fo[5]);
        cairo_move_to(cr, a.x, a.y);
        // Both control points are b, so the middle of the fold is (a + 6b + c) / 8: the curve is
        // pulled three quarters of the way towards b without touching it.
        cairo_curve_to(cr, b.x, b.y, b.x, b.y, c.x, c.y);
        set_rgb(cr, kTowelShade, 0.9);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // the rolled edge with two white stripes
    auto edge = [&](double lift) {
        // Only builds the path; the caller strokes it. The lift moves the whole curve up from the
        // towel's edge. The roll is stroked at 16 and the stripes at 10 and 22, which puts them 6
        // to either side of its middle.
        cairo_new_path(cr);
        for (int i = 0; i <= 44; ++i) {
            const double x = -214 + i * 428.0 / 44;
            const Pt p = P(x, towel_edge_y(x) + lift);
            if (i == 0)
                cairo_move_to(cr, p.x, p.y);
            else
                cairo_line_to(cr, p.x, p.y);
        }
    };
    edge(16);
    stroke_outlined(cr, lighter(kTowelPink, 0.15), 28, 36);
    for (double lift : {10.0, 22.0}) {
        edge(lift);
        set_rgb(cr, kWhite, 0.9);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // the twist on top
    const Pt knot = P(125, 352);
    cairo_new_path(cr);
    ellipse(cr, knot, 66, 50);
    fill_vgradient(cr, lighter(kTowelPink, 0.45), kTowelPink, knot.y + 50, knot.y - 50);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, knot.x, knot.y);
        cairo_scale(cr, 1, 0.75);
        // The three arcs shrink and drift left: radius 48 from 200 to 380 degrees, then 33 from
        // 170 to 360, then 18 from 140 to 340. The squash to 0.75 is undone before the stroke,
        // because the path keeps its shape but the pen follows the current scale, and so the line
        // stays 5 wide all round.
        cairo_arc(cr, 4 - i * 4, 0, 48 - i * 15, (200 - i * 30) * kDeg, (380 - i * 20) * kDeg);
        cairo_restore(cr);
        set_rgb(cr, kTowelShade);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // the wrap's outline once more over the folds
    cairo_new_path(cr);
    cairo_move_to(cr, s.x, s.y);
    cairo_curve_to(cr, up[0].x, up[0].y, up[1].x, up[1].y, up[2].x, up[2].y);
    cairo_curve_to(cr, top[0].x, top[0].y, top[1].x, top[1].y, top[2].x, top[2].y);
    cairo_curve_to(cr, down[0].x, down[0].y, down[1].x, down[1].y, down[2].x, down[2].y);
    // The path is left open on purpose of shape: only the three curves of the crown are stroked,
    // so no line runs along the forehead across the rolled edge.
    stroke_outline(cr);
}

// A face mask: the face below the towel, eyes and mouth left open.
void face_mask_layer(cairo_t* cr, RGB cream, RGB deep, unsigned seed, bool berry) {
    // This save holds both the towel clip and the narrower texture clip set further down. One
    // restore after the swirls drops the two together.
    cairo_save(cr);
    clip_below_towel(cr, 10);
    cairo_new_path(cr);
    const Pt c = local(0, -20);
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    // Scales about c rather than the origin by moving c to the origin and back. A point 200 to the
    // right of c ends up 191 away, so the mask stops a little inside the head's outline and a rim
    // of skin remains.
    cairo_scale(cr, 0.955, 0.96);
    cairo_translate(cr, -c.x, -c.y);
    head_path(cr, F);
    cairo_restore(cr);
    // Inside radius 40 the colour is the plain light one, and from there it runs to the full cream
    // at 260. The context holds its own reference to the pattern once it is the source, so the
    // destroy after the fill only gives up this function's reference.
    cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y, 40, c.x, c.y, 260);
    const RGB in = lighter(cream, 0.35);
    draw::add_stops(g, in, cream);
    cairo_set_source(cr, g);
    // The path has to survive the fill, because the deep rim is stroked along the same outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set_rgb(cr, deep);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // texture: little dots of cream (or berry seeds), kept on the mask
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    // A slightly smaller head than the mask itself: a point 200 to the right of c lands at 186
    // instead of 191. Dots and swirls clipped to it stay clear of the rim's centre line.
    cairo_scale(cr, 0.93, 0.94);
    cairo_translate(cr, -c.x, -c.y);
    head_path(cr, F);
    cairo_restore(cr);
    cairo_clip(cr);
    // Dots and swirls draw from one sequence, so adding, removing or reordering a draw changes
    // everything after it. A berry seed has a fixed size and uses two numbers, while a dot of
    // cream uses a third for its radius.
    Rng nz(seed);
    for (int i = 0; i < 70; ++i) {
        const Pt p = local(nz.uniform(-180, 180), nz.uniform(-220, 150));
        cairo_new_path(cr);
        if (berry)
            ellipse(cr, p, 2.2, 3.6);
        else
            round_dot(cr, p, nz.uniform(3, 7));
        fill(cr, berry ? kWhite : lighter(cream, 0.6), berry ? 0.9 : 0.8);
    }
    // swirls of cream
    for (int i = 0; i < 5; ++i) {
        const Pt p = local(nz.uniform(-150, 150), nz.uniform(-200, 120));
        cairo_new_path(cr);
        // The arc covers 3.4 radians, about 195 degrees, so each swirl is a little more than a
        // half circle with a radius between 14 and 22.
        cairo_arc(cr, p.x, p.y, nz.uniform(14, 22), 0.2, 3.6);
        set_rgb(cr, deep, 0.55);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // Lifts both clips before the eyes and mouth are opened, so the holes and their rims are not
    // cut short by the towel edge or the texture outline.
    cairo_restore(cr);
    // open the eyes and the mouth
    for (const Pt eye : {F.left_eye, F.right_eye}) {
        cairo_new_path(cr);
        eye_opening_path(cr, eye, 12);
        erase(cr);
        // The same opening is laid down again after the erase, this time to stroke a rim around
        // the hole. Both calls need the same last argument, or the rim would leave the edge of the
        // hole.
        eye_opening_path(cr, eye, 12);
        set_rgb(cr, deep);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    ellipse(cr, F.mouth, 46, 30);
    erase(cr);
    ellipse(cr, F.mouth, 46, 30);
    set_rgb(cr, deep);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void face_mask(cairo_t* cr, RGB cream, RGB deep, unsigned seed, bool berry) {
    // The mask is composed on a layer of its own so that erasing the eyes and mouth cuts the cream
    // only and not what the canvas already holds. The lambda's cr hides the outer one, and all
    // drawing inside has to go to the inner context.
    on_own_layer(cr, local(-260, -300), local(260, 300),
                 [&](cairo_t* cr) { face_mask_layer(cr, cream, deep, seed, berry); });
}

// Muddy smudges on cheeks, forehead, nose and chin; kept off the eyes, the
// shadows under them and the mouth.
void dirt(cairo_t* cr) {
    struct Spot {
        double x, y, r;
    };
    // Centres are in face coordinates and go through local, but the radii are used directly as
    // canvas units. Moving a spot therefore needs a check against the eyes and mouth in face
    // coordinates.
    const Spot spots[] = {{-40, 132, 22}, {110, 128, 18}, {-160, -112, 24}, {150, -142, 24}, {0, -208, 22},
                          {44, -104, 13}, {-178, 40, 13},  {178, 30, 13},    {-118, -188, 18}};
    const RGB mud = hex(0x8F7358), speck = hex(0x6E5440);
    Rng nz(77);
    for (const Spot& s : spots) {
        const Pt c = local(s.x, s.y);
        std::vector<Pt> pts;
        for (int i = 0; i < 9; ++i) {
            // Nine points at 40 degree steps, each at its own distance between 0.75 and 1.12 of
            // the radius, make the smudge uneven. A spot of radius 22 gets points from 16.5 to
            // about 24.6 away before the vertical factor.
            const double a = i * 2 * M_PI / 9, rr = s.r * nz.uniform(0.75, 1.12);
            pts.push_back(c + Pt{rr * std::cos(a), rr * std::sin(a) * kUnsquash});
        }
        blob(cr, pts);
        // The gradient runs to 1.2 radii, past the farthest outline point at 1.12, so the edge of
        // a smudge is still visibly tinted: at one radius the opacity is 0.7 - 0.35 / 1.2, about
        // 0.41.
        cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, s.r * 1.2);
        cairo_pattern_add_color_stop_rgba(g, 0, mud.r, mud.g, mud.b, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 1, mud.r, mud.g, mud.b, 0.35);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            round_dot(cr, c + Pt{nz.uniform(-s.r, s.r) * 0.6, nz.uniform(-s.r, s.r) * 0.6}, nz.uniform(1.5, 3));
            fill(cr, speck, 0.6);
        }
    }
}

// A stray hair: a thin curl around its own centre. `pts` is how it looks on
// screen; a hair the screen turns by 180 degrees is drawn turned the other way.
void stray_hair(cairo_t* cr, std::vector<Pt> pts, bool turned) {
    // The points are averaged to find the hair's own centre, so the list must not be empty. `pts`
    // is a copy, and changing it below leaves kHairShapes alone.
    Pt mean{0, 0};
    for (Pt p : pts) mean = mean + p;
    mean = mean * (1.0 / pts.size());
    // Moves the centre to the origin and enlarges by 1.25; the minus sign flips both axes, which
    // is a half turn. In the first shape the mean is (-0.75, 1.25), so (5, -13) becomes about
    // (7.2, -17.8), or (-7.2, 17.8) when turned.
    for (Pt& p : pts) p = (p - mean) * (turned ? -1.25 : 1.25);
    smooth_curve(cr, pts);
    set_rgb(cr, mix(kHairDefault, kOutline, 0.45));
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
}

// Entry i is drawn for kHairs[i], paired by index in register_face, so the two lists must keep the
// same order and length. Only the shape counts here: stray_hair recentres the points, so shifting
// all of an entry's points by the same amount changes nothing.
const std::vector<Pt> kHairShapes[6] = {
    {{5, -13}, {0, -3}, {-6, 7}, {-2, 14}},     // above her left brow, sticking up
    {{2, 13}, {-2, 3}, {1, -7}, {6, -12}},      // hanging below it
    {{-3, 12}, {2, 2}, {-1, -8}, {-6, -13}},
    {{-2, 13}, {2, 3}, {-1, -7}, {-6, -12}},    // below her right brow
    {{0, 12}, {4, 2}, {2, -8}, {7, -13}},
    {{-13, 2}, {-4, 0}, {5, 3}, {12, 10}},      // off its outer end
};

// Drawn around the origin from back to front: a faint red halo of radius 19, the body of radius
// 13, its outline and a shine. The gradient starts off centre at (-3, 4), on the same side as the
// shine, which makes the body look round.
void pimple(cairo_t* cr) {
    cairo_new_path(cr);
    round_dot(cr, {0, 0}, 19);
    fill(cr, hex(0xFF8A8A), 0.35);
    cairo_new_path(cr);
    round_dot(cr, {0, 0}, 13);
    cairo_pattern_t* g = cairo_pattern_create_radial(-3, 4, 1, 0, 0, 15);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.62, 0.62);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.88, 0.27, 0.35);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke_outline(cr, 2.5);
    shine(cr, {-4, 5}, 4, 4.5, 0.85);
}

void pimple_dot(cairo_t* cr) {
    cairo_new_path(cr);
    round_dot(cr, {0, 0}, 8);
    fill(cr, hex(0xB4615A), 0.85);
    cairo_new_path(cr);
    round_dot(cr, {1, -1}, 4);
    fill(cr, hex(0x8E4440), 0.8);
}

// Tired shadows hugging the lower lid of one eye. The pimples under the
// outer corners show through a soft gap, so they stay bright red.
void dark_circle(cairo_t* cr, Pt eye) {
    // The layer is needed because the pimple gaps below are cut with an operator that removes what
    // is already drawn; directly on the canvas it would cut into the picture underneath as well.
    on_own_layer(cr, eye + Pt{-80, -100}, eye + Pt{80, 0}, [eye](cairo_t* cr) {
        // between the lower lid and a curve below it, thinning out at the corners
        cairo_new_path(cr);
        // Two shapes go into one path. Under the even-odd rule the area they share is counted
        // twice and left empty, so the eye opening is spared and the shadow lies around it.
        ellipse(cr, eye + Pt{0, -14}, 50, 62);
        eye_opening_path(cr, eye, 2);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        // The inner circle reaches 48 below the eye's centre and the outer one 78, while the
        // ellipse ends at 76. The shadow is strongest near the lid and has all but faded where the
        // shape stops, so no hard edge shows.
        cairo_pattern_t* g = cairo_pattern_create_radial(eye.x, eye.y - 4, 44, eye.x, eye.y - 14, 64);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.42, 0.3, 0.58, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 0.7, 0.5, 0.38, 0.64, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.42, 0.68, 0.0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The fill rule is graphics state and would outlast this fill, so it is set back before
        // further shapes are filled on the layer.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_pattern_destroy(g);
        for (const Pt p : kPimples) {
            // The list is shared by both eyes, so pimples more than 90 from this one are passed
            // over. The comparison works because p and eye are both in canvas coordinates.
            if (std::hypot(p.x - eye.x, p.y - eye.y) > 90) continue;
            cairo_pattern_t* hole = cairo_pattern_create_radial(p.x, p.y, 8, p.x, p.y, 18);
            cairo_pattern_add_color_stop_rgba(hole, 0, 0, 0, 0, 1);
            cairo_pattern_add_color_stop_rgba(hole, 1, 0, 0, 0, 0);
            cairo_save(cr);
            // With this operator only the alpha of the source matters: 1 wipes the shadow out, 0
            // leaves it. The gap is fully clear up to radius 8 and closes at 18, so at 13, the
            // edge of a pimple's body, half of the shadow is left.
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
            cairo_set_source(cr, hole);
            cairo_new_path(cr);
            round_dot(cr, p, 18);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_pattern_destroy(hole);
        }
    });
}

void water_drop(cairo_t* cr) {
    // The right side ends at (12, -5k), where the arc of radius 12 about (0, -5k) begins, and the
    // arc ends where the left side starts. These points must move together, or cairo joins the
    // pieces with straight lines.
    const double k = kUnsquash;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 19 * k);
    cairo_curve_to(cr, 4, 10 * k, 12, 2 * k, 12, -5 * k);
    cairo_arc_negative(cr, 0, -5 * k, 12, 0, M_PI);  // bottom, y up: right to left through the bottom
    cairo_curve_to(cr, -12, 2 * k, -4, 10 * k, 0, 19 * k);
    cairo_close_path(cr);
    fill_vgradient(cr, lighter(kWater, 0.4), kWaterDeep, 19 * k, -17 * k, true, 2.5);
    shine(cr, {-4.5, -3 * k}, 3, 5, 0.9);
}

void cucumber_slice(cairo_t* cr, double r, double turn) {
    const double k = kUnsquash;
    cairo_new_path(cr);
    ellipse(cr, {0, 0}, r, r * k);
    fill_outline(cr, kCucumber, 3);
    cairo_new_path(cr);
    ellipse(cr, {0, 0}, r * 0.88, r * 0.88 * k);
    fill(cr, kCucumberLight);
    cairo_new_path(cr);
    ellipse(cr, {0, 0}, r * 0.8, r * 0.8 * k);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 2, 0, 0, r * 0.8 * k);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.97, 1, 0.92);
    cairo_pattern_add_color_stop_rgb(g, 1, kCucumberFlesh.r, kCucumberFlesh.g, kCucumberFlesh.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // seeds in a ring
    for (int i = 0; i < 9; ++i) {
        // `turn` is in radians and shifts the whole ring of seeds. The ring repeats every 2π / 9,
        // about 0.70, so the turns 0.1 and 0.45 used for the two eye slices are half a step apart
        // and the slices look different.
        const double a = turn + i * 2 * M_PI / 9;
        cairo_save(cr);
        cairo_translate(cr, r * 0.48 * std::cos(a), r * 0.48 * k * std::sin(a));
        // Turns the seed by its own angle on the ring, so its long axis points roughly away from
        // the middle of the slice.
        cairo_rotate(cr, a);
        cairo_new_path(cr);
        ellipse(cr, {0, 0}, r * 0.1, r * 0.05);
        fill(cr, hex(0xF7FFE8));
        cairo_new_path(cr);
        ellipse(cr, {0, 0}, r * 0.1, r * 0.05);
        set_rgb(cr, kCucumberLight);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    shine(cr, {-r * 0.35, r * 0.45 * k}, r * 0.16, r * 0.1 * k, 0.6);
}

// ---------------------------------------------------------------- tools

void red_star(cairo_t* cr) {
    // never shown: its box is a tool's hit area (60 x 60)
    cairo_save(cr);
    // Stretches by the inverse of the factor other drawings apply to heights. The restore comes
    // before the outline, which keeps the star's path but returns the pen to an even width.
    cairo_scale(cr, 1, 1 / kUnsquash);
    star(cr, {0, -2}, 30, 0.45);
    cairo_restore(cr);
    fill_outline(cr, hex(0xFF3B3B), 2);
}

void shower(cairo_t* cr) {
    // handle from the lower right up to the head at the upper left
    cairo_new_path(cr);
    cairo_move_to(cr, 98, -74);
    cairo_line_to(cr, 10, 16);
    stroke_outlined(cr, hex(0x8FE3F0), 26, 34);
    cairo_new_path(cr);
    cairo_move_to(cr, 92, -62);
    cairo_line_to(cr, 20, 12);
    set_rgb(cr, kWhite, 0.6);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // the head, its face turned down and to the left
    cairo_save(cr);
    cairo_translate(cr, -14, 40);
    cairo_rotate(cr, 38 * kDeg);
    cairo_new_path(cr);
    rounded_rect(cr, -46, -16, 92, 44, 20);
    fill_outline(cr, hex(0x5CCFE0));
    cairo_new_path(cr);
    ellipse(cr, {0, -18}, 46, 13);
    fill_outline(cr, kSteel, 3.5);
    for (int i = -3; i <= 3; ++i) {
        cairo_new_path(cr);
        // The holes are 11 apart. The two end ones stay on the middle line at -18, odd ones sit at
        // -14 and even ones at -22. The remainder of a negative odd number is -1, which still
        // counts as true, so the pattern is the same on both sides.
        ellipse(cr, {i * 11.0, -18.0 + (std::abs(i) == 3 ? 0 : (i % 2 ? 4 : -4))}, 2.6, 2);
        fill(cr, kSteelDark);
    }
    shine(cr, {-20, 14}, 14, 5, 0.55);
    cairo_restore(cr);
    // a few drops falling from it
    for (Pt d : {Pt{-58, -6}, Pt{-40, -24}, Pt{-72, 16}}) {
        cairo_save(cr);
        cairo_translate(cr, d.x, d.y);
        // water_drop draws around the origin, so the translate places it and the scale shrinks the
        // drop together with its outline.
        cairo_scale(cr, 0.55, 0.55);
        water_drop(cr);
        cairo_restore(cr);
    }
}

// A plump folded towel around the origin.
void folded_towel(cairo_t* cr, double w, double h, RGB col) {
    cairo_new_path(cr);
    rounded_rect(cr, -w / 2, -h / 2, w, h, h * 0.32);
    fill_vgradient(cr, lighter(col, 0.3), col, h / 2, -h / 2);
    // fold and stripes
    for (double y : {h * 0.12, -h * 0.02}) {
        // The stripes are 0.14 h apart with a fixed width of 6. At h = 60 their centres are 8.4
        // apart and 2.4 of cloth shows between them; below a height of about 43 they would run
        // together.
        cairo_new_path(cr);
        cairo_move_to(cr, -w / 2 + 10, y);
        cairo_line_to(cr, w / 2 - 10, y);
        set_rgb(cr, kWhite, 0.95);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2 + 6, -h * 0.28);
    cairo_curve_to(cr, -w * 0.2, -h * 0.2, w * 0.2, -h * 0.2, w / 2 - 6, -h * 0.28);
    set_rgb(cr, darker(col, 0.12));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    shine(cr, {-w * 0.28, h * 0.3}, w * 0.12, h * 0.07, 0.5);
}

void towel_in_hand(cairo_t* cr) {
    folded_towel(cr, 156, 112, kTowelPink);
    // a corner flopping over
    cairo_new_path(cr);
    // These numbers belong to the 156 by 112 towel above: (40, 56) lies on its top edge and (78,
    // 18) on its right edge. If the towel's size changes, the corner has to be moved with it.
    cairo_move_to(cr, 40, 56);
    cairo_curve_to(cr, 70, 60, 82, 40, 78, 18);
    cairo_curve_to(cr, 66, 26, 54, 38, 40, 56);
    cairo_close_path(cr);
    fill_outline(cr, lighter(kTowelPink, 0.2), 3);
}

void towel_stack(cairo_t* cr) {
    cairo_save(cr);
    // The lower towel is drawn first and reaches up to y = 6, while the upper one starts at -2 and
    // covers that strip of 8, so it appears to rest on the other.
    cairo_translate(cr, 0, -26);
    folded_towel(cr, 170, 64, kTowelShade);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 4, 28);
    folded_towel(cr, 150, 60, kTowelPink);
    cairo_restore(cr);
}

// An open jar of mint face-mask cream.
void cream_jar(cairo_t* cr) {
    // the spatula standing in the cream
    cairo_new_path(cr);
    // The spatula comes first so that the cream, painted later from y = 36 upwards, hides its foot
    // at (14, 40) and it seems to be stuck in.
    cairo_move_to(cr, 14, 40);
    cairo_line_to(cr, 44, 96);
    stroke_outlined(cr, kButtonPink, 13, 20);
    // jar
    cairo_new_path(cr);
    rounded_rect(cr, -62, -58, 124, 96, 22);
    fill_vgradient(cr, hex(0xFFFFFF), hex(0xE6DDF5), 38, -58);
    cairo_new_path(cr);
    rounded_rect(cr, -62, -30, 124, 40, 6);
    fill_outline(cr, kMintDeep, 3);
    star(cr, {0, -10}, 12);
    fill(cr, kWhite);
    // cream swirl on top
    cairo_new_path(cr);
    // The swirl's base is 2 below the jar's top at 38, so the cream laps over the rim and leaves
    // no gap.
    cairo_move_to(cr, -56, 36);
    cairo_curve_to(cr, -50, 62, -20, 58, -14, 48);
    cairo_curve_to(cr, -8, 72, 24, 76, 28, 50);
    cairo_curve_to(cr, 44, 60, 58, 48, 56, 36);
    cairo_close_path(cr);
    fill_outline(cr, kMint, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, -8, 48);
    cairo_curve_to(cr, 0, 60, 12, 58, 14, 50);
    set_rgb(cr, kMintDeep);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    shine(cr, {-40, -44}, 10, 6, 0.5);
}

// A spatula with a dab of mint cream; the dab sits at the centre.
void cream_applier(cairo_t* cr) {
    cairo_new_path(cr);
    // The handle starts at (20, -20), inside the 38 by 44 head that is drawn over it, so its end
    // is hidden.
    cairo_move_to(cr, 20, -20);
    cairo_line_to(cr, 96, -92);
    stroke_outlined(cr, kButtonPink, 15, 22);
    cairo_new_path(cr);
    ellipse(cr, {0, 0}, 38, 44);
    fill_outline(cr, hex(0xFFF3FA));
    blob(cr, {{-22, 4}, {-10, 22}, {12, 24}, {24, 6}, {16, -16}, {-6, -20}});
    fill_outline(cr, kMint, 3);
    shine(cr, {-6, 10}, 7, 5, 0.8);
}

// A tube of pink cream with a dab at its nozzle.
void cream_tube(cairo_t* cr) {
    cairo_save(cr);
    // Everything up to the restore is laid out as if the tube were lying flat, and the turn tilts
    // body, nozzle, heart and dab together.
    cairo_rotate(cr, 24 * kDeg);
    cairo_new_path(cr);
    // The body narrows from 30 at the back to 24 at x = 44, where the nozzle is attached, and
    // widens to 36 at x = -78 for the flat end.
    cairo_move_to(cr, -70, -30);
    cairo_line_to(cr, 44, -24);
    cairo_line_to(cr, 44, 24);
    cairo_line_to(cr, -70, 30);
    cairo_line_to(cr, -78, 36);
    cairo_line_to(cr, -78, -36);
    cairo_close_path(cr);
    fill_vgradient(cr, lighter(kBerry, 0.4), kBerryDeep, 30, -30);
    cairo_new_path(cr);
    rounded_rect(cr, 44, -15, 30, 30, 6);
    fill_outline(cr, kButtonPurple);
    heart(cr, {-16, 0}, 13);
    fill(cr, kWhite);
    blob(cr, {{76, 6}, {88, 16}, {100, 8}, {96, -6}, {82, -8}});
    fill_outline(cr, kBerry, 3);
    cairo_restore(cr);
}

// A round fluffy brush holding pink cream; the brush sits at the centre.
void cream_brush(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 22, -22);
    cairo_line_to(cr, 100, -96);
    stroke_outlined(cr, kButtonPurple, 15, 22);
    // ferrule
    cairo_save(cr);
    cairo_rotate(cr, -45 * kDeg);
    cairo_new_path(cr);
    rounded_rect(cr, 20, -14, 22, 28, 4);
    fill_outline(cr, kSteel, 3);
    cairo_restore(cr);
    // bristles
    std::vector<Pt> puff;
    for (int i = 0; i < 14; ++i) {
        // Long and short radii alternate to give a scalloped edge. The number of points must stay
        // even; with an odd number the last and first would be equal and leave a flat spot where
        // the ring closes.
        const double a = i * 2 * M_PI / 14, r = (i % 2) ? 34 : 40;
        puff.push_back({r * std::cos(a), r * std::sin(a) * kUnsquash * 0.9});
    }
    blob(cr, puff);
    fill_outline(cr, hex(0xFFF1F7));
    blob(cr, {{-18, 6}, {-6, 22}, {14, 20}, {20, 2}, {8, -14}, {-10, -12}});
    fill_outline(cr, kBerryDeep, 3);
    shine(cr, {-4, 10}, 6, 4, 0.8);
}

// A metal stick with a little loop at its tip (tip at kPimpleRemoverTip).
void pimple_remover(cairo_t* cr) {
    const Pt tip = kPimpleRemoverTip;
    const Pt end{108, -16};
    cairo_new_path(cr);
    // The stick begins 12 from the centre of the loop, under the loop's line of radius 14, so it
    // meets the ring and does not run across its middle.
    cairo_move_to(cr, tip.x + 12, tip.y - 1);
    cairo_line_to(cr, end.x, end.y);
    stroke_outlined(cr, kSteel, 9, 15);
    // a soft grip
    cairo_new_path(cr);
    cairo_move_to(cr, 20, -3);
    cairo_line_to(cr, 100, -15);
    stroke_outlined(cr, kButtonTeal, 25, 32);
    for (double x : {40.0, 60.0, 80.0}) {
        cairo_new_path(cr);
        // The grip drops 12 over a length of 80, a slope of -0.15, and the dots follow it 3 below
        // its axis: at x = 40 the axis is at -6 and the dot at -9.
        round_dot(cr, {x, -6 - (x - 20) * 0.15}, 3);
        fill(cr, kWhite, 0.8);
    }
    // the loop
    cairo_new_path(cr);
    round_dot(cr, tip, 14);
    stroke_outlined(cr, kSteel, 7, 13);
}

// A cotton bud with a drop of medicine on its tip (tip at kDotRemoverTip).
void dot_remover(cairo_t* cr) {
    const Pt tip = kDotRemoverTip;
    const Pt other{76, -5};
    cairo_new_path(cr);
    cairo_move_to(cr, tip.x, tip.y);
    cairo_line_to(cr, other.x, other.y);
    stroke_outlined(cr, hex(0xA9C8FF), 12, 19);
    for (const Pt p : {other, tip}) {
        std::vector<Pt> puff;
        for (int i = 0; i < 10; ++i) {
            const double a = i * 2 * M_PI / 10, r = (i % 2) ? 18 : 22;
            puff.push_back(p + Pt{r * 1.25 * std::cos(a), r * std::sin(a) * kUnsquash});
        }
        blob(cr, puff);
        // The medicine colour is chosen by the sign of x, so the tip has to lie left of the
        // origin. The other end is at x = 76 and gets white.
        fill_outline(cr, p.x < 0 ? hex(0x9FF0D8) : kWhite, 3);
    }
    shine(cr, tip + Pt{-6, 6}, 6, 4, 0.8);
}

// Tweezers pointing left, joined at the back, their tips almost touching
// at kTweezersTip.
void tweezers(cairo_t* cr) {
    const Pt tip = kTweezersTip, joint{92, -8};
    // The arms are built from this axis and its unit normal n: distances along it are fractions,
    // distances across it are fixed units. Moving the tip stretches and turns the whole tool. The
    // tip must differ from the joint, since the normal is divided by the length.
    const Pt along = tip - joint;
    const double len = std::hypot(along.x, along.y);
    const Pt n{-along.y / len, along.x / len};
    const RGB body = hex(0xFF8CC6);
    for (int k = -1; k <= 1; k += 2) {
        // k is -1 for one arm and 1 for the other. Control points 27 and 18 off the axis make the
        // arm bulge: halfway along the curve it is (3 * 27 + 3 * 18 + 4) / 8, about 17.4, off the
        // axis, and it ends at 4, leaving the tips 8 apart.
        const Pt p1 = joint + along * 0.3 + n * (k * 27.0), p2 = joint + along * 0.8 + n * (k * 18.0);
        const Pt end = tip + n * (k * 4.0);
        cairo_new_path(cr);
        cairo_move_to(cr, joint.x, joint.y);
        cairo_curve_to(cr, p1.x, p1.y, p2.x, p2.y, end.x, end.y);
        stroke_outlined(cr, body, 9, 15);
        // grip dots
        for (int i = 0; i < 3; ++i) {
            const Pt g = joint + along * (0.3 + 0.08 * i) + n * (k * 19.5);
            cairo_new_path(cr);
            round_dot(cr, g, 2);
            fill(cr, kWhite, 0.9);
        }
    }
    cairo_new_path(cr);
    round_dot(cr, joint, 10);
    fill_outline(cr, body, 3);
}

// An eye roller: a tube with a cooling ball at kDarkRemoverTip.
void dark_remover(cairo_t* cr) {
    const Pt ball = kDarkRemoverTip;
    // The tube is laid out along the x axis starting at the ball and then turned so that it passes
    // through the origin. As len is twice the ball's distance, the origin is halfway. A ball at
    // (-60, 0), say, would give angle 0 and len 120, with the tube from 16 to 114.
    const double a = std::atan2(-ball.y, -ball.x);  // along the tube, ball to end
    const double len = 2 * std::hypot(ball.x, ball.y);
    cairo_save(cr);
    cairo_translate(cr, ball.x, ball.y);
    cairo_rotate(cr, a);
    cairo_new_path(cr);
    rounded_rect(cr, 16, -20, len - 22, 40, 16);
    fill_vgradient(cr, hex(0xD6C2FF), hex(0xA184E6), 20, -20);
    cairo_new_path(cr);
    rounded_rect(cr, len - 70, -22, 56, 44, 14);
    fill_outline(cr, kButtonPurple);
    cairo_new_path(cr);
    rounded_rect(cr, 8, -17, 20, 34, 5);
    fill_outline(cr, kSteel, 3);
    crescent(cr, {60, 0}, 10, 0);
    fill(cr, kMoon);
    cairo_restore(cr);
    // The ball is drawn after the restore, in untilted coordinates, so its highlight stays at the
    // upper left whatever the tube's angle. Coming last, it also covers the near end of the
    // collar.
    cairo_new_path(cr);
    round_dot(cr, ball, 17);
    cairo_pattern_t* g = cairo_pattern_create_radial(ball.x - 5, ball.y + 6, 2, ball.x, ball.y, 20);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 1, kSteelDark.r, kSteelDark.g, kSteelDark.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke_outline(cr, 3);
}

void lotion_bottle(cairo_t* cr) {
    // pump
    cairo_new_path(cr);
    // The pump is drawn before the bottle: its neck starts at y = 58, and the bottle, whose top is
    // at 62, covers the foot of it.
    rounded_rect(cr, -10, 58, 20, 26, 4);
    fill_outline(cr, kWhite, 3);
    cairo_new_path(cr);
    rounded_rect(cr, -30, 80, 52, 16, 6);
    fill_outline(cr, kWhite, 3);
    cairo_new_path(cr);
    rounded_rect(cr, -44, 84, 18, 8, 3);
    fill_outline(cr, kWhite, 2.5);
    // bottle
    cairo_new_path(cr);
    rounded_rect(cr, -46, -76, 92, 138, 26);
    fill_vgradient(cr, lighter(kLotion, 0.35), darker(kLotion, 0.12), 62, -76);
    cairo_new_path(cr);
    rounded_rect(cr, -34, -40, 68, 58, 14);
    fill_outline(cr, kWhite, 3);
    // a drop on the label
    cairo_save(cr);
    cairo_translate(cr, 0, -12);
    cairo_scale(cr, 0.9, 0.9);
    water_drop(cr);
    cairo_restore(cr);
    shine(cr, {-26, 30}, 7, 18, 0.45);
}

// A fluffy lotion puff with a ribbon; the puff sits at the centre.
void lotion_puff(cairo_t* cr) {
    std::vector<Pt> puff;
    for (int i = 0; i < 18; ++i) {
        const double a = i * 2 * M_PI / 18, r = (i % 2) ? 46 : 52;
        puff.push_back({r * std::cos(a), r * std::sin(a) * kUnsquash});
    }
    blob(cr, puff);
    cairo_pattern_t* g = cairo_pattern_create_radial(-10, 14, 4, 0, 0, 60);
    const RGB in = lighter(kLotion, 0.8), out = lighter(kLotion, 0.3);
    draw::add_stops(g, in, out);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke_outline(cr);
    // ribbon strap across the top
    cairo_new_path(cr);
    cairo_move_to(cr, -40, 36);
    cairo_curve_to(cr, -20, 62, 20, 62, 40, 36);
    stroke_outlined(cr, kButtonPink, 10, 16);
    heart(cr, {0, -4}, 14);
    fill(cr, kButtonPink, 0.8);
}

// A little steam kettle; the steam comes out of its spout at the centre.
void steamer(cairo_t* cr) {
    const RGB body = hex(0xA8EEF2), deep = hex(0x4FBFCF);
    // spout from the body up to the centre
    cairo_new_path(cr);
    // The mouth of the spout is at the origin, so the body sits off to the lower right. Spout and
    // handle are drawn first, and their ends, such as (22, -66) and (30, -40), lie inside the
    // body's ellipse, which then hides them.
    cairo_move_to(cr, 22, -66);
    cairo_curve_to(cr, 4, -50, 0, -24, 0, 0);
    stroke_outlined(cr, deep, 16, 24);
    // handle over the top
    cairo_new_path(cr);
    cairo_move_to(cr, 30, -40);
    cairo_curve_to(cr, 36, 20, 110, 20, 112, -40);
    stroke_outlined(cr, kButtonPink, 10, 17);
    // round body, lid and knob
    cairo_new_path(cr);
    ellipse(cr, {72, -84}, 66, 58);
    fill_vgradient(cr, lighter(body, 0.45), body, -26, -142);
    cairo_new_path(cr);
    ellipse(cr, {72, -38}, 36, 10);
    fill_outline(cr, kButtonPink, 3);
    cairo_new_path(cr);
    round_dot(cr, {72, -24}, 8);
    fill_outline(cr, kButtonPink, 3);
    heart(cr, {72, -92}, 15);
    fill(cr, kWhite, 0.9);
    shine(cr, {44, -62}, 12, 8, 0.6);
    // puffs of steam from the spout
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // The three wisps start at x = -12, 0 and 12, just above the spout, and each ends 40
        // higher at the same x. Control points 8 to the left and then 8 to the right give it an S
        // shape.
        cairo_move_to(cr, -12 + i * 12, 14);
        cairo_curve_to(cr, -20 + i * 12, 28, -4 + i * 12, 38, -12 + i * 12, 54);
        set_rgb(cr, kWhite, 0.85);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
}

void plate(cairo_t* cr) {
    cairo_new_path(cr);
    ellipse(cr, {0, 0}, 108, 44);
    fill_outline(cr, kWhite);
    cairo_new_path(cr);
    ellipse(cr, {0, 2}, 84, 30);
    set_rgb(cr, hex(0x9FD3F5));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    ellipse(cr, {0, 2}, 76, 25);
    fill(cr, hex(0xF2F6FF));
}

// ---------------------------------------------------------------- registry

void register_face() {
    // Parts of the face are drawn in canvas coordinates and registered with a place from the rig.
    // Hairs, pimples, drops and slices are drawn around their own origin and use {0, 0}. A drawing
    // moved from one kind to the other needs its place changed too.
    add_placed("spa_character.png", kCharacterPlace,
               [](cairo_t* cr) { draw_girl(cr, F, {Outfit::Bathrobe, true, true}); });
    add_placed("Eye White part.png", kEyeWhitePlace, [](cairo_t* cr) { draw_eye_whites(cr, F); });
    add_placed("Left Eye Balla.png", kLeftEyeBallPlace, [](cairo_t* cr) { draw_iris(cr, F.left_eye, kIris, 0); });
    add_placed("Right Eye Ball.png", kRightEyeBallPlace,
               [](cairo_t* cr) { draw_iris(cr, F.right_eye, kIris, 0); });
    add_placed("Towel.png", kTowelPlace, towel_on_head);
    add_placed("Lips.png", kLipsPlace, [](cairo_t* cr) { draw_lips(cr, F.mouth, kLipDefault, 0); });
    add_placed("Face-Dirty-Mask.png", kDirtPlace, dirt);
    for (int i = 0; i < 6; ++i) {
        const StrayHair h = kHairs[i];
        // i and h are captured by value because both end with the loop pass; the drawing function
        // stays valid even if it is run later.
        add_placed(h.file, {0, 0}, [i, h](cairo_t* cr) { stray_hair(cr, kHairShapes[i], h.turned); });
    }
    add_placed("Pimple-Dots'.png", {0, 0}, pimple_dot);
    add_placed("Pimple.png", {0, 0}, pimple);
    add_placed("Left Eye Dark part.png", kLeftDarkPlace, [](cairo_t* cr) { dark_circle(cr, F.left_eye); });
    add_placed("Right Eye Dark Part.png", kRightDarkPlace, [](cairo_t* cr) { dark_circle(cr, F.right_eye); });
    // Both masks share one place and one head outline and differ in colours, seed and texture, so
    // either fits the face in the same position.
    add_placed("Face Mask.png", kFaceMaskPlace, [](cairo_t* cr) { face_mask(cr, kMint, kMintDeep, 11, false); });
    add_placed("Cream 2 Face mask.png", kFaceMaskPlace,
               [](cairo_t* cr) { face_mask(cr, kBerry, kBerryDeep, 23, true); });
    add_placed("Water_Drop.png", {0, 0}, water_drop);
    add_placed("LEft Cuce Use.png", {0, 0}, [](cairo_t* cr) { cucumber_slice(cr, 62, 0.1); });
    add_placed("Right Cuce Use.png", {0, 0}, [](cairo_t* cr) { cucumber_slice(cr, 62, 0.45); });
}

void register_tools() {
    // Tools are registered at {0, 0}, which makes each drawing's origin its reference point. That
    // is why the dab, puff, brush or spout is drawn at the centre, and shifting a drawing shifts
    // where the tool works.
    add_placed("1471709227_Star Red.png", {0, 0}, red_star, 0);
    add_placed("Cream Applier.png", {0, 0}, cream_applier);
    add_placed("Shower.png", {0, 0}, shower);
    add_placed("Towel Use.png", {0, 0}, towel_in_hand);
    add_placed("Eye Dark Part Remover.png", {0, 0}, dark_remover);
    add_placed("Pimple Dot remover.png", {0, 0}, dot_remover);
    add_placed("Pimple Remover_Use.png", {0, 0}, pimple_remover);
    add_placed("Twizzer_use.png", {0, 0}, tweezers);
    add_placed("Stemer.png", {0, 0}, steamer);
    add_placed("Cream 2 Applier.png", {0, 0}, cream_brush);
    add_placed("Applier.png", {0, 0}, lotion_puff);
}

// A tray icon of a slim tool, on a soft glow so it reads on the panel.
void glowing(cairo_t* cr, double r, const Draw& draw) {
    // The vertical scale applies to the glow alone and is undone before the tool is drawn on top
    // of it.
    cairo_save(cr);
    cairo_scale(cr, 1, kUnsquash);
    draw::glow(cr, 0, 0, r, kWhite, 0.75);
    cairo_restore(cr);
    draw(cr);
}

void register_tray() {
    add_placed("Face Mask Cream .png", {0, 0}, cream_jar);
    add_placed("Towle penal.png", {0, 0}, towel_stack);
    add_placed("Cream 2.png", {0, 0}, cream_tube);
    add_placed("Plate.png", {0, 0}, plate);
    add_placed("Cuce 1 Plate.png", {0, 0}, [](cairo_t* cr) { cucumber_slice(cr, 36, 0.2); });
    add_placed("Cuce 2 Plate.png", {0, 0}, [](cairo_t* cr) { cucumber_slice(cr, 36, 0.6); });
    add_placed("Pimple Remover Penal.png", {0, 0}, [](cairo_t* cr) {
        // The rotation is inside the glow's callback, so only the tool is tilted. The tray icon
        // reuses the tool's own drawing, and a change to pimple_remover shows up in both pictures.
        glowing(cr, 110, [](cairo_t* c) { with_rotation(c, 28, pimple_remover); });
    });
    add_placed("Twizzer.png", {0, 0}, [](cairo_t* cr) {
        glowing(cr, 100, [](cairo_t* c) { with_rotation(c, 30, tweezers); });
    });
    add_placed("Face Lotion Penal.png", {0, 0}, lotion_bottle);
}

}  // namespace

// The one function here visible to other source files; the rest sits in an unnamed namespace. A
// new drawing has to be added to one of these three groups to be registered.
void register_spa_art() {
    register_face();
    register_tools();
    register_tray();
}

}  // namespace artgen
