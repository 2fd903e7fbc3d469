/*
 * Sets up the two coordinate systems for the dress-up art and supplies the shapes and paint steps
 * that its items are built from. Drawing goes in two stages: path functions only add to cairo's
 * current path, and the fill and stroke helpers then paint that path and use it up. A shape that
 * needs painting twice must therefore be laid twice, and a path left over is painted along with
 * the next one. The enter functions change the context's matrix without saving it, so the caller
 * has to bracket them with save and restore.
 */
#include "dressup_paint.h"

#include <algorithm>
#include <cmath>

namespace artgen::dressup {

// Meant for a context still in pixel units, since the matrix is combined with the current one. For
// at.y = 512 and h = 200, view y 512 lands on pixel row 100, the middle. Only y is stretched, so
// circles come out taller than wide and line widths stretch too.
void enter_layer(cairo_t* cr, const Placement& p) {
    // pixel x = view x - (at.x - w/2); pixel y = at.y + h/2 - design y, with
    // design y = 512 + (view y - 512) / 0.85.
    cairo_matrix_t m;
    cairo_matrix_init(&m, 1, 0, 0, -1 / kSqueeze, p.w / 2.0 - p.at.x,
                      p.at.y + p.h / 2.0 - kSqueezeAbout + kSqueezeAbout / kSqueeze);
    cairo_transform(cr, &m);
}

// Cairo applies the last transform first: subtract centre, scale and flip y, then move to the
// middle of the image. With a 128 by 128 image, centre (10, 20) and scale 2, view point (15, 25)
// lands on pixel (74, 54).
void enter_thumbnail(cairo_t* cr, int w, int h, Pt centre, double scale) {
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, -centre.x, -centre.y);
}

void ellipse(cairo_t* cr, Pt c, double rx, double ry) { draw::ellipse(cr, c.x, c.y, rx, ry); }

void circle(cairo_t* cr, Pt c, double r) { draw::circle(cr, c.x, c.y, r); }

// A smooth curve through every point (Catmull-Rom), added to the path as Bezier pieces. Fewer than
// two points add nothing.
void spline(cairo_t* cr, const std::vector<Pt>& pts, bool closed) {
    const size_t n = pts.size();
    if (n < 2) return;
    auto at = [&](long i) -> Pt {
        // Adding n before the second remainder handles i = -1, as C++ gives a negative remainder
        // there: with n = 5, (-1 + 5) % 5 = 4, the last point. An open curve repeats its end
        // points instead.
        if (closed) return pts[static_cast<size_t>((i % static_cast<long>(n) + static_cast<long>(n)) % static_cast<long>(n))];
        if (i < 0) return pts.front();
        if (i >= static_cast<long>(n)) return pts.back();
        return pts[static_cast<size_t>(i)];
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    for (long i = 0; i < segments; ++i) {
        const Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        // The tangent at a point is a sixth of the step between its neighbours. For the open
        // points (0, 0), (6, 0), (12, 0), the first piece gets control points (1, 0) and (4, 0).
        const Pt c1 = p1 + (p2 - p0) * (1.0 / 6);
        const Pt c2 = p2 - (p3 - p1) * (1.0 / 6);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}

void poly(cairo_t* cr, std::initializer_list<Pt> pts) {
    bool first = true;
    for (const Pt& p : pts) {
        if (first) {
            cairo_new_sub_path(cr);
            cairo_move_to(cr, p.x, p.y);
            first = false;
        } else {
            cairo_line_to(cr, p.x, p.y);
        }
    }
    cairo_close_path(cr);
}

// Outlines a tapering limb along the centre line pts with half-width r[i] at each point. Needs at
// least two points and as many radii. For (0, 0), (10, 0) with radii 2 and 1, the ring is (0, 2),
// (10, 1), cap (10.9, 0), (10, -1), (0, -2), cap (-1.8, 0).
void limb_path(cairo_t* cr, const std::vector<Pt>& pts, const std::vector<double>& r) {
    const size_t n = pts.size();
    std::vector<Pt> left, right;
    auto unit = [](Pt v) {
        const double l = std::hypot(v.x, v.y);
        // Coinciding points have no direction; the fixed one avoids dividing by zero.
        return l > 0 ? v * (1 / l) : Pt{0, 1};
    };
    for (size_t i = 0; i < n; ++i) {
        // The direction comes from the two neighbours, or from the one that exists at an end, so
        // the sides turn gradually at a joint.
        const Pt t = unit(pts[std::min(i + 1, n - 1)] - pts[i == 0 ? 0 : i - 1]);
        const Pt nrm = {-t.y, t.x};
        left.push_back(pts[i] + nrm * r[i]);
        right.push_back(pts[i] - nrm * r[i]);
    }
    const Pt t_end = unit(pts[n - 1] - pts[n - 2]);
    const Pt t_start = unit(pts[0] - pts[1]);
    std::vector<Pt> ring = left;
    ring.push_back(pts[n - 1] + t_end * (r[n - 1] * 0.9));
    // The right side is walked backwards so the ring goes round once without crossing itself.
    // Testing before the decrement lets the unsigned i stop at 0.
    for (size_t i = n; i-- > 0;) ring.push_back(right[i]);
    ring.push_back(pts[0] + t_start * (r[0] * 0.9));
    spline(cr, ring, true);
}

// The line is centred on the path, so half of lw lies outside the shape and the other half covers
// the edge of the fill.
void fill_outline(cairo_t* cr, RGB fill, double lw) {
    set_rgb(cr, fill);
    cairo_fill_preserve(cr);
    set_rgb(cr, palette::kOutline);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void fill_shaded(cairo_t* cr, RGB fill, double lw, double top, double bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    const RGB hi = lighter(fill, 0.28);
    draw::add_stops(g, hi, fill);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so it can be released before the stroke.
    cairo_pattern_destroy(g);
    set_rgb(cr, palette::kOutline);
    cairo_set_line_width(cr, lw);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void stroke_line(cairo_t* cr, RGB c, double lw) {
    set_rgb(cr, c);
    cairo_set_line_width(cr, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fill_only(cairo_t* cr, RGB c, double alpha) {
    set_rgb(cr, c, alpha);
    cairo_fill(cr);
}

void glint(cairo_t* cr, Pt c, double r, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, 0.6);
    ellipse(cr, {0, 0}, r, r * 0.55);
    // The path keeps its place when the rotation is undone, because cairo stores it apart from the
    // saved state. Callers must have painted their own path first, or it would be filled white as
    // well.
    cairo_restore(cr);
    fill_only(cr, palette::kWhite, alpha);
}

void star_path(cairo_t* cr, Pt c, double r_out, double r_in, double turn) {
    cairo_new_sub_path(cr);
    for (int k = 0; k < 10; ++k) {
        // Corners are 36 degrees apart, outer and inner in turn, starting with an outer one
        // straight up; turn rotates the star anticlockwise in radians.
        const double a = M_PI / 2 + turn + k * M_PI / 5;
        const double r = k % 2 ? r_in : r_out;
        const double x = c.x + r * std::cos(a), y = c.y + r * std::sin(a);
        if (k == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// s is roughly the width. With s = 21 the point is 9.45 below c and the notch 4.62 above it.
void heart_path(cairo_t* cr, Pt c, double s) {
    auto P = [&](double x, double y) { return Pt{c.x + x * s, c.y + y * s}; };
    const Pt b = P(0, -0.45);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, b.x, b.y);
    auto curve = [&](Pt c1, Pt c2, Pt e) { cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, e.x, e.y); };
    curve(P(-0.2, -0.25), P(-0.52, -0.08), P(-0.5, 0.14));
    curve(P(-0.48, 0.45), P(-0.06, 0.48), P(0, 0.22));
    curve(P(0.06, 0.48), P(0.48, 0.45), P(0.5, 0.14));
    curve(P(0.52, -0.08), P(0.2, -0.25), b);
    cairo_close_path(cr);
}

// span is the distance between wing tips. The left half repeats the right half's numbers in
// reverse order with x negated, so a change on one side needs the same on the other.
void bat_path(cairo_t* cr, Pt c, double span) {
    const double s = span / 2;
    auto P = [&](double x, double y) { return Pt{c.x + x * s, c.y + y * s}; };
    auto line = [&](Pt p) { cairo_line_to(cr, p.x, p.y); };
    auto curve = [&](Pt c1, Pt c2, Pt e) { cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, e.x, e.y); };
    cairo_new_sub_path(cr);
    const Pt start = P(-0.1, 0.36);  // left ear tip
    cairo_move_to(cr, start.x, start.y);
    line(P(0, 0.24));
    line(P(0.1, 0.36));
    curve(P(0.15, 0.3), P(0.18, 0.22), P(0.2, 0.16));
    curve(P(0.45, 0.3), P(0.75, 0.34), P(1.0, 0.3));
    // the scalloped lower edge of the right wing
    curve(P(0.9, 0.14), P(0.86, 0.02), P(0.82, -0.08));
    curve(P(0.74, 0.0), P(0.64, 0.0), P(0.56, -0.06));
    curve(P(0.48, 0.02), P(0.36, 0.0), P(0.28, -0.12));
    curve(P(0.24, -0.18), P(0.12, -0.32), P(0, -0.34));
    curve(P(-0.12, -0.32), P(-0.24, -0.18), P(-0.28, -0.12));
    curve(P(-0.36, 0.0), P(-0.48, 0.02), P(-0.56, -0.06));
    curve(P(-0.64, 0.0), P(-0.74, 0.0), P(-0.82, -0.08));
    curve(P(-0.86, 0.02), P(-0.9, 0.14), P(-1.0, 0.3));
    curve(P(-0.75, 0.34), P(-0.45, 0.3), P(-0.2, 0.16));
    curve(P(-0.18, 0.22), P(-0.15, 0.3), start);
    cairo_close_path(cr);
}

void moon_path(cairo_t* cr, Pt c, double r) {
    const double d = 0.55 * r, ri = 0.85 * r;
    // Where the outer circle meets the one cut from it, which is shifted right by d. For r = 10
    // this gives x = 58 / 11 = 5.27 and y = 8.5, the crescent's two tips.
    const double x = (r * r - ri * ri + d * d) / (2 * d);
    const double y = std::sqrt(std::max(0.0, r * r - x * x));
    const double a = std::atan2(y, x);
    const double b = std::atan2(y, x - d);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y, r, a, 2 * M_PI - a);
    // Runs backwards from the lower tip past the left to the upper one, leaving a crescent 0.7 * r
    // thick at its waist.
    cairo_arc_negative(cr, c.x + d, c.y, ri, 2 * M_PI - b, b);
    cairo_close_path(cr);
}

// s is about the full height: the dome tops out at 0.5 * s and the three scallops of the hem dip
// to about -0.52 * s. Closing the path draws the right side.
void ghost_path(cairo_t* cr, Pt c, double s) {
    const double hw = 0.4 * s;
    cairo_new_sub_path(cr);
    cairo_arc(cr, c.x, c.y + 0.1 * s, hw, 0, M_PI);
    cairo_line_to(cr, c.x - hw, c.y - 0.38 * s);
    const double step = 2 * hw / 3;
    for (int k = 0; k < 3; ++k) {
        const double x0 = c.x - hw + k * step;
        cairo_curve_to(cr, x0 + step * 0.2, c.y - 0.56 * s, x0 + step * 0.8, c.y - 0.56 * s, x0 + step,
                       c.y - 0.38 * s);
    }
    cairo_close_path(cr);
}

void draw_pumpkin(cairo_t* cr, Pt c, double r, RGB body, double lw, bool face) {
    // stalk first so the body covers its foot
    cairo_new_path(cr);
    spline(cr, {{c.x - 0.12 * r, c.y + 0.6 * r}, {c.x - 0.1 * r, c.y + 1.05 * r}, {c.x + 0.15 * r, c.y + 1.12 * r},
                {c.x + 0.12 * r, c.y + 0.6 * r}});
    fill_outline(cr, palette::kLeaf, lw);
    // The two darker side lobes are painted before the middle one, which overlaps both. They reach
    // r to each side, so r is half the pumpkin's width.
    const RGB side = darker(body, 0.12);
    ellipse(cr, {c.x - 0.42 * r, c.y}, 0.58 * r, 0.82 * r);
    fill_outline(cr, side, lw);
    ellipse(cr, {c.x + 0.42 * r, c.y}, 0.58 * r, 0.82 * r);
    fill_outline(cr, side, lw);
    ellipse(cr, {c.x, c.y}, 0.55 * r, 0.9 * r);
    fill_outline(cr, body, lw);
    glint(cr, {c.x - 0.2 * r, c.y + 0.45 * r}, 0.16 * r, 0.7);
    if (face) draw_cute_face(cr, {c.x, c.y - 0.05 * r}, 1.1 * r, palette::kOutline);
}

void draw_cute_face(cairo_t* cr, Pt c, double s, RGB ink) {
    circle(cr, {c.x - 0.2 * s, c.y + 0.08 * s}, 0.075 * s);
    circle(cr, {c.x + 0.2 * s, c.y + 0.08 * s}, 0.075 * s);
    fill_only(cr, ink);
    cairo_new_path(cr);
    // The new path keeps the arc from being joined to the eyes. Going negative from -0.25 takes it
    // through the bottom, which makes a smile.
    cairo_arc_negative(cr, c.x, c.y - 0.02 * s, 0.14 * s, -0.25, -M_PI + 0.25);
    // The minimum keeps a small mouth visible: s = 8 would give 0.4 and is raised to 0.6, while s
    // = 14 gives 0.7.
    stroke_line(cr, ink, std::max(0.6, 0.05 * s));
}

}  // namespace artgen::dressup
