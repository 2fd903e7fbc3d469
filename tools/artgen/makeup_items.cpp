// The makeup items as the girl wears them.
#include "makeup_items.h"

#include "spa_face.h"

#include <cmath>
#include <vector>

namespace artgen::closeup {
namespace {

using namespace palette;

constexpr double kDeg = M_PI / 180;
const RGB kGold = hex(0xFFD25E);

// Strokes the current path as a coloured tube with a dark edge.
void tube(cairo_t* cr, RGB c, double w, double edge = 2.5) {
    // w is the width of the coloured core and edge is the dark rim on each side, so the whole
    // stroke is w + 2 * edge wide: a chain with w 3 and edge 1.2 comes out 5.4 wide. The caller
    // must have built the path before calling.
    stroke_outlined(cr, c, w, w + 2 * edge);
}

void move_to(cairo_t* cr, Pt p) { cairo_move_to(cr, p.x, p.y); }
void line_to(cairo_t* cr, Pt p) { cairo_line_to(cr, p.x, p.y); }
void curve_to(cairo_t* cr, Pt a, Pt b, Pt c) { cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y); }

Pt unit(Pt p) {
    const double l = std::hypot(p.x, p.y);
    // A zero-length vector has no direction, so it becomes straight up instead of dividing by
    // zero.
    return l > 0 ? p * (1 / l) : Pt{0, 1};
}

// A point of the eye opening's edge (grown by `grow`) and its outward normal;
// u runs from the inner corner (0) over the top to the outer corner (1).
struct EdgePoint {
    Pt p, n;
};
// Works in coordinates where y grows upwards, as everything here does: angles between 15 and 165
// degrees have a positive sine and so lie above the eye's centre.
EdgePoint upper_lid(Pt eye, int side, double u, double grow = 2) {
    // The angle runs in opposite directions for the two sides so that u keeps its meaning on both
    // eyes. With side > 0, u = 0 gives 165 degrees and u = 1 gives 15; with side < 0 the two are
    // swapped. At u = 0.5 both give 90, the top of the lid.
    const double a = (side > 0 ? 165 - 150 * u : 15 + 150 * u) * kDeg;
    const double rx = girl::kEyeOpenRx + grow, ry = girl::kEyeOpenRy + grow;
    // The normal of an ellipse is not the direction from its centre: it is (cos / rx, sin / ry)
    // brought to length 1. Using the plain radius would tilt the lashes wrongly wherever rx and ry
    // differ.
    return {eye + Pt{rx * std::cos(a), ry * std::sin(a)}, unit({std::cos(a) / rx, std::sin(a) / ry})};
}
EdgePoint lower_lid(Pt eye, int side, double u, double grow = 2) {
    // u from the inner corner (0) to the outer corner (1) along the bottom
    const double a = (side > 0 ? 235 + 95 * u : 305 - 95 * u) * kDeg;
    const double rx = girl::kEyeOpenRx + grow, ry = girl::kEyeOpenRy + grow;
    return {eye + Pt{rx * std::cos(a), ry * std::sin(a)}, unit({std::cos(a) / rx, std::sin(a) / ry})};
}

// ================================================================ lashes

// One lash from `base`, leaning out of the lid and towards the outer corner,
// curling at its tip. Returns the tip.
Pt lash(cairo_t* cr, Pt base, Pt normal, int side, double len, double curl, RGB c, double w) {
    // The added vector turns the lash outwards and a little up. For a normal of {0, 1} and side 1
    // the sum is {0.55, 1.15}, which becomes about {0.43, 0.90}. The result is normalised again so
    // that len stays the true length before the curl is added.
    const Pt dir = unit(normal + Pt{side * 0.55, 0.15});
    const Pt mid = base + dir * (len * 0.6);
    const Pt tip = base + dir * len + Pt{side * curl, curl * 0.3};
    cairo_new_path(cr);
    move_to(cr, base);
    // The same point serves as both control points, so the lash leaves the lid straight along dir
    // and bends only near the tip, where the curl has moved the end sideways and slightly up.
    curve_to(cr, mid, mid, tip);
    tube(cr, c, w, 1.3);
    return tip;
}

// Spreads count lashes evenly from u0 to u1 while the length goes from len0 to len1 and the curl
// grows from none to its full value. Five lashes from 0.45 to 1 with lengths 8 to 12 stand at u =
// 0.45, 0.5875, 0.725, 0.8625 and 1 and are 8, 9, 10, 11 and 12 long.
void lashes_along(cairo_t* cr, Pt eye, int side, RGB c, int count, double u0, double u1, double len0, double len1,
                  double curl, double w, bool lower = false) {
    for (int i = 0; i < count; ++i) {
        // A single lash takes t = 1, the outer end with full length and curl, which also avoids
        // dividing by zero. A count of zero never reaches this line.
        const double t = count > 1 ? double(i) / (count - 1) : 1;
        const double u = u0 + (u1 - u0) * t;
        const EdgePoint e = lower ? lower_lid(eye, side, u) : upper_lid(eye, side, u);
        lash(cr, e.p, e.n, side, len0 + (len1 - len0) * t, curl * t, c, w);
    }
}

// A coloured liner along the upper lid.
void liner(cairo_t* cr, Pt eye, RGB c, double w) {
    cairo_new_path(cr);
    // The two angles mirror each other about the vertical, 12 and 180 - 12, so the same call suits
    // both eyes and no side is needed.
    eye_arc(cr, eye, 12, 168, 3);
    tube(cr, c, w, 1.5);
}

}  // namespace

// Each style starts with the liner, so the lash roots are drawn over it and look attached to the
// lid. Style 4 and any number without a case of its own take the default branch.
void draw_lashes(cairo_t* cr, Pt eye, int side, RGB c, int style) {
    liner(cr, eye, c, 4);
    switch (style) {
    case 1:  // natural and short
        lashes_along(cr, eye, side, c, 5, 0.45, 1, 8, 12, 2, 2.6);
        break;
    case 2:  // long and curled
        lashes_along(cr, eye, side, c, 6, 0.35, 1, 13, 20, 7, 2.8);
        break;
    case 3:  // a few long spikes at the corner
        lashes_along(cr, eye, side, c, 3, 0.7, 1, 20, 28, 4, 3.6);
        break;
    case 5: {  // a winged liner and three lashes
        const EdgePoint o = upper_lid(eye, side, 1, 3);
        cairo_new_path(cr);
        // The wing is a triangle: it starts on the lid at u = 0.7, runs to a point 30 outwards and
        // 18 above the outer corner, and comes back just inside that corner. Multiplying by side
        // mirrors it. The lashes after it stop at u = 0.75, so they stay off the wing.
        move_to(cr, upper_lid(eye, side, 0.7, 3).p);
        line_to(cr, o.p + Pt{side * 30.0, 18});
        line_to(cr, o.p + Pt{-side * 2.0, -2});
        cairo_close_path(cr);
        fill_outline(cr, c, 2.5);
        lashes_along(cr, eye, side, c, 3, 0.35, 0.75, 10, 14, 3, 2.6);
        break;
    }
    case 6:  // lashes tipped with little gems
        for (int i = 0; i < 6; ++i) {
            const double u = 0.25 + 0.75 * i / 5.0;
            const EdgePoint e = upper_lid(eye, side, u);
            // The length works out as 13 + i, from 13 at u = 0.25 to 18 at the outer corner. The
            // gem needs the tip that lash returns, because curl and lean have moved it away from
            // the lid's normal.
            const Pt tip = lash(cr, e.p, e.n, side, 13 + 2 * i * 0.5, 3, c, 3);
            cairo_new_path(cr);
            round_dot(cr, tip, 4);
            fill_outline(cr, lighter(c, 0.45), 2);
        }
        break;
    case 7:  // little hearts on the tips
        for (int i = 0; i < 5; ++i) {
            const double u = 0.3 + 0.7 * i / 4.0;
            const EdgePoint e = upper_lid(eye, side, u);
            const Pt tip = lash(cr, e.p, e.n, side, 14 + i, 3, c, 3);
            // The heart is moved 3 further out along the lid's normal, so it sits on the end of
            // the lash and does not hide it. The stars of style 8 are placed the same way.
            heart(cr, tip + e.n * 3, 5.5);
            fill_outline(cr, c, 1.8);
        }
        break;
    case 8:  // stars on the tips
        for (int i = 0; i < 5; ++i) {
            const double u = 0.3 + 0.7 * i / 4.0;
            const EdgePoint e = upper_lid(eye, side, u);
            const Pt tip = lash(cr, e.p, e.n, side, 14 + i, 3, c, 3);
            star(cr, tip + e.n * 3, 7, 0.45);
            fill_outline(cr, lighter(c, 0.2), 1.8);
        }
        break;
    case 9:  // short upper lashes, bold lower ones
        lashes_along(cr, eye, side, c, 4, 0.5, 1, 8, 11, 2, 2.6);
        lashes_along(cr, eye, side, c, 5, 0.3, 1, 8, 13, 2, 2.8, true);
        break;
    case 10:  // long bent spider-leg lashes
        for (int i = 0; i < 4; ++i) {
            const double u = 0.35 + 0.65 * i / 3.0;
            const EdgePoint e = upper_lid(eye, side, u);
            // The leg rises 16 along the normal to a knee, then goes 12 outwards and 6 down to the
            // foot. Both segments belong to one path, so tube gives the bend a single continuous
            // edge.
            const Pt knee = e.p + e.n * 16 + Pt{side * 6.0, 4};
            const Pt foot = knee + Pt{side * 12.0, -6};
            cairo_new_path(cr);
            move_to(cr, e.p);
            line_to(cr, knee);
            line_to(cr, foot);
            tube(cr, c, 3.5, 1.8);
        }
        break;
    default:  // 4: dolly lashes, top and bottom
        lashes_along(cr, eye, side, c, 6, 0.3, 1, 11, 17, 5, 2.8);
        lashes_along(cr, eye, side, c, 3, 0.6, 1, 6, 9, 1, 2.4, true);
        break;
    }
}

// ================================================================ eye shadow

namespace {

// The lid above one eye: between the opening and an arch `height` above it,
// shaded from `c` at the lashes to nothing at the top.
void lid(cairo_t* cr, Pt eye, RGB c, double height, double alpha, double widen = 0) {
    // The lid always reaches 12 beyond the opening at the sides and height + 8 above it; widen
    // adds only to the sides, for the styles that go round the eye.
    const double rx = girl::kEyeOpenRx + 12 + widen, ry = girl::kEyeOpenRy + height + 8;
    cairo_save(cr);
    cairo_new_path(cr);
    // The clip starts 6 below the eye's centre, so only the upper part of the ellipse drawn next
    // is kept and the shadow stays off the cheek. It lasts until cairo_restore, as do the scaling
    // and the source.
    cairo_rectangle(cr, eye.x - rx - 4, eye.y - 6, 2 * rx + 8, ry + 20);
    cairo_clip(cr);
    // an elliptical fade: strong at the lashes, nothing at the arch
    cairo_translate(cr, eye.x, eye.y - 4);
    // Scaling turns the unit circle into the lid's ellipse, and the round gradient stretches with
    // it. The centre was moved down by 4 and ry is raised by 4, so the top still lies exactly ry
    // above the eye.
    cairo_scale(cr, rx, ry + 4);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The gradient starts at radius 0.6; nearer the centre cairo extends the first stop, so the
    // colour there is even. The stop at 0.65 lies at radius 0.6 + 0.4 * 0.65 = 0.86, which leaves
    // the real fade to the last 14 percent of the ellipse.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0.6, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.65, c.r, c.g, c.b, alpha * 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so the pattern can be released here; leaving this
    // out would leak one pattern per lid.
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

}  // namespace

void draw_eye_shadow(cairo_t* cr, Pt eye, int side, RGB c, int style) {
    // The shadow gets a layer of its own because the last step erases the eye opening from it.
    // Drawn straight onto the picture, that step would take away the eye as well. The inner cr
    // hides the outer one, so all drawing in the lambda goes to the layer.
    on_own_layer(cr, eye + Pt{-110, -70}, eye + Pt{110, 110}, [&](cairo_t* cr) {
        // The anchor for wings, stars and hearts: the outer corner of the lid, 6 outside the
        // opening. Offsets from it multiply x by side, so a positive amount points away from the
        // nose on both eyes.
        const EdgePoint outer = upper_lid(eye, side, 1, 6);
        switch (style) {
        case 2:  // a cat-eye wing
            lid(cr, eye, c, 18, 0.8);
            cairo_new_path(cr);
            move_to(cr, upper_lid(eye, side, 0.55, 4).p);
            // The first curve sweeps out to a tip 40 outwards and 34 up; the second returns along
            // a lower line and ends just inside the corner. The closing line runs back under the
            // lid's colour.
            curve_to(cr, outer.p + Pt{side * 10.0, 14}, outer.p + Pt{side * 26.0, 26}, outer.p + Pt{side * 40.0, 34});
            curve_to(cr, outer.p + Pt{side * 22.0, 8}, outer.p + Pt{side * 8.0, -4}, outer.p + Pt{-side * 4.0, -8});
            cairo_close_path(cr);
            fill(cr, c, 0.85);
            break;
        case 3: {  // glitter
            lid(cr, eye, c, 22, 0.75);
            // The seed depends only on side, 299 or 301, so the sparkles fall in the same places
            // on every drawing of the same eye, while the two eyes differ. Adding or removing a
            // draw from nz moves the stars that follow.
            Rng nz(uint64_t(300 + side));
            for (int i = 0; i < 14; ++i) {
                const EdgePoint e = upper_lid(eye, side, nz.uniform(0.05, 0.95), nz.uniform(6, 20));
                star(cr, e.p, nz.uniform(2.5, 4.5), 0.4);
                fill(cr, kWhite, 0.95);
            }
            break;
        }
        case 4:  // two tones: deep at the lashes, light above
            // The light, tall lid must come first: the deep one, 14 high against 30, is painted
            // over its lower part and leaves the light tone showing above.
            lid(cr, eye, lighter(c, 0.45), 30, 0.8);
            lid(cr, eye, c, 14, 0.9);
            break;
        case 5:  // smoky, round the eye
            lid(cr, eye, darker(c, 0.15), 28, 0.85, 8);
            cairo_new_path(cr);
            // The lower half is a plain stroke along the opening, since lid colours only the upper
            // part. The inner side of this wide line is cut off by the erase at the end, which
            // gives it a clean edge against the eye.
            eye_arc(cr, eye, 200, 340, 6);
            set_rgb(cr, c, 0.6);
            cairo_set_line_width(cr, 9);
            cairo_stroke(cr);
            break;
        case 6:  // light lid and three stars at the corner
            lid(cr, eye, lighter(c, 0.25), 18, 0.7);
            for (int i = 0; i < 3; ++i) {
                // Places the stars at offsets (10, 10), (19, 24) and (28, 38) with sizes 8, 6.5
                // and 5, so they climb outwards from the corner and shrink.
                star(cr, outer.p + Pt{side * (10.0 + 9 * i), 10.0 + 14 * i}, 8 - i * 1.5);
                fill_outline(cr, c, 2);
            }
            break;
        case 7: {  // rainbow bands
            const RGB bands[3] = {c, lighter(c, 0.35), lighter(c, 0.65)};
            // Runs from the tallest band to the lowest, with heights 32, 22 and 12. Each band
            // covers the lower part of the one before, so the strongest colour ends up at the
            // lashes; in the opposite order the tall pale band would cover the others.
            for (int i = 2; i >= 0; --i) lid(cr, eye, bands[i], 12 + 10 * i, 0.9);
            break;
        }
        case 8:  // a heart at the corner
            lid(cr, eye, c, 16, 0.75);
            heart(cr, outer.p + Pt{side * 18.0, 14}, 11);
            fill_outline(cr, c, 2);
            break;
        case 9:  // a soft halo round the whole eye
            lid(cr, eye, c, 20, 0.75, 4);
            cairo_new_path(cr);
            eye_arc(cr, eye, 190, 350, 8);
            set_rgb(cr, c, 0.5);
            cairo_set_line_width(cr, 12);
            cairo_stroke(cr);
            break;
        case 10:  // a pointed bat-wing flick
            lid(cr, eye, c, 16, 0.85);
            cairo_new_path(cr);
            move_to(cr, upper_lid(eye, side, 0.6, 4).p);
            line_to(cr, outer.p + Pt{side * 34.0, 40});
            line_to(cr, outer.p + Pt{side * 24.0, 22});
            line_to(cr, outer.p + Pt{side * 40.0, 16});
            line_to(cr, outer.p + Pt{side * 22.0, 4});
            line_to(cr, outer.p + Pt{-side * 4.0, -6});
            cairo_close_path(cr);
            fill_outline(cr, c, 2);
            break;
        default:  // 1: a classic soft lid
            lid(cr, eye, c, 20, 0.8);
            break;
        }
        // never over the eye itself
        cairo_new_path(cr);
        // This has to stay the last step, after each style's fills and strokes, because several of
        // them reach into the opening.
        eye_opening_path(cr, eye, 1);
        erase(cr);
    });
}

// ================================================================ blush

void draw_blush(cairo_t* cr, Pt cc, int side, RGB c, int style, double s) {
    cairo_save(cr);
    cairo_translate(cr, cc.x, cc.y);
    // After this the shapes are written round the origin at their natural size, and s scales them
    // about the cheek's centre. Line widths scale too, since they are set in the same scaled
    // space.
    cairo_scale(cr, s, s);
    const Pt o{0, 0};
    const RGB rim = darker(c, 0.15);
    // Fills and outlines the current path. The fill keeps the path so that the stroke can follow
    // the same edge; the stroke then uses it up, so each further shape must build a new path.
    auto motif = [&](double alpha) {
        set_rgb(cr, c, alpha);
        cairo_fill_preserve(cr);
        set_rgb(cr, rim, 0.9);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    };
    switch (style) {
    case 2:
        heart(cr, o, 22);
        motif(0.7);
        break;
    case 3:
        star(cr, o, 26, 0.5, side * 0.2);
        motif(0.7);
        break;
    case 4:  // three freckle dots
        for (Pt p : {Pt{-14, 8}, Pt{12, 10}, Pt{0, -12}}) {
            cairo_new_path(cr);
            round_dot(cr, p, 7.5);
            motif(0.8);
        }
        break;
    case 5:  // a swirl
        cairo_new_path(cr);
        for (int i = 0; i <= 60; ++i) {
            // The swirl makes 60 * 0.22 = 13.2 radians, a little over two turns, while the radius
            // grows from 2 to 27.2. Multiplying x by side makes the swirls on the two cheeks turn
            // in opposite directions.
            const double a = i * 0.22, r = 2 + i * 0.42;
            const Pt p{side * r * std::cos(a), r * std::sin(a) * kUnsquash};
            if (i == 0)
                move_to(cr, p);
            else
                line_to(cr, p);
        }
        set_rgb(cr, c, 0.8);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        break;
    case 6:  // three soft stripes
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            // Each stripe falls by 12 from the inner to the outer end, and the factor side on x
            // mirrors that slope on the other cheek.
            move_to(cr, {-22.0 * side, 10.0 * i + 8});
            line_to(cr, {22.0 * side, 10.0 * i - 4});
            set_rgb(cr, c, 0.75);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
        }
        break;
    case 7:
        pumpkin(cr, o, 22);
        motif(0.7);
        cairo_new_path(cr);
        move_to(cr, {0, 22 * kUnsquash});
        line_to(cr, {3, 30 * kUnsquash});
        set_rgb(cr, kLeaf);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        break;
    case 8:  // a flower
        for (int i = 0; i < 5; ++i) {
            // The first petal points straight up and the others follow at steps of 72 degrees.
            // Each petal is filled and outlined on its own, so later ones overlap earlier ones,
            // and the centre is drawn last to cover where they meet.
            const double a = M_PI / 2 + i * 2 * M_PI / 5;
            cairo_new_path(cr);
            round_dot(cr, {13 * std::cos(a), 13 * std::sin(a) * kUnsquash}, 10);
            motif(0.65);
        }
        cairo_new_path(cr);
        round_dot(cr, o, 7);
        fill_outline(cr, kMoon, 2);
        break;
    case 9:
        // An angle and pi minus that angle are mirror images about the vertical, so the two
        // crescents face each other symmetrically.
        crescent(cr, o, 24, side > 0 ? 0.4 : M_PI - 0.4);
        motif(0.7);
        break;
    case 10:
        bat(cr, o, 28);
        motif(0.75);
        break;
    default: {  // 1: a round soft blush
        cairo_new_path(cr);
        ellipse(cr, o, 36, 30 * kUnsquash);
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 36);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.7);
        cairo_pattern_add_color_stop_rgba(g, 0.6, c.r, c.g, c.b, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        break;
    }
    }
    // a touch of shine on every blush
    if (style != 1) shine(cr, Pt{-8, 8}, 3.5, 3.5, 0.6);
    cairo_restore(cr);
}

// ================================================================ earrings

namespace {

// A tiny cute face (two dots and a smile) around c.
void tiny_face(cairo_t* cr, Pt c, double s) {
    // The offsets, radii and line width are all multiplied by s, so the face keeps its proportions
    // on any charm. The loop visits -1 and 1, one eye each.
    for (int e = -1; e <= 1; e += 2) {
        cairo_new_path(cr);
        round_dot(cr, c + Pt{e * 4.5 * s, 2 * s}, 1.8 * s);
        fill(cr, kOutline);
    }
    cairo_new_path(cr);
    // With y growing upwards, going down from -0.3 to -pi + 0.3 passes through -pi / 2, the lowest
    // point of the circle, so the arc is a smile. The ordinary cairo_arc would take the long way
    // over the top.
    cairo_arc_negative(cr, c.x, c.y - 1 * s, 3.5 * s, -0.3, -M_PI + 0.3);
    set_rgb(cr, kOutline);
    cairo_set_line_width(cr, 1.6 * s);
    cairo_stroke(cr);
}

}  // namespace

namespace {
// Draws at natural size, hanging down from lobe. Most charms draw their link first, so that the
// charm covers its lower end, and the stud comes after the switch so that it covers the upper end.
void earring_at(cairo_t* cr, Pt lobe, int side, RGB c, EarringStyle style) {
    // the stud on the lobe and a short link
    const Pt top = lobe + Pt{0, -10};
    auto link = [&](double len) {
        cairo_new_path(cr);
        move_to(cr, lobe);
        line_to(cr, lobe + Pt{0, -len});
        tube(cr, kGold, 2.5, 1.2);
    };
    auto stud = [&] {
        cairo_new_path(cr);
        round_dot(cr, lobe, 5);
        fill_outline(cr, kGold, 2);
    };
    const double k = kUnsquash;
    switch (style) {
    case EarringStyle::Pumpkin: {
        link(14);
        const Pt ctr = lobe + Pt{0, -36};
        pumpkin(cr, ctr, 17);
        fill_outline(cr, c, 2.5);
        cairo_new_path(cr);
        // The stem starts at 17 * k, the pumpkin's radius corrected by kUnsquash, so it meets the
        // top of the body. A change to the pumpkin's size must be made here as well.
        move_to(cr, ctr + Pt{0, 17 * k});
        line_to(cr, ctr + Pt{2, 24 * k});
        set_rgb(cr, kLeaf);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        tiny_face(cr, ctr, 1);
        break;
    }
    case EarringStyle::Bat:
        link(16);
        bat(cr, lobe + Pt{0, -30}, 24);
        fill_outline(cr, c, 2.5);
        break;
    case EarringStyle::Star:
        link(14);
        star(cr, lobe + Pt{0, -34}, 19, 0.48);
        fill_outline(cr, c, 2.5);
        shine(cr, lobe + Pt{-4, -28}, 3, 3, 0.8);
        break;
    case EarringStyle::Moon:
        link(12);
        crescent(cr, lobe + Pt{0, -34}, 18, side > 0 ? 0.2 : M_PI - 0.2);
        fill_outline(cr, c, 2.5);
        star(cr, lobe + Pt{side * 12.0, -42}, 6);
        fill_outline(cr, kMoon, 1.5);
        break;
    case EarringStyle::Ghost: {
        link(12);
        const Pt g = lobe + Pt{0, -36};
        cairo_new_path(cr);
        move_to(cr, g + Pt{-13, -16});
        // The head is one curve from the lower left corner over the top to the lower right. The
        // loop then makes the hem from right to left, with ends at x = 4.33, -4.33 and -13; the
        // last is where the path began, so it closes without a seam.
        curve_to(cr, g + Pt{-15, 30}, g + Pt{15, 30}, g + Pt{13, -16});
        for (int i = 0; i < 3; ++i) {
            const double x0 = 13 - i * 26.0 / 3, x1 = x0 - 26.0 / 3;
            curve_to(cr, g + Pt{x0 - 2, -10}, g + Pt{x1 + 2, -10}, g + Pt{x1, -16});
        }
        cairo_close_path(cr);
        fill_outline(cr, c, 2.5);
        tiny_face(cr, g + Pt{0, 4}, 0.9);
        break;
    }
    case EarringStyle::Hoop:
        cairo_new_path(cr);
        // The ring's centre is 24 down and its radius is 22, so its top comes close to the lobe
        // and no link is needed. The gold bead below uses 22 * k to land on the bottom of the
        // ring.
        round_dot(cr, lobe + Pt{0, -24}, 22);
        tube(cr, c, 5, 2);
        cairo_new_path(cr);
        round_dot(cr, lobe + Pt{0, -24 - 22 * k}, 5);
        fill_outline(cr, kGold, 2);
        break;
    case EarringStyle::Skull: {
        link(10);
        const Pt s = lobe + Pt{0, -34};
        cairo_new_path(cr);
        // The jaw covers y from -16 to -6 relative to s. It goes down before the round head, which
        // hides its upper edge so that the two read as one shape.
        rounded_rect(cr, s.x - 8, s.y - 16, 16, 10, 3);
        fill_outline(cr, c, 2.5);
        cairo_new_path(cr);
        round_dot(cr, s + Pt{0, 3}, 15);
        fill_outline(cr, c, 2.5);
        for (int e = -1; e <= 1; e += 2) {
            heart(cr, s + Pt{e * 6.0, 4}, 4.5);
            fill(cr, kButtonPink);
        }
        break;
    }
    case EarringStyle::Candy: {
        link(12);
        const Pt s = lobe + Pt{0, -34};
        // The wrapper ends start 10 from the centre, inside the sweet's half width of 13, so
        // drawing the sweet afterwards hides their points.
        for (int e = -1; e <= 1; e += 2) {
            cairo_new_path(cr);
            move_to(cr, s + Pt{e * 10.0, 0});
            line_to(cr, s + Pt{e * 22.0, 9});
            line_to(cr, s + Pt{e * 22.0, -9});
            cairo_close_path(cr);
            fill_outline(cr, lighter(c, 0.3), 2);
        }
        cairo_new_path(cr);
        ellipse(cr, s, 13, 12 * k);
        fill_outline(cr, c, 2.5);
        cairo_save(cr);
        cairo_new_path(cr);
        ellipse(cr, s, 13, 12 * k);
        // The ellipse is built a second time to serve as a clip, so the slanting stripes, which
        // run from -16 to 16, end at the sweet's edge. The restore after the loop lifts the clip;
        // otherwise the stud would be cut by it too.
        cairo_clip(cr);
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            move_to(cr, s + Pt{i * 9.0 - 6, -16});
            line_to(cr, s + Pt{i * 9.0 + 6, 16});
            set_rgb(cr, kWhite, 0.9);
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        break;
    }
    case EarringStyle::Drop: {
        link(12);
        const Pt d = lobe + Pt{0, -38};
        cairo_new_path(cr);
        move_to(cr, d + Pt{0, 24});
        curve_to(cr, d + Pt{8, 12}, d + Pt{14, 2}, d + Pt{13, -6});
        // cairo_arc_negative lowers the end angle from pi to -pi, so the arc goes from the right
        // side through the bottom to the left. It starts at d + {13, -6}, where the first curve
        // ended, and stops where the second one begins.
        cairo_arc_negative(cr, d.x, d.y - 6, 13, 0, M_PI);
        curve_to(cr, d + Pt{-14, 2}, d + Pt{-8, 12}, d + Pt{0, 24});
        cairo_close_path(cr);
        fill_outline(cr, c, 2.5);
        shine(cr, d + Pt{-4, -2}, 3.5, 6, 0.8);
        break;
    }
    case EarringStyle::Spider: {
        // hanging on a silk thread
        cairo_new_path(cr);
        move_to(cr, lobe);
        line_to(cr, lobe + Pt{0, -22});
        set_rgb(cr, kWhite, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        const Pt b = lobe + Pt{0, -36};
        for (int e = -1; e <= 1; e += 2)
            for (int i = 0; i < 4; ++i) {
                // Gives the four legs on a side the heights 6, 1.5, -3 and -7.5. Each goes from
                // the body up to a knee at y + 5 and down to a foot at y - 3; the body is drawn
                // afterwards and covers the roots.
                const double y = 6 - i * 4.5;
                cairo_new_path(cr);
                move_to(cr, b + Pt{e * 6.0, y * 0.6});
                line_to(cr, b + Pt{e * 14.0, y + 5});
                line_to(cr, b + Pt{e * 19.0, y - 3});
                set_rgb(cr, c);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
        cairo_new_path(cr);
        round_dot(cr, b, 10);
        fill_outline(cr, c, 2);
        for (int e = -1; e <= 1; e += 2) {
            cairo_new_path(cr);
            round_dot(cr, b + Pt{e * 3.5, 3}, 2.5);
            fill(cr, kWhite);
        }
        break;
    }
    }
    (void)top;
    stud();
}
}  // namespace

void draw_earring(cairo_t* cr, Pt lobe, int side, RGB c, EarringStyle style) {
    // drawn a size larger than life, so a child can see them
    cairo_save(cr);
    cairo_translate(cr, lobe.x, lobe.y);
    // Scaling between the two translations keeps the lobe in place and enlarges the rest about it:
    // a charm 36 below the lobe ends up 48.6 below. Line widths grow by the same factor. The room
    // that clear_face cuts in the hair round the earring has to hold this enlarged size.
    cairo_scale(cr, 1.35, 1.35);
    cairo_translate(cr, -lobe.x, -lobe.y);
    earring_at(cr, lobe, side, c, style);
    cairo_restore(cr);
}


// ================================================================ necklaces

namespace {

// The chain round the base of her neck, t from her left (0) to right (1).
struct Chain {
    Pt a, b, c, d;  // a cubic
    // The Bernstein form of the same cubic that chain_path gives to cairo, so beads and pendants
    // placed with it lie on the drawn line. t = 0 gives a and t = 1 gives d. Equal steps in t are
    // not exactly equal distances.
    Pt at(double t) const {
        const double u = 1 - t;
        return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
    }
};
Chain chain_of(const FaceRig& f, double drop) {
    // The ends stay fixed and only the control points go down. The middle of a cubic takes 3/4 of
    // their drop, so it hangs 0.75 * 1.3 = 0.975 times drop below the ends. For drop 48 the
    // control points are at -334.4 and the middle at -318.8, in face coordinates.
    return {f.at({-64, -272}), f.at({-50, -272 - drop * 1.3}), f.at({50, -272 - drop * 1.3}), f.at({64, -272})};
}
void chain_path(cairo_t* cr, const Chain& ch) {
    cairo_new_path(cr);
    move_to(cr, ch.a);
    curve_to(cr, ch.b, ch.c, ch.d);
}

}  // namespace

void draw_necklace(cairo_t* cr, const FaceRig& f, RGB c, NecklaceStyle style) {
    const Chain ch = chain_of(f, 48);
    // The lowest point of the chain, moved 4 down; the hanging charms are placed from here, so
    // changing the drop above moves them along with the chain.
    const Pt pendant = ch.at(0.5) + Pt{0, -4};
    auto gold_chain = [&] {
        chain_path(cr, ch);
        tube(cr, kGold, 3, 1.2);
    };
    switch (style) {
    case NecklaceStyle::Pearls:
        for (int i = 0; i <= 14; ++i) {
            cairo_new_path(cr);
            round_dot(cr, ch.at(i / 14.0), 7);
            fill_outline(cr, c, 2);
            shine(cr, ch.at(i / 14.0) + Pt{-2, 3}, 2, 2, 0.9);
        }
        break;
    case NecklaceStyle::PumpkinPendant:
        gold_chain();
        pumpkin(cr, pendant + Pt{0, -16}, 20);
        fill_outline(cr, c, 2.5);
        tiny_face(cr, pendant + Pt{0, -16}, 1.1);
        break;
    case NecklaceStyle::BatChoker: {
        // A drop of 8 instead of 48 keeps the band almost straight and high on the neck. The bat
        // is placed from this band's own middle, not from pendant, which belongs to the longer
        // chain.
        const Chain band = chain_of(f, 8);
        chain_path(cr, band);
        tube(cr, kBat, 12, 2.5);
        bat(cr, band.at(0.5) + Pt{0, -10}, 30);
        fill_outline(cr, c, 2.5);
        break;
    }
    case NecklaceStyle::StarChain:
        chain_path(cr, ch);
        tube(cr, c, 3, 1.2);
        for (int i = 1; i <= 5; ++i) {
            // The stars are at t = 1/6 to 5/6, leaving the ends of the chain bare, and the third,
            // at the middle, is the large one.
            star(cr, ch.at(i / 6.0) + Pt{0, -6}, i == 3 ? 14 : 9);
            fill_outline(cr, c, 2);
        }
        break;
    case NecklaceStyle::MoonPendant:
        gold_chain();
        crescent(cr, pendant + Pt{0, -18}, 20, 0.6);
        fill_outline(cr, c, 2.5);
        star(cr, pendant + Pt{12, -12}, 5);
        fill(cr, kGold);
        break;
    case NecklaceStyle::CandyBeads:
        for (int i = 0; i <= 12; ++i) {
            cairo_new_path(cr);
            const Pt p = ch.at(i / 12.0);
            // The shape alternates every two beads and the colour every three, so the pattern
            // repeats after six: a round bead in c, a white oval, a round one in kItem[0], an oval
            // in c, and so on.
            if (i % 2 == 0)
                round_dot(cr, p, 8);
            else
                ellipse(cr, p, 6, 8);
            const RGB bead[3] = {c, kWhite, kItem[0]};
            fill_outline(cr, bead[i % 3], 2);
        }
        break;
    case NecklaceStyle::Heart:
        gold_chain();
        heart(cr, pendant + Pt{0, -16}, 18);
        fill_outline(cr, c, 2.5);
        shine(cr, pendant + Pt{-6, -10}, 3, 4, 0.8);
        break;
    case NecklaceStyle::Web: {
        // a lacy web collar: spokes from the neck and three curved threads
        const Chain in = chain_of(f, 4), out = chain_of(f, 62);
        for (int i = 0; i <= 6; ++i) {
            cairo_new_path(cr);
            move_to(cr, in.at(i / 6.0));
            line_to(cr, out.at(i / 6.0));
            set_rgb(cr, c);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        for (double drop : {20.0, 40.0, 62.0}) {
            chain_path(cr, chain_of(f, drop));
            set_rgb(cr, c);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
        // and a little spider hanging from it
        const Pt sp = out.at(0.5) + Pt{0, -22};
        cairo_new_path(cr);
        move_to(cr, out.at(0.5));
        line_to(cr, sp);
        set_rgb(cr, kWhite, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        for (int e = -1; e <= 1; e += 2)
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                move_to(cr, sp);
                line_to(cr, sp + Pt{e * 11.0, 4.0 - i * 5});
                set_rgb(cr, kBat);
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
            }
        cairo_new_path(cr);
        round_dot(cr, sp, 6);
        fill_outline(cr, kBat, 2);
        break;
    }
    case NecklaceStyle::Gem: {
        gold_chain();
        const Pt g = pendant + Pt{0, -16};
        cairo_new_path(cr);
        move_to(cr, g + Pt{0, 16});
        line_to(cr, g + Pt{15, 4});
        line_to(cr, g + Pt{0, -22});
        line_to(cr, g + Pt{-15, 4});
        cairo_close_path(cr);
        fill_outline(cr, c, 2.5);
        cairo_new_path(cr);
        // The facet lines are two separate segments in one path, drawn after the body so that they
        // lie on top of it. They reuse the corner points of the outline, so both must change
        // together.
        move_to(cr, g + Pt{-15, 4});
        line_to(cr, g + Pt{15, 4});
        move_to(cr, g + Pt{0, 16});
        line_to(cr, g + Pt{0, -22});
        set_rgb(cr, lighter(c, 0.5));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    }
    case NecklaceStyle::Bow: {
        const Chain band = chain_of(f, 8);
        chain_path(cr, band);
        tube(cr, c, 9, 2.5);
        const Pt b = band.at(0.5) + Pt{0, -6};
        // Each side gets a loop and then a tail, all starting at b. The knot is drawn after the
        // loop and hides the points where they meet.
        for (int e = -1; e <= 1; e += 2) {
            cairo_new_path(cr);
            move_to(cr, b);
            line_to(cr, b + Pt{e * 24.0, 12});
            line_to(cr, b + Pt{e * 24.0, -12});
            cairo_close_path(cr);
            fill_outline(cr, c, 2.5);
            cairo_new_path(cr);
            move_to(cr, b);
            line_to(cr, b + Pt{e * 10.0, -24});
            line_to(cr, b + Pt{e * 3.0, -26});
            cairo_close_path(cr);
            fill_outline(cr, darker(c, 0.1), 2.5);
        }
        cairo_new_path(cr);
        round_dot(cr, b, 6);
        fill_outline(cr, kPumpkin, 2.5);
        break;
    }
    }
}

// ================================================================ hair

namespace {

struct HairCtx {
    cairo_t* cr;
    // Held by reference, so a HairCtx must not outlive the FaceRig it was made from; draw_hair
    // uses both only within one call.
    const FaceRig& f;
    RGB c;
    Pt P(double x, double y) const { return f.at({x, y}); }
    // Fills the current path as hair: a soft top-down gradient and the outline.
    void fill_hair(double top = 320, double bottom = -440) const {
        fill_vgradient(cr, lighter(c, 0.28), darker(c, 0.12), P(0, top).y, P(0, bottom).y);
    }
    // A few shiny streaks along the crown.
    void shine_crown() const {
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            // The middle streak goes from (-60, 270) to (-20, 292); the outer two are shifted 55
            // to either side and lie lower, starting at 252, so that together they follow the
            // curve of the head.
            const Pt a = P(-60 + i * 55.0, 270 - std::abs(i) * 18.0), b = P(-20 + i * 55.0, 292 - std::abs(i) * 14.0);
            move_to(cr, a);
            line_to(cr, b);
            set_rgb(cr, kWhite, 0.45);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
        }
    }
    // A closed smooth outline through local points.
    void shape(const std::vector<Pt>& pts) const {
        std::vector<Pt> d;
        for (Pt p : pts) d.push_back(P(p.x, p.y));
        blob(cr, d);
    }
};

// Points over the top of her head, from her left side to her right at height y0.
std::vector<Pt> crown(double y0, double rx, double top, int n = 9) {
    std::vector<Pt> pts;
    for (int i = 0; i <= n; ++i) {
        // Goes from pi down to 0, which gives n + 1 points from left to right; n must be at least
        // 1. With the default 9 none falls exactly on the top: for the cap the two highest are at
        // 100 and 80 degrees, at y = 60 + 250 * 0.985, about 306.
        const double a = M_PI - i * M_PI / n;
        pts.push_back({rx * std::cos(a), y0 + (top - y0) * std::sin(a)});
    }
    return pts;
}

// A side of hair falling from the crown down to `bottom`, wavy by `wave`.
void add_side(std::vector<Pt>& pts, int side, double from_y, double bottom, double x, double wave, double flare) {
    // One point about every 45 units. From 60 down to -430 this gives int(10.9) = 10 steps of 49.
    // A side shorter than 45 gives no points at all. The starting height itself is left out,
    // because the cap already has a point there.
    const int n = int((from_y - bottom) / 45);
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n, y = from_y + (bottom - from_y) * t;
        pts.push_back({side * (x + flare * t + wave * std::sin(i * 1.7)), y});
    }
}

// The cap over the whole scalp (every style has it), as points.
std::vector<Pt> cap_points() { return crown(60, 222, 310); }

// Clears what must stay free of hair: the face below `hairline`, the ears
// with the earrings under them, the neck and the necklace.
void clear_face(const HairCtx& h, double hair_top, double hair_drop) {
    cairo_t* cr = h.cr;
    // the face below the hairline
    cairo_save(cr);
    cairo_new_path(cr);
    for (int i = 0; i <= 44; ++i) {
        const double x = -220 + i * 10, t = x / 200;
        // The hairline is a parabola: hair_top in the middle and hair_drop lower at x = 200 on
        // either side. With 158 and 40 it is at 158 in the middle and 118 at x = 200; with a drop
        // of 0 it is a straight line.
        const Pt p = h.P(x, hair_top - hair_drop * t * t);
        if (i == 0)
            move_to(cr, p);
        else
            line_to(cr, p);
    }
    line_to(cr, h.P(220, -500));
    line_to(cr, h.P(-220, -500));
    cairo_close_path(cr);
    // The clip limits the erase to what lies below the hairline, so the hair over the upper part
    // of the head survives. It must be lifted before the ears are cleared.
    cairo_clip(cr);
    cairo_new_path(cr);
    head_path(cr, h.f);
    erase(cr);
    cairo_restore(cr);
    // ears and earrings: long hair is tucked behind the ear, and the gap it
    // leaves round the earring is edged like the rest of the hair, so it
    // reads as hair and not as a window cut into it
    auto ear_gaps = [&](auto each) {
        for (int side = -1; side <= 1; side += 2) {
            const Pt lobe = h.P(side * girl::kEarLobe.x, girl::kEarLobe.y);
            cairo_new_path(cr);
            ellipse(cr, h.P(side * girl::kEar.x, girl::kEar.y), girl::kEarRx + 6, girl::kEarRy + 6);
            each();
            cairo_new_path(cr);
            ellipse(cr, lobe + Pt{0, -34}, 40, 50);
            each();
        }
    };
    // All gaps are cleared before any is edged. If each were edged right after its own erase,
    // clearing an overlapping gap would cut into an edge already drawn.
    ear_gaps([&] { erase(cr); });
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);  // only over hair already drawn
    // Half of each edge falls into the cleared gap, where the layer is transparent, and the ATOP
    // operator drops it. Where a style has no hair beside the ear, nothing is drawn at all. This
    // works only while the hair is on a layer of its own.
    ear_gaps([&] { stroke_outline(cr, 6); });
    cairo_restore(cr);
    // neck and necklace, widening over the chest so long hair falls over
    // the shoulders
    cairo_new_path(cr);
    // Starts 104 to either side of the middle and widens to 160 at -460. The necklaces, with ends
    // at 64 to either side and y = -272, fall inside this area.
    move_to(cr, h.P(-104, -150));
    line_to(cr, h.P(104, -150));
    line_to(cr, h.P(112, -300));
    line_to(cr, h.P(160, -460));
    line_to(cr, h.P(160, -700));
    line_to(cr, h.P(-160, -700));
    line_to(cr, h.P(-160, -460));
    line_to(cr, h.P(-112, -300));
    cairo_close_path(cr);
    erase(cr);
}

// Outlines the hairline where the face was cleared.
void hairline_edge(const HairCtx& h, double hair_top, double hair_drop) {
    cairo_new_path(h.cr);
    for (int i = 0; i <= 40; ++i) {
        const double x = -198 + i * 9.9, t = x / 200;
        // The same parabola as in clear_face, called with the same values; the two formulas must
        // stay equal or the line leaves the edge of the hair. It covers x from -198 to 198,
        // slightly less than the cut.
        const Pt p = h.P(x, hair_top - hair_drop * t * t);
        if (i == 0)
            move_to(h.cr, p);
        else
            line_to(h.cr, p);
    }
    stroke_outline(h.cr, 3);
}

// Straight-cut bangs down to y, with soft scallops.
void blunt_bangs(const HairCtx& h, double y, double scallop) {
    std::vector<Pt> pts = {{-208, 150}, {-204, y + 24}};
    for (int i = 0; i <= 8; ++i) {
        const double x = -190 + i * 47.5;
        // Every second point is raised by scallop, and the edge climbs gently to the sides. With y
        // 112 and scallop 10, the first point is at 112 + 9.5 = 121.5 and the second at 112 + 10 +
        // 7.1 = 129.1. A scallop of 0 leaves a nearly straight cut.
        pts.push_back({x, y + (i % 2 ? scallop : 0) + std::abs(x) * 0.05});
    }
    pts.push_back({204, y + 24});
    pts.push_back({208, 150});
    pts.push_back({150, 250});
    pts.push_back({0, 272});
    pts.push_back({-150, 250});
    h.shape(pts);
    h.fill_hair();
    // strands
    for (int i = -3; i <= 3; ++i) {
        cairo_new_path(h.cr);
        move_to(h.cr, h.P(i * 45.0, 235));
        line_to(h.cr, h.P(i * 48.0, y + 14));
        set_rgb(h.cr, darker(h.c, 0.2), 0.7);
        cairo_set_line_width(h.cr, 3);
        cairo_stroke(h.cr);
    }
}

// Bangs swept to one side (to the screen's right when dir is +1).
void swept_bangs(const HairCtx& h, int dir, double low) {
    // Held as a double because multiplying by the int inside the braces of a Pt would be a
    // narrowing conversion, which does not compile. The other helpers copy side into s for the
    // same reason.
    const double d = dir;
    // The lower edge is at low near x = -150 * d and climbs to low + 52 at 110 * d, which gives
    // the sweep. A d of -1 mirrors the outline and the strands together.
    h.shape({{-208 * d, 150}, {-200 * d, low + 8}, {-150 * d, low}, {-70 * d, low + 8}, {20 * d, low + 26},
             {110 * d, low + 52}, {190 * d, low + 40}, {212 * d, 110}, {200 * d, 200}, {120 * d, 262},
             {0, 276}, {-130 * d, 255}});
    h.fill_hair();
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(h.cr);
        move_to(h.cr, h.P((-140 + i * 70) * d, 240));
        curve_to(h.cr, h.P((-100 + i * 70) * d, 200), h.P((-60 + i * 75) * d, 170),
                 h.P((-20 + i * 70) * d, low + 30 + i * 10));
        set_rgb(h.cr, darker(h.c, 0.2), 0.7);
        cairo_set_line_width(h.cr, 3);
        cairo_stroke(h.cr);
    }
}

// A bobble or bow tie at p.
void hair_tie(const HairCtx& h, Pt local, RGB tie) {
    cairo_new_path(h.cr);
    round_dot(h.cr, h.P(local.x, local.y), 16);
    fill_outline(h.cr, tie, 3);
    shine(h.cr, h.P(local.x - 5, local.y + 6), 4, 4, 0.8);
}

void long_wavy(const HairCtx& h) {
    std::vector<Pt> pts = cap_points();
    // Moves the cap's left end out to 226 so that it runs into the wavy side that the contour
    // comes back up along.
    pts.front() = {-226, 60};
    // right side down, across the ends, left side up
    std::vector<Pt> right;
    add_side(right, 1, 60, -430, 232, 12, 20);
    pts.insert(pts.end(), right.begin(), right.end());
    for (int i = 0; i <= 8; ++i) pts.push_back({250 - i * 62.5, -440.0 + (i % 2 ? 22 : 0)});
    std::vector<Pt> left;
    add_side(left, -1, 60, -430, 232, 12, 20);
    // add_side lists points from the top down, but here the contour is on its way up, so the left
    // side is added in reverse. Both sides use the same numbers and are therefore mirror images.
    pts.insert(pts.end(), left.rbegin(), left.rend());
    h.shape(pts);
    h.fill_hair();
    // waves on the lengths
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(h.cr);
            move_to(h.cr, h.P(side * (150.0 + i * 28), -140));
            curve_to(h.cr, h.P(side * (175.0 + i * 28), -220), h.P(side * (130.0 + i * 28), -300),
                     h.P(side * (160.0 + i * 28), -400));
            set_rgb(h.cr, darker(h.c, 0.2), 0.7);
            cairo_set_line_width(h.cr, 4);
            cairo_stroke(h.cr);
        }
}

void pigtails(const HairCtx& h) {
    for (int side = -1; side <= 1; side += 2) {
        const double s = side;
        // The tails are drawn before the cap, which then covers their roots. The ties are left to
        // draw_hair, after the clearing.
        h.shape({{s * 200, 215}, {s * 270, 200}, {s * 318, 120}, {s * 318, 10}, {s * 296, -100}, {s * 262, -150},
                 {s * 270, -60}, {s * 262, 40}, {s * 232, 130}});
        h.fill_hair(230, -150);
        for (int i = 0; i < 2; ++i) {
            cairo_new_path(h.cr);
            move_to(h.cr, h.P(s * (250 + i * 25.0), 170));
            curve_to(h.cr, h.P(s * (300 + i * 10.0), 80), h.P(s * (290 + i * 10.0), -20),
                     h.P(s * (275 + i * 8.0), -110));
            set_rgb(h.cr, darker(h.c, 0.2), 0.7);
            cairo_set_line_width(h.cr, 3.5);
            cairo_stroke(h.cr);
        }
    }
    std::vector<Pt> pts = cap_points();
    pts.insert(pts.begin(), {-222, 20});
    pts.push_back({222, 20});
    h.shape(pts);
    h.fill_hair();
}

void bob(const HairCtx& h) {
    std::vector<Pt> pts = cap_points();
    pts.front() = {-230, 60};
    pts.back() = {230, 60};
    pts.push_back({238, -60});
    pts.push_back({236, -160});
    pts.push_back({210, -222});
    // The bottom edge runs straight across below the face, so the outline is a solid shape over
    // face and neck until clear_face opens it. The witch's hat style uses this shape too.
    pts.push_back({160, -215});
    pts.push_back({-160, -215});
    pts.push_back({-210, -222});
    pts.push_back({-236, -160});
    pts.push_back({-238, -60});
    h.shape(pts);
    h.fill_hair();
}

void high_bun(const HairCtx& h) {
    std::vector<Pt> pts = cap_points();
    pts.insert(pts.begin(), {-216, 0});
    pts.push_back({216, 0});
    h.shape(pts);
    h.fill_hair();
    // lines swept up to the bun
    for (int i = -2; i <= 2; ++i) {
        cairo_new_path(h.cr);
        move_to(h.cr, h.P(i * 80.0, 175 - std::abs(i) * 25.0));
        // The lines start spread 80 apart and end only 12 apart at y = 300, drawn together under
        // the place where bun_on_top puts the bun.
        curve_to(h.cr, h.P(i * 60.0, 240), h.P(i * 30.0, 280), h.P(i * 12.0, 300));
        set_rgb(h.cr, darker(h.c, 0.2), 0.7);
        cairo_set_line_width(h.cr, 3.5);
        cairo_stroke(h.cr);
    }
}

void bun_on_top(const HairCtx& h) {
    cairo_new_path(h.cr);
    round_dot(h.cr, h.P(0, 340), 76);
    h.fill_hair(420, 270);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(h.cr);
        const Pt c = h.P(0, 340);
        cairo_save(h.cr);
        cairo_translate(h.cr, c.x, c.y);
        cairo_scale(h.cr, 1, kUnsquash);
        // Builds three arcs of 140 degrees with radii 58, 40 and 22, each turned 40 degrees
        // further. The restore comes before the stroke: the finished path keeps its scaled shape,
        // while the line is drawn with the same width all round.
        cairo_arc(h.cr, 0, 0, 58 - i * 18, (200 + i * 40) * kDeg, (340 + i * 40) * kDeg);
        cairo_restore(h.cr);
        set_rgb(h.cr, darker(h.c, 0.2), 0.7);
        cairo_set_line_width(h.cr, 4);
        cairo_stroke(h.cr);
    }
    // a band round its base and a star pin
    cairo_new_path(h.cr);
    move_to(h.cr, h.P(-56, 282));
    curve_to(h.cr, h.P(-30, 270), h.P(30, 270), h.P(56, 282));
    tube(h.cr, kButtonPink, 9, 2.5);
    star(h.cr, h.P(58, 384), 16);
    fill_outline(h.cr, kMoon, 3);
    // curly wisps at her temples, above the ears
    for (int side = -1; side <= 1; side += 2) {
        const double s = side;
        cairo_new_path(h.cr);
        move_to(h.cr, h.P(s * 188, 140));
        curve_to(h.cr, h.P(s * 214, 110), h.P(s * 190, 80), h.P(s * 206, 44));
        stroke_outlined(h.cr, h.c, 7, 13);
    }
}

// Round curls (plus a core ellipse) filled as one, with one outline round the
// whole cloud: the outlines go down first and the fill covers their insides.
void cloud_of_curls(const HairCtx& h, const std::vector<Pt>& centres, double r, Pt core, Pt core_r, double top,
                    double bottom) {
    auto path = [&] {
        cairo_new_path(h.cr);
        for (Pt p : centres) round_dot(h.cr, h.P(p.x, p.y), r);
        ellipse(h.cr, h.P(core.x, core.y), core_r.x, core_r.y);
    };
    // The path is built twice because stroking uses it up. Stroking all circles also draws lines
    // inside the cloud; the fill covers those together with the inner half of the rim, so about 4
    // of the 8 remain visible on the outside.
    path();
    stroke_outline(h.cr, 8);
    path();
    fill_vgradient(h.cr, lighter(h.c, 0.28), darker(h.c, 0.12), h.P(0, top).y, h.P(0, bottom).y, false);
}

void curly(const HairCtx& h) {
    // a cloud of curls round the head down to the shoulders
    std::vector<Pt> centres;
    for (int i = 0; i <= 12; ++i) {
        // The arc starts 0.35 radians below the horizontal on the left and ends as far below it on
        // the right, so its 13 curls pass the sides of the head. The next loop goes on down from y
        // = -42 to -258, with x changing between 252 and 236.
        const double a = M_PI + 0.35 - i * (M_PI + 0.7) / 12;
        centres.push_back({250 * std::cos(a), 30 + 280 * std::sin(a)});
    }
    for (int side = -1; side <= 1; side += 2)
        for (int i = 1; i <= 4; ++i) centres.push_back({side * (236.0 + (i % 2) * 16), 30 - i * 72.0});
    // The core ellipse fills the middle, which the ring of curls leaves open; the face is then cut
    // out of it by clear_face.
    cloud_of_curls(h, centres, 52, {0, 80}, {250, 230}, 340, -300);
    for (Pt p : centres) {
        cairo_new_path(h.cr);
        const Pt c = h.P(p.x, p.y);
        cairo_arc(h.cr, c.x, c.y, 24, 0.4, 3.6);
        set_rgb(h.cr, darker(h.c, 0.22), 0.7);
        cairo_set_line_width(h.cr, 4);
        cairo_stroke(h.cr);
    }
}

void curly_fringe(const HairCtx& h) {
    std::vector<Pt> centres;
    for (int i = 0; i <= 6; ++i) centres.push_back({-180 + i * 60.0, 128 + (i % 2) * 10.0});
    cloud_of_curls(h, centres, 30, {0, 170}, {170, 40}, 180, 100);
}

void side_braid(const HairCtx& h) {
    std::vector<Pt> pts = cap_points();
    pts.insert(pts.begin(), {-220, 10});
    pts.push_back({224, 40});
    h.shape(pts);
    h.fill_hair();
}

void braid_front(const HairCtx& h) {
    // plaits over her shoulder on the screen's right, outside the earring's room
    const int n = 8;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / (n - 1);
        const Pt c{250 + 20 * std::sin(t * 2.2), 40 - 430 * t};
        cairo_new_path(h.cr);
        cairo_save(h.cr);
        // Every second plait is moved 8 to the other side and turned the other way, which gives
        // the woven zigzag. Along the braid y falls from 40 to -390 and the plaits shrink from 30
        // by 38 to 20 by 30.
        const Pt p = h.P(c.x + (i % 2 ? 8 : -8), c.y);
        cairo_translate(h.cr, p.x, p.y);
        cairo_rotate(h.cr, (i % 2 ? -0.5 : 0.5));
        ellipse(h.cr, {0, 0}, 30 - 10 * t, 38 - 8 * t);
        // Undoing the rotation before the fill keeps the path turned but leaves the gradient and
        // the outline in ordinary coordinates, where fill_hair computes its heights.
        cairo_restore(h.cr);
        h.fill_hair(c.y + 40, c.y - 40);
    }
    hair_tie(h, {262, -412}, kPumpkin);
    h.shape({{248, -425}, {275, -425}, {290, -470}, {262, -488}, {236, -470}});
    h.fill_hair(-420, -490);
}

void straight_long(const HairCtx& h) {
    std::vector<Pt> pts = cap_points();
    pts.front() = {-228, 60};
    pts.back() = {228, 60};
    pts.push_back({234, -150});
    pts.push_back({240, -440});
    pts.push_back({120, -446});
    pts.push_back({-120, -446});
    pts.push_back({-240, -440});
    pts.push_back({-234, -150});
    h.shape(pts);
    h.fill_hair();
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(h.cr);
            move_to(h.cr, h.P(side * (140.0 + i * 30), -150));
            line_to(h.cr, h.P(side * (150.0 + i * 30), -420));
            set_rgb(h.cr, darker(h.c, 0.2), 0.7);
            cairo_set_line_width(h.cr, 3.5);
            cairo_stroke(h.cr);
        }
}

void curtain_bangs(const HairCtx& h) {
    for (int side = -1; side <= 1; side += 2) {
        const double s = side;
        // One half of the fringe, mirrored by s. The halves begin 4 from the middle line, which
        // makes the parting, and their lower edge falls from 190 near the middle to 40 at the
        // temples.
        h.shape({{s * 4, 262}, {s * 90, 236}, {s * 176, 180}, {s * 210, 100}, {s * 206, 40}, {s * 180, 100},
                 {s * 120, 150}, {s * 50, 190}});
        h.fill_hair(270, 40);
    }
}

// A witch's hat (h.c) with a band.
void witch_hat(const HairCtx& h, RGB band) {
    // the cone, a little bent at the tip
    cairo_new_path(h.cr);
    move_to(h.cr, h.P(-150, 236));
    curve_to(h.cr, h.P(-90, 330), h.P(-30, 400), h.P(70, 450));
    curve_to(h.cr, h.P(40, 400), h.P(110, 330), h.P(150, 236));
    cairo_close_path(h.cr);
    fill_vgradient(h.cr, lighter(h.c, 0.25), darker(h.c, 0.1), h.P(0, 450).y, h.P(0, 236).y);
    // its band with a buckle
    cairo_new_path(h.cr);
    move_to(h.cr, h.P(-146, 250));
    curve_to(h.cr, h.P(-60, 236), h.P(60, 236), h.P(146, 250));
    line_to(h.cr, h.P(130, 282));
    curve_to(h.cr, h.P(60, 270), h.P(-60, 270), h.P(-130, 282));
    cairo_close_path(h.cr);
    fill_outline(h.cr, band, 3);
    cairo_new_path(h.cr);
    rounded_rect(h.cr, h.P(-16, 0).x, h.P(0, 244).y, 32, 30, 5);
    set_rgb(h.cr, kMoon);
    cairo_set_line_width(h.cr, 5);
    cairo_stroke(h.cr);
    // the wide brim
    cairo_new_path(h.cr);
    ellipse(h.cr, h.P(0, 226), 300, 40);
    fill_outline(h.cr, darker(h.c, 0.08), 4);
    cairo_new_path(h.cr);
    ellipse(h.cr, h.P(0, 236), 150, 14);
    fill(h.cr, darker(h.c, 0.3), 0.6);
    star(h.cr, h.P(-40, 370), 10);
    fill(h.cr, kMoon);
}

void ponytail(const HairCtx& h) {
    // the tail swings down on the screen's right, behind the ear's room
    h.shape({{150, 270}, {250, 270}, {320, 180}, {338, 40}, {320, -120}, {286, -230}, {300, -100}, {292, 40},
             {268, 150}, {200, 220}});
    h.fill_hair(280, -230);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(h.cr);
        move_to(h.cr, h.P(230 + i * 20.0, 240));
        curve_to(h.cr, h.P(300 + i * 8.0, 150), h.P(310 + i * 5.0, 20), h.P(292 + i * 4.0, -150));
        set_rgb(h.cr, darker(h.c, 0.2), 0.7);
        cairo_set_line_width(h.cr, 3.5);
        cairo_stroke(h.cr);
    }
    std::vector<Pt> pts = cap_points();
    pts.insert(pts.begin(), {-218, 10});
    pts.push_back({218, 10});
    h.shape(pts);
    h.fill_hair();
}

// Short hair: the cap and sides down to the top of the ears.
void pixie(const HairCtx& h) {
    std::vector<Pt> pts = cap_points();
    pts.insert(pts.begin(), {-220, 30});
    pts.push_back({220, 30});
    h.shape(pts);
    h.fill_hair();
}

void heavy_fringe(const HairCtx& h) {
    // a thick fringe of pointed locks down to the brows
    std::vector<Pt> pts = {{-212, 160}, {-208, 70}};
    for (int i = 0; i <= 10; ++i) {
        const double x = -190 + i * 38;
        // The odd points are the five tips at y = 104, standing at x = -152, -76, 0, 76 and 152;
        // the even ones are the notches between them at 126.
        pts.push_back({x, (i % 2) ? 104.0 : 126.0});
    }
    pts.push_back({208, 70});
    pts.push_back({212, 160});
    pts.push_back({140, 262});
    pts.push_back({0, 280});
    pts.push_back({-140, 262});
    h.shape(pts);
    h.fill_hair();
}

}  // namespace

void draw_hair(cairo_t* cr, const FaceRig& f, RGB c, HairStyle style) {
    // For the witch's hat the chosen colour belongs to the hat, so the hair under it takes
    // kHairDefault. The hat is drawn later through a second HairCtx that carries c.
    const HairCtx h{cr, f, style == HairStyle::WitchHat ? kHairDefault : c};
    // The hairline: most styles cut it straight under their bangs; swept-up
    // and parted styles show an arched one.
    double top = 150, drop = 0;
    if (style == HairStyle::HighBun) top = 158, drop = 40;
    if (style == HairStyle::Straight) top = 178, drop = 62;
    // The layer lets clear_face remove hair without touching the face already in the picture. Its
    // box goes down to -720, past the neck area cleared to -700, and up to 520, above the hat's
    // tip at 450. The lambda ignores its parameter and draws through h.cr, so it counts on the
    // layer using that same context.
    on_own_layer(cr, h.P(-420, -720), h.P(420, 520), [&](cairo_t*) {
        switch (style) {
        case HairStyle::LongWavy: long_wavy(h); break;
        case HairStyle::Pigtails: pigtails(h); break;
        case HairStyle::Bob: bob(h); break;
        case HairStyle::HighBun: high_bun(h); break;
        case HairStyle::Curly: curly(h); break;
        case HairStyle::SideBraid: side_braid(h); break;
        case HairStyle::Straight: straight_long(h); break;
        case HairStyle::WitchHat: bob(h); break;
        case HairStyle::Ponytail: ponytail(h); break;
        case HairStyle::Fringe: pixie(h); break;
        }
        // The first switch draws hair that may cover face, ears and neck; this opens them again.
        // Bangs, buns, braids, ties and the hat belong in the second switch, because anything
        // below the hairline drawn before this line would be erased.
        clear_face(h, top, drop);
        // Only the arched hairlines get an edge. A straight one, with drop 0, is hidden by the
        // bangs that follow.
        if (drop > 0) hairline_edge(h, top, drop);
        h.shine_crown();
        switch (style) {
        case HairStyle::LongWavy: swept_bangs(h, 1, 112); break;
        case HairStyle::Pigtails:
            blunt_bangs(h, 112, 10);
            for (int side = -1; side <= 1; side += 2) hair_tie(h, {side * 212.0, 208}, kWhite);
            break;
        case HairStyle::Bob: blunt_bangs(h, 114, 0); break;
        case HairStyle::HighBun: bun_on_top(h); break;
        case HairStyle::Curly: curly_fringe(h); break;
        case HairStyle::SideBraid:
            swept_bangs(h, -1, 112);
            braid_front(h);
            break;
        case HairStyle::Straight: curtain_bangs(h); break;
        case HairStyle::WitchHat:
            swept_bangs(h, 1, 114);
            witch_hat(HairCtx{cr, f, c}, kPumpkin);
            break;
        case HairStyle::Ponytail:
            swept_bangs(h, 1, 116);
            hair_tie(h, {224, 258}, kButtonPink);
            break;
        case HairStyle::Fringe: heavy_fringe(h); break;
        }
    });
}

}  // namespace artgen::closeup
