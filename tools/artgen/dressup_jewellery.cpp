// Earrings (style.h kEarringStyle), necklaces (kNecklaceStyle) and the
// bracelets of the dress-up screen.
#include <cmath>

#include "dressup_items.h"

namespace artgen::dressup {
namespace {

const RGB kGold = hex(0xFFD86B);

// A cubic curve from p0 to p3. Since at and path use the same four points, a bead or star placed
// with at(t) lies exactly on the chain stroked with path. Even steps of t are not even steps of
// length, so spacing varies along a bend.
struct Bezier {
    Pt p0, p1, p2, p3;
    Pt at(double t) const {
        const double u = 1 - t;
        return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
    }
    void path(cairo_t* cr) const {
        cairo_move_to(cr, p0.x, p0.y);
        cairo_curve_to(cr, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
    }
};

// A thin gold chain: dark edge, gold core.
void chain(cairo_t* cr, const Bezier& b, double lw) {
    // Stroking uses up the path, so it is laid again for the second colour. The wide dark line
    // goes first and the gold one covers its middle, leaving 0.6 * lw of edge on either side: with
    // lw = 1 the widths are 2.8 and 1.6.
    b.path(cr);
    stroke_line(cr, palette::kOutline, 1.6 + 2 * lw * 0.6);
    b.path(cr);
    stroke_line(cr, kGold, 1.6);
}

// Highlights sit up and to the left of the centre, scaled with r, so a row of beads looks lit from
// one side.
void bead(cairo_t* cr, Pt c, double r, RGB colour, double lw) {
    circle(cr, c, r);
    fill_outline(cr, colour, lw);
    glint(cr, c + Pt{-r * 0.3, r * 0.35}, r * 0.35, 0.85);
}

// An octagon whose first corner is at 22.5 degrees, which gives it flat top and bottom edges. The
// 1.15 stretch makes it slightly taller than wide: it reaches about 1.06 * r above and below c and
// 0.92 * r to the sides.
void gem(cairo_t* cr, Pt c, double r, RGB colour, double lw) {
    cairo_new_path(cr);
    for (int k = 0; k < 8; ++k) {
        const double a = M_PI / 8 + k * M_PI / 4;
        // With no current point, the first cairo_line_to acts as a move, so the loop needs no
        // special first step. This relies on the cairo_new_path before it.
        cairo_line_to(cr, c.x + r * std::cos(a), c.y + r * std::sin(a) * 1.15);
    }
    cairo_close_path(cr);
    fill_outline(cr, colour, lw);
    // The outline call has emptied the path. The second octagon has half the radius and the same
    // angles, so its edges run parallel to the outer ones like the flat top of a cut stone.
    cairo_new_path(cr);
    for (int k = 0; k < 8; ++k) {
        const double a = M_PI / 8 + k * M_PI / 4;
        cairo_line_to(cr, c.x + 0.5 * r * std::cos(a), c.y + 0.5 * r * std::sin(a) * 1.15);
    }
    cairo_close_path(cr);
    set_rgb(cr, lighter(colour, 0.3));
    cairo_fill_preserve(cr);
    stroke_line(cr, darker(colour, 0.3), lw * 0.5);
    glint(cr, c + Pt{-r * 0.25, r * 0.3}, r * 0.28, 0.9);
}

// s is a little over half the spider's span: the feet reach 0.95 * s to each side, the head tops
// out at 0.65 * s above c and the lowest feet end 0.66 * s below it.
void spider(cairo_t* cr, Pt c, double s, RGB colour, double lw) {
    // legs, four a side, then body and head with big friendly eyes
    for (double side : {-1.0, 1.0}) {
        for (int k = 0; k < 4; ++k) {
            // Leg roots step down the centre line from 0.25 * s to -0.41 * s. They start at x =
            // c.x because the body and head are painted over them later.
            const double y = c.y + s * (0.25 - k * 0.22);
            cairo_move_to(cr, c.x, y);
            cairo_curve_to(cr, c.x + side * s * 0.5, y + s * 0.35, c.x + side * s * 0.8, y + s * 0.2,
                           c.x + side * s * 0.95, y - s * 0.25);
            // The part that grows with s keeps the legs in proportion on a large spider, while the
            // lw part ties them to the outline on a small one.
            stroke_line(cr, palette::kOutline, lw * 1.1 + s * 0.06);
        }
    }
    circle(cr, c + Pt{0, -s * 0.15}, s * 0.42);
    fill_outline(cr, colour, lw);
    circle(cr, c + Pt{0, s * 0.35}, s * 0.3);
    fill_outline(cr, colour, lw);
    glint(cr, c + Pt{-s * 0.15, 0}, s * 0.12, 0.6);
    for (double side : {-1.0, 1.0}) {
        circle(cr, c + Pt{side * s * 0.13, s * 0.38}, s * 0.11);
        fill_only(cr, palette::kWhite);
        // Pupils sit 0.02 * s lower than the whites, which makes the spider look slightly down.
        circle(cr, c + Pt{side * s * 0.13, s * 0.36}, s * 0.05);
        fill_only(cr, palette::kOutline);
    }
}

// The full width is 1.24 * s, wrapper ends included.
void candy(cairo_t* cr, Pt c, double s, RGB colour, double lw) {
    for (double side : {-1.0, 1.0}) {
        // Each wrapper triangle starts at 0.3 * s, inside the sweet's 0.34 * s half-width, so the
        // sweet drawn next hides the joint.
        poly(cr, {c + Pt{side * s * 0.3, 0}, c + Pt{side * s * 0.62, s * 0.26}, c + Pt{side * s * 0.62, -s * 0.26}});
        fill_outline(cr, lighter(colour, 0.3), lw);
    }
    ellipse(cr, c, s * 0.34, s * 0.27);
    fill_outline(cr, colour, lw);
    // A cairo clip can only be narrowed, so the save and restore pair is what lifts it again.
    // Filling has used up the first ellipse, hence the second one for the clip.
    cairo_save(cr);
    ellipse(cr, c, s * 0.34, s * 0.27);
    cairo_clip(cr);
    // Five slanted lines are gathered in one path and stroked together. They run from 0.3 * s
    // below to 0.3 * s above the centre, beyond the 0.27 * s half-height, and the clip trims them
    // to the sweet.
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, c.x + k * s * 0.16 - s * 0.2, c.y - s * 0.3);
        cairo_line_to(cr, c.x + k * s * 0.16 + s * 0.2, c.y + s * 0.3);
    }
    stroke_line(cr, palette::kWhite, s * 0.06);
    cairo_restore(cr);
}

void skull(cairo_t* cr, Pt c, double s, RGB colour, double lw) {
    // a round sugar skull: head, little jaw, heart-shaped eyes
    cairo_rectangle(cr, c.x - s * 0.22, c.y - s * 0.45, s * 0.44, s * 0.25);
    // The jaw is painted before the head. Its box spans -0.45 * s to -0.2 * s and the head's
    // circle reaches down to -0.38 * s, so only a strip 0.07 * s high shows under the middle of
    // the head.
    fill_outline(cr, colour, lw);
    circle(cr, c + Pt{0, s * 0.02}, s * 0.4);
    fill_outline(cr, colour, lw);
    for (double side : {-1.0, 1.0}) {
        heart_path(cr, c + Pt{side * s * 0.16, -s * 0.02}, s * 0.22);
        fill_only(cr, palette::kOutline);
    }
    poly(cr, {c + Pt{0, -s * 0.14}, c + Pt{-s * 0.05, -s * 0.22}, c + Pt{s * 0.05, -s * 0.22}});
    fill_only(cr, palette::kOutline);
    // The teeth lines run from -0.3 * s to -0.42 * s, crossing the edge where head and jaw meet.
    for (double x : {-0.1, 0.0, 0.1}) {
        cairo_move_to(cr, c.x + x * s, c.y - s * 0.3);
        cairo_line_to(cr, c.x + x * s, c.y - s * 0.42);
    }
    stroke_line(cr, palette::kOutline, lw * 0.6);
    circle(cr, c + Pt{0, s * 0.28}, s * 0.06);
    fill_only(cr, kItem[2]);
}

}  // namespace

// ---------------------------------------------------------------- earrings

void draw_earring(cairo_t* cr, int n, Pt lobe, double lw, bool mirrored) {
    // n must be 1 to 10, since it indexes the colour and style tables at n - 1 without a check.
    const RGB col = kItem[n - 1];
    cairo_save(cr);
    cairo_translate(cr, lobe.x, lobe.y);
    // The flip comes after the move to the lobe, so it mirrors about the lobe itself. Everything
    // below is written for one ear, and highlights and the moon's opening swap sides with it.
    if (mirrored) cairo_scale(cr, -1, 1);
    // the hook from the lobe down to the charm
    const EarringStyle style = kEarringStyle[n - 1];
    // The hoop's circle has its centre at -13 and radius 11, so its top is at -2, where the short
    // hook ends. The other charms hang around y = -16 and need the longer one.
    const double hook = style == EarringStyle::Hoop ? 2 : 7;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -hook);
    stroke_line(cr, palette::kOutline, 1.2 + lw);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, -hook);
    stroke_line(cr, kGold, 1.2);
    const Pt c = {0, -16};
    switch (style) {
        case EarringStyle::Pumpkin: draw_pumpkin(cr, c + Pt{0, -1}, 8.5, col, lw, true); break;
        case EarringStyle::Bat:
            bat_path(cr, c + Pt{0, 3}, 28);
            fill_outline(cr, col, lw);
            for (double x : {-1.6, 1.6}) {
                circle(cr, c + Pt{x, 4.5}, 1.1);
                fill_only(cr, palette::kWhite);
            }
            break;
        case EarringStyle::Star:
            star_path(cr, c, 11, 5, 0);
            fill_outline(cr, col, lw);
            glint(cr, c + Pt{-2, 3}, 2, 0.8);
            break;
        case EarringStyle::Moon:
            // (the crescent's weight sits left of its circle: nudge it under the hook)
            moon_path(cr, c + Pt{2.5, 0}, 10.5);
            fill_outline(cr, col, lw);
            // The crescent's hollow is centred 0.55 * 10.5 = 5.8 right of the moon's own centre,
            // or 8.3 right of c, so the star at 8.5 sits in the middle of it.
            star_path(cr, c + Pt{8.5, -1}, 3.8, 1.7, 0);
            fill_outline(cr, kItem[2], lw * 0.6);
            break;
        case EarringStyle::Ghost:
            ghost_path(cr, c + Pt{0, 1}, 21);
            fill_outline(cr, col, lw);
            draw_cute_face(cr, c + Pt{0, 3}, 14, palette::kOutline);
            break;
        case EarringStyle::Hoop:
            circle(cr, {0, -13}, 11);
            // The dark ring is wider by lw on each side than the coloured ring stroked over it,
            // which leaves an even outline on the inner and outer edge.
            stroke_line(cr, palette::kOutline, 4 + 2 * lw);
            circle(cr, {0, -13}, 11);
            stroke_line(cr, col, 4);
            cairo_new_path(cr);
            // Angles 2.2 to 2.9 are the upper left of the ring, because y points up here.
            cairo_arc(cr, 0, -13, 11, 2.2, 2.9);
            stroke_line(cr, lighter(col, 0.6), 1.4);
            // The bead's centre is the lowest point of the ring, -13 - 11 = -24.
            bead(cr, {0, -24}, 3.4, kGold, lw);
            break;
        case EarringStyle::Skull: skull(cr, c, 22, col, lw); break;
        case EarringStyle::Candy: candy(cr, c + Pt{0, 1}, 26, col, lw); break;
        case EarringStyle::Drop: {
            const RGB g = lighter(col, 0.15);
            cairo_move_to(cr, 0, -6);
            cairo_curve_to(cr, 3, -10, 8, -14, 8, -19);
            // The negative direction takes the arc from the right side under the drop to the left,
            // with its bottom at y = -27. A plain cairo_arc would go over the top.
            cairo_arc_negative(cr, 0, -19, 8, 0, -M_PI);
            cairo_curve_to(cr, -8, -14, -3, -10, 0, -6);
            cairo_close_path(cr);
            fill_outline(cr, g, lw);
            // The light facet is a narrow diamond from just under the tip at -7 down to the bottom
            // at -27.
            cairo_move_to(cr, 0, -7);
            cairo_line_to(cr, -4, -19);
            cairo_line_to(cr, 0, -27);
            cairo_line_to(cr, 4, -19);
            cairo_close_path(cr);
            set_rgb(cr, lighter(g, 0.3));
            cairo_fill(cr);
            glint(cr, {-3, -17}, 2, 0.9);
            break;
        }
        case EarringStyle::Spider:
            spider(cr, c + Pt{0, -2}, 15, col, lw);
            break;
    }
    // the stud on the lobe
    circle(cr, {0, 0}, 2.6);
    fill_outline(cr, kGold, lw * 0.8);
    cairo_restore(cr);
}

// --------------------------------------------------------------- necklaces

void draw_necklace(cairo_t* cr, int n, Pt neck, double half, double lw) {
    // n must be 1 to 10 here as well. From the translation on, (0, 0) is the neck's base centre,
    // and the shapes are symmetric about x = 0 unless noted by their own offsets.
    const RGB col = kItem[n - 1];
    cairo_save(cr);
    cairo_translate(cr, neck.x, neck.y);
    // A chain lying round the neck onto her chest; its ends meet the neck's
    // sides, so it seems to pass behind.
    const double top = 4;
    const Bezier b = {{-half - 0.5, top}, {-half - 7, -40}, {half + 7, -40}, {half + 0.5, top}};
    // The lowest point of the long chain, from which the pendants are placed. At t = 0.5 the
    // weights are 1, 3, 3 and 1 eighths, so y = (4 - 120 - 120 + 4) / 8 = -29 and x = 0, whatever
    // half is.
    const Pt low = b.at(0.5);
    // a shorter drape round the neck's foot, and a choker band on the neck
    const Bezier collar = {{-half - 0.5, top}, {-half - 8, -22}, {half + 8, -22}, {half + 0.5, top}};
    // The same sum puts the middle of this band at y = 7.5, on the neck itself, and the middle of
    // the collar above at -15.5.
    const Bezier band = {{-half - 0.5, 12}, {-half * 0.5, 6}, {half * 0.5, 6}, {half + 0.5, 12}};
    switch (kNecklaceStyle[n - 1]) {
        case NecklaceStyle::Pearls:
            // Thirteen beads from t = 0.04 to 0.96, stopping short of the ends. They are painted
            // left to right, so where two overlap the right one is on top.
            for (int k = 0; k <= 12; ++k) bead(cr, b.at(0.04 + k * 0.92 / 12), 3.2, col, lw);
            break;
        case NecklaceStyle::PumpkinPendant:
            chain(cr, b, lw);
            draw_pumpkin(cr, low + Pt{0, -11}, 8.5, col, lw, true);
            break;
        case NecklaceStyle::BatChoker:
            band.path(cr);
            stroke_line(cr, palette::kOutline, 6 + 2 * lw);
            band.path(cr);
            stroke_line(cr, palette::kBat, 6);
            bat_path(cr, {0, 2}, 30);
            fill_outline(cr, col, lw);
            for (double x : {-1.8, 1.8}) {
                circle(cr, {x, 4}, 1.1);
                fill_only(cr, palette::kOutline);
            }
            break;
        case NecklaceStyle::StarChain:
            chain(cr, b, lw);
            for (int k = 0; k < 5; ++k) {
                // t runs 0.12, 0.31, 0.5, 0.69, 0.88, so k = 2 is the middle of the chain and gets
                // the larger star.
                const double t = 0.12 + k * 0.19;
                star_path(cr, b.at(t), k == 2 ? 7.5 : 5, k == 2 ? 3.4 : 2.3, 0);
                fill_outline(cr, col, lw);
            }
            break;
        case NecklaceStyle::MoonPendant:
            chain(cr, b, lw);
            moon_path(cr, low + Pt{0, -11}, 10);
            fill_outline(cr, col, lw);
            star_path(cr, low + Pt{5, -12}, 3.8, 1.7, 0);
            fill_outline(cr, kItem[2], lw * 0.6);
            break;
        case NecklaceStyle::CandyBeads: {
            const RGB beads[3] = {col, palette::kWhite, kItem[0]};
            // Nine beads in a cycle of three colours make three full repeats; another bead count
            // would break off mid-cycle.
            for (int k = 0; k <= 8; ++k) bead(cr, b.at(0.05 + k * 0.9 / 8), 4.3, beads[k % 3], lw);
            break;
        }
        case NecklaceStyle::Heart:
            chain(cr, b, lw);
            heart_path(cr, low + Pt{0, -9}, 21);
            fill_outline(cr, col, lw);
            glint(cr, low + Pt{-4, -6}, 2.2, 0.8);
            break;
        case NecklaceStyle::Web: {
            // a spider-web lace collar with a little spider dangling in front
            std::vector<Pt> edge;
            // Seven lace tips, each 7 below the collar curve and spread outwards by -12 to 12 in x
            // so the lace flares. The middle one, k = 3, is at (0, -15.5 - 7) = (0, -22.5).
            for (int k = 0; k <= 6; ++k) edge.push_back(collar.at(k / 6.0) + Pt{(k - 3) * 4.0, -7});
            cairo_move_to(cr, collar.p0.x, collar.p0.y);
            for (size_t k = 0; k < edge.size(); ++k) {
                const Pt prev = k == 0 ? collar.p0 : edge[k - 1];
                // Both control points are the midpoint raised by 2.5, so the edge arches up
                // between tips and the tips hang as points. The first stretch, from the neck to
                // edge[0], is straight.
                const Pt mid = lerp(prev, edge[k], 0.5) + Pt{0, 2.5};
                if (k == 0) cairo_line_to(cr, edge[0].x, edge[0].y);
                else cairo_curve_to(cr, mid.x, mid.y, mid.x, mid.y, edge[k].x, edge[k].y);
            }
            cairo_line_to(cr, collar.p3.x, collar.p3.y);
            // Back along the neckline to the start, dipping to y = -2 in the middle, which closes
            // the lace into one fillable shape.
            cairo_curve_to(cr, half * 0.4, top - 8, -half * 0.4, top - 8, collar.p0.x, collar.p0.y);
            cairo_close_path(cr);
            set_rgb(cr, col, 0.92);
            cairo_fill_preserve(cr);
            stroke_line(cr, palette::kOutline, lw);
            // Spokes from (0, 0) to every tip, then two cross-thread rows at 35% and 70% of each
            // spoke. All of it collects in one path and is stroked once after the loops.
            for (size_t k = 0; k < edge.size(); ++k) {
                cairo_move_to(cr, 0, top - 4);
                cairo_line_to(cr, edge[k].x, edge[k].y);
            }
            for (double t : {0.35, 0.7}) {
                for (size_t k = 1; k < edge.size(); ++k) {
                    const Pt a = lerp({0, top - 4}, edge[k - 1], t), c = lerp({0, top - 4}, edge[k], t);
                    cairo_move_to(cr, a.x, a.y);
                    cairo_line_to(cr, c.x, c.y);
                }
            }
            stroke_line(cr, lighter(col, 0.7), 0.9);
            // The middle tip, so this index must follow the number of tips. The thread ends at y =
            // -28.5 and the spider's head reaches up to about -27.6, which hides the thread's end.
            const Pt hang = edge[3];
            cairo_move_to(cr, hang.x, hang.y);
            cairo_line_to(cr, hang.x, hang.y - 6);
            stroke_line(cr, palette::kOutline, 0.9);
            spider(cr, hang + Pt{0, -11}, 9, kItem[9], lw * 0.8);
            break;
        }
        case NecklaceStyle::Gem:
            chain(cr, b, lw);
            // The gold ring joins chain and stone. The stone's top is level with the ring's
            // centre, about 3 below the chain, so painting the stone second tucks the ring behind
            // it.
            circle(cr, low + Pt{0, -3}, 2.6);
            fill_outline(cr, kGold, lw * 0.8);
            gem(cr, low + Pt{0, -12}, 8.5, lighter(col, 0.25), lw);
            break;
        case NecklaceStyle::Bow: {
            // Three strokes of the same band, each narrower than the last: outline, ribbon and a
            // light stripe along the middle.
            band.path(cr);
            stroke_line(cr, palette::kOutline, 5.5 + 2 * lw);
            band.path(cr);
            stroke_line(cr, col, 5.5);
            band.path(cr);
            stroke_line(cr, lighter(col, 0.25), 1.2);
            const Pt k = {0, 7};
            for (double side : {-1.0, 1.0}) {
                // Tails come first, the loops overlap them, and the round knot at the end covers
                // the point k where all four pieces meet.
                poly(cr, {k, k + Pt{side * 8, -11}, k + Pt{side * 3, -10}});  // ribbon tails
                fill_outline(cr, col, lw);
                spline(cr, {k, k + Pt{side * 7, 7}, k + Pt{side * 14, 4}, k + Pt{side * 13, -5}, k + Pt{side * 6, -4}});
                fill_outline(cr, col, lw);
                cairo_move_to(cr, k.x + side * 4, k.y + 1);
                cairo_line_to(cr, k.x + side * 10, k.y + 1);
                stroke_line(cr, lighter(col, 0.3), 1);
            }
            circle(cr, k, 3.6);
            fill_outline(cr, kItem[1], lw);
            break;
        }
    }
    cairo_restore(cr);
}

// --------------------------------------------------------------- bracelets

void draw_bracelet(cairo_t* cr, int n, Pt wrist, Pt along, double lw) {
    // The style follows from n directly in the switch below, not from a table; n must still be 1
    // to 10 for the colour.
    const RGB col = kItem[n - 1];
    cairo_save(cr);
    cairo_translate(cr, wrist.x, wrist.y);
    // Only the direction of along counts, not its length. For along = (0, 1) the angle is 0; for
    // (1, 0) it is -90 degrees and local +y lands on +x. Charms at negative y therefore hang
    // towards the elbow.
    cairo_rotate(cr, std::atan2(along.y, along.x) - M_PI / 2);  // local +y runs towards the hand
    // The band seen round the arm: a slightly curved strip.
    auto band = [&](double hw, double hh) {
        // hw and hh are half the width and height. Both long edges sag by 1.5 in the middle (three
        // quarters of the 2 given to the control points), so decorations are centred slightly
        // below y = 0.
        cairo_new_path(cr);
        cairo_move_to(cr, -hw, hh);
        cairo_curve_to(cr, -hw * 0.5, hh - 2, hw * 0.5, hh - 2, hw, hh);
        cairo_line_to(cr, hw, -hh);
        cairo_curve_to(cr, hw * 0.5, -hh - 2, -hw * 0.5, -hh - 2, -hw, -hh);
        cairo_close_path(cr);
    };
    auto charm_link = [&](double len) {
        // The link starts just inside the band's lower edge, which is at -hh - 1.5 in the middle:
        // -3.1 to -4.1 for the bands that use it. It ends at -3 - len, where the charm begins.
        cairo_move_to(cr, 0, -3);
        cairo_line_to(cr, 0, -3 - len);
        stroke_line(cr, palette::kOutline, 1.4);
    };
    switch (n) {
        case 1:  // pearl beads
            // Bead centres are 3 apart with a radius of 2.6, so they overlap into a closed row.
            // The sine lowers the middle beads by just over 1, following the sag of the other
            // bands.
            for (int k = 0; k < 6; ++k) bead(cr, {-7.5 + k * 3, -1 - 1.2 * std::sin(k * M_PI / 5)}, 2.6, col, lw * 0.7);
            break;
        case 2:  // gold chain with a pumpkin charm
            band(9, 1.6);
            fill_outline(cr, kGold, lw * 0.7);
            charm_link(3);
            draw_pumpkin(cr, {0, -10.5}, 5.2, col, lw * 0.7, true);
            break;
        case 3:  // star bangle
            band(9, 3.4);
            fill_outline(cr, col, lw * 0.8);
            for (double x : {-5.0, 0.0, 5.0}) {
                star_path(cr, {x, -0.8}, 2.6, 1.1, 0);
                fill_only(cr, palette::kWhite);
            }
            break;
        case 4:  // green vine with leaves
            band(9, 1.5);
            fill_outline(cr, darker(col, 0.2), lw * 0.6);
            for (double x : {-6.0, 0.0, 6.0}) {
                cairo_save(cr);
                cairo_translate(cr, x, -0.5);
                // The leaves turn more from left to right, 0.12, 0.6 and 1.08 radians, and the
                // save and restore around each keeps the turns from adding up.
                cairo_rotate(cr, x * 0.08 + 0.6);
                ellipse(cr, {0, 0}, 3.6, 2);
                fill_outline(cr, col, lw * 0.5);
                cairo_restore(cr);
            }
            break;
        case 5:  // ghost charm
            band(9, 1.8);
            fill_outline(cr, col, lw * 0.7);
            charm_link(2);
            // The ghost's top is half its size above its centre, -11 + 6 = -5, exactly where the
            // link of length 2 ends.
            ghost_path(cr, {0, -11}, 12);
            fill_outline(cr, palette::kGhost, lw * 0.7);
            draw_cute_face(cr, {0, -10}, 8, palette::kOutline);
            break;
        case 6:  // wide cuff with a gem
            band(9.5, 5);
            fill_outline(cr, col, lw * 0.8);
            // The stone is about 4.25 high to either side of y = -1, which just fits inside the
            // cuff's edges at 3.5 and -6.5.
            gem(cr, {0, -1}, 4, lighter(col, 0.55), lw * 0.6);
            break;
        case 7:  // bat charm
            band(9, 1.8);
            fill_outline(cr, col, lw * 0.7);
            charm_link(2);
            bat_path(cr, {0, -9}, 18);
            fill_outline(cr, darker(col, 0.35), lw * 0.6);
            break;
        case 8:  // little hearts
            band(9, 1.2);
            fill_outline(cr, kGold, lw * 0.5);
            for (double x : {-6.0, 0.0, 6.0}) {
                heart_path(cr, {x, -1}, 6.5);
                fill_outline(cr, col, lw * 0.6);
            }
            break;
        case 9:  // woven band with a candy-corn charm
            band(9, 2.6);
            fill_outline(cr, col, lw * 0.8);
            for (double x = -7; x <= 7; x += 2.8) {
                cairo_move_to(cr, x - 1, -2.4);
                cairo_line_to(cr, x + 1, 2.4);
            }
            stroke_line(cr, lighter(col, 0.35), 0.8);
            charm_link(2);
            // The corn hangs point down from the link's end at y = -5. The white tip takes 3.5 of
            // its 9 units of height, so its half-width is 4 * 3.5 / 9, about 1.6.
            poly(cr, {{0, -14}, {-4, -5}, {4, -5}});
            fill_outline(cr, palette::kPumpkin, lw * 0.6);
            poly(cr, {{0, -14}, {-1.6, -10.5}, {1.6, -10.5}});
            fill_only(cr, palette::kWhite);
            cairo_rectangle(cr, -4, -6.5, 8, 1.5);
            fill_only(cr, kItem[2]);
            break;
        default:  // 10: dark cuff with pumpkin-orange studs
            band(9.5, 4);
            fill_outline(cr, col, lw * 0.8);
            // A second, slimmer band inside the first gives the cuff a lighter stripe behind the
            // studs.
            band(8, 1.2);
            fill_only(cr, lighter(col, 0.2));
            for (double x : {-5.5, 0.0, 5.5}) {
                circle(cr, {x, -0.6}, 2.2);
                fill_outline(cr, palette::kPumpkin, lw * 0.4);
                glint(cr, {x - 0.6, 0}, 0.7, 0.9);
            }
            break;
    }
    cairo_restore(cr);
}

}  // namespace artgen::dressup
