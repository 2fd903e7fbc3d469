// Drawing helpers of the two close-up screens.
#include "spa_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace artgen::closeup {
namespace {

// Design units (y up) around `at` for an image of w x h.
void set_design_space(cairo_t* cr, Pt at, double w, double h) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, 1, 0, 0, -1, w / 2 - at.x, at.y + h / 2);
    cairo_set_matrix(cr, &m);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

// Half extents, about `at`, of what `draw` puts down. The drawing is recorded
// first; the recording's extents bound it (clips and layers make them
// generous), then it is replayed onto pixels to find what is really visible.
struct Half {
    double x = 0, y = 0;
};
Half measure(Pt at, const Draw& draw) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    set_design_space(cr, at, 0, 0);
    draw(cr);
    cairo_destroy(cr);
    double x0, y0, w, h;
    cairo_recording_surface_ink_extents(rec, &x0, &y0, &w, &h);
    Half half{-1, -1};  // nothing, or unbounded
    if (w > 0 && h > 0 && w < 1e4 && h < 1e4) {
        const int iw = int(std::ceil(w)) + 2, ih = int(std::ceil(h)) + 2;
        const double ox = std::floor(x0) - 1, oy = std::floor(y0) - 1;
        cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_A8, iw, ih);
        cairo_t* c = cairo_create(img);
        cairo_set_source_surface(c, rec, -ox, -oy);
        cairo_paint(c);
        cairo_destroy(c);
        cairo_surface_flush(img);
        const unsigned char* px = cairo_image_surface_get_data(img);
        const int stride = cairo_image_surface_get_stride(img);
        int i0 = iw, i1 = -1, j0 = ih, j1 = -1;
        for (int j = 0; j < ih; ++j)
            for (int i = 0; i < iw; ++i)
                if (px[j * stride + i]) {
                    i0 = std::min(i0, i), i1 = std::max(i1, i);
                    j0 = std::min(j0, j), j1 = std::max(j1, j);
                }
        if (i1 >= 0)
            half = {std::max(-(ox + i0), ox + i1 + 1), std::max(-(oy + j0), oy + j1 + 1)};
        cairo_surface_destroy(img);
    }
    cairo_surface_destroy(rec);
    return half;
}

// A drawing whose extent cannot be measured (nothing drawn, or an unbounded
// paint) would give a wrong image size and wrong hit boxes: stop.
[[noreturn]] void no_extent(const std::string& name) {
    std::fprintf(stderr, "artgen: \"%s\" has no measurable extent\n", name.c_str());
    std::exit(1);
}

int even_size(double half, double margin) { return 2 * static_cast<int>(std::ceil(half + margin)); }

void register_sized(const std::string& name, Pt at, int w, int h, Draw draw) {
    add_image(name, w, h, [at, draw](cairo_t* cr, int iw, int ih) {
        set_design_space(cr, at, iw, ih);
        draw(cr);
    });
}

}  // namespace

void add_placed(const std::string& name, Pt at, Draw draw, double margin) {
    const Half half = measure(at, draw);
    if (half.x < 0) no_extent(name);
    register_sized(name, at, even_size(half.x, margin), even_size(half.y, margin), std::move(draw));
}

void add_placed_family(const std::function<std::string(int)>& name_of, Pt at, DrawItem draw,
                       const std::vector<std::string>& extra, double margin) {
    Half all;
    const int first = extra.empty() ? 1 : 0;
    for (int n = first; n <= 10; ++n) {
        const Half h = measure(at, [&](cairo_t* cr) { draw(cr, n); });
        if (h.x < 0) no_extent(name_of(n));
        all.x = std::max(all.x, h.x);
        all.y = std::max(all.y, h.y);
    }
    const int w = even_size(all.x, margin), h = even_size(all.y, margin);
    for (int n = 1; n <= 10; ++n) register_sized(name_of(n), at, w, h, [draw, n](cairo_t* cr) { draw(cr, n); });
    for (const auto& name : extra) register_sized(name, at, w, h, [draw](cairo_t* cr) { draw(cr, 0); });
}

std::string numbered(const char* pattern, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// ---- shapes ----

void ellipse(cairo_t* cr, Pt c, double rx, double ry) { draw::ellipse(cr, c.x, c.y, rx, ry); }

void round_dot(cairo_t* cr, Pt c, double r) { ellipse(cr, c, r, r * kUnsquash); }


// The shared shapes are drawn with y down: turn them upright in our y-up
// space and make them round on the squeezed screen.
namespace {
void upright(cairo_t* cr, Pt c, const std::function<void()>& path) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, 1, -kUnsquash);
    path();
    cairo_restore(cr);
}
}  // namespace

void star(cairo_t* cr, Pt c, double r, double inner, double turn) {
    upright(cr, c, [&] { draw::star(cr, 0, 0, r, r * inner, 5, -turn); });
}

void heart(cairo_t* cr, Pt c, double r) {
    upright(cr, c, [&] { draw::heart(cr, 0, 0, 2 * r); });
}

void bat(cairo_t* cr, Pt c, double r) {
    // The right half as cubic segments from the top of the head to the bottom
    // of the body (straight segments repeat their end points as controls);
    // the left half is the same, mirrored and walked backwards.
    struct Seg {
        Pt c1, c2, p;
    };
    const Pt start{0, 0.32};
    const Seg right[] = {
        {{0.13, 0.58}, {0.13, 0.58}, {0.13, 0.58}},   // ear
        {{0.22, 0.32}, {0.22, 0.32}, {0.22, 0.32}},
        {{0.45, 0.45}, {0.8, 0.58}, {1.0, 0.42}},     // top of the wing
        {{0.86, 0.1}, {0.8, 0.02}, {0.72, -0.02}},    // three scallops
        {{0.62, 0.12}, {0.52, 0.06}, {0.45, -0.08}},
        {{0.36, 0.04}, {0.24, -0.08}, {0.18, -0.3}},
        {{0.15, -0.4}, {0.07, -0.44}, {0, -0.44}},    // bottom of the body
    };
    const double k = kUnsquash;
    auto P = [&](Pt q, double sx) { return Pt{c.x + sx * q.x * r, c.y + q.y * r * k}; };
    cairo_new_sub_path(cr);
    Pt s = P(start, 1);
    cairo_move_to(cr, s.x, s.y);
    for (const Seg& g : right) {
        Pt a = P(g.c1, 1), b = P(g.c2, 1), e = P(g.p, 1);
        cairo_curve_to(cr, a.x, a.y, b.x, b.y, e.x, e.y);
    }
    const int n = sizeof right / sizeof right[0];
    for (int i = n - 1; i >= 0; --i) {
        const Pt from_end = i > 0 ? right[i - 1].p : start;
        Pt a = P(right[i].c2, -1), b = P(right[i].c1, -1), e = P(from_end, -1);
        cairo_curve_to(cr, a.x, a.y, b.x, b.y, e.x, e.y);
    }
    cairo_close_path(cr);
}

void crescent(cairo_t* cr, Pt c, double r, double turn) {
    // Outer arc of the disc, inner arc of a disc shifted toward the right.
    const double k = kUnsquash;
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, 1, k);
    cairo_rotate(cr, turn);
    cairo_new_sub_path(cr);
    const double a = 1.1;  // half-angle of the horns on the outer disc
    cairo_arc(cr, 0, 0, r, a, 2 * M_PI - a);
    // inner disc centre and radius chosen to meet the horns
    const double hx = r * std::cos(a), hy = r * std::sin(a);
    const double cx = r * 0.55;
    const double ri = std::hypot(hx - cx, hy);
    const double b = std::atan2(hy, hx - cx);
    cairo_arc_negative(cr, cx, 0, ri, -b, b);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void pumpkin(cairo_t* cr, Pt c, double r) {
    const double k = kUnsquash;
    cairo_new_sub_path(cr);
    // three overlapping lobes, as one outline
    ellipse(cr, {c.x - r * 0.45, c.y}, r * 0.55, r * 0.8 * k);
    ellipse(cr, {c.x + r * 0.45, c.y}, r * 0.55, r * 0.8 * k);
    ellipse(cr, c, r * 0.6, r * 0.85 * k);
}

namespace {
void catmull(cairo_t* cr, const std::vector<Pt>& p, bool closed) {
    const size_t n = p.size();
    if (n < 2) return;
    auto at = [&](long i) -> Pt {
        if (closed) return p[static_cast<size_t>((i % long(n) + long(n)) % long(n))];
        return p[static_cast<size_t>(std::clamp(i, 0L, long(n) - 1))];
    };
    cairo_move_to(cr, p[0].x, p[0].y);
    const long segs = closed ? long(n) : long(n) - 1;
    for (long i = 0; i < segs; ++i) {
        Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        Pt c1 = p1 + (p2 - p0) * (1.0 / 6), c2 = p2 - (p3 - p1) * (1.0 / 6);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    if (closed) cairo_close_path(cr);
}
}  // namespace

void blob(cairo_t* cr, const std::vector<Pt>& pts) {
    cairo_new_sub_path(cr);
    catmull(cr, pts, true);
}
void smooth_curve(cairo_t* cr, const std::vector<Pt>& pts) {
    cairo_new_sub_path(cr);
    catmull(cr, pts, false);
}

// ---- paint ----

void fill(cairo_t* cr, RGB c, double alpha) {
    set_rgb(cr, c, alpha);
    cairo_fill(cr);
}

void stroke_outline(cairo_t* cr, double width) { draw::stroke_outline(cr, width); }

void fill_outline(cairo_t* cr, RGB c, double width, double alpha) { draw::outlined(cr, c, width, alpha); }

void fill_vgradient(cairo_t* cr, RGB top, RGB bottom, double y_top, double y_bottom, bool outline, double width) {
    draw::outlined_vgradient(cr, y_top, top, y_bottom, bottom, outline ? width : 0);
}

void shine(cairo_t* cr, Pt c, double rx, double ry, double alpha) {
    ellipse(cr, c, rx, ry);
    fill(cr, palette::kWhite, alpha);
}

void erase(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

void on_own_layer(cairo_t* cr, Pt lo, Pt hi, const Draw& draw) {
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    cairo_clip(cr);
    cairo_push_group(cr);
    draw(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace artgen::closeup
