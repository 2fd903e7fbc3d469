// The ten pairs of shoes, one shoe at a time. Units: the foot's centre at
// the origin, toe to the right, y up; her ankle stands at about (-11, 23).
#include <cmath>

#include "dressup_items.h"

namespace artgen::dressup {
namespace {

// A low shoe round the whole foot.
const std::vector<Pt> kLowShoe = {{-22, 4},  {-22, -6}, {-15, -10.5}, {10, -10.5}, {22, -8},  {26, -1},
                                  {21, 6},   {9, 9},    {-3, 13},     {-12, 15},   {-19, 12}};

// A boot rising to `top` round the ankle.
std::vector<Pt> boot(double top, double flare) {
    // The outline starts at the back of the heel and runs under the foot, round the toe and up the
    // shin. The foot part is fixed and just the shaft follows `top`, so `top` has to stay above
    // 30: the front point at top * 0.6 must clear the instep point at height 18. The lowest boot
    // in use, 32, puts it at 19.2.
    return {{-23, 2},       {-22, -6},  {-15, -10.5}, {10, -10.5}, {22, -8},    {26, -1},
            {21, 6},        {6, 11},    {-1, 18},     {0, top * 0.6}, {1 + flare, top},
            {-11, top + 3}, {-23 - flare, top}, {-23, top * 0.5}};
}

// Traces the ground edge from heel to toe, then comes back along a higher line, so the band lies
// over the shoe's lower rim and has to be drawn after the upper. A `thick` of 5 puts its lower
// edge at -11.5 and its upper edge at -5.5.
void sole(cairo_t* cr, RGB c, double lw, double thick) {
    cairo_move_to(cr, -22, -6);
    cairo_curve_to(cr, -20, -10.5, -14, -10.5 - thick * 0.2, -8, -10.5 - thick * 0.2);
    cairo_line_to(cr, 10, -10.5 - thick * 0.2);
    cairo_curve_to(cr, 20, -10.5, 25, -6, 26, -1);
    cairo_line_to(cr, 26 - thick * 0.6, -1 + thick * 0.4);
    cairo_curve_to(cr, 20, -10.5 + thick, 10, -10.5 + thick, -10, -10.5 + thick);
    cairo_curve_to(cr, -18, -10.5 + thick, -21, -7 + thick, -22, -6 + thick);
    cairo_close_path(cr);
    fill_outline(cr, c, lw);
}

// The two loops are triangles that meet at `c`, each reaching `s` sideways and 0.6 * s up and
// down, so s = 5 gives a bow 10 wide and 6 high. The knot goes on last because it covers the point
// where the tips meet.
void bow(cairo_t* cr, Pt c, double s, RGB col, double lw) {
    for (double side : {-1.0, 1.0}) {
        poly(cr, {c, c + Pt{side * s, s * 0.6}, c + Pt{side * s, -s * 0.6}});
        fill_outline(cr, col, lw);
    }
    circle(cr, c, s * 0.3);
    fill_outline(cr, lighter(col, 0.3), lw);
}

}  // namespace

// `n` counts from 1 and picks the colour before the switch is reached, so the default case means
// pair 10 and does not catch numbers out of range. Within each case the order of the calls is the
// stacking order: what is drawn later lies on top.
void draw_shoe(cairo_t* cr, int n, Pt foot, double lw, bool mirrored) {
    const RGB col = kItem[n - 1];
    cairo_save(cr);
    cairo_translate(cr, foot.x, foot.y);
    // The flip comes after the translation, so it turns the shoe about the foot's own centre: a
    // toe at x = 26 lands at foot.x - 26 and the ankle side swaps with it.
    if (mirrored) cairo_scale(cr, -1, 1);
    switch (n) {
        case 1:  // ballet flats with a bow
            spline(cr, kLowShoe);
            // The last two numbers are the heights the gradient runs between, chosen close to the
            // outline's own top and bottom (15 and -10.5 for the low shoe). The boots pass their
            // `top` plus 2 for the same reason, so a new height needs both numbers changed.
            fill_shaded(cr, col, lw, 14, -10);
            cairo_move_to(cr, -16, 11);
            cairo_curve_to(cr, -8, 8, 4, 5, 14, 6);
            stroke_line(cr, darker(col, 0.35), lw * 0.8);
            bow(cr, {14, 6.5}, 5, lighter(col, 0.35), lw * 0.7);
            break;
        case 2: {  // round pumpkin ankle boots with a leafy cuff
            const std::vector<Pt> b = boot(36, 2);
            spline(cr, b);
            fill_shaded(cr, col, lw, 38, -10);
            // The shaft ends near x = 3, so ribs left of the ankle start up on it at 30 while
            // those to the right start on the foot at 6. All four collect in one path, which is
            // stroked once after the loop.
            for (double x : {-14.0, -6.0, 6.0, 14.0}) {
                cairo_move_to(cr, x, x < 0 ? 30 : 6);
                cairo_curve_to(cr, x * 1.15, 0, x * 1.1, -6, x, -9);
            }
            stroke_line(cr, darker(col, 0.3), lw * 0.7);
            // The cuff follows the boot's rim: its side points at -26 and 3 match the rim's -25
            // and 3, and its two peaks at 44 stand above the rim's 36. A different boot height
            // needs these points moved too.
            spline(cr, {{-26, 34}, {-18, 44}, {-11, 37}, {-4, 44}, {3, 34}, {-11, 30}});
            fill_outline(cr, palette::kLeaf, lw);
            cairo_move_to(cr, 3, 38);
            cairo_curve_to(cr, 9, 44, 12, 38, 8, 35);
            stroke_line(cr, darker(palette::kLeaf, 0.3), lw * 0.8);
            break;
        }
        case 3:  // Mary Janes over frilly white socks
            // The sock goes in before the shoe, which then covers its lower part and leaves the
            // frilled top showing above the opening.
            cairo_rectangle(cr, -20, 8, 18, 9);
            fill_outline(cr, palette::kWhite, lw);
            for (int k = 0; k < 4; ++k) {
                circle(cr, {-18 + k * 4.7, 17}, 2.8);
                fill_outline(cr, palette::kWhite, lw * 0.7);
            }
            spline(cr, kLowShoe);
            fill_shaded(cr, col, lw, 14, -10);
            cairo_move_to(cr, -2, 13);
            cairo_line_to(cr, 8, 4);
            // The strap is the same line stroked twice: first 4.2 + lw wide in the outline colour,
            // then 4.2 wide in the shoe's. What stays visible of the first is a rim of lw / 2
            // along each side.
            stroke_line(cr, palette::kOutline, 4.2 + lw);
            cairo_move_to(cr, -2, 13);
            cairo_line_to(cr, 8, 4);
            stroke_line(cr, darker(col, 0.2), 4.2);
            circle(cr, {7, 5}, 2.2);
            fill_outline(cr, palette::kWhite, lw * 0.6);
            glint(cr, {16, 2}, 2.4, 0.7);
            break;
        case 4:  // witch shoes: a long curled toe and a buckle
            // This pair has its own outline because the toe runs out to x = 40, turns up to (38,
            // 12) and folds back through (33, 8), which makes the curl.
            spline(cr, {{-22, 4}, {-22, -6}, {-15, -10.5}, {12, -10.5}, {30, -6}, {40, 4}, {38, 12}, {33, 8},
                        {28, 2}, {16, 7}, {2, 11}, {-10, 15}, {-19, 12}});
            fill_shaded(cr, col, lw, 14, -10);
            cairo_rectangle(cr, -1, 3, 8, 8);
            fill_outline(cr, hex(0xFFD86B), lw * 0.7);
            // The small square shares the buckle's centre, (3, 7), and takes a shade of the shoe's
            // colour, so the buckle reads as an open frame.
            cairo_rectangle(cr, 1.5, 5.5, 3, 3);
            fill_only(cr, darker(col, 0.2));
            cairo_rectangle(cr, -24, -13, 7, 4);
            fill_outline(cr, palette::kBat, lw * 0.7);
            break;
        case 5:  // sneakers: white sole and toe cap, laces
            spline(cr, {{-22, 4}, {-22, -6}, {-15, -10.5}, {10, -10.5}, {22, -8}, {26, -1}, {21, 6}, {6, 12},
                        {-2, 19}, {-12, 20}, {-21, 14}});
            fill_shaded(cr, col, lw, 20, -10);
            sole(cr, palette::kWhite, lw, 5);
            cairo_move_to(cr, 14, -4.5);
            cairo_curve_to(cr, 20, 4, 22, -1, 25, -2);
            stroke_line(cr, palette::kWhite, lw);
            for (int k = 0; k < 3; ++k) {
                // Each cross steps 5 to the right and 3.2 down to follow the slope of the instep:
                // the centres are (-1, 14), (4, 10.8) and (9, 7.6).
                const double x = -1 + k * 5, y = 14 - k * 3.2;
                cairo_move_to(cr, x - 3, y - 2);
                cairo_line_to(cr, x + 3, y + 2);
                cairo_move_to(cr, x - 3, y + 2);
                cairo_line_to(cr, x + 3, y - 2);
            }
            stroke_line(cr, palette::kWhite, 1.4);
            circle(cr, {-13, 6}, 3.2);
            fill_outline(cr, kItem[2], lw * 0.6);
            break;
        case 6:  // sparkling glass slippers with a star on the toe
            spline(cr, kLowShoe);
            fill_shaded(cr, lighter(col, 0.15), lw, 14, -10);
            cairo_rectangle(cr, -22, -16, 6, 7);
            fill_outline(cr, lighter(col, 0.4), lw * 0.7);
            cairo_move_to(cr, -16, 11);
            cairo_curve_to(cr, -8, 8, 4, 5, 14, 6);
            stroke_line(cr, darker(col, 0.3), lw * 0.8);
            star_path(cr, {15, 3}, 5.5, 2.4, 0.2);
            fill_outline(cr, kItem[2], lw * 0.6);
            glint(cr, {-6, 1}, 3, 0.75);
            glint(cr, {6, -3}, 1.4, 0.9);
            break;
        case 7: {  // tall bat boots with little wings at the top
            const std::vector<Pt> b = boot(60, 2);
            // The wings are drawn before the boot so the shaft hides their inner halves. The right
            // bat is centred at x = 9 and spans -1 to 19, while the shaft's edge at the top is at
            // 3.
            for (double side : {-1.0, 1.0}) {
                const Pt root = {side > 0 ? 2.0 : -24.0, 58};
                bat_path(cr, root + Pt{side * 7, 0}, 20);
                fill_outline(cr, darker(col, 0.4), lw * 0.7);
            }
            spline(cr, b);
            fill_shaded(cr, col, lw, 62, -10);
            sole(cr, darker(col, 0.4), lw, 3);
            cairo_move_to(cr, -24, 54);
            cairo_curve_to(cr, -16, 51, -6, 51, 3, 54);
            stroke_line(cr, darker(col, 0.35), lw);
            for (double y : {22.0, 36.0}) {
                circle(cr, {-3, y}, 1.8);
                fill_outline(cr, kItem[2], lw * 0.5);
            }
            break;
        }
        case 8: {  // sparkly ankle boots with a fluffy white cuff
            spline(cr, boot(32, 1));
            fill_shaded(cr, col, lw, 34, -10);
            std::vector<Pt> puffs;
            for (int k = 0; k < 5; ++k) puffs.push_back({-23 + k * 6.0, 33 + (k % 2) * 2.0});
            for (const Pt& p : puffs) circle(cr, p, 4.6);
            // All the puffs are stroked as one path at twice the line width, then filled white one
            // by one. The fills cover the inner half of the stroke and the arcs where puffs
            // overlap, which leaves a single outline round the whole cuff.
            stroke_line(cr, palette::kOutline, lw * 2);
            for (const Pt& p : puffs) {
                circle(cr, p, 4.6);
                fill_only(cr, palette::kWhite);
            }
            for (Pt s : {Pt{-14, 16}, Pt{6, 2}, Pt{16, -3}, Pt{-6, 4}}) {
                star_path(cr, s, 3.2, 1.2, 0);
                fill_only(cr, palette::kWhite, 0.9);
            }
            break;
        }
        case 9: {  // lace-up boots
            spline(cr, boot(46, 0));
            fill_shaded(cr, col, lw, 48, -10);
            sole(cr, darker(col, 0.45), lw, 3.5);
            for (int k = 0; k < 5; ++k) {
                const double y = 12 + k * 7.5, x = -1 + (k == 0 ? 3 : 0);
                cairo_move_to(cr, x - 6, y);
                cairo_line_to(cr, x, y + 5);
                circle(cr, {x, y + 5}, 1.2);
            }
            stroke_line(cr, lighter(col, 0.7), 1.3);
            cairo_move_to(cr, -24, 42);
            cairo_line_to(cr, 1, 42);
            stroke_line(cr, darker(col, 0.35), lw);
            break;
        }
        default: {  // 10: black cat shoes with ears and whiskers
            // The ears come before the shoe, whose upper edge (9 at x = 9, 6 at x = 21) then
            // covers their bases at height 5.
            for (double x : {8.0, 18.0}) {
                poly(cr, {{x - 4, 5}, {x - 1, 15}, {x + 4, 5}});
                fill_outline(cr, col, lw * 0.8);
                poly(cr, {{x - 2, 6.5}, {x - 0.8, 11.5}, {x + 2, 6.5}});
                fill_only(cr, kItem[0]);
            }
            spline(cr, kLowShoe);
            fill_shaded(cr, col, lw, 14, -10);
            for (double x : {9.0, 17.0}) {
                ellipse(cr, {x, 0}, 2.2, 2.8);
                fill_only(cr, kItem[3]);
                ellipse(cr, {x, 0}, 0.8, 2.2);
                fill_only(cr, palette::kOutline);
            }
            poly(cr, {{12, -3.5}, {14, -3.5}, {13, -5}});
            fill_only(cr, kItem[0]);
            // On each side two whiskers fan out from one point, ending 2.5 above and 2.5 below it.
            // The four lines share one stroke.
            for (double dy : {-1.0, 1.0}) {
                cairo_move_to(cr, 19, -4);
                cairo_line_to(cr, 26, -4 + dy * 2.5);
                cairo_move_to(cr, 7, -4);
                cairo_line_to(cr, 1, -4 + dy * 2.5);
            }
            stroke_line(cr, palette::kWhite, 0.8);
            glint(cr, {-8, 6}, 2.4, 0.5);
            break;
        }
    }
    // Undoes the move and the flip together, so the caller can draw the other foot from unchanged
    // view units.
    cairo_restore(cr);
}

}  // namespace artgen::dressup
