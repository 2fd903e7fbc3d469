// The game's backgrounds: title, hub, the three rooms and the five photo
// scenes. Each is its own night-time place; all are 768 x 1024 and keep the
// things that matter between rows 60 and 960 (the rest is stretched off).
#include "draw_common.h"
#include "menu_art.h"

#include <cmath>

namespace artgen::menu {
namespace {
namespace pal = palette;
// Paints complete backdrops with Cairo, working from back to front: sky first, then distant
// shapes, ground, and the props nearest the viewer. Later shapes hide earlier ones, so the order
// of calls is the layering and moving a call changes what covers what. Most positions are literal
// pixels for the 768 x 1024 canvas, with w and h used mainly for edges. The prop helpers take a
// base row and build upwards from it, towards smaller y. They share nothing but the Cairo context,
// and random details come from fixed seeds, so a scene keeps its layout from run to run.
constexpr double kPi = 3.14159265358979323846;

// ---- small props only the backgrounds use ---------------------------------------------------

void fence(cairo_t* cr, double x0, double x1, double base, double h, RGB c) {
    const double lw = 3;
    // The two rails go down first so that the pickets cover them. They are centred on 70% and 30%
    // of the height, each 12 thick.
    for (double y : {base - h * 0.7, base - h * 0.3}) {
        cairo_rectangle(cr, x0, y - 6, x1 - x0, 12);
        draw::outlined(cr, draw::darker(c, 0.15), lw);
    }
    // Pickets are 22 wide on a step of 36, leaving gaps of 14. The test looks at a picket's left
    // edge, so the last one may pass the rail's end: from 20 to 250 the pickets start at 28, 64
    // and so on up to 244, and that last one ends at 266.
    for (double x = x0 + 8; x < x1; x += 36) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, base);
        cairo_line_to(cr, x, base - h + 10);
        cairo_line_to(cr, x + 11, base - h);
        cairo_line_to(cr, x + 22, base - h + 10);
        cairo_line_to(cr, x + 22, base);
        cairo_close_path(cr);
        draw::outlined(cr, c, lw);
    }
}

// Draws a post of height h with a lamp on top, so the whole thing is h + 62 tall. The glow is
// painted before the lamp box so that it spreads out behind it, and the roof comes last because
// its eaves overlap the top 4 rows of the box.
void lantern_post(cairo_t* cr, double x, double base, double h) {
    cairo_rectangle(cr, x - 5, base - h, 10, h);
    draw::outlined(cr, hex(0x3A2A5C), 3);
    draw::glow(cr, x, base - h - 22, 70, hex(0xFFD27A), 0.5);
    draw::rounded_rect(cr, x - 18, base - h - 44, 36, 44, 8);
    draw::outlined(cr, hex(0xFFE38A), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 24, base - h - 40);
    cairo_line_to(cr, x, base - h - 62);
    cairo_line_to(cr, x + 24, base - h - 40);
    cairo_close_path(cr);
    draw::outlined(cr, hex(0x3A2A5C), 3);
}

// Hangs a string between two points at the same row and spreads flags evenly along it. With bats
// set, the odd positions get a bat instead of a flag. The string begins with a bare cairo_move_to,
// so the current path must be empty on entry or leftovers would be stroked too.
void bunting(cairo_t* cr, double x0, double x1, double y, double sag, int flags, bool bats) {
    cairo_move_to(cr, x0, y);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y + sag, x0 + (x1 - x0) * 0.7, y + sag, x1, y);
    draw::stroke_outline(cr, 2.5);
    for (int i = 0; i < flags; ++i) {
        const double t = (i + 0.5) / flags;
        const double x = x0 + (x1 - x0) * t;
        // Both control points of the string lie sag below its ends, so its depth is 3 * sag * t *
        // (1 - t), which is what this works out to. The deepest point is 0.75 * sag: with y 40 and
        // sag 60, the middle flag hangs from row 85. Change the curve and this must change with
        // it.
        const double yy = y + sag * 0.75 * 4 * t * (1 - t);
        if (bats && i % 2 == 1) {
            draw::bat(cr, x, yy + 18, 46, 0);
            continue;
        }
        cairo_new_path(cr);
        cairo_move_to(cr, x - 18, yy);
        cairo_line_to(cr, x + 18, yy);
        cairo_line_to(cr, x, yy + 40);
        cairo_close_path(cr);
        // Stepping by 3 through eight colours visits them all before repeating (0, 3, 6, 1, 4, 7,
        // 2, 5), so neighbouring flags differ. kItem needs at least eight entries.
        draw::outlined(cr, kItem[(i * 3) % 8], 2.5);
    }
}

// The disc is centred on the top of the stick with a radius of 0.3 h, so the sweet stands 1.3 h
// tall in total. A stick of 240 gives a radius of 72.
void lollipop(cairo_t* cr, double x, double base, double h, RGB c) {
    cairo_rectangle(cr, x - 5, base - h, 10, h);
    draw::outlined(cr, pal::kWhite, 3);
    const double r = h * 0.3;
    draw::circle(cr, x, base - h, r);
    draw::outlined(cr, c, 4);
    cairo_new_path(cr);
    // Traces a spiral of two and a half turns whose radius grows in step with the angle, from 0 at
    // the centre to r at 5 pi. The first cairo_line_to has no current point after cairo_new_path,
    // so Cairo treats it as a move.
    for (double a = 0; a < 5 * kPi; a += 0.1) {
        const double rr = r * a / (5 * kPi);
        cairo_line_to(cr, x + rr * std::cos(a), base - h + rr * std::sin(a));
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke(cr);
    // The rim is stroked again because the white spiral runs out to the edge and paints over part
    // of the first outline.
    draw::circle(cr, x, base - h, r);
    draw::stroke_outline(cr, 4);
}

// Draws a stick of height h with a hook of radius 0.16 h, to the right, or to the left when flip
// is set. One path is stroked three times, as outline, white body and red stripes, so
// cairo_stroke_preserve must keep it alive until the last pass.
void candy_cane(cairo_t* cr, double x, double base, double h, bool flip) {
    const double r = h * 0.16, s = flip ? -1 : 1;
    cairo_new_path(cr);
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x, base - h + r);
    // Both arcs start where the shaft ends, so no stray joining line appears, and both pass over
    // the top. In Cairo y grows downwards and angles increase clockwise on screen, so the
    // left-hand hook has to run from 0 to -pi with the negative variant.
    if (flip) {
        cairo_arc_negative(cr, x + s * r, base - h + r, r, 0, -kPi);
    } else {
        cairo_arc(cr, x + s * r, base - h + r, r, kPi, 2 * kPi);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, pal::kOutline.r, pal::kOutline.g, pal::kOutline.b);
    // The outline is 26 wide and the body 19, which leaves a border of 3.5 on each side.
    cairo_set_line_width(cr, 26);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 19);
    cairo_stroke_preserve(cr);
    const double dashes[] = {14, 14};
    cairo_set_dash(cr, dashes, 2, 0);
    // The stripes need flat ends. Round caps would lengthen each 14-long dash by 9.5 at both ends,
    // closing the 14-long gaps and turning the whole cane red.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_source_rgb(cr, 0.94, 0.3, 0.42);
    cairo_stroke(cr);
    // The dash pattern belongs to the context and outlasts the stroke, so without this reset later
    // lines would come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// The stem reaches 0.6 h and the cap starts at 0.55 h, so the cap, drawn later, hides the stem's
// top. The cap's control points sit at 1.15 h, but such a curve rises only three quarters of the
// way to them: 0.55 h + 0.75 * 0.6 h = h, the full height asked for.
void mushroom(cairo_t* cr, double x, double base, double h, RGB cap) {
    draw::glow(cr, x, base - h * 0.6, h * 1.3, cap, 0.35);
    draw::rounded_rect(cr, x - h * 0.14, base - h * 0.6, h * 0.28, h * 0.6, h * 0.1);
    draw::outlined(cr, hex(0xF6EEDC), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, x - h * 0.5, base - h * 0.55);
    cairo_curve_to(cr, x - h * 0.5, base - h * 1.15, x + h * 0.5, base - h * 1.15, x + h * 0.5, base - h * 0.55);
    cairo_close_path(cr);
    draw::outlined(cr, cap, 3.5);
    for (int i = -1; i <= 1; ++i) {
        // The comparison counts as 1 for the middle spot, which raises it to 0.9 h while the outer
        // two stay at 0.78 h, following the curve of the cap.
        draw::circle(cr, x + i * h * 0.22, base - h * (0.78 + (i == 0) * 0.12), h * 0.07);
        draw::outlined(cr, pal::kWhite, 0, 0.9);
    }
}

void firefly(cairo_t* cr, double x, double y) {
    draw::glow(cr, x, y, 16, hex(0xFFF08A), 0.7);
    draw::circle(cr, x, y, 2.5);
    cairo_set_source_rgb(cr, 1, 1, 0.85);
    cairo_fill(cr);
}

// Draws a wall, its battlements, three towers and then the openings, centred on cx. s scales the
// main sizes, while line widths, roof overhangs and flags keep fixed pixel sizes. At s = 0.9 the
// middle flagpole ends about 363 rows above the base.
void castle(cairo_t* cr, double cx, double base, double s) {
    const RGB stone = hex(0x7B5EA8), roof = hex(0x3D2B6B), lit = hex(0xFFD96A);
    // Expects a width and height that are already multiplied by s. The pointed roof is 1.3 times
    // as tall as the tower is wide and overhangs it by 8 on each side; the pole adds another 22 on
    // top.
    auto tower = [&](double x, double w, double h) {
        cairo_rectangle(cr, x - w / 2, base - h, w, h);
        draw::outlined_vgradient(cr, base - h, draw::lighter(stone, 0.15), base, draw::darker(stone, 0.15), 3.5);
        cairo_new_path(cr);
        cairo_move_to(cr, x - w / 2 - 8, base - h);
        cairo_line_to(cr, x, base - h - w * 1.3);
        cairo_line_to(cr, x + w / 2 + 8, base - h);
        cairo_close_path(cr);
        draw::outlined(cr, roof, 3.5);
        cairo_move_to(cr, x, base - h - w * 1.3);
        cairo_line_to(cr, x, base - h - w * 1.3 - 22);
        draw::stroke_outline(cr, 2.5);
        cairo_new_path(cr);
        cairo_move_to(cr, x, base - h - w * 1.3 - 22);
        cairo_line_to(cr, x + 18, base - h - w * 1.3 - 16);
        cairo_line_to(cr, x, base - h - w * 1.3 - 10);
        cairo_close_path(cr);
        draw::outlined(cr, pal::kPumpkin, 2);
        draw::rounded_rect(cr, x - w * 0.16, base - h + h * 0.2, w * 0.32, h * 0.18, w * 0.16);
        draw::outlined(cr, lit, 2.5);
    };
    cairo_rectangle(cr, cx - 120 * s, base - 140 * s, 240 * s, 140 * s);
    draw::outlined_vgradient(cr, base - 140 * s, stone, base, draw::darker(stone, 0.2), 3.5);
    // Blocks 24 wide on a step of 44 run from -120 to 124 before scaling. The side towers, drawn
    // next, cover from 100 to 160 on either side and so hide most of the end blocks.
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, cx - 120 * s + i * 44 * s, base - 156 * s, 24 * s, 18 * s);
        draw::outlined(cr, stone, 3);
    }
    tower(cx - 130 * s, 60 * s, 210 * s);
    tower(cx + 130 * s, 60 * s, 210 * s);
    tower(cx, 76 * s, 280 * s);
    // The gate has to follow the towers: it is 60 wide and lies within the 76-wide middle tower,
    // which would otherwise paint over it. The two windows after it fall in the wall between the
    // towers.
    draw::rounded_rect(cr, cx - 30 * s, base - 76 * s, 60 * s, 76 * s, 30 * s);
    draw::outlined(cr, hex(0xC0733A), 3);
    for (int i : {-1, 1}) {
        draw::rounded_rect(cr, cx + i * 70 * s - 10 * s, base - 110 * s, 20 * s, 30 * s, 10 * s);
        draw::outlined(cr, lit, 2.5);
    }
}

// x is the left wall here, not the centre as in most of the other props. The seed decides which
// windows are lit, so a given seed keeps the same house each time.
void cottage(cairo_t* cr, double x, double base, double w, double h, RGB c, uint64_t seed) {
    cairo_rectangle(cr, x, base - h, w, h);
    draw::outlined(cr, c, 3);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 10, base - h);
    cairo_line_to(cr, x + w / 2, base - h - w * 0.55);
    cairo_line_to(cr, x + w + 10, base - h);
    cairo_close_path(cr);
    draw::outlined(cr, draw::darker(c, 0.3), 3);
    draw::Rng rng(seed);
    for (int i = 0; i < 2; ++i) {
        // A draw of 0 leaves this window out, so a house may show two, one or none. The two
        // places, 0.18 to 0.38 and 0.62 to 0.82 of the width, mirror each other.
        if (rng.below(3) == 0) continue;
        cairo_rectangle(cr, x + w * (0.18 + i * 0.44), base - h * 0.7, w * 0.2, h * 0.25);
        draw::outlined(cr, hex(0xFFD96A), 2.5);
    }
}

// Scatters six stems around x from one seeded sequence, so adding a draw in the loop would move
// the stems that follow. Height varies from 0.6 to 1.0 of h, and every second stem, starting with
// the first, carries a brown head.
void reeds(cairo_t* cr, double x, double base, double h, uint64_t seed) {
    draw::Rng rng(seed);
    for (int i = 0; i < 6; ++i) {
        const double dx = rng.uniform(-22, 22), hh = h * rng.uniform(0.6, 1.0), lean = rng.uniform(-14, 14);
        cairo_move_to(cr, x + dx, base);
        // The first control point is straight above the root and the second straight below the
        // tip, so a stem leaves the ground upright, bends by lean in between and ends upright
        // under its head.
        cairo_curve_to(cr, x + dx, base - hh * 0.5, x + dx + lean, base - hh * 0.8, x + dx + lean, base - hh);
        cairo_set_source_rgb(cr, 0.18, 0.36, 0.3);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        if (i % 2 == 0) {
            draw::ellipse(cr, x + dx + lean, base - hh, 6, 16);
            draw::outlined(cr, hex(0x8A5A3A), 2.5);
        }
    }
}

void corn_stalk(cairo_t* cr, double x, double base, double h) {
    const RGB straw = hex(0xD9B25A);
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x + 6, base - h);
    draw::stroke_outline(cr, 9);
    // cairo_move_to and cairo_line_to are repeated because stroking uses up the path. The 5-wide
    // straw line over the 9-wide outline leaves a 2-wide dark edge on each side.
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x + 6, base - h);
    cairo_set_source_rgb(cr, straw.r, straw.g, straw.b);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // Leaves alternate left and right, beginning on the left, at 0.30, 0.47, 0.64 and 0.81 of
        // the height. For a stalk of 250 that is 75, 117.5, 160 and 202.5 above the base.
        const double y = base - h * (0.3 + i * 0.17), s = (i % 2) ? 1 : -1;
        cairo_new_path(cr);
        cairo_move_to(cr, x + 3, y);
        cairo_curve_to(cr, x + s * 30, y - 30, x + s * 50, y - 10, x + s * 60, y + 10);
        cairo_curve_to(cr, x + s * 40, y - 2, x + s * 24, y + 2, x + 3, y + 12);
        cairo_close_path(cr);
        draw::outlined(cr, straw, 2.5);
    }
}

// The body's centre is 20 above base with a vertical radius of 20, so the duck just touches the
// surface it is given. The brim is drawn last to cover the bottom edge of the hat.
void duck(cairo_t* cr, double x, double base) {
    const RGB yellow = hex(0xFFD23F);
    draw::ellipse(cr, x, base - 20, 30, 20);
    draw::outlined(cr, yellow, 3.5);
    draw::circle(cr, x + 16, base - 46, 16);
    draw::outlined(cr, yellow, 3.5);
    draw::ellipse(cr, x + 34, base - 42, 10, 5);
    draw::outlined(cr, pal::kPumpkin, 3);
    draw::circle(cr, x + 20, base - 50, 3.5);
    draw::outlined(cr, pal::kOutline, 0);
    // a tiny witch hat
    cairo_new_path(cr);
    cairo_move_to(cr, x + 2, base - 58);
    cairo_line_to(cr, x + 10, base - 90);
    cairo_line_to(cr, x + 30, base - 60);
    cairo_close_path(cr);
    draw::outlined(cr, hex(0x5B3A9A), 3);
    draw::ellipse(cr, x + 16, base - 59, 20, 5);
    draw::outlined(cr, hex(0x5B3A9A), 3);
}

// Hangs a dress from the row given as rail. One closed outline runs from the neck down the right
// side, along the hem to the left and back up, so both sides must be changed together to stay
// mirrored. Its waist is at 0.36 of the length.
void hanging_dress(cairo_t* cr, double x, double rail, double len, RGB c) {
    cairo_new_path(cr);
    cairo_arc(cr, x, rail + 2, 6, kPi, 2.2 * kPi);
    draw::stroke_outline(cr, 3);
    const double top = rail + 10, waist = rail + len * 0.36, hem = rail + len;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 6, top);
    cairo_curve_to(cr, x - 2, top + 4, x + 2, top + 4, x + 6, top);
    cairo_line_to(cr, x + 14, top + 4);
    cairo_curve_to(cr, x + 18, top + 10, x + 16, top + 18, x + 12, top + 20);
    cairo_line_to(cr, x + 8, waist);
    cairo_curve_to(cr, x + 16, waist + len * 0.25, x + 24, hem - len * 0.1, x + 24, hem);
    // Three scallops of 16 carry the hem from x + 24 to x - 24, where the left side takes over.
    // Number times width must stay 48, or the left side of the skirt starts from the wrong place.
    for (int i = 0; i < 3; ++i) {
        const double x0 = x + 24 - i * 16;
        cairo_curve_to(cr, x0 - 4, hem + 8, x0 - 12, hem + 8, x0 - 16, hem);
    }
    cairo_curve_to(cr, x - 24, hem - len * 0.1, x - 16, waist + len * 0.25, x - 8, waist);
    cairo_line_to(cr, x - 12, top + 20);
    cairo_curve_to(cr, x - 16, top + 18, x - 18, top + 10, x - 14, top + 4);
    cairo_close_path(cr);
    draw::outlined_vgradient(cr, rail, draw::lighter(c, 0.25), hem, c, 3);
    cairo_rectangle(cr, x - 8, waist - 5, 16, 5);
    draw::outlined(cr, pal::kWhite, 0, 0.8);
}

// Wallpaper motifs in rows, offset every other row.
template <typename F>
void pattern(double x0, double y0, double x1, double y1, double dx, double dy, F motif) {
    // The row number shifts the motifs and is also passed to the callback, which lets callers
    // alternate two shapes. dx and dy must be above zero or the loops would not end. The end
    // limits apply to a motif's anchor point, so its shape may reach past them.
    int row = 0;
    for (double y = y0; y < y1; y += dy, ++row) {
        // Odd rows start half a step in: with x0 20 and dx 90, rows begin at 20, 65, 20 and so on.
        // The motif has to paint its own shape, as nothing is filled or stroked here.
        for (double x = x0 + (row % 2) * dx / 2; x < x1; x += dx) motif(x, y, row);
    }
}

void floor_planks(cairo_t* cr, double y0, double y1, double w, RGB c) {
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    draw::outlined_vgradient(cr, y0, draw::lighter(c, 0.1), y1, draw::darker(c, 0.15), 0);
    cairo_set_source_rgba(cr, 0.1, 0.05, 0.15, 0.35);
    cairo_set_line_width(cr, 2.5);
    // The gaps widen towards the viewer, which gives the floor some depth. With y0 at 740 the
    // joints fall at about 766, 796, 830 and 870. They gather in one path and are stroked together
    // after the loop.
    for (double y = y0 + 26; y < y1; y += 26 + (y - y0) * 0.15) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, 0, y0);
    cairo_line_to(cr, w, y0);
    draw::stroke_outline(cr, 4);
}

// Draws one curtain hanging at the image edge x_edge, and s mirrors it for the right side. The
// outer edge lies 10 beyond x_edge so that its outline falls outside the picture.
void curtain(cairo_t* cr, double x_edge, double top, double bottom, double width, bool right, RGB c) {
    const double s = right ? -1 : 1;
    cairo_new_path(cr);
    cairo_move_to(cr, x_edge - s * 10, top);
    cairo_line_to(cr, x_edge + s * width, top);
    // The inner edge narrows from the full width to 0.4 of it at the tie-back, then flares to 0.75
    // at the hem. For a width of 130 from row 0 to 800 that is 52 wide at row 440 and 97.5 at the
    // bottom. The tie-back below uses the same 0.55, so the two must move together.
    cairo_curve_to(cr, x_edge + s * width * 0.9, top + 200, x_edge + s * width * 0.35, (top + bottom) * 0.5,
                   x_edge + s * width * 0.4, (top + bottom) * 0.55);
    cairo_curve_to(cr, x_edge + s * width * 0.55, bottom - 120, x_edge + s * width * 0.8, bottom - 40,
                   x_edge + s * width * 0.75, bottom);
    cairo_line_to(cr, x_edge - s * 10, bottom);
    cairo_close_path(cr);
    draw::outlined_vgradient(cr, top, draw::lighter(c, 0.15), bottom, draw::darker(c, 0.15));
    // folds
    cairo_set_source_rgba(cr, 0.16, 0.09, 0.22, 0.25);
    cairo_set_line_width(cr, 3);
    for (int i = 1; i <= 2; ++i) {
        cairo_move_to(cr, x_edge + s * width * 0.28 * i, top + 10);
        cairo_curve_to(cr, x_edge + s * width * 0.22 * i, top + 200, x_edge + s * width * 0.15 * i, bottom - 200,
                       x_edge + s * width * 0.22 * i, bottom - 10);
    }
    cairo_stroke(cr);
    // tie-back
    draw::rounded_rect(cr, x_edge + s * width * 0.5 - 22, (top + bottom) * 0.55 - 12, 44, 24, 12);
    draw::outlined(cr, hex(0xFFC93C), 3);
}

}  // namespace

// ---- title ------------------------------------------------------------------------------------

void title_background(cairo_t* cr, int w, int h) {
    // The sky stops at row 768 of 1024 because the hills cover everything below it.
    draw::sky(cr, 0, 0, w, h * 0.75, hex(0x1E1240), hex(0x8A3F8F));
    draw::star_field(cr, 0, 0, w, 600, 120, 21);
    // The moon sits behind the title lettering and above the description
    // screen's white text lines (rows ~300 to ~760 there), which need a dark sky.
    draw::moon(cr, 432, 170, 110);
    draw::cloud(cr, 600, 300, 200, pal::kWhite, 0.12);
    draw::cloud(cr, 140, 250, 180, pal::kWhite, 0.12);
    // far hills with a tiny lit house
    draw::mound(cr, -200, 480, 590, h + 40.0, hex(0x3B2466));
    draw::mound(cr, 260, 1000, 610, h + 40.0, hex(0x452A72));
    // The house stands on row 590, the same value given to the left mound, and near the middle of
    // that mound's span from -200 to 480. Move the mound and the house has to move too.
    cottage(cr, 120, 590, 50, 38, hex(0x2A1A4A), 5);
    draw::tree(cr, 470, 640, 150, hex(0x2A1A4A));
    draw::tree(cr, 720, 650, 120, hex(0x2A1A4A), true);
    // the near hill with its pumpkin patch
    draw::hill(cr, -20, w + 20.0, 700, h, 40, hex(0x2F7A6B));
    // (the title's bars cover the rows below about 700)
    fence(cr, 20, 250, 720, 56, hex(0xA07850));
    fence(cr, 540, 760, 726, 52, hex(0xA07850));
    draw::pumpkin(cr, 722, 716, 72);
    draw::pumpkin(cr, 660, 706, 40, false);
    draw::candy(cr, 380, 690, 36, kItem[1], 0.5);
    // friends in the sky
    draw::bat(cr, 90, 380, 90, -0.2);
    draw::bat(cr, 300, 330, 70, 0.15);
    draw::bat(cr, 740, 500, 60, 0.3);
    // (low enough to clear the description screen's home button above it)
    draw::ghost(cr, 68, 280, 70);
}

// ---- hub -------------------------------------------------------------------------------------

void level_background(cairo_t* cr, int w, int h) {
    draw::sky(cr, 0, 0, w, h * 0.8, hex(0x16204A), hex(0x2E7C8A));
    draw::star_field(cr, 0, 0, w, 650, 110, 33);
    draw::moon(cr, 640, 150, 90);
    draw::cloud(cr, 140, 120, 200, pal::kWhite, 0.14);
    draw::mound(cr, -200, 420, 650, h + 40.0, hex(0x1D4E5C));
    draw::mound(cr, 340, 980, 630, h + 40.0, hex(0x235A66));
    draw::tree(cr, 28, 760, 240, hex(0x14283A));
    draw::tree(cr, 742, 760, 260, hex(0x14283A), true);
    // lawn and the path up to the door
    draw::hill(cr, -20, w + 20.0, 780, h, 24, hex(0x3E9A6E));
    cairo_new_path(cr);
    // (the house's door stands at about row 810 of this image once stretched)
    cairo_move_to(cr, 350, 800);
    // The path widens from 84 at row 800 to 360 just below the bottom edge, so it seems to come
    // towards the viewer.
    cairo_curve_to(cr, 300, 880, 250, 960, 210, h + 10.0);
    cairo_line_to(cr, 570, h + 10.0);
    cairo_curve_to(cr, 530, 960, 480, 880, 434, 800);
    cairo_close_path(cr);
    draw::outlined_vgradient(cr, 800, hex(0xC9A4D8), h, hex(0xA27FBE), 3);
    // One generator serves both the stepping stones and the stars further down, so changing the
    // number of stones also moves the stars.
    draw::Rng rng(8);
    for (int i = 0; i < 9; ++i) {
        // t runs from 0 to 8/9, taking the stones from row 820 to about 989. Their half-width
        // grows from 20 to 36 and their sideways scatter from 25 to about 47, in keeping with the
        // widening path.
        const double t = i / 9.0;
        draw::ellipse(cr, 392 + (rng.uniform(-25, 25)) * (1 + t), 820 + t * 190, 20 + t * 18, 7 + t * 5);
        draw::outlined(cr, hex(0xE4D0EE), 2.5);
    }
    lantern_post(cr, 30, 930, 120);
    lantern_post(cr, 738, 930, 120);
    draw::pumpkin(cr, 130, 930, 70);
    draw::pumpkin(cr, 650, 935, 80);
    for (int i = 0; i < 6; ++i) {
        const double x = rng.uniform(20, 748), y = rng.uniform(800, 1000);
        // Stars that would land on the path are dropped rather than placed again, so fewer than
        // six may show.
        if (x > 200 && x < 580) continue;
        draw::star(cr, x, y, 9, 4, 5, 0.2);
        draw::outlined(cr, kItem[rng.below(8)], 2);
    }
}

// ---- spa -------------------------------------------------------------------------------------

void spa_room(cairo_t* cr, int w, int h) {
    // upper wall: soft lilac with little stars; lower wall: teal tiles
    draw::sky(cr, 0, 0, w, 470, hex(0x6A4FA8), hex(0x8A6CC0));
    pattern(20, 30, w, 460, 90, 80, [&](double x, double y, int) {
        draw::star(cr, x, y, 8, 3.5, 5, 0.2);
        cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.35);
        cairo_fill(cr);
    });
    draw::sky(cr, 0, 470, w, h - 470.0, hex(0x3FB0B2), hex(0x287E88));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_set_line_width(cr, 3);
    // The grid is built as a single path and stroked once. Stroking line by line would lay the
    // translucent white down twice where lines cross and leave brighter dots there.
    for (double x = 0; x <= w; x += 64) {
        cairo_move_to(cr, x, 470);
        cairo_line_to(cr, x, h);
    }
    for (double y = 470; y <= h; y += 64) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    // This rail spans rows 456 to 482 and hides the seam between wall and tiles at row 470.
    cairo_rectangle(cr, -10, 456, w + 20.0, 26);
    draw::outlined(cr, hex(0xF3EEFF));
    // round window with the moon, upper right
    draw::circle(cr, 670, 210, 84);
    draw::outlined(cr, hex(0xF3EEFF));
    // A Cairo clip can only be made smaller, so restoring the saved state is the way to get the
    // whole canvas back. Without it the rest of the room would be cut to the window.
    cairo_save(cr);
    draw::circle(cr, 670, 210, 70);
    cairo_clip(cr);
    draw::sky(cr, 580, 130, 180, 160, pal::kSkyDeep, pal::kSkyTeal);
    draw::star_field(cr, 590, 130, 160, 150, 16, 71);
    draw::crescent(cr, 690, 190, 30);
    cairo_restore(cr);
    // cairo_clip used up the circle, so it is made again for the outline. Stroking after the
    // restore keeps the outer half of the line, which the clip would have cut off.
    draw::circle(cr, 670, 210, 70);
    draw::stroke_outline(cr, 3);
    // shelf with rolled towels and a plant, upper left
    const double shelf = 390;  // below the gear of the settings panel
    draw::rounded_rect(cr, 10, shelf, 150, 18, 6);
    draw::outlined(cr, hex(0xF3EEFF));
    const RGB towel[] = {pal::kButtonPink, pal::kWhite, pal::kButtonTeal};
    for (int i = 0; i < 3; ++i) {
        draw::circle(cr, 40 + i * 40, shelf - 22, 21);
        draw::outlined(cr, towel[i]);
        cairo_new_path(cr);
        cairo_arc(cr, 40 + i * 40, shelf - 22, 11, 0, 1.6 * kPi);
        cairo_set_source_rgba(cr, 0.16, 0.09, 0.22, 0.4);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    for (int i = -1; i <= 1; ++i) {
        draw::ellipse(cr, 180 + i * 16, shelf - 120 - (i == 0) * 14, 10, 24);
        draw::outlined(cr, pal::kLeaf, 3);
    }
    draw::rounded_rect(cr, 160, shelf - 100, 40, 40, 8);
    draw::outlined(cr, pal::kPumpkin);
    draw::rounded_rect(cr, 150, shelf - 60, 60, 14, 5);
    draw::outlined(cr, hex(0xF3EEFF), 3);
    draw::candle(cr, 130, shelf, 14, 30, pal::kButtonPink);
    // bat garland across the top
    bunting(cr, -10, w + 10.0, 40, 60, 9, true);
    // bubbles drifting up the sides
    draw::Rng rng(5);
    for (int i = 0; i < 18; ++i) {
        // Odd bubbles go up the left side and even ones up the right, which leaves the middle free
        // between x 130 and 630, apart from a bubble's own radius.
        const double x = (i % 2) ? rng.uniform(10, 130) : rng.uniform(630, 758), y = rng.uniform(380, 600);
        const double r = rng.uniform(6, 18);
        draw::circle(cr, x, y, r);
        draw::outlined(cr, hex(0xE6FBFF), 2.5, 0.35);
        draw::circle(cr, x - r * 0.35, y - r * 0.35, r * 0.25);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
    }
    // a tiled ledge with candles, a witchy rubber duck and a pumpkin in a
    // towel (the tool tray covers the rows below about 690)
    const double ledge = 640;
    draw::rounded_rect(cr, -10, ledge, w + 20.0, 20, 6);
    draw::outlined(cr, hex(0xF3EEFF));
    // (kept clear of the page arrows at both edges)
    draw::candle(cr, 110, ledge, 20, 56, pal::kButtonTeal);
    draw::candle(cr, 146, ledge, 16, 40, pal::kButtonPurple);
    draw::candle(cr, 174, ledge, 14, 28, pal::kButtonPink);
    duck(cr, 580, ledge);
    draw::pumpkin(cr, 650, ledge + 2, 62);
    draw::ellipse(cr, 650, ledge - 46, 28, 9);
    draw::outlined(cr, pal::kWhite, 3);
}

// ---- makeup -----------------------------------------------------------------------------------

void makeup_room(cairo_t* cr, int w, int h) {
    // candy-striped wallpaper
    for (int i = 0; i * 48 < w; ++i) {
        cairo_rectangle(cr, i * 48, 0, 48, h);
        const RGB c = (i % 2) ? hex(0x9B5DB8) : hex(0x8A4CA8);
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        cairo_fill(cr);
    }
    pattern(24, 40, w, 780, 96, 90, [&](double x, double y, int row) {
        if (row % 2) {
            draw::heart(cr, x, y, 16);
        } else {
            draw::star(cr, x, y, 8, 3.5);
        }
        cairo_set_source_rgba(cr, 1, 0.85, 0.95, 0.35);
        cairo_fill(cr);
    });
    // the big vanity mirror with its ring of lights, behind the girl
    draw::ellipse(cr, 384, 430, 300, 380);
    draw::outlined(cr, hex(0xFFD3E6), 6);
    draw::ellipse(cr, 384, 430, 270, 350);
    draw::outlined_vgradient(cr, 80, hex(0xCFE9F2), 780, hex(0x9FC7DB), 4);
    draw::gloss(cr, 250, 230, 60, 130, 0.3);
    for (int i = 0; i < 22; ++i) {
        const double a = -kPi / 2 + i * 2 * kPi / 22;
        // The radii 287 and 367 run the bulbs along the frame, between the glass at 270 by 350 and
        // the outer edge at 300 by 380. Counting starts at the top of the mirror.
        const double x = 384 + 287 * std::cos(a), y = 430 + 367 * std::sin(a);
        // Skips the three lowest bulbs, numbers 10 to 12; they would sit behind the dressing
        // table, which is painted later and starts at row 680.
        if (y > 760) continue;
        draw::glow(cr, x, y, 26, hex(0xFFF0B0), 0.6);
        draw::circle(cr, x, y, 10);
        draw::outlined(cr, hex(0xFFF6D0), 3);
    }
    // curtains at both sides
    curtain(cr, 0, 0, 800, 130, false, hex(0xE9689C));
    curtain(cr, w, 0, 800, 130, true, hex(0xE9689C));
    // valance
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    for (int i = 0; i < 8; ++i) {
        // The negative direction takes each half circle through its lowest point, so the scallops
        // hang down to row 68. Each begins where the last one ended, and eight of 96 fill exactly
        // 768; another width would need another count.
        cairo_arc_negative(cr, 48 + i * 96, 20, 48, kPi, 0);
    }
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, 0, 0);
    cairo_close_path(cr);
    draw::outlined(cr, hex(0xC94F85));
    // the dressing table with bottles and a pumpkin bucket of brushes (its
    // top sits just above the category strip, which covers rows below ~730)
    const double table = 680;
    draw::rounded_rect(cr, -10, table, w + 20.0, 56, 12);
    draw::outlined_vgradient(cr, table, hex(0xF4E2FF), table + 56, hex(0xC9A4E0));
    cairo_rectangle(cr, 0, table + 56, w, h - table - 56);
    draw::outlined_vgradient(cr, table + 56, hex(0xB287D0), h, hex(0x7A4E9C), 0);
    const RGB bottle[] = {pal::kButtonTeal, hex(0xFFC93C), pal::kButtonPink};
    for (int i = 0; i < 3; ++i) {
        const double x = 34 + i * 44, hh = 56 + (i % 2) * 24;
        draw::rounded_rect(cr, x - 16, table + 4 - hh, 32, hh, 12);
        draw::outlined(cr, bottle[i]);
        draw::rounded_rect(cr, x - 7, table - 8 - hh, 14, 16, 4);
        draw::outlined(cr, pal::kWhite, 3);
        draw::gloss(cr, x - 6, table + 20 - hh, 5, hh * 0.3, 0.6);
    }
    // The brushes are drawn before the pumpkin so that the bucket can cover their lower ends. They
    // spread from 14 apart at the bottom to 24 at the top.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, 700 + i * 14, table - 40);
        cairo_line_to(cr, 700 + i * 24, table - 90);
        draw::stroke_outline(cr, 7);
        draw::circle(cr, 700 + i * 24, table - 94, 8);
        draw::outlined(cr, kItem[6 + i], 3);
    }
    draw::pumpkin(cr, 700, table + 10, 80);
}

// ---- dress-up ----------------------------------------------------------------------------------

// The dress-up girl (and the photo view's) stands with her soles near row
// 800 of this image once the screen has stretched it, so the floor starts
// above that row and her rug lies under her feet; the wardrobe stands
// against the wall behind her.
void dress_room(cairo_t* cr, int w, int h) {
    // The rug's centre row and its vertical radius of 44 cover rows 764 to 852, which takes in the
    // girl's soles. The wardrobe's base is 20 rows below the top of the floor, so it stands on the
    // planks instead of ending at the wall.
    constexpr double kFloorTop = 740, kRugY = 808, kWardrobeBase = 760;
    constexpr double kWainscotTop = 590;
    draw::sky(cr, 0, 0, w, kFloorTop, hex(0x4A2E7A), hex(0x6B4FA0));
    // The last row of motifs falls at 590, where the panelling and its rail are painted over it.
    // The crescent paints itself, while the star only leaves a path that has to be filled here.
    pattern(30, 40, w, kWainscotTop + 20, 110, 110, [&](double x, double y, int row) {
        if (row % 2) {
            draw::crescent(cr, x, y, 12, hex(0xB89AE0));
        } else {
            draw::star(cr, x, y, 10, 4.5, 5, 0.2);
            cairo_set_source_rgba(cr, 0.8, 0.7, 1, 0.45);
            cairo_fill(cr);
        }
    });
    // panelled lower wall
    cairo_rectangle(cr, 0, kWainscotTop, w, kFloorTop - kWainscotTop);
    draw::outlined_vgradient(cr, kWainscotTop, hex(0xA68AD0), kFloorTop, hex(0x8C6FC0), 0);
    cairo_rectangle(cr, -10, kWainscotTop - 10, w + 20.0, 18);
    draw::outlined(cr, hex(0xE5D8FF));
    for (int i = 0; i < 6; ++i) {
        draw::rounded_rect(cr, 20 + i * 128, kWainscotTop + 24, 104, kFloorTop - kWainscotTop - 48, 12);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.15);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.16, 0.09, 0.22, 0.3);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    floor_planks(cr, kFloorTop, h, w, hex(0x7A4E6E));
    // round rug the girl stands on
    draw::ellipse(cr, 412, kRugY, 205, 44);
    draw::outlined(cr, pal::kButtonPink);
    draw::ellipse(cr, 412, kRugY, 165, 31);
    draw::outlined(cr, hex(0xFFB0D0), 3);
    // wardrobe with open doors, left
    const double base = kWardrobeBase;
    draw::rounded_rect(cr, 120, 250, 200, base - 250, 18);
    draw::outlined_vgradient(cr, 250, hex(0xC98A5A), base, hex(0x9A5E38));
    draw::rounded_rect(cr, 138, 290, 164, base - 320, 10);
    draw::outlined(cr, hex(0x5A3A58), 3);
    cairo_move_to(cr, 144, 330);
    cairo_line_to(cr, 296, 330);
    draw::stroke_outline(cr, 5);
    // Dresses 48 wide on a step of 36 overlap as on a full rail, and together span 144 to 300,
    // inside the opening from 138 to 302. Lengths alternate between 140 and 166, which ends them
    // well above the shelf at row 590.
    for (int i = 0; i < 4; ++i) hanging_dress(cr, 168 + i * 36, 330, 140 + (i % 2) * 26, kItem[(i * 2 + 1) % 8]);
    const double shelf = base - 170;
    cairo_rectangle(cr, 140, shelf, 160, 12);
    draw::outlined(cr, hex(0xD9A06E), 3);
    const RGB folded[] = {pal::kButtonTeal, hex(0xFFC93C), pal::kButtonPink};
    for (int i = 0; i < 3; ++i) {
        // Each piece is 20 high but only 18 above the one before, so the stack overlaps by 2 and
        // shows no gaps.
        draw::rounded_rect(cr, 160, shelf - 22 - i * 18, 70, 20, 6);
        draw::outlined(cr, folded[i], 3);
    }
    for (int i = 0; i < 2; ++i) {
        const double x = 186 + i * 70;
        for (int k = 0; k < 2; ++k) {
            draw::ellipse(cr, x + k * 24, base - 58, 14, 9);
            draw::outlined(cr, i ? pal::kButtonPurple : pal::kButtonPink, 3);
        }
    }
    draw::rounded_rect(cr, 60, 270, 66, base - 290, 10);
    draw::outlined(cr, hex(0xD9A06E));
    draw::circle(cr, 112, (270 + base - 20) / 2, 7);
    draw::outlined(cr, hex(0xFFC93C), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 110, 236);
    cairo_line_to(cr, 330, 236);
    cairo_line_to(cr, 310, 252);
    cairo_line_to(cr, 130, 252);
    cairo_close_path(cr);
    draw::outlined(cr, hex(0xD9A06E));
    // hat box on top
    draw::rounded_rect(cr, 170, 184, 100, 54, 10);
    draw::outlined(cr, pal::kButtonTeal);
    draw::rounded_rect(cr, 164, 176, 112, 18, 8);
    draw::outlined(cr, draw::lighter(pal::kButtonTeal, 0.2));
    // arched window with the moon, right
    draw::night_window(cr, 520, 150, 170, 300, hex(0xE5D8FF));
    // a pumpkin lamp on the floor, right
    draw::pumpkin(cr, 696, kFloorTop + 50, 80);
    // Painted after the pumpkin, so the light falls over it as well as on the wall and floor
    // around it.
    draw::glow(cr, 696, kFloorTop + 20, 90, hex(0xFFD27A), 0.25);
    // pennants along the top
    bunting(cr, -10, w + 10.0, 60, 50, 10, false);
}

// ---- photo scenes -------------------------------------------------------------------------------

// The photo view stands the dress-up girl in front of these; like the dress
// room, each has ground under her soles (near row 800 once stretched, her
// feet about x 320 to 480): grass, a path, candy ground or a jetty, never
// water or a sweet she would be standing on.

namespace {

void scene_pumpkin_patch(cairo_t* cr, int w, int h) {
    draw::sky(cr, 0, 0, w, 720, hex(0x2A1450), hex(0xE0784A));
    draw::star_field(cr, 0, 0, w, 420, 70, 101);
    draw::glow(cr, 384, 360, 330, hex(0xFFB060), 0.35);
    draw::circle(cr, 384, 360, 150);
    draw::outlined_vgradient(cr, 210, hex(0xFFE1A0), 510, hex(0xFFA24A), 0);
    draw::bat(cr, 300, 300, 70, -0.2);
    draw::bat(cr, 470, 250, 56, 0.25);
    draw::hill(cr, -30, 450, 580, h, 40, hex(0x5A2E5E));
    draw::hill(cr, 320, w + 30.0, 600, h, 50, hex(0x4A2656));
    draw::hill(cr, -20, w + 20.0, 680, h, 30, hex(0x4E7A3A));
    // vines
    cairo_set_source_rgb(cr, 0.24, 0.45, 0.2);
    cairo_set_line_width(cr, 5);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 0, 760 + i * 60);
        cairo_curve_to(cr, 200, 720 + i * 60, 500, 800 + i * 60, w, 740 + i * 60);
    }
    cairo_stroke(cr);
    corn_stalk(cr, 40, 720, 250);
    corn_stalk(cr, 90, 710, 210);
    corn_stalk(cr, 700, 720, 240);
    fence(cr, 150, 600, 700, 50, hex(0xB08858));
    const double p[][3] = {{80, 820, 110}, {230, 760, 70}, {560, 770, 80}, {690, 840, 120}, {150, 950, 90},
                           {620, 960, 100}, {330, 730, 50}, {470, 740, 56}, {40, 1000, 80}, {740, 1010, 70}};
    // Size also sets the last argument: 70 passes true, 56 passes false. The two small pumpkins
    // inside the girl's x range stand at rows 730 and 740, further back than her feet.
    for (const auto& q : p) draw::pumpkin(cr, q[0], q[1], q[2], q[2] > 60);
}

void scene_castle(cairo_t* cr, int w, int h) {
    draw::sky(cr, 0, 0, w, 760, hex(0x101A4A), hex(0x3E5AA8));
    draw::star_field(cr, 0, 0, w, 600, 140, 202);
    draw::moon(cr, 560, 200, 110);
    draw::cloud(cr, 220, 300, 260, pal::kWhite, 0.16);
    draw::cloud(cr, 620, 420, 200, pal::kWhite, 0.12);
    draw::mound(cr, 40, 740, 555, h + 40.0, hex(0x2C2A6A));
    // The castle is centred on 390, the middle of the mound's span from 40 to 740. It is drawn
    // before the nearer mounds so that they can overlap it.
    castle(cr, 390, 580, 0.9);
    draw::bat(cr, 200, 200, 80, -0.2);
    draw::bat(cr, 660, 330, 64, 0.2);
    draw::bat(cr, 110, 420, 54, 0.1);
    draw::mound(cr, -200, 420, 720, h + 40.0, hex(0x34306E));
    draw::mound(cr, 340, 980, 700, h + 40.0, hex(0x3A3578));
    draw::hill(cr, -20, w + 20.0, 820, h, 20, hex(0x3F8A7A));
    // a winding path from the gate down to where she stands
    cairo_new_path(cr);
    // The path starts 36 wide just under the gate, which is 54 wide at this scale, and reaches 290
    // at the bottom. Moving or scaling the castle means moving these points too.
    cairo_move_to(cr, 372, 582);
    cairo_curve_to(cr, 320, 650, 300, 730, 270, h + 10.0);
    cairo_line_to(cr, 560, h + 10.0);
    cairo_curve_to(cr, 540, 760, 440, 660, 408, 582);
    cairo_close_path(cr);
    draw::outlined_vgradient(cr, 580, hex(0x9A8AC8), h, hex(0xC8B4E8), 3);
    draw::tree(cr, 60, 840, 300, hex(0x1C1A48));
    draw::tree(cr, 720, 840, 280, hex(0x1C1A48), true);
    draw::ghost(cr, 650, 780, 90, true);
    draw::pumpkin(cr, 120, 960, 80);
}

// A fir tree of height h standing on (x, base): three tiers, the lowest
// about 0.6 h wide.
void fir(cairo_t* cr, double x, double base, double h, RGB c, double outline) {
    cairo_rectangle(cr, x - h * 0.04, base - h * 0.2, h * 0.08, h * 0.2);
    draw::outlined(cr, hex(0x4A3040), outline);
    for (int k = 0; k < 3; ++k) {
        // Tiers are drawn from the bottom up and cover 0.14 to 0.56, 0.38 to 0.80 and 0.62 to 1.04
        // of h. Each therefore overlaps the one below by 0.18 h, and the tip ends slightly above
        // h. The lowest tier also hides the top of the trunk.
        const double bottom = base - h * (0.14 + k * 0.24), half = h * (0.3 - k * 0.07), top = bottom - h * 0.42;
        cairo_new_path(cr);
        cairo_move_to(cr, x - half, bottom);
        cairo_curve_to(cr, x - half * 0.5, bottom - h * 0.06, x - half * 0.2, top + h * 0.12, x, top);
        cairo_curve_to(cr, x + half * 0.2, top + h * 0.12, x + half * 0.5, bottom - h * 0.06, x + half, bottom);
        cairo_curve_to(cr, x + half * 0.5, bottom + h * 0.03, x - half * 0.5, bottom + h * 0.03, x - half, bottom);
        cairo_close_path(cr);
        draw::outlined(cr, draw::lighter(c, 0.04 * k), outline);
    }
}

void scene_forest(cairo_t* cr, int w, int h) {
    draw::sky(cr, 0, 0, w, h, hex(0x0E2A3A), hex(0x2A7F78));
    draw::star_field(cr, 0, 0, w, 360, 70, 303);
    draw::glow(cr, 560, 150, 200, pal::kMoon, 0.2);
    draw::crescent(cr, 560, 150, 70);
    draw::Rng rng(9);
    // far row of small firs along the horizon, then a middle row that leaves
    // a clearing in the middle, then two big ones at the edges
    draw::mound(cr, -200, 980, 600, h + 40.0, hex(0x1F5A5E));
    for (int i = 0; i < 14; ++i) fir(cr, i * 58 + rng.uniform(-12, 12), 660, rng.uniform(150, 220), hex(0x2A6E70), 0);
    draw::hill(cr, -20, w + 20.0, 700, h, 20, hex(0x2E6A4E));
    // Pairs of x and height. The innermost firs reach to about x 316 and 461, since half a tree's
    // width is 0.3 of its height, and the path below starts inside that opening.
    const double mid[][2] = {{60, 330}, {170, 280}, {250, 220}, {530, 230}, {610, 290}, {720, 320}};
    for (const auto& m : mid) fir(cr, m[0], 760, m[1], hex(0x1F5A50), 3);
    // the clearing: a soft path and glowing mushrooms
    cairo_new_path(cr);
    cairo_move_to(cr, 355, 712);
    cairo_curve_to(cr, 270, 780, 250, 900, 220, h + 10.0);
    cairo_line_to(cr, 560, h + 10.0);
    cairo_curve_to(cr, 545, 900, 540, 780, 415, 712);
    cairo_close_path(cr);
    draw::outlined_vgradient(cr, 720, hex(0x6FA88A), h, hex(0x9CC9A0), 3);
    fir(cr, 20, 980, 520, hex(0x174A44), 3.5);
    fir(cr, 750, 990, 560, hex(0x174A44), 3.5);
    mushroom(cr, 120, 900, 80, pal::kButtonPink);
    mushroom(cr, 185, 930, 50, hex(0xFFC93C));
    mushroom(cr, 640, 910, 90, pal::kButtonTeal);
    mushroom(cr, 700, 950, 46, pal::kButtonPink);
    mushroom(cr, 580, 960, 40, hex(0xB98CF0));
    // Drawn after the firs and mushrooms so that the lights float in front of them. They continue
    // the sequence used for the far firs, so changing the number of those trees moves the
    // fireflies.
    for (int i = 0; i < 30; ++i) firefly(cr, rng.uniform(10, 758), rng.uniform(300, 900));
    draw::ghost(cr, 130, 520, 80);
    draw::bat(cr, 300, 220, 70, -0.2);
    draw::pumpkin(cr, 300, 980, 60);
}

void scene_candy_land(cairo_t* cr, int w, int h) {
    draw::sky(cr, 0, 0, w, 760, hex(0x3A1A6A), hex(0xE68AC8));
    draw::star_field(cr, 0, 0, w, 500, 90, 404);
    draw::moon(cr, 160, 180, 80);
    draw::cloud(cr, 540, 160, 240, hex(0xFFD6EE), 0.5);
    draw::cloud(cr, 300, 330, 180, hex(0xFFD6EE), 0.35);
    // gumdrop hills
    draw::mound(cr, -150, 330, 610, h + 40.0, hex(0xB98CF0));
    draw::mound(cr, 440, 920, 620, h + 40.0, hex(0x7ED6D0));
    draw::mound(cr, 190, 600, 590, h + 40.0, hex(0xFF9ACB));
    for (int i = 0; i < 40; ++i) {
        // A new generator per dot ties its place to its index, so adding dots leaves the existing
        // ones where they are.
        draw::Rng rng(uint64_t(i) + 77);
        draw::circle(cr, rng.uniform(0, w), rng.uniform(640, 760), 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_fill(cr);
    }
    draw::hill(cr, -20, w + 20.0, 780, h, 20, hex(0xFFC4E1));
    lollipop(cr, 70, 860, 240, pal::kButtonPink);
    lollipop(cr, 700, 880, 260, pal::kButtonTeal);
    lollipop(cr, 600, 800, 150, hex(0xFFC93C));
    candy_cane(cr, 170, 900, 200, false);
    candy_cane(cr, 640, 960, 180, true);
    const double candies[][2] = {{280, 880}, {520, 900}, {120, 980}, {420, 990}, {720, 1000}};
    for (int i = 0; i < 5; ++i) draw::candy(cr, candies[i][0], candies[i][1], 60, kItem[i * 2 % 8], i * 0.5);
    // candy-corn gumdrops, either side of her feet
    const double gumdrops[] = {215, 290, 515, 560};
    for (int i = 0; i < 4; ++i) {
        // The four stand at rows 820, 800, 820 and 800. With a half-width of 22 the inner two end
        // at x 312 and begin at x 493, clear of the feet between 320 and 480.
        const double x = gumdrops[i], y = 820 - (i % 2) * 20;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 22, y);
        cairo_curve_to(cr, x - 20, y - 40, x + 20, y - 40, x + 22, y);
        cairo_close_path(cr);
        draw::outlined(cr, kItem[(i + 3) % 8], 3);
        draw::gloss(cr, x - 6, y - 20, 6, 8, 0.6);
    }
}

void scene_lake(cairo_t* cr, int w, int h) {
    draw::sky(cr, 0, 0, w, h, hex(0x1A1240), hex(0x6A4A9A));
    draw::star_field(cr, 0, 0, w, 480, 130, 505);
    draw::moon(cr, 400, 230, 120);
    // a witch on her broom in the sky to the right, clear of the girl, who
    // stands in front of the moon
    cairo_save(cr);
    // Points are rotated first, then scaled, then moved to (630, 120), so the figure can be drawn
    // around its own origin. The negative angle lifts the right end of the broom. The colour set
    // here also serves the fills of the bristles and the rider.
    cairo_translate(cr, 630, 120);
    cairo_scale(cr, 0.8, 0.8);
    cairo_rotate(cr, -0.15);
    cairo_set_source_rgb(cr, 0.17, 0.1, 0.3);
    cairo_set_line_width(cr, 6);
    cairo_move_to(cr, -70, 20);
    cairo_line_to(cr, 60, 20);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -70, 20);
    cairo_line_to(cr, -100, 6);
    cairo_line_to(cr, -100, 36);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -20, 20);
    cairo_curve_to(cr, -24, -10, -6, -16, 0, -20);
    cairo_line_to(cr, 16, -60);
    cairo_line_to(cr, 20, -22);
    cairo_curve_to(cr, 30, -10, 24, 10, 20, 20);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Ends the shifted, tilted coordinates; anything drawn after this is back in canvas pixels.
    cairo_restore(cr);
    // distant village on the far shore
    draw::hill(cr, -30, w + 30.0, 560, 640, 20, hex(0x2A2050));
    draw::Rng town(17);
    for (int i = 0; i < 9; ++i) {
        // Houses start every 86 and are at most 64 wide, so they never touch and the last ends by
        // x 764. The trees beside houses 1, 4 and 7 are drawn first and so stand behind them.
        const double cw = town.uniform(40, 64), chh = town.uniform(30, 60);
        if (i % 3 == 1) draw::tree(cr, 40 + i * 86 + cw / 2, 588, 90, hex(0x2A2050));
        cottage(cr, 12 + i * 86, 588, cw, chh, hex(0x3A2E66), uint64_t(i) + 3);
    }
    // the lake and the moon's reflection
    cairo_rectangle(cr, 0, 600, w, 300);
    draw::outlined_vgradient(cr, 600, hex(0x2E3E8A), 900, hex(0x1E6F7A), 0);
    for (int i = 0; i < 12; ++i) {
        // The streaks are centred on x 400, under the moon. They shrink from a half-width of 90 to
        // 35 and fade from 0.55 to 0.165 by the twelfth. Adding more than four streaks would take
        // the opacity below zero.
        const double y = 615 + i * 22, half = 90 - i * 5;
        draw::rounded_rect(cr, 400 - half, y, 2 * half, 6, 3);
        cairo_set_source_rgba(cr, 1, 0.96, 0.76, 0.55 - i * 0.035);
        cairo_fill(cr);
    }
    // a jetty out from the near shore: she stands on its planks, and the
    // shore (drawn after) hides where it comes to land
    constexpr double kJettyEnd = 760, kJettyLand = 900;
    // The posts go in before the deck, which covers them from row 760 down, so 34 rows of each
    // show above its far end.
    for (double x : {334.0, 466.0}) {
        cairo_rectangle(cr, x - 8, kJettyEnd - 34, 16, 48);
        draw::outlined(cr, hex(0x6A4228), 3);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 326, kJettyEnd);
    cairo_line_to(cr, 474, kJettyEnd);
    cairo_line_to(cr, 512, kJettyLand);
    cairo_line_to(cr, 288, kJettyLand);
    cairo_close_path(cr);
    draw::outlined_vgradient(cr, kJettyEnd, hex(0xC08A58), kJettyLand, hex(0x9A6A40), 3);
    cairo_rectangle(cr, 326, kJettyEnd, 148, 9);
    draw::outlined(cr, hex(0x7A4E30), 2);
    cairo_set_source_rgba(cr, 0.3, 0.18, 0.1, 0.45);
    cairo_set_line_width(cr, 2);
    for (int i = 1; i < 7; ++i) {
        // The deck widens by 38 on each side towards the shore, and the joints widen with it. The
        // 9 skips the end board. The first joint falls near row 788 and runs from about 320.6 to
        // 479.4, a shade inside the deck's edges.
        const double t = i / 7.0, y = kJettyEnd + 9 + t * (kJettyLand - kJettyEnd - 9);
        cairo_move_to(cr, 326 - 38 * t, y);
        cairo_line_to(cr, 474 + 38 * t, y);
    }
    cairo_stroke(cr);
    // a little boat with a ghost rowing
    draw::ghost(cr, 610, 700, 70);
    cairo_new_path(cr);
    cairo_move_to(cr, 520, 736);
    cairo_line_to(cr, 700, 736);
    cairo_curve_to(cr, 680, 786, 540, 786, 520, 736);
    cairo_close_path(cr);
    draw::outlined(cr, hex(0xC0733A));
    // near shore
    draw::hill(cr, -20, w + 20.0, 880, h, 20, hex(0x2F7A5B));
    reeds(cr, 60, 900, 130, 1);
    reeds(cr, 720, 905, 120, 2);
    draw::pumpkin(cr, 150, 980, 80);
    draw::pumpkin(cr, 640, 990, 70);
    for (int i = 0; i < 10; ++i) {
        // Seeding by index keeps each firefly in place when the number of them changes.
        draw::Rng rng(uint64_t(i) * 13 + 5);
        firefly(cr, rng.uniform(20, 748), rng.uniform(820, 960));
    }
}
}  // namespace

// Picks the scene for photo n. Values 1 to 4 have their own case, and any other value, whether 5,
// 0 or negative, gives the lake, so there is always a picture and never an error.
void photo_background(cairo_t* cr, int w, int h, int n) {
    switch (n) {
        case 1: scene_pumpkin_patch(cr, w, h); break;
        case 2: scene_castle(cr, w, h); break;
        case 3: scene_forest(cr, w, h); break;
        case 4: scene_candy_land(cr, w, h); break;
        default: scene_lake(cr, w, h); break;
    }
}

}  // namespace artgen::menu
