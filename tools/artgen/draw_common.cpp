/*
 * Draws the shapes, glyphs, buttons, lettering and Halloween props that the artwork is put
 * together from, on a cairo context the caller passes in. The path helpers paint nothing: they add
 * a closed outline to the current path, and a filling helper such as outlined() then paints that
 * path and uses it up. The larger props chain such pairs from back to front, so the order of their
 * calls decides what covers what. A path left pending would be painted along with the next shape,
 * and line width, caps, joins and source colour often stay changed after a call. Random detail
 * comes from an Rng seeded by the caller.
 */
#include "draw_common.h"

#include <algorithm>
#include <cmath>

namespace artgen::draw {
namespace {
constexpr double kPi = 3.14159265358979323846;

// Leaves the current path alone, so it can be called between building a path and painting it, or
// between two strokes of the same path.
void source(cairo_t* cr, RGB c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

}  // namespace

// Both ends get the same alpha, so only the colour changes along the gradient. The pattern still
// belongs to the caller, who must destroy it.
void add_stops(cairo_pattern_t* p, RGB from, RGB to, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, 0, from.r, from.g, from.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, to.r, to.g, to.b, alpha);
}

// ---- colour --------------------------------------------------------------

RGB mix(RGB a, RGB b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
// A t of 0 keeps the colour and 1 gives kWhite. mix() does not clamp t, so values outside 0 to 1
// overshoot the two colours.
RGB lighter(RGB c, double t) { return mix(c, palette::kWhite, t); }
// Mixing with black scales the channels by 1 - t: darker(c, 0.14) turns a channel of 0.5 into
// 0.43.
RGB darker(RGB c, double t) { return mix(c, RGB{0, 0, 0}, t); }

// ---- noise -----------------------------------------------------------------

uint64_t Rng::next() {
    // This is the SplitMix64 step: a counter moves on by a fixed odd amount and the lines below
    // scramble a copy of it. A seed of 0 therefore works as well as another, and the unsigned
    // overflow wraps by definition.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// The shift keeps the top 53 bits, as many as a double holds exactly, and the factor is 1 / 2^53,
// which gives a fraction from 0 to just under 1. A fraction of 0.5 in uniform(7, 12) gives 9.5.
double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * double(next() >> 11) * (1.0 / 9007199254740992.0); }
// Gives 0 to n - 1. n must be above zero, because the remainder by zero is undefined.
int Rng::below(int n) { return int(next() % uint64_t(n)); }

// ---- the layer squeeze -----------------------------------------------------------

void unsqueezed(cairo_t* cr, double cy, const std::function<void()>& paint) {
    // The three transforms map y to cy + (y - cy) / kLayerSqueeze, so the line at cy stays put and
    // the rest stretches away from it. With a squeeze of 0.8, a point 40 below cy is painted 50
    // below, and squeezing the layer about cy brings it back to 40.
    cairo_save(cr);
    cairo_translate(cr, 0, cy);
    cairo_scale(cr, 1, 1 / kLayerSqueeze);
    cairo_translate(cr, 0, -cy);
    paint();
    cairo_restore(cr);
}

// ---- paths -------------------------------------------------------------------

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap, so it is cut down:
    // a 20 x 10 box asked for 8 gets 5.
    r = std::min({r, w / 2, h / 2});
    // Starts a new piece without dropping the path so far. That lets callers gather several shapes
    // for one fill, and keeps cairo_arc from drawing a line from the previous shape. The straight
    // sides need no calls, since cairo_arc joins itself to the current point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

// A unit circle is added under a scaled matrix, and the matrix is restored before anything is
// stroked. cairo_restore does not touch the path, so the ellipse stays while a later outline keeps
// an even width. Neither radius may be zero, as cairo rejects a scale it cannot invert and the
// context stays in an error state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Walks 2 * points corners that alternate between the two radii. The -kPi / 2 puts the first outer
// corner straight up, since y points down. Five points give a corner every 36 degrees; a positive
// rotation, in radians, turns the star clockwise.
void star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = rotation - kPi / 2 + i * kPi / points;
        const double r = (i % 2 == 0) ? r_out : r_in;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// w is the full width, as the lobes reach cx - s and cx + s, but cy is not the middle of the
// height. For w = 84 the lower tip is 35.7 below cy and the notch 21 above it.
void heart(cairo_t* cr, double cx, double cy, double w) {
    const double s = w / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + 0.85 * s);
    cairo_curve_to(cr, cx - 0.3 * s, cy + 0.55 * s, cx - 1.0 * s, cy + 0.15 * s, cx - 1.0 * s, cy - 0.3 * s);
    cairo_curve_to(cr, cx - 1.0 * s, cy - 0.85 * s, cx - 0.3 * s, cy - 1.0 * s, cx, cy - 0.5 * s);
    cairo_curve_to(cr, cx + 0.3 * s, cy - 1.0 * s, cx + 1.0 * s, cy - 0.85 * s, cx + 1.0 * s, cy - 0.3 * s);
    cairo_curve_to(cr, cx + 1.0 * s, cy + 0.15 * s, cx + 0.3 * s, cy + 0.55 * s, cx, cy + 0.85 * s);
    cairo_close_path(cr);
}

// ---- filling ---------------------------------------------------------------------

void stroke_outline(cairo_t* cr, double width) {
    // Uses up the current path, and leaves the outline colour, width, round joins and round caps
    // set on the context.
    source(cr, palette::kOutline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// outline_width is the whole width of the lower stroke, not the margin, so it must be larger than
// width to show. A width of 6 over an outline_width of 10 leaves 2 of outline on either side. Caps
// and joins are whatever the caller has set.
void stroke_outlined(cairo_t* cr, RGB colour, double width, double outline_width) {
    source(cr, palette::kOutline);
    cairo_set_line_width(cr, outline_width);
    cairo_stroke_preserve(cr);
    source(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// alpha fades the fill alone; the outline stays opaque. A width of 0 or less means no outline.
// Either way the path is gone afterwards.
void outlined(cairo_t* cr, RGB fill, double width, double alpha) {
    source(cr, fill, alpha);
    if (width <= 0) {
        cairo_fill(cr);
        return;
    }
    cairo_fill_preserve(cr);
    stroke_outline(cr, width);
}

// y0 and y1 are where the colours sit, not limits of the shape: beyond them cairo carries on the
// end colour. The outline is opaque whatever alpha is.
void outlined_vgradient(cairo_t* cr, double y0, RGB top, double y1, RGB bottom, double width, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    add_stops(p, top, bottom, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // Safe to drop here because the context took its own reference in cairo_set_source.
    cairo_pattern_destroy(p);
    if (width > 0) {
        stroke_outline(cr, width);
    } else {
        // The fill above preserved the path for the outline. With no outline to use it up, it has
        // to be cleared, or it would be painted again with the next shape.
        cairo_new_path(cr);
    }
}

void glow(cairo_t* cr, double cx, double cy, double r, RGB c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    // A straight fade would still have 0.55 of alpha at this distance. Setting 0.45 makes the
    // light drop faster near the middle, and the zero at the last stop leaves no visible rim.
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A white highlight that fades downwards to a tenth of its strength: alpha 0.5 at the top edge
// becomes 0.05 at the bottom.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, alpha * 0.1);
    cairo_set_source(cr, p);
    ellipse(cr, cx, cy, rx, ry);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// ---- glyphs ----------------------------------------------------------------------
namespace {

// A glyph is drawn three times with the same shapes: a soft shadow, the dark
// outline, then the white fill. Overlapping parts therefore join cleanly.
enum class Pass { Shadow, Outline, Fill };

// Carries the pass through the glyph code, so that one description of the shapes serves for
// shadow, outline and fill. colour matters in the Fill pass alone.
struct Pen {
    cairo_t* cr;
    Pass pass;
    RGB colour;
    static constexpr double kOutline = 5.5;  // in glyph units (a glyph box is 100 units)

    // The shadow is opaque black here, because glyph() applies its transparency once to the
    // finished group.
    void paint_colour() const {
        switch (pass) {
            case Pass::Shadow: cairo_set_source_rgb(cr, 0, 0, 0); break;
            case Pass::Outline: source(cr, palette::kOutline); break;
            case Pass::Fill: source(cr, colour); break;
        }
    }
    // Fills the current path; `round` rounds its corners by that much.
    void fill(bool even_odd = false, double round = 0) const {
        cairo_set_fill_rule(cr, even_odd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        paint_colour();
        // A stroke adds half its width outside the shape, so the extra 2 * kOutline leaves 5.5
        // units showing around the fill. With round = 8 the fill grows by 4 and the outline by
        // 9.5. The same stroke rounds the corners, and narrows holes.
        const double w = (pass == Pass::Fill) ? round : round + 2 * kOutline;
        if (w > 0) {
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, w);
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
        // Put back because shapes painted later rely on the winding rule: under even-odd, the
        // overlapping circles of cloud() would cut holes in each other.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    // Strokes the current path as a bold line of width w.
    void stroke(double w) const {
        paint_colour();
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Widens the line by 5.5 units on either side for the shadow and outline passes: a line of
        // 8 is drawn 19 wide there.
        cairo_set_line_width(cr, pass == Pass::Fill ? w : w + 2 * kOutline);
        cairo_stroke(cr);
    }
};

// After cairo_new_sub_path there is no current point, so the first cairo_line_to acts as a move
// and no special case is needed.
void poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
    cairo_new_sub_path(cr);
    for (auto [x, y] : pts) cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

// Begins with a move, so several separate lines can be gathered and painted by one stroke.
void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// The other three arrows are this one mirrored or turned, so a change to its points changes them
// too.
void arrow_right(const Pen& p) {
    poly(p.cr, {{-38, -13}, {4, -13}, {4, -36}, {42, 0}, {4, 36}, {4, 13}, {-38, 13}});
    p.fill(false, 8);
}

// dx moves the speaker sideways, to the left in both uses, to make room for the sound waves or the
// cross.
void speaker(const Pen& p, double dx) {
    poly(p.cr, {{-40 + dx, -14}, {-20 + dx, -14}, {2 + dx, -34}, {2 + dx, 34}, {-20 + dx, 14}, {-40 + dx, 14}});
    p.fill(false, 8);
}

void letter(const Pen& p, const char* s) {
    cairo_t* cr = p.cr;
    // A plain bold sans: the network initials read best in it.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s, &e);
    // Centres the ink of the letter on the origin, not its advance box. With x_bearing 5 and width
    // 40 the text starts at -25, so its ink runs from -20 to 20. The extents depend on the font
    // size, which must be set before measuring.
    cairo_move_to(cr, -(e.x_bearing + e.width / 2), -(e.y_bearing + e.height / 2));
    cairo_text_path(cr, s);
    p.fill(false, 3);
}

// Works in glyph units around the origin, with y down; glyph() has already set position and scale.
// It runs once for each pass, so whatever it draws must not depend on an earlier run.
void draw_glyph(const Pen& p, Glyph g) {
    cairo_t* cr = p.cr;
    switch (g) {
        case Glyph::Gear: {
            const int teeth = 8;
            cairo_new_sub_path(cr);
            for (int i = 0; i < teeth; ++i) {
                const double a = i * 2 * kPi / teeth;
                const double half = kPi / teeth;
                // With 8 teeth, each takes 45 degrees and half is 22.5. The arc at radius 31 is
                // the valley, the two points at radius 44 are the flat tip, and the second arc
                // ends at a + half, exactly where the next tooth begins.
                cairo_arc(cr, 0, 0, 31, a - half, a - half * 0.55);
                cairo_line_to(cr, 44 * std::cos(a - half * 0.35), 44 * std::sin(a - half * 0.35));
                cairo_line_to(cr, 44 * std::cos(a + half * 0.35), 44 * std::sin(a + half * 0.35));
                cairo_arc(cr, 0, 0, 31, a + half * 0.55, a + half);
            }
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, 0, 0, 13, 2 * kPi, 0);
            cairo_close_path(cr);
            // The even-odd rule makes the inner circle a hole. Its radius of 13 shrinks to 10.5 in
            // the fill pass and 5 in the outline pass, which leaves a dark ring around the
            // opening.
            p.fill(true, 5);
            break;
        }
        case Glyph::SoundOn:
            speaker(p, -6);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 18, -kPi / 4, kPi / 4);
            p.stroke(8);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 34, -kPi / 3.6, kPi / 3.6);
            p.stroke(8);
            break;
        case Glyph::SoundOff:
            speaker(p, -8);
            line(cr, 14, -14, 40, 14);
            line(cr, 14, 14, 40, -14);
            p.stroke(10);
            break;
        case Glyph::Share:
            line(cr, 24, -26, -24, 0);
            line(cr, -24, 0, 24, 26);
            p.stroke(9);
            circle(cr, 24, -26, 14);
            circle(cr, -24, 0, 14);
            circle(cr, 24, 26, 14);
            p.fill();
            break;
        case Glyph::More:
            for (double x : {-30.0, 0.0, 30.0}) circle(cr, x, 0, 11.5);
            p.fill();
            break;
        case Glyph::Star:
            star(cr, 0, 3, 46, 21, 5, 0);
            p.fill(false, 9);
            break;
        case Glyph::Home:
            poly(cr, {{-44, -2}, {0, -42}, {44, -2}, {31, -2}, {31, 38}, {-31, 38}, {-31, -2}});
            rounded_rect(cr, -10, 12, 20, 26, 4);
            // The door lies inside the house, so even-odd cuts it out; the winding rule would fill
            // it over.
            p.fill(true, 7);
            break;
        case Glyph::Play:
            poly(cr, {{-24, -36}, {38, 0}, {-24, 36}});
            p.fill(false, 14);
            break;
        case Glyph::Menu:
            for (double y : {-24.0, 0.0, 24.0}) line(cr, -30, y, 30, y);
            p.stroke(13);
            break;
        case Glyph::ArrowRight: arrow_right(p); break;
        case Glyph::ArrowLeft:
            cairo_save(cr);
            cairo_scale(cr, -1, 1);
            arrow_right(p);
            cairo_restore(cr);
            break;
        case Glyph::ArrowUp:
        case Glyph::ArrowDown:
            cairo_save(cr);
            // y points down, so a positive angle turns clockwise and takes the right arrow to the
            // down arrow.
            cairo_rotate(cr, g == Glyph::ArrowUp ? -kPi / 2 : kPi / 2);
            arrow_right(p);
            cairo_restore(cr);
            break;
        case Glyph::Camera:
            rounded_rect(cr, -44, -22, 88, 58, 12);
            rounded_rect(cr, -18, -34, 36, 18, 6);
            circle(cr, 0, 7, 19);
            // Even-odd opens the lens circle, and also the strip from y -22 to -16 where the hump
            // overlaps the body, so a dark line parts the two. The smaller circle drawn next puts
            // the centre back into the lens.
            p.fill(true, 2);
            circle(cr, 0, 7, 10);
            circle(cr, 31, -11, 5);
            p.fill();
            break;
        case Glyph::Picture: {
            // Two cards: the one behind peeks out, the front one shows a hill and a moon.
            rounded_rect(cr, -26, -40, 66, 52, 8);
            rounded_rect(cr, -20, -34, 54, 40, 4);
            p.fill(true, 0);
            rounded_rect(cr, -42, -20, 66, 54, 8);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -34, 26);
            cairo_curve_to(cr, -24, 4, -12, 4, -4, 16);
            cairo_curve_to(cr, 2, 8, 10, 8, 16, 26);
            cairo_close_path(cr);
            circle(cr, 6, -6, 7);
            p.fill(true, 2);
            break;
        }
        case Glyph::Close:
            line(cr, -27, -27, 27, 27);
            line(cr, -27, 27, 27, -27);
            p.stroke(18);
            break;
        case Glyph::LetterF: letter(p, "f"); break;
        case Glyph::LetterT: letter(p, "t"); break;
        case Glyph::Video:
            rounded_rect(cr, -44, -26, 62, 52, 11);
            p.fill(false, 2);
            poly(cr, {{14, -4}, {44, -24}, {44, 24}, {14, 4}});
            p.fill(false, 8);
            break;
        case Glyph::Info:
            circle(cr, 0, -30, 10);
            p.fill();
            rounded_rect(cr, -10, -12, 20, 52, 8);
            p.fill();
            break;
        case Glyph::Check:
            cairo_move_to(cr, -32, 2);
            cairo_line_to(cr, -10, 26);
            cairo_line_to(cr, 34, -24);
            p.stroke(16);
            break;
        case Glyph::Plus:
            line(cr, -30, 0, 30, 0);
            line(cr, 0, -30, 0, 30);
            p.stroke(18);
            break;
        case Glyph::Heart:
            heart(cr, 0, 2, 84);
            p.fill(false, 4);
            break;
    }
    // Drops any path left over, so that the next pass or the caller's next shape starts empty.
    cairo_new_path(cr);
}
}  // namespace

void glyph(cairo_t* cr, Glyph g, double cx, double cy, double size, RGB colour) {
    // Turns glyph units into pixels, outline included: at size 50 the 5.5 units of outline come
    // out 2.75 wide.
    const double k = size / 100.0;
    for (Pass pass : {Pass::Shadow, Pass::Outline, Pass::Fill}) {
        cairo_save(cr);
        // The shadow's parts overlap, and painting each one faintly would darken the overlaps.
        // They are drawn opaque into a group, which is then laid down once at 0.22. Popping the
        // group also undoes the transforms made since the push.
        if (pass == Pass::Shadow) cairo_push_group(cr);
        cairo_translate(cr, cx, cy + (pass == Pass::Shadow ? size * 0.05 : 0));
        cairo_scale(cr, k, k);
        draw_glyph(Pen{cr, pass, colour}, g);
        if (pass == Pass::Shadow) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 0.22);
        }
        cairo_restore(cr);
    }
}

// ---- buttons -------------------------------------------------------------------

void candy_disc(cairo_t* cr, double cx, double cy, double r, RGB base) {
    // shadow
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    // The shadow reaches 1.05 r below the centre, past the disc itself, so a caller must leave
    // room for it at the bottom.
    ellipse(cr, cx, cy + r * 0.07, r * 0.98, r * 0.98);
    cairo_fill(cr);
    // light rim
    source(cr, lighter(base, 0.55));
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    // body
    const double rb = r * 0.85;
    // The small inner circle sits up and to the left, so the light seems to fall from there. It
    // has to stay within the outer circle, or the gradient would not cover the whole body.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - rb * 0.25, cy - rb * 0.35, rb * 0.1, cx, cy, rb * 1.05);
    const RGB hi = lighter(base, 0.22), lo = darker(base, 0.14);
    add_stops(p, hi, lo);
    cairo_set_source(cr, p);
    circle(cr, cx, cy, rb);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    source(cr, darker(base, 0.3), 0.55);
    // The floor keeps the line visible on small buttons: at r = 20 the 3.5% would be 0.7, so 1.5
    // is used.
    cairo_set_line_width(cr, std::max(1.5, r * 0.035));
    cairo_stroke(cr);
    gloss(cr, cx, cy - rb * 0.52, rb * 0.6, rb * 0.28, 0.5);
    // outline
    circle(cr, cx, cy, r);
    // Stroked last, so the outline lies over the edges of shadow, rim and body. The 6% takes over
    // from the floor of 3 above r = 50.
    stroke_outline(cr, std::max(3.0, r * 0.06));
}

void candy_rect(cairo_t* cr, double x, double y, double w, double h, double corner, RGB base) {
    // Rim, shadow and line widths follow the shorter side, so a long button gets the same border
    // as a square one. A 200 x 80 button has a rim of 6 and a shadow 4.8 lower.
    const double m = std::min(w, h);
    const double rim = m * 0.075;
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    rounded_rect(cr, x, y + m * 0.06, w, h, corner);
    cairo_fill(cr);
    source(cr, lighter(base, 0.55));
    rounded_rect(cr, x, y, w, h, corner);
    cairo_fill(cr);
    const RGB hi = lighter(base, 0.22), lo = darker(base, 0.14);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + rim, 0, y + h - rim);
    add_stops(p, hi, lo);
    cairo_set_source(cr, p);
    // Taking the rim off the corner radius keeps the two curves concentric, so the rim is equally
    // wide around the corners, down to a least radius of 2.
    rounded_rect(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, std::max(2.0, corner - rim));
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    source(cr, darker(base, 0.3), 0.55);
    cairo_set_line_width(cr, std::max(1.5, m * 0.02));
    cairo_stroke(cr);
    gloss(cr, x + w / 2, y + rim + (h - 2 * rim) * 0.2, (w - 2 * rim) * 0.4, (h - 2 * rim) * 0.13, 0.5);
    rounded_rect(cr, x, y, w, h, corner);
    stroke_outline(cr, std::max(3.0, m * 0.035));
}

void disc_button(cairo_t* cr, double w, double h, RGB base, Glyph g) {
    const double side = std::min(w, h);
    const double r = side / 2 * 0.9;
    // The disc sits slightly high to fit its shadow. In a 100 x 100 image r is 45 and cy 47.5, so
    // the outline starts at 1 and the shadow ends at 94.75.
    const double cx = w / 2, cy = h / 2 - side * 0.025;
    candy_disc(cr, cx, cy, r, base);
    glyph(cr, g, cx, cy, r * 1.05);
}

void rect_button(cairo_t* cr, double w, double h, RGB base, Glyph g) {
    const double side = std::min(w, h);
    const double m = side * 0.05;
    // The margin below is 1.6 m against 0.6 m above, because the shadow needs it. In a 100 x 100
    // image the button runs from y 3 to 92 and its shadow to about 97.3.
    candy_rect(cr, m, m * 0.6, w - 2 * m, h - 2.2 * m, side * 0.22, base);
    glyph(cr, g, w / 2, h / 2 - m * 0.4, side * 0.58);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double corner, RGB colour, double alpha) {
    const double rim = std::max(4.0, std::min(w, h) * 0.05);
    // The rim colour fills the whole panel and the body is laid over it, so the middle is denser
    // than alpha says: with 0.8, the rim is 0.9 and the middle about 0.98 opaque.
    source(cr, lighter(colour, 0.45), std::min(1.0, alpha + 0.1));
    rounded_rect(cr, x, y, w, h, corner);
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    add_stops(p, lighter(colour, 0.08), darker(colour, 0.12), alpha);
    cairo_set_source(cr, p);
    rounded_rect(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, std::max(2.0, corner - rim));
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    rounded_rect(cr, x, y, w, h, corner);
    stroke_outline(cr, palette::kOutlineWidth);
}

// ---- lettering ---------------------------------------------------------------------

namespace {
// Shared by measuring and drawing, so that text_width() and text() cannot disagree about the font.
void set_font(cairo_t* cr, const TextStyle& st) {
    cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL,
                           st.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, st.size);
}
}  // namespace

// Gives the advance, which includes the space around the letters and any trailing blanks, but not
// the outline, which adds st.outline on either side. The save and restore keep the caller's font.
double text_width(cairo_t* cr, const std::string& s, const TextStyle& st) {
    cairo_save(cr);
    set_font(cr, st);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_restore(cr);
    return e.x_advance;
}

void text(cairo_t* cr, const std::string& s, double cx, double baseline, const TextStyle& st) {
    cairo_save(cr);
    set_font(cr, st);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // Centres the visible ink on cx, so blanks at the ends of the string do not shift it.
    const double x = cx - (e.x_bearing + e.width / 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (st.shadow > 0) {
        // Fill and stroke overlap, so both go opaque into a group that is painted once at 0.3;
        // otherwise the overlap would show as a darker band.
        cairo_push_group(cr);
        cairo_move_to(cr, x, baseline + st.shadow);
        cairo_text_path(cr, s.c_str());
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, st.outline * 2);
        cairo_stroke(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.3);
    }
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, s.c_str());
    if (st.outline > 0) {
        source(cr, palette::kOutline);
        // Half of a stroke falls inside the letters, hence the doubling: an outline of 4 is
        // stroked 8 wide. The fill comes afterwards and covers the inner half, so the letters keep
        // their full weight.
        cairo_set_line_width(cr, st.outline * 2);
        cairo_stroke_preserve(cr);
    }
    // The fade runs from three quarters of the font size above the baseline down to it: 30 pixels
    // at size 40. Tails below the baseline take the bottom colour.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, baseline - st.size * 0.75, 0, baseline);
    add_stops(p, st.fill, st.fill_bottom, 1.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// ---- Halloween props -------------------------------------------------------------

void sky(cairo_t* cr, double x, double y, double w, double h, RGB top, RGB bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    add_stops(p, top, bottom, 1.0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, RGB c, double alpha) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points of a side coincide close to the centre, 1.2 away for r = 10, which pulls
    // the sides inwards and leaves four thin points.
    cairo_curve_to(cr, cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r);
    cairo_close_path(cr);
    source(cr, c, alpha);
    cairo_fill(cr);
}

void star_field(cairo_t* cr, double x, double y, double w, double h, int count, uint64_t seed, double alpha) {
    // The same seed gives the same field. Stars share one number sequence, so adding, removing or
    // reordering a draw changes the stars after it.
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double sx = x + rng.uniform(0, w), sy = y + rng.uniform(0, h);
        const double a = alpha * rng.uniform(0.45, 1.0);
        // Star 0 and every ninth after it get a halo and a sparkle; a count of 20 makes three of
        // them, at 0, 9 and 18.
        if (i % 9 == 0) {
            glow(cr, sx, sy, 14, palette::kMoon, 0.25 * a);
            sparkle(cr, sx, sy, rng.uniform(7, 12), palette::kMoon, a);
        } else {
            source(cr, palette::kWhite, a);
            circle(cr, sx, sy, rng.uniform(1.0, 2.6));
            cairo_fill(cr);
        }
    }
}

void moon(cairo_t* cr, double cx, double cy, double r) {
    glow(cr, cx, cy, r * 2.3, palette::kMoon, 0.35);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    const RGB a = lighter(palette::kMoon, 0.4), b = mix(palette::kMoon, palette::kPumpkin, 0.18);
    add_stops(p, a, b);
    cairo_set_source(cr, p);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    const RGB crater = mix(palette::kMoon, palette::kPumpkinDark, 0.25);
    // Offset across, offset down and size, as fractions of r. The spots stay well inside the disc,
    // which is why no clip is set; keep that true when adding one.
    const double spots[][3] = {{-0.35, -0.2, 0.16}, {0.25, 0.3, 0.2}, {0.35, -0.38, 0.1}, {-0.15, 0.45, 0.09}, {0.05, -0.02, 0.07}};
    for (const auto& s : spots) {
        source(cr, crater, 0.35);
        ellipse(cr, cx + s[0] * r, cy + s[1] * r, s[2] * r, s[2] * r * 0.85);
        cairo_fill(cr);
    }
}

void crescent(cairo_t* cr, double cx, double cy, double r, RGB c) {
    // The clearing below erases whatever is on its surface. Inside a group it can bite into the
    // disc alone, and the picture behind is untouched. Popping the group also brings back the
    // normal operator.
    cairo_push_group(cr);
    source(cr, c);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The bite is moved left and down, so the lit sickle is on the upper right.
    circle(cr, cx - r * 0.45, cy + r * 0.25, r * 0.85);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void pumpkin(cairo_t* cr, double cx, double bottom, double w, bool face) {
    // The prop is placed by its foot: for w = 100 the body is 78 high and centred 39 above bottom.
    // The outer ribs make it a little wider than w, 1.08 w before outlines.
    const double h = w * 0.78;
    const double cy = bottom - h / 2;
    const double lw = std::max(2.0, w * 0.03);
    // shadow on the ground
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    ellipse(cr, cx, bottom - h * 0.02, w * 0.5, h * 0.1);
    cairo_fill(cr);
    // stem behind the body top
    cairo_new_path(cr);
    // The stem's foot at 0.38 h above the centre lies below the top of the ribs at 0.5 h, so the
    // ribs drawn next hide where it ends.
    cairo_move_to(cr, cx - w * 0.05, cy - h * 0.38);
    cairo_curve_to(cr, cx - w * 0.06, cy - h * 0.55, cx + w * 0.02, cy - h * 0.68, cx + w * 0.1, cy - h * 0.66);
    cairo_line_to(cr, cx + w * 0.1, cy - h * 0.58);
    cairo_curve_to(cr, cx + w * 0.05, cy - h * 0.56, cx + w * 0.05, cy - h * 0.48, cx + w * 0.06, cy - h * 0.38);
    cairo_close_path(cr);
    outlined(cr, hex(0x6B8E3A), lw);
    // ribs: outer lobes first, then the middle ones
    const RGB side = palette::kPumpkinDark, mid = palette::kPumpkin;
    // Sideways offset, half width, and how far the colour goes from side to mid. The order is back
    // to front: the outer pair is darkest and the middle rib, last, overlaps its neighbours.
    const double lobes[][3] = {{-0.28, 0.26, 0.0}, {0.28, 0.26, 0.0}, {-0.13, 0.3, 0.5}, {0.13, 0.3, 0.5}, {0, 0.26, 1}};
    for (const auto& l : lobes) {
        ellipse(cr, cx + l[0] * w, cy, l[1] * w, h * 0.5);
        outlined_vgradient(cr, cy - h / 2, lighter(mix(side, mid, l[2]), 0.12), cy + h / 2, darker(mix(side, mid, l[2]), 0.08), lw);
    }
    gloss(cr, cx - w * 0.14, cy - h * 0.28, w * 0.1, h * 0.06, 0.45);
    // a little leaf curl
    cairo_move_to(cr, cx + w * 0.08, cy - h * 0.55);
    cairo_curve_to(cr, cx + w * 0.22, cy - h * 0.72, cx + w * 0.3, cy - h * 0.52, cx + w * 0.22, cy - h * 0.48);
    source(cr, palette::kLeaf);
    cairo_set_line_width(cr, lw * 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    if (!face) return;
    // a happy carved face glowing from inside
    const RGB lit = hex(0xFFE066);
    // s mirrors the triangle about cx, so one set of numbers makes both eyes.
    for (int s : {-1, 1}) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx + s * w * 0.2, cy - h * 0.02);
        cairo_line_to(cr, cx + s * w * 0.05, cy - h * 0.02);
        cairo_line_to(cr, cx + s * w * 0.13, cy - h * 0.2);
        cairo_close_path(cr);
        outlined(cr, lit, lw * 0.8);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - w * 0.24, cy + h * 0.08);
    cairo_curve_to(cr, cx - w * 0.12, cy + h * 0.14, cx + w * 0.12, cy + h * 0.14, cx + w * 0.24, cy + h * 0.08);
    cairo_curve_to(cr, cx + w * 0.18, cy + h * 0.32, cx - w * 0.18, cy + h * 0.32, cx - w * 0.24, cy + h * 0.08);
    cairo_close_path(cr);
    outlined(cr, lit, lw * 0.8);
    // one tooth
    cairo_rectangle(cr, cx + w * 0.03, cy + h * 0.11, w * 0.06, h * 0.07);
    // Filled with the colour of the middle rib, so that it looks like a piece left uncut in the
    // glowing mouth.
    outlined(cr, mid, lw * 0.6);
    source(cr, palette::kCheek, 0.55);
    ellipse(cr, cx - w * 0.3, cy + h * 0.08, w * 0.05, h * 0.035);
    ellipse(cr, cx + w * 0.3, cy + h * 0.08, w * 0.05, h * 0.035);
    cairo_fill(cr);
}

void bat(cairo_t* cr, double cx, double cy, double span, double angle) {
    // Coordinates below are fractions of half the span, around an origin moved to the bat's
    // centre, so size and tilt need no further care. side = -1 mirrors the right half.
    const double s = span / 2;
    const double lw = std::max(2.0, span * 0.025);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // wings: scalloped lower edge
    for (int side : {-1, 1}) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, side * s * 0.12, -s * 0.12);
        cairo_curve_to(cr, side * s * 0.45, -s * 0.45, side * s * 0.8, -s * 0.4, side * s, -s * 0.12);
        cairo_curve_to(cr, side * s * 0.85, -s * 0.05, side * s * 0.8, s * 0.05, side * s * 0.78, s * 0.12);
        cairo_curve_to(cr, side * s * 0.68, s * 0.02, side * s * 0.58, s * 0.02, side * s * 0.52, s * 0.16);
        cairo_curve_to(cr, side * s * 0.42, s * 0.05, side * s * 0.3, s * 0.05, side * s * 0.22, s * 0.2);
        cairo_line_to(cr, side * s * 0.1, s * 0.15);
        cairo_close_path(cr);
        outlined(cr, palette::kBat, lw);
    }
    // body and head
    ellipse(cr, 0, s * 0.08, s * 0.2, s * 0.24);
    outlined(cr, lighter(palette::kBat, 0.12), lw);
    for (int side : {-1, 1}) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, side * s * 0.06, -s * 0.24);
        cairo_line_to(cr, side * s * 0.16, -s * 0.42);
        cairo_line_to(cr, side * s * 0.2, -s * 0.18);
        cairo_close_path(cr);
        outlined(cr, palette::kBat, lw);
    }
    circle(cr, 0, -s * 0.14, s * 0.19);
    outlined(cr, lighter(palette::kBat, 0.12), lw);
    // big friendly eyes and a smile
    for (int side : {-1, 1}) {
        circle(cr, side * s * 0.075, -s * 0.16, s * 0.065);
        outlined(cr, palette::kWhite, 0);
        source(cr, palette::kOutline);
        circle(cr, side * s * 0.07, -s * 0.15, s * 0.035);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // With y down, the angles from 0.2 to kPi - 0.2 pass through the lowest point of the circle,
    // which makes a smile.
    cairo_arc(cr, 0, -s * 0.08, s * 0.06, 0.2, kPi - 0.2);
    source(cr, palette::kWhite);
    cairo_set_line_width(cr, lw * 0.7);
    cairo_stroke(cr);
    source(cr, palette::kCheek, 0.7);
    circle(cr, -s * 0.13, -s * 0.07, s * 0.03);
    circle(cr, s * 0.13, -s * 0.07, s * 0.03);
    cairo_fill(cr);
    cairo_restore(cr);
}

void ghost(cairo_t* cr, double cx, double cy, double h, bool flip) {
    const double w = h * 0.72;
    const double lw = std::max(2.0, h * 0.03);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Mirrors everything drawn after it, so the waving arm changes from the right side to the
    // left.
    if (flip) cairo_scale(cr, -1, 1);
    glow(cr, 0, 0, h * 0.8, palette::kGhost, 0.18);
    // waving arm behind
    ellipse(cr, w * 0.5, -h * 0.02, w * 0.18, h * 0.08);
    outlined(cr, palette::kGhost, lw);
    // body: dome, sides, wavy hem
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -w / 2, h * 0.05);
    cairo_curve_to(cr, -w / 2, -h * 0.62, w / 2, -h * 0.62, w / 2, h * 0.05);
    cairo_curve_to(cr, w / 2, h * 0.25, w * 0.55, h * 0.4, w * 0.5, h * 0.45);
    const int waves = 4;
    for (int i = 0; i < waves; ++i) {
        // The hem runs from right to left in four equal arches, and the last ends at -w / 2, where
        // the closing curve takes over. At h = 100, w is 72 and an arch is 18 wide. The shared end
        // points keep the hem unbroken.
        const double x0 = w * 0.5 - i * w / waves, x1 = x0 - w / waves;
        cairo_curve_to(cr, x0 - w * 0.05, h * 0.32, x1 + w * 0.05, h * 0.32, x1, h * 0.45);
    }
    cairo_curve_to(cr, -w * 0.55, h * 0.4, -w / 2, h * 0.25, -w / 2, h * 0.05);
    cairo_close_path(cr);
    outlined_vgradient(cr, -h / 2, palette::kWhite, h / 2, hex(0xDCD3F5), lw);
    // face
    for (int side : {-1, 1}) {
        ellipse(cr, side * w * 0.16, -h * 0.12, w * 0.07, h * 0.08);
        outlined(cr, palette::kOutline, 0);
        source(cr, palette::kWhite);
        circle(cr, side * w * 0.16 + w * 0.025, -h * 0.15, w * 0.025);
        cairo_fill(cr);
    }
    source(cr, palette::kCheek, 0.75);
    ellipse(cr, -w * 0.29, -h * 0.01, w * 0.07, h * 0.035);
    ellipse(cr, w * 0.29, -h * 0.01, w * 0.07, h * 0.035);
    cairo_fill(cr);
    ellipse(cr, 0, h * 0.03, w * 0.06, h * 0.055);
    outlined(cr, hex(0xB0406A), lw * 0.6);
    cairo_restore(cr);
}

void candy(cairo_t* cr, double cx, double cy, double s, RGB c, double angle) {
    const double lw = std::max(2.0, s * 0.05);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    for (int side : {-1, 1}) {
        // The wrapper ends reach 0.62 s from the centre, so the sweet is 1.24 s long, more than s.
        // The disc drawn next covers their inner points.
        poly(cr, {{side * s * 0.3, 0}, {side * s * 0.62, -s * 0.24}, {side * s * 0.62, s * 0.24}});
        outlined(cr, lighter(c, 0.3), lw);
    }
    circle(cr, 0, 0, s * 0.32);
    outlined(cr, c, lw);
    // A clip can be narrowed but not widened again, so this inner save is what lets the outline
    // below be drawn unclipped.
    cairo_save(cr);
    circle(cr, 0, 0, s * 0.32);
    cairo_clip(cr);
    source(cr, palette::kWhite, 0.75);
    cairo_set_line_width(cr, s * 0.08);
    for (double x : {-0.2, 0.0, 0.2}) {
        cairo_move_to(cr, (x - 0.3) * s, -s * 0.4);
        cairo_line_to(cr, (x + 0.3) * s, s * 0.4);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    // The stripes have painted over the inner half of the first outline. Clipping used the path
    // up, so the circle is built again and outlined once more.
    circle(cr, 0, 0, s * 0.32);
    stroke_outline(cr, lw);
    cairo_restore(cr);
}

void cloud(cairo_t* cr, double cx, double cy, double w, RGB c, double alpha) {
    cairo_push_group(cr);
    source(cr, c);
    const double bumps[][3] = {{-0.32, 0.05, 0.2}, {-0.1, -0.08, 0.26}, {0.18, -0.04, 0.22}, {0.36, 0.07, 0.15}};
    // The circles gather in one path with the base below and are filled together. They wind the
    // same way, so their overlaps stay solid under the winding rule.
    for (const auto& b : bumps) circle(cr, cx + b[0] * w, cy + b[1] * w, b[2] * w);
    rounded_rect(cr, cx - w * 0.45, cy, w * 0.9, w * 0.2, w * 0.1);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void hill(cairo_t* cr, double x0, double x1, double y_top, double y_bottom, double bulge, RGB c) {
    cairo_new_path(cr);
    // The shape goes 10 past both sides and the bottom, so the outline there falls outside the
    // stretch asked for and only the ridge shows it. The ridge is at y_top in the middle and falls
    // by about bulge towards the sides.
    cairo_move_to(cr, x0 - 10, y_bottom + 10);
    cairo_line_to(cr, x0 - 10, y_top + bulge);
    const double m = (x0 + x1) / 2;
    cairo_curve_to(cr, x0 + (m - x0) * 0.5, y_top - bulge * 0.3, m - (x1 - m) * 0.2, y_top, m, y_top);
    cairo_curve_to(cr, m + (x1 - m) * 0.3, y_top, x1 - (x1 - m) * 0.5, y_top + bulge * 0.2, x1 + 10, y_top + bulge);
    cairo_line_to(cr, x1 + 10, y_bottom + 10);
    cairo_close_path(cr);
    outlined_vgradient(cr, y_top, lighter(c, 0.1), y_bottom, darker(c, 0.15), 3.0);
}

void mound(cairo_t* cr, double x0, double x1, double y_top, double y_bottom, RGB c) {
    const double m = (x0 + x1) / 2, half = (x1 - x0) / 2;
    cairo_new_path(cr);
    // Unlike hill(), this shape ends exactly at x0, x1 and y_bottom, so its outline shows all the
    // way round, along the flat base too.
    cairo_move_to(cr, x0, y_bottom);
    cairo_curve_to(cr, x0 + half * 0.25, y_top + (y_bottom - y_top) * 0.1, m - half * 0.45, y_top, m, y_top);
    cairo_curve_to(cr, m + half * 0.45, y_top, x1 - half * 0.25, y_top + (y_bottom - y_top) * 0.1, x1, y_bottom);
    cairo_close_path(cr);
    outlined_vgradient(cr, y_top, lighter(c, 0.1), y_bottom, darker(c, 0.15), 3.0);
}

void tree(cairo_t* cr, double x, double bottom, double h, RGB c, bool flip) {
    cairo_save(cr);
    cairo_translate(cr, x, bottom);
    if (flip) cairo_scale(cr, -1, 1);
    // Set once for trunk and branches alike: the tree is a plain silhouette without outline, so
    // the joints between its parts do not show.
    source(cr, c);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // trunk, tapering
    cairo_move_to(cr, -h * 0.08, 0);
    cairo_curve_to(cr, -h * 0.04, -h * 0.3, -h * 0.06, -h * 0.5, -h * 0.01, -h * 0.7);
    cairo_line_to(cr, h * 0.02, -h * 0.7);
    cairo_curve_to(cr, h * 0.0, -h * 0.5, h * 0.03, -h * 0.3, h * 0.08, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
    // branches ending in curls
    struct Branch {
        double x0, y0, x1, y1, curl, w;
    };
    // Start, tip, curl radius and line width as fractions of the height. y is negative because the
    // origin is at the foot and y points down.
    const Branch branches[] = {
        {-0.02, -0.45, -0.3, -0.72, 0.06, 0.035}, {0.0, -0.55, 0.28, -0.8, 0.05, 0.03},
        {-0.01, -0.68, -0.1, -0.98, 0.045, 0.025}, {0.0, -0.35, 0.25, -0.5, 0.04, 0.025},
        {-0.02, -0.28, -0.22, -0.4, 0.035, 0.02},
    };
    for (const auto& b : branches) {
        cairo_move_to(cr, b.x0 * h, b.y0 * h);
        cairo_curve_to(cr, (b.x0 + b.x1) * 0.5 * h, b.y0 * h, b.x1 * h, (b.y0 + b.y1) * 0.5 * h, b.x1 * h, b.y1 * h);
        // The curl's circle is centred one radius inwards from the tip, and the starting angle is
        // the side facing the tip, so the curl joins the branch without a gap. For h = 100 the
        // first branch ends at (-30, -72), its circle is centred at (-24, -72), and angle kPi is
        // again x = -30.
        const double dir = b.x1 < b.x0 ? 1 : -1;
        cairo_arc_negative(cr, b.x1 * h + dir * b.curl * h, b.y1 * h, b.curl * h, dir > 0 ? kPi : 0, dir > 0 ? kPi * 0.1 : kPi * 0.9);
        cairo_set_line_width(cr, b.w * h);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void light_string(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int bulbs, uint64_t seed) {
    // The curve passes halfway between the middle of the straight line and this control point, so
    // sag is doubled here. With both ends at y 100 and a sag of 30, my is 160 and the cord hangs
    // at 130.
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2 + sag * 2;
    cairo_move_to(cr, x0, y0);
    // Cairo draws cubic curves, so the quadratic is raised to one by placing its controls two
    // thirds of the way to (mx, my). The bulbs are placed on the quadratic itself, and 0.66 is
    // near enough for them to sit on the cord.
    cairo_curve_to(cr, x0 + (mx - x0) * 0.66, y0 + (my - y0) * 0.66, x1 + (mx - x1) * 0.66, y1 + (my - y1) * 0.66, x1, y1);
    source(cr, palette::kOutline);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Rng rng(seed);
    for (int i = 1; i <= bulbs; ++i) {
        // Dividing by bulbs + 1 keeps both ends free: three bulbs come at 0.25, 0.5 and 0.75.
        const double t = double(i) / (bulbs + 1);
        // quadratic Bezier through (x0,y0) (mx,my) (x1,y1)
        const double bx = (1 - t) * (1 - t) * x0 + 2 * (1 - t) * t * mx + t * t * x1;
        const double by = (1 - t) * (1 - t) * y0 + 2 * (1 - t) * t * my + t * t * y1;
        // kItem must hold at least 8 colours. One draw per bulb means the seed fixes the order of
        // colours.
        const RGB c = kItem[rng.below(8)];
        glow(cr, bx, by + 9, 22, c, 0.45);
        ellipse(cr, bx, by + 9, 6, 8.5);
        outlined(cr, lighter(c, 0.2), 2);
        cairo_rectangle(cr, bx - 3.5, by, 7, 4);
        outlined(cr, palette::kOutline, 0);
    }
}

void candle(cairo_t* cr, double cx, double bottom, double w, double h, RGB c) {
    const double lw = std::max(2.0, w * 0.08);
    // Painted first so that the light lies behind the candle; its centre is about the middle of
    // the flame.
    glow(cr, cx, bottom - h - w * 0.5, w * 3.2, hex(0xFFD27A), 0.35);
    rounded_rect(cr, cx - w / 2, bottom - h, w, h, w * 0.2);
    outlined_vgradient(cr, bottom - h, lighter(c, 0.25), bottom, darker(c, 0.1), lw);
    // a drip
    ellipse(cr, cx - w * 0.2, bottom - h + w * 0.35, w * 0.11, w * 0.3);
    outlined(cr, lighter(c, 0.4), 0);
    // flame
    const double fy = bottom - h - w * 0.15;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, fy - w * 1.1);
    cairo_curve_to(cr, cx + w * 0.5, fy - w * 0.5, cx + w * 0.4, fy, cx, fy);
    cairo_curve_to(cr, cx - w * 0.4, fy, cx - w * 0.5, fy - w * 0.5, cx, fy - w * 1.1);
    cairo_close_path(cr);
    outlined(cr, hex(0xFFB43A), lw * 0.7);
    ellipse(cr, cx, fy - w * 0.3, w * 0.14, w * 0.25);
    outlined(cr, hex(0xFFF4C2), 0);
}

void night_window(cairo_t* cr, double x, double y, double w, double h, RGB frame) {
    const double lw = palette::kOutlineWidth;
    const double f = std::max(8.0, w * 0.08);
    // arched frame
    auto arch = [&](double inset) {
        // The arc's centre comes out at y + w / 2 for any inset, so the outer and inner arches are
        // concentric and the frame is equally wide around the top. For w = 200 and an inset of 16,
        // r is 84 and the crown is at y + 16.
        const double r = (w - 2 * inset) / 2;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x + inset, y + h - inset);
        cairo_line_to(cr, x + inset, y + r + inset);
        cairo_arc(cr, x + w / 2, y + r + inset, r, kPi, 2 * kPi);
        cairo_line_to(cr, x + w - inset, y + h - inset);
        cairo_close_path(cr);
    };
    arch(0);
    outlined(cr, frame, lw);
    arch(f);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The clip kept the arch as the current path. It is cleared here, or the rectangle in sky()
    // would be added to it and the two filled together.
    cairo_new_path(cr);
    sky(cr, x, y, w, h, palette::kSkyDeep, palette::kSkyTeal);
    // One star for 900 square units, so 180 x 300 gets 60. The seed comes from the position, which
    // gives windows in different places different skies; x * 7 + y * 13 must not be negative,
    // since it is converted to an unsigned number.
    star_field(cr, x, y, w, h * 0.8, int(w * h / 900), uint64_t(x * 7 + y * 13), 0.9);
    crescent(cr, x + w * 0.68, y + h * 0.3, w * 0.13);
    hill(cr, x, x + w, y + h * 0.8, y + h, h * 0.06, darker(palette::kSkyTeal, 0.35));
    cairo_restore(cr);
    // Built again after the restore, so that the line is no longer clipped and covers the edge of
    // the view on both sides.
    arch(f);
    stroke_outline(cr, lw * 0.75);
    // cross bars
    cairo_rectangle(cr, x + w / 2 - f * 0.3, y + f, f * 0.6, h - 2 * f);
    outlined(cr, frame, lw * 0.6);
    cairo_rectangle(cr, x + f, y + h * 0.55 - f * 0.3, w - 2 * f, f * 0.6);
    outlined(cr, frame, lw * 0.6);
    // sill
    rounded_rect(cr, x - f * 0.6, y + h - f * 0.4, w + f * 1.2, f * 1.2, f * 0.4);
    outlined(cr, lighter(frame, 0.15), lw);
}

}  // namespace artgen::draw
