// The girl's close-up face (spa and makeup screens).
#include "spa_face.h"

#include <cmath>

namespace artgen::closeup {
namespace {

using namespace palette;

// Paints a cartoon girl's head and shoulders with cairo, and separately the eye whites, irises and
// lips that go with it. draw_girl works back to front: neck, outfit, ears, head, cheeks, then it
// clears two holes for the eyes and adds brows, nose and a faint mouth. The whites and irises are
// meant to show through those holes from a layer beneath, while draw_lips covers the faint mouth
// from above. Shapes are given in face-local units and placed through FaceRig::at; radii, line
// widths and small offsets are used as they stand. With y up, angles run counterclockwise and 90
// degrees is the top.
constexpr double kDeg = M_PI / 180;

// Cubic segments of the right half of her head, from the chin up to the crown.
struct Seg {
    // A segment stores two control points and its end; the start is the end of the segment before
    // it, or kChin for the first.
    Pt c1, c2, p;
};
// Chin and crown both have x 0, so the right half and its mirror image join there without a gap.
constexpr Pt kChin{0, girl::kChinY};
constexpr Seg kHeadRight[] = {
    {{95, -238}, {175, -172}, {198, -60}},
    {{206, -10}, {207, 60}, {200, 120}},
    {{190, 215}, {105, girl::kCrownY}, {0, girl::kCrownY}},
};

// Flips about the face's own centre line, so it has to be applied to local points before f.at;
// after that mapping it would flip about design x 0 instead.
Pt mirror(Pt p) { return {-p.x, p.y}; }

void line_to(cairo_t* cr, Pt p) { cairo_line_to(cr, p.x, p.y); }
void move_to(cairo_t* cr, Pt p) { cairo_move_to(cr, p.x, p.y); }
void curve_to(cairo_t* cr, Pt a, Pt b, Pt c) { cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y); }

void ears(cairo_t* cr, const FaceRig& f) {
    for (int side = -1; side <= 1; side += 2) {
        const Pt c = f.at({side * girl::kEar.x, girl::kEar.y});
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        // The sign of side tips the top of each ear outward: -8 degrees turns the right one
        // clockwise, +8 turns the left one counterclockwise.
        cairo_rotate(cr, side * -8 * kDeg);
        ellipse(cr, {0, 0}, girl::kEarRx, girl::kEarRy);
        fill_outline(cr, kSkin);
        // inner fold
        cairo_new_path(cr);
        // The left fold is the right one mirrored, 180 - 70 = 110 to 180 + 70 = 250 degrees. The
        // angles stay in rising order because cairo_arc sweeps upward; swapping them would draw
        // the long way round.
        cairo_arc(cr, side * -2, 4, 15, side > 0 ? -70 * kDeg : 110 * kDeg, side > 0 ? 70 * kDeg : 250 * kDeg);
        set_rgb(cr, kSkinShade);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void neck_and_shoulders(cairo_t* cr, const FaceRig& f) {
    auto P = [&](double x, double y) { return f.at({x, y}); };
    const double n = girl::kNeckHalfWidth;
    cairo_new_path(cr);
    // The neck starts at y -150, well inside the head, so that the head painted later hides its
    // top edge. Drawn after the head, it would run over the chin.
    move_to(cr, P(-n, -150));
    line_to(cr, P(-n, -270));
    curve_to(cr, P(-n - 8, -300), P(-110, -318), P(-170, -330));
    curve_to(cr, P(-260, -345), P(-325, -370), P(-340, -450));
    line_to(cr, P(-350, -600));
    line_to(cr, P(350, -600));
    line_to(cr, P(340, -450));
    curve_to(cr, P(325, -370), P(260, -345), P(170, -330));
    curve_to(cr, P(110, -318), P(n + 8, -300), P(n, -270));
    line_to(cr, P(n, -150));
    cairo_close_path(cr);
    fill_vgradient(cr, kSkin, kSkinShade, P(0, -200).y, P(0, -600).y);
    // shadow under the chin
    cairo_new_path(cr);
    // The shadow spans y -262 to -210, and whatever part lies under the face is painted over
    // later. What remains reads as shade cast by the chin.
    ellipse(cr, P(0, -236), n + 4, 26);
    fill(cr, kSkinShade, 0.9);
}

void bathrobe(cairo_t* cr, const FaceRig& f) {
    auto P = [&](double x, double y) { return f.at({x, y}); };
    const RGB robe = hex(0xFBF6FF), shade = hex(0xD9CCF0), trim = hex(0xFFA8CF);
    // Right side (her left lapel lies over it).
    for (int side = 1; side >= -1; side -= 2) {
        auto S = [&](double x, double y) { return P(side * x, y); };
        cairo_new_path(cr);
        // Each half reaches 30 units past the centre line: the right panel begins at x -30 and the
        // left at x 30. In the 60 units they share, the panel drawn last shows, so the loop order
        // decides which lapel is on top.
        move_to(cr, S(-30, -600));
        line_to(cr, S(-30, -470));
        curve_to(cr, S(10, -420), S(60, -360), S(80, -312));
        curve_to(cr, S(150, -318), S(250, -335), S(305, -360));
        curve_to(cr, S(335, -380), S(352, -420), S(356, -470));
        line_to(cr, S(360, -600));
        cairo_close_path(cr);
        fill_vgradient(cr, robe, shade, P(0, -330).y, P(0, -600).y);
        // lapel trim along the neckline
        cairo_new_path(cr);
        // These are the same points as the panel's inner edge above, so a change to the neckline
        // has to be made in both places or the trim leaves the edge.
        move_to(cr, S(-30, -470));
        curve_to(cr, S(10, -420), S(60, -360), S(80, -312));
        stroke_outlined(cr, trim, 15, 22);
        // a soft fold
        cairo_new_path(cr);
        move_to(cr, S(210, -400));
        curve_to(cr, S(200, -450), S(205, -500), S(215, -560));
        set_rgb(cr, shade);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // a little pumpkin stitched on the robe
    pumpkin(cr, P(160, -392), 20);
    fill_outline(cr, kPumpkin, 3);
    cairo_new_path(cr);
    // The stem starts just above the pumpkin: its tallest lobe is 20 * 0.85 * kUnsquash = 20 high,
    // which puts the top at y -372, and the stem runs from -368 up to -357.
    move_to(cr, P(160, -368));
    line_to(cr, P(164, -357));
    set_rgb(cr, kLeaf);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void party_top(cairo_t* cr, const FaceRig& f) {
    auto P = [&](double x, double y) { return f.at({x, y}); };
    const RGB top = hex(0x7A4BC9), low = hex(0x4E2E91);
    cairo_new_path(cr);
    move_to(cr, P(-360, -600));
    line_to(cr, P(-352, -450));
    curve_to(cr, P(-345, -395), P(-320, -365), P(-262, -348));
    curve_to(cr, P(-200, -340), P(-170, -350), P(-140, -356));
    // The controls at -395 are not reached; halfway along, the neckline lies at 0.25 * -356 + 0.75
    // * -395 = -385.25.
    curve_to(cr, P(-90, -395), P(90, -395), P(140, -356));
    curve_to(cr, P(170, -350), P(200, -340), P(262, -348));
    curve_to(cr, P(320, -365), P(345, -395), P(352, -450));
    line_to(cr, P(360, -600));
    cairo_close_path(cr);
    fill_vgradient(cr, top, low, P(0, -350).y, P(0, -600).y);
    // orange trim along the neckline
    cairo_new_path(cr);
    // The trim repeats the neckline moved down by 2 units, so both sets of points must change
    // together.
    move_to(cr, P(-262, -350));
    curve_to(cr, P(-200, -342), P(-170, -352), P(-140, -358));
    curve_to(cr, P(-90, -397), P(90, -397), P(140, -358));
    curve_to(cr, P(170, -352), P(200, -342), P(262, -350));
    stroke_outlined(cr, kPumpkin, 10, 16);
    // little stars on the fabric
    const Pt stars[] = {{-250, -430}, {-170, -500}, {-290, -540}, {190, -470}, {270, -420}, {120, -540},
                        {0, -470}, {-80, -560}, {60, -600}};
    for (Pt s : stars) {
        star(cr, P(s.x, s.y), 11);
        fill(cr, kMoon, 0.9);
    }
}

void brows(cairo_t* cr, const FaceRig& f) {
    const RGB brow = mix(kHairDefault, kOutline, 0.35);
    for (int side = -1; side <= 1; side += 2) {
        const Pt c{side * girl::kBrow.x, girl::kBrow.y};
        const double h = girl::kBrowHalfLength;
        // The points run from the end near the nose to the outer end, with side mirroring the x
        // offsets. Heights of -8, +5, +4 and -10 give an arch whose outer end sits 2 units lower
        // than the inner one.
        smooth_curve(cr, {f.at({c.x - side * h, c.y - 8}), f.at({c.x - side * h * 0.3, c.y + 5}),
                          f.at({c.x + side * h * 0.4, c.y + 4}), f.at({c.x + side * h, c.y - 10})});
        set_rgb(cr, brow);
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
}

void eyes_cut(cairo_t* cr, const FaceRig& f, bool lash_flicks) {
    for (const Pt eye : {f.left_eye, f.right_eye}) {
        // The eyes in the rig are already design positions, so they are compared with the face's
        // origin and not with 0.
        const int side = eye.x < f.origin().x ? -1 : 1;  // her left is the screen's left
        cairo_new_path(cr);
        eye_opening_path(cr, eye);
        // Clears to transparency everything painted so far inside the opening, including anything
        // that was on the same target before the girl. It therefore comes after the skin and
        // cheeks and before the lid lines, which would otherwise be cut away.
        erase(cr);
        draw_eye_lines(cr, eye);
        if (lash_flicks) {
            // two small lashes at the outer corner
            for (int i = 0; i < 2; ++i) {
                // The right eye gets lashes at 18 and 34 degrees, the left at the mirrored 162 and
                // 146.
                const double a = (side > 0 ? 18 + 16 * i : 162 - 16 * i) * kDeg;
                // Growing the radii by 2 roots the lashes on the centre line of the thick upper
                // lid, which draw_eye_lines strokes with the same growth.
                const Pt base{eye.x + (girl::kEyeOpenRx + 2) * std::cos(a),
                              eye.y + (girl::kEyeOpenRy + 2) * std::sin(a)};
                cairo_new_path(cr);
                move_to(cr, base);
                // The first lash goes 13 out and 11 up, the second 11 out and 14 up, so they fan
                // out with the upper one steeper.
                line_to(cr, base + Pt{side * (13 - 2.0 * i), 11 + 3.0 * i});
                stroke_outline(cr, 5);
            }
        }
        // lower lid hint
        cairo_new_path(cr);
        // At the bottom of the eye, a 4 wide line grown by 5 covers 3 to 7 units outside the
        // opening, just clear of the thin lid line, which ends at 2.5.
        eye_arc(cr, eye, 215, 325, 5);
        set_rgb(cr, kSkinShade);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void spa_hair(cairo_t* cr, const FaceRig& f) {
    // Her hair is wrapped in the towel; the towel image covers the top of the
    // head, so only the cap below it and two wisps at the temples show.
    for (int side = -1; side <= 1; side += 2) {
        auto S = [&](double x, double y) { return f.at({side * x, y}); };
        cairo_new_path(cr);
        // The wisp straddles the side of the face: the head's edge is at about x 205 near y 26,
        // while these points run from x 172 to 212. It has to be drawn after the head, or its
        // inner part would be covered.
        move_to(cr, S(212, 80));
        curve_to(cr, S(210, 50), S(202, 30), S(190, 18));
        curve_to(cr, S(192, 40), S(182, 55), S(172, 62));
        curve_to(cr, S(180, 70), S(190, 78), S(196, 90));
        cairo_close_path(cr);
        fill_outline(cr, kHairDefault, 3);
    }
}

}  // namespace

// Height of the towel's lower edge at a local x: a parabola with kTowelTop at the centre. At x 100
// it has come down by a quarter of kTowelDrop and at 200 by all of it, the same on both sides.
// There is no clamp, so the curve goes on past 200.
double towel_edge_y(double local_x) {
    const double t = local_x / 200;
    return girl::kTowelTop - girl::kTowelDrop * t * t;
}

void head_path(cairo_t* cr, const FaceRig& f) {
    // Adds to the current path without clearing it, so callers start a new path first unless they
    // want the head combined with other shapes.
    cairo_new_sub_path(cr);
    move_to(cr, f.at(kChin));
    for (const Seg& s : kHeadRight) curve_to(cr, f.at(s.c1), f.at(s.c2), f.at(s.p));
    constexpr int n = sizeof kHeadRight / sizeof kHeadRight[0];
    // The left half walks the segments backwards from the crown. Reversing a cubic swaps its two
    // controls and makes the old start the new end: for i = 2 the end is the mirrored (200, 120),
    // and for i = 0 it is the chin.
    for (int i = n - 1; i >= 0; --i) {
        const Pt end = i > 0 ? kHeadRight[i - 1].p : kChin;
        curve_to(cr, f.at(mirror(kHeadRight[i].c2)), f.at(mirror(kHeadRight[i].c1)), f.at(mirror(end)));
    }
    cairo_close_path(cr);
}

void eye_opening_path(cairo_t* cr, Pt eye, double grow) {
    // grow is added to both radii, so one value moves the whole edge outward and a negative one
    // shrinks it.
    ellipse(cr, eye, girl::kEyeOpenRx + grow, girl::kEyeOpenRy + grow);
}

void eye_arc(cairo_t* cr, Pt eye, double from_deg, double to_deg, double grow) {
    cairo_save(cr);
    cairo_translate(cr, eye.x, eye.y);
    // The arc is a unit circle stretched to the eye, so angles are measured before stretching.
    // Both radii must stay above zero, since a zero scale puts the cairo context into an error
    // state.
    cairo_scale(cr, girl::kEyeOpenRx + grow, girl::kEyeOpenRy + grow);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, from_deg * kDeg, to_deg * kDeg);
    // Restoring before the caller strokes keeps the line evenly thick; the path has already been
    // stored with the stretch applied.
    cairo_restore(cr);
}

void draw_eye_lines(cairo_t* cr, Pt eye) {
    // thin line all round, thick upper lid
    cairo_new_path(cr);
    // Grown by 1 and stroked 3 wide, the line reaches half a unit into the opening at its axes, so
    // no unlined rim of skin is left around the hole.
    eye_opening_path(cr, eye, 1);
    stroke_outline(cr, 3);
    cairo_new_path(cr);
    // From 8 to 172 degrees passes over the top. At the middle the 8 wide stroke hangs 2 units
    // into the opening and rises 6 above it.
    eye_arc(cr, eye, 8, 172, 2);
    stroke_outline(cr, 8);
}

void draw_girl(cairo_t* cr, const FaceRig& f, const FaceLook& look) {
    neck_and_shoulders(cr, f);
    if (look.outfit == Outfit::Bathrobe)
        bathrobe(cr, f);
    else
        party_top(cr, f);
    // Ears come after the outfit and before the head, whose fill hides their inner edges.
    ears(cr, f);
    // face with a soft glow in the middle
    cairo_new_path(cr);
    head_path(cr, f);
    const Pt mid = f.at({0, -40});
    // The gradient runs from radius 60 to 300, so the stop at 0.6 puts the plain skin colour at 60
    // + 0.6 * 240 = 204, close to the sides of the face. Only parts farther out, such as the
    // crown, turn toward the shade.
    cairo_pattern_t* g = cairo_pattern_create_radial(mid.x, mid.y, 60, mid.x, mid.y, 300);
    cairo_pattern_add_color_stop_rgb(g, 0, lighter(kSkin, 0.25).r, lighter(kSkin, 0.25).g, lighter(kSkin, 0.25).b);
    cairo_pattern_add_color_stop_rgb(g, 0.6, kSkin.r, kSkin.g, kSkin.b);
    cairo_pattern_add_color_stop_rgb(g, 1, kSkinShade.r, kSkinShade.g, kSkinShade.b);
    cairo_set_source(cr, g);
    // Keeps the path so that the outline follows the same edge as the fill.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be released once the source
    // has been set.
    cairo_pattern_destroy(g);
    stroke_outline(cr);
    if (look.hair_under_towel) spa_hair(cr, f);
    // rosy cheeks
    for (int side = -1; side <= 1; side += 2) {
        const Pt c = f.at({side * girl::kCheek.x, girl::kCheek.y});
        cairo_pattern_t* p = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, 42);
        cairo_pattern_add_color_stop_rgba(p, 0, kCheek.r, kCheek.g, kCheek.b, 0.45);
        // Fading to zero alpha at radius 42 keeps the blush from showing a rim where the ellipse
        // ends.
        cairo_pattern_add_color_stop_rgba(p, 1, kCheek.r, kCheek.g, kCheek.b, 0);
        cairo_set_source(cr, p);
        cairo_new_path(cr);
        ellipse(cr, c, 42, 42 * kUnsquash);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // Comes after all the skin painting, since a later fill over the eyes would close the holes
    // again.
    eyes_cut(cr, f, look.lash_flicks);
    brows(cr, f);
    // nose: a small curve with a highlight
    const Pt nose = f.at(girl::kNose);
    cairo_new_path(cr);
    cairo_move_to(cr, nose.x - 12, nose.y + 3);
    cairo_curve_to(cr, nose.x - 6, nose.y - 6, nose.x + 6, nose.y - 6, nose.x + 12, nose.y + 3);
    set_rgb(cr, mix(kSkinShade, kOutline, 0.25));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    shine(cr, nose + Pt{-2, 14}, 5, 7, 0.6);
    // a quiet mouth line under the lips layer
    cairo_new_path(cr);
    // Reaching 22 units each way, the line is narrower than every lips_path in draw_lips at scale
    // 1, where the smallest half width is 30. Lips drawn at the same point therefore hide it.
    cairo_move_to(cr, f.mouth.x - 22, f.mouth.y + 2);
    cairo_curve_to(cr, f.mouth.x - 8, f.mouth.y - 4, f.mouth.x + 8, f.mouth.y - 4, f.mouth.x + 22, f.mouth.y + 2);
    set_rgb(cr, mix(kLipDefault, kSkinShade, 0.4));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void draw_eye_whites(cairo_t* cr, const FaceRig& f) {
    for (const Pt eye : {f.left_eye, f.right_eye}) {
        cairo_new_path(cr);
        // These belong on a layer under the face. Painted earlier on the same target they would be
        // wiped by the erase in eyes_cut, and if smaller than the opening they would leave a gap
        // at its edge.
        ellipse(cr, eye, girl::kEyeWhiteRx, girl::kEyeWhiteRy);
        const RGB top = hex(0xE4DDF2);
        // The shade at the top turns white 10 units above the eye's centre and stays white below,
        // like a shadow under the upper lid. There is no outline because the face layer draws the
        // lid lines.
        fill_vgradient(cr, top, kWhite, eye.y + girl::kEyeWhiteRy, eye.y + 10, false);
    }
}

namespace {

// Pupil shapes of the lenses (and her own round one), drawn around c.
void pupil(cairo_t* cr, Pt c, int pattern, double s, RGB iris) {
    // Most shapes below add to the current path without clearing it. That works because each step
    // of draw_iris before this call ends in a fill or stroke, which empties the path.
    const RGB dark = kOutline;
    switch (pattern) {
    case 2:  // pumpkin
        pumpkin(cr, c, 13 * s);
        fill(cr, dark);
        break;
    case 3:
        star(cr, c, 15 * s, 0.45);
        fill(cr, dark);
        break;
    case 4:  // cat slit
        cairo_new_path(cr);
        cairo_move_to(cr, c.x, c.y + 22 * s);
        // The controls are 9 out but the curve gets three quarters of the way, so at scale 1 the
        // slit is 13.5 wide and 44 high.
        cairo_curve_to(cr, c.x + 9 * s, c.y + 8 * s, c.x + 9 * s, c.y - 8 * s, c.x, c.y - 22 * s);
        cairo_curve_to(cr, c.x - 9 * s, c.y - 8 * s, c.x - 9 * s, c.y + 8 * s, c.x, c.y + 22 * s);
        fill(cr, dark);
        break;
    case 7:
        heart(cr, c + Pt{0, 1 * s}, 12 * s);
        fill(cr, dark);
        break;
    case 9:
        crescent(cr, c, 13 * s, 0.5);
        fill(cr, dark);
        break;
    case 10:
        bat(cr, c, 19 * s);
        fill(cr, dark);
        break;
    default:
        // Patterns 0, 1, 5, 6 and 8 end here, as does any unknown number; those with a design of
        // their own got it in the iris around this pupil.
        round_dot(cr, c, 11.5 * s);
        fill(cr, dark);
        break;
    }
    (void)iris;
}

}  // namespace

void draw_iris(cairo_t* cr, Pt c, RGB colour, int pattern, double s) {
    const double rx = girl::kIrisRx * s, ry = girl::kIrisRy * s;
    // Pattern 10 is lightened before anything is derived from it, so the gradient and rim become
    // paler too and the dark bat stands out.
    const RGB base = pattern == 10 ? lighter(colour, 0.5) : colour;
    cairo_new_path(cr);
    ellipse(cr, c, rx, ry);
    // The inner circle sits 0.35 * ry below the centre, so the light gathers in the lower part of
    // the iris.
    cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y - ry * 0.35, 2, c.x, c.y, ry);
    const RGB in = lighter(base, 0.45), out = darker(base, 0.2);
    draw::add_stops(g, in, out);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set_rgb(cr, darker(base, 0.5));
    cairo_set_line_width(cr, 3 * s);
    cairo_stroke(cr);
    // patterns in the iris itself
    switch (pattern) {
    case 1:  // a bright ring
        cairo_new_path(cr);
        ellipse(cr, c, rx * 0.72, ry * 0.72);
        set_rgb(cr, lighter(base, 0.6), 0.9);
        cairo_set_line_width(cr, 3.5 * s);
        cairo_stroke(cr);
        break;
    case 5:  // flower petals
        for (int i = 0; i < 6; ++i) {
            // Petals sit 60 degrees apart at 0.55 of each radius, so the ring follows the oval
            // iris. The pupil is painted afterwards and covers whatever reaches the middle.
            const double a = i * M_PI / 3;
            cairo_new_path(cr);
            ellipse(cr, c + Pt{std::cos(a) * rx * 0.55, std::sin(a) * ry * 0.55}, 7 * s, 7 * s * kUnsquash);
            fill(cr, lighter(base, 0.55), 0.9);
        }
        break;
    case 6:  // a ring of sparkles
        for (int i = 0; i < 8; ++i) {
            // The extra 0.2 radians turns the ring a little, so no dot falls exactly on the
            // horizontal or vertical axis.
            const double a = i * M_PI / 4 + 0.2;
            cairo_new_path(cr);
            round_dot(cr, c + Pt{std::cos(a) * rx * 0.74, std::sin(a) * ry * 0.74}, 2.8 * s);
            fill(cr, kWhite, 0.95);
        }
        break;
    case 8:  // sunburst rays
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            cairo_new_path(cr);
            cairo_move_to(cr, c.x + std::cos(a) * rx * 0.35, c.y + std::sin(a) * ry * 0.35);
            cairo_line_to(cr, c.x + std::cos(a) * rx * 0.85, c.y + std::sin(a) * ry * 0.85);
            set_rgb(cr, lighter(base, 0.6), 0.9);
            cairo_set_line_width(cr, 3 * s);
            cairo_stroke(cr);
        }
        break;
    default:
        break;
    }
    pupil(cr, c, pattern, s, base);
    // highlights
    shine(cr, c + Pt{-9 * s, 11 * s}, 7 * s, 8 * s, 0.95);
    // Both highlights are drawn last so they lie over the pupil as well: the large one at the
    // upper left, the small one at the lower right.
    shine(cr, c + Pt{9 * s, -10 * s}, 3.5 * s, 4 * s, 0.85);
}

namespace {

// The common lips outline around m: corners at +-w, upper lip up to `up`,
// lower lip down to `low`, corners raised by `smile`.
void lips_path(cairo_t* cr, Pt m, double w, double up, double low, double smile) {
    cairo_new_sub_path(cr);
    // Six cubics run from the left corner over the upper lip and back along the lower. With w 36,
    // up 17, low 21 and smile 5, the corners are at (+-36, 5), the two peaks at (+-10.08, 17), the
    // dip between them at (0, 11.9) and the bottom at (0, -21). Left and right mirror each other,
    // so edit them in pairs.
    cairo_move_to(cr, m.x - w, m.y + smile);
    cairo_curve_to(cr, m.x - w * 0.7, m.y + up * 0.7, m.x - w * 0.45, m.y + up * 1.1, m.x - w * 0.28, m.y + up);
    cairo_curve_to(cr, m.x - w * 0.15, m.y + up * 0.95, m.x - w * 0.06, m.y + up * 0.75, m.x, m.y + up * 0.7);
    cairo_curve_to(cr, m.x + w * 0.06, m.y + up * 0.75, m.x + w * 0.15, m.y + up * 0.95, m.x + w * 0.28, m.y + up);
    cairo_curve_to(cr, m.x + w * 0.45, m.y + up * 1.1, m.x + w * 0.7, m.y + up * 0.7, m.x + w, m.y + smile);
    cairo_curve_to(cr, m.x + w * 0.75, m.y - low * 0.9, m.x + w * 0.3, m.y - low * 1.05, m.x, m.y - low);
    cairo_curve_to(cr, m.x - w * 0.3, m.y - low * 1.05, m.x - w * 0.75, m.y - low * 0.9, m.x - w, m.y + smile);
    cairo_close_path(cr);
}

void mouth_line(cairo_t* cr, Pt m, double w, double smile, double width) {
    cairo_new_path(cr);
    // Ends at 0.92 of the half width, just inside the corners, and sags in the middle: with smile
    // 5 it drops to 0.25 * 4.5 - 3 = -1.875. It clears the path, so the lips must be filled before
    // it is called.
    cairo_move_to(cr, m.x - w * 0.92, m.y + smile * 0.9);
    cairo_curve_to(cr, m.x - w * 0.4, m.y - 4, m.x + w * 0.4, m.y - 4, m.x + w * 0.92, m.y + smile * 0.9);
    set_rgb(cr, kOutline, 0.85);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

void draw_lips(cairo_t* cr, Pt mo, RGB c, int style, double s) {
    // Work around the origin scaled by s so thumbnails can reuse the shapes.
    cairo_save(cr);
    cairo_translate(cr, mo.x, mo.y);
    // Scaling the context also scales line widths and highlights, so a thumbnail keeps the same
    // proportions. s must not be zero, which cairo treats as an invalid matrix.
    cairo_scale(cr, s, s);
    const Pt m{0, 0};
    const RGB dark = darker(c, 0.25), light = lighter(c, 0.45);
    auto gloss = [&](double x, double y, double rx, double ry) { shine(cr, m + Pt{x, y}, rx, ry, 0.65); };
    switch (style) {
    case 0:  // her own natural smile
        lips_path(cr, m, 34, 15, 19, 5);
        fill_outline(cr, c, 3);
        mouth_line(cr, m, 34, 5, 3);
        gloss(-8, -10, 7, 3.5);
        break;
    case 2:  // wide glossy smile
        lips_path(cr, m, 42, 16, 21, 9);
        fill_outline(cr, c, 3.5);
        mouth_line(cr, m, 42, 9, 3.5);
        gloss(-12, -11, 11, 4.5);
        gloss(14, 10, 6, 2.5);
        break;
    case 3:  // a round little pout
        lips_path(cr, m, 30, 17, 22, 0);
        fill_outline(cr, c, 3.5);
        cairo_new_path(cr);
        ellipse(cr, m, 11, 4.5);
        fill(cr, dark);
        gloss(-6, -12, 6, 3.5);
        break;
    case 4:  // heart lips
        heart(cr, m + Pt{0, -2}, 27);
        fill_outline(cr, c, 3.5);
        mouth_line(cr, m + Pt{0, 2}, 26, 3, 3);
        gloss(-10, 12, 6, 4);
        break;
    case 5:  // two-tone
        lips_path(cr, m, 36, 17, 21, 5);
        fill_outline(cr, light, 3.5);
        cairo_save(cr);
        // The fill above used up the path, so it is built again for the clip, and once more after
        // the restore for the outline.
        lips_path(cr, m, 36, 17, 21, 5);
        cairo_clip(cr);
        // With y up this box covers the upper lip. Its 80 by 30 units exceed the lips' 72 by about
        // 17, and the clip trims the rest.
        cairo_rectangle(cr, -40, 0, 80, 30);
        fill(cr, c);
        cairo_restore(cr);
        lips_path(cr, m, 36, 17, 21, 5);
        // The clipped fill painted over the inner half of the first outline along the upper lip,
        // so the outline is stroked again.
        stroke_outline(cr, 3.5);
        mouth_line(cr, m, 36, 5, 3);
        break;
    case 6: {  // glitter
        lips_path(cr, m, 36, 17, 21, 5);
        fill_outline(cr, c, 3.5);
        mouth_line(cr, m, 36, 5, 3);
        const Pt sp[] = {{-20, 7}, {-6, 11}, {14, 9}, {24, 4}, {-22, -8}, {-8, -14}, {8, -12}, {22, -7}, {0, -6}};
        for (Pt p : sp) {
            star(cr, m + p, 3.6, 0.4);
            fill(cr, kWhite, 0.95);
        }
        break;
    }
    case 7:  // vampire lips with two tiny friendly fangs
        lips_path(cr, m, 36, 17, 21, 4);
        fill_outline(cr, c, 3.5);
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            // Each fang is 8 wide and 10 long, centred at x +-8. The mouth line drawn afterwards
            // passes near y -2 there and hides the flat tops at y -1.
            cairo_move_to(cr, side * 8 - 4, -1);
            cairo_line_to(cr, side * 8, -11);
            cairo_line_to(cr, side * 8 + 4, -1);
            cairo_close_path(cr);
            fill_outline(cr, kWhite, 2);
        }
        mouth_line(cr, m, 36, 4, 3);
        gloss(-14, -12, 6, 3);
        break;
    case 8:  // open happy smile
        lips_path(cr, m, 40, 15, 24, 8);
        fill_outline(cr, c, 3.5);
        cairo_new_path(cr);
        cairo_move_to(cr, -30, 4);
        // The teeth lie between two sagging curves that share their ends at (+-30, 4): the lower
        // reaches y -9.5 in the middle and the upper -0.5, a strip 9 deep that tapers to the
        // corners.
        cairo_curve_to(cr, -14, -14, 14, -14, 30, 4);
        cairo_curve_to(cr, 14, -2, -14, -2, -30, 4);
        cairo_close_path(cr);
        fill_outline(cr, kWhite, 2.5);
        gloss(-12, -17, 8, 3);
        break;
    case 9: {  // ombre: deep edges, light middle
        lips_path(cr, m, 36, 17, 21, 5);
        // The outer radius equals the half width, so the corners get the full dark colour, while
        // the bottom of the lower lip at distance 21 is about halfway: (21 - 4) / 32 = 0.53.
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 4, 0, 0, 36);
        draw::add_stops(g, light, dark);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        stroke_outline(cr, 3.5);
        mouth_line(cr, m, 36, 5, 3);
        break;
    }
    case 10:  // dark lips with a star
        lips_path(cr, m, 36, 17, 21, 5);
        fill_outline(cr, lighter(c, 0.12), 3.5);
        mouth_line(cr, m, 36, 5, 3);
        star(cr, m + Pt{16, -10}, 7);
        fill(cr, kMoon);
        gloss(-14, 10, 6, 3);
        break;
    default:  // 1: classic full lips
        // Style 1 and any number without a case of its own are drawn this way, so an unknown style
        // still gives a complete mouth.
        lips_path(cr, m, 36, 17, 21, 5);
        fill_outline(cr, c, 3.5);
        mouth_line(cr, m, 36, 5, 3);
        gloss(-10, -11, 8, 4);
        break;
    }
    cairo_restore(cr);
}

}  // namespace artgen::closeup
