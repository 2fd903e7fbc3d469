// The ten Halloween party dresses, cut on the figure's torso (rig points).
#include <algorithm>
#include <cmath>

#include "dressup_items.h"

namespace artgen::dressup {
namespace {

// Where a dress meets her (view units).
struct Cut {
    // Half-widths in the dresses are measured from this x, so each shape can be mirrored by
    // flipping the sign of its offset.
    double cx = V(rig::kNeckBase).x;
    double top = V(rig::kNeckBase).y - 3;       // the neck's foot
    // Shoulder points move 4 outwards and 2 up, armpits 3 outwards and 1 down, so the cloth's edge
    // lies just outside the rig points rather than on them.
    Pt ls = V(rig::kLeftShoulder) + Pt{-4, 2}, rs = V(rig::kRightShoulder) + Pt{4, 2};
    Pt la = V(rig::kLeftArmpit) + Pt{-3, -1}, ra = V(rig::kRightArmpit) + Pt{3, -1};
    double waist = V(rig::kWaist).y, waist_half = rig::kWaistHalfWidth + 3;
    double hips = V(rig::kHips).y, hips_half = rig::kHipsHalfWidth + 4;
};
// Shared by all the dresses. Changing an offset here reshapes whatever is built on it, but the
// literal heights inside the dresses (a hem at 405, a neckline at 754) stay put and may need
// moving too.
const Cut kCut;

// Path building with smooth runs through points.
class Path {
public:
    // Clears any path left on the context. The builder paints nothing: the finished outline stays
    // on the context after the builder is gone, for the caller to fill, stroke or clip.
    explicit Path(cairo_t* cr) : cr_(cr) { cairo_new_path(cr); }
    Path& move(Pt p) {
        cairo_move_to(cr_, p.x, p.y);
        cur_ = p;
        return *this;
    }
    Path& line(Pt p) {
        cairo_line_to(cr_, p.x, p.y);
        cur_ = p;
        return *this;
    }
    Path& curve(Pt c1, Pt c2, Pt p) {
        cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, p.x, p.y);
        cur_ = p;
        return *this;
    }
    // A smooth run from the current point through pts.
    Path& through(std::vector<Pt> pts) {
        // The current point becomes the first of the run, so callers list just the points that
        // follow it.
        pts.insert(pts.begin(), cur_);
        const size_t n = pts.size();
        // Clamping the index repeats the end points, which gives the first and last segments the
        // neighbour they lack: at(-1) is the first point and at(n) the last.
        auto at = [&](long i) { return pts[static_cast<size_t>(std::clamp(i, 0L, static_cast<long>(n) - 1))]; };
        for (long i = 0; i + 1 < static_cast<long>(n); ++i) {
            const Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
            // A Catmull-Rom segment as a Bezier: each control point lies a sixth of the way along
            // the chord between its point's neighbours. For (0,0), (6,0), (12,6) the first segment
            // gets controls (1,0) and (4,-1), and the next one leaves (6,0) towards (8,1), in the
            // same direction, so the joint has no corner.
            curve(p1 + (p2 - p0) * (1.0 / 6), p2 - (p3 - p1) * (1.0 / 6), p2);
        }
        return *this;
    }
    // A hem from the current point to `end`: n scallops bulging downwards.
    Path& scallops(Pt end, int n, double depth) {
        const Pt start = cur_;
        for (int k = 1; k <= n; ++k) {
            // Both ends are worked out from the saved start, because each curve moves the current
            // point along.
            const Pt a = lerp(start, end, (k - 1.0) / n), b = lerp(start, end, double(k) / n);
            // The controls sit a tenth in from each end and a full depth below, but the curve
            // itself reaches just three quarters of that: depth 12 dips 9 on a level hem. A
            // negative depth turns the scallops into arches.
            curve(a + Pt{(b.x - a.x) * 0.1, -depth}, b + Pt{-(b.x - a.x) * 0.1, -depth}, b);
        }
        return *this;
    }
    // n sharp points hanging down by `depth`.
    Path& points(Pt end, int n, double depth) {
        const Pt start = cur_;
        for (int k = 1; k <= n; ++k) {
            const Pt a = lerp(start, end, (k - 1.0) / n), b = lerp(start, end, double(k) / n);
            // Unlike a scallop, the tip reaches the full depth: a hem at 316 with depth 30 has its
            // points at 286.
            const Pt tip = lerp(a, b, 0.5) + Pt{0, -depth};
            line(tip);
            line(b);
        }
        return *this;
    }
    // Soft waves.
    Path& waves(Pt end, int n, double depth) {
        const Pt start = cur_;
        for (int k = 1; k <= n; ++k) {
            const Pt a = lerp(start, end, (k - 1.0) / n), b = lerp(start, end, double(k) / n);
            // Odd waves hang and even ones rise less. With depth 12 the controls go 12 down or 4.8
            // up, so the curve dips 9 and rises 3.6. An odd n therefore ends on a dip, as it
            // began, and an even n ends on a rise.
            const double d = k % 2 ? -depth : depth * 0.4;
            curve(lerp(a, b, 0.33) + Pt{0, d}, lerp(a, b, 0.66) + Pt{0, d}, b);
        }
        return *this;
    }
    void close() { cairo_close_path(cr_); }

private:
    cairo_t* cr_;
    // Kept in step by move, line and curve; the smooth runs and the hems start from it. Closing
    // the path does not update it, so begin a further outline with move.
    Pt cur_{0, 0};
};

// The bodice from shoulders to waist; the neckline dips to `depth` in the
// middle and meets the shoulders `nw` from the centre.
void bodice(cairo_t* cr, double nw, double depth) {
    // Here depth is a height in view units, not a distance, which is why callers pass values such
    // as kCut.top - 22.
    const Cut& c = kCut;
    Path p(cr);
    // The outline goes from the left of the neck over the shoulder and armpit to the waist,
    // straight across, up the right side in mirrored order, and back along the neckline in two
    // curves that meet level at the centre.
    p.move({c.cx - nw, c.top})
        .through({c.ls + Pt{6, 4}, c.ls, c.ls + Pt{-3, -14}, c.la, {c.cx - c.waist_half, c.waist}})
        .line({c.cx + c.waist_half, c.waist})
        .through({c.ra, c.rs + Pt{3, -14}, c.rs, c.rs + Pt{-6, 4}, {c.cx + nw, c.top}})
        .curve({c.cx + nw * 0.6, depth}, {c.cx + nw * 0.2, depth}, {c.cx, depth})
        .curve({c.cx - nw * 0.2, depth}, {c.cx - nw * 0.6, depth}, {c.cx - nw, c.top});
    p.close();
}

// Chooses which Path method draws the bottom edge in skirt.
enum class Hem { Straight, Scallops, Points, Waves };

// Filled by position in the dresses, so the order of the fields matters: {46, 405, 104, 6,
// Hem::Scallops, 6, 12} is hips 46, hem at 405 with half-width 104, bell 6, and six scallops of
// depth 12.
struct SkirtCut {
    double hip_half;        // half-width at the hips
    double hem_y, hem_half; // where the hem falls
    double bell = 0;        // extra flare half-way down
    Hem hem = Hem::Straight;
    int n = 1;
    // Positive values hang below hem_y and negative ones arch above it, as the bat dress uses.
    double depth = 0;
};

// Leaves the outline as the current path without painting it, so the same shape can serve for a
// fill, a clip and a final stroke. Painting or clipping uses the path up, so callers build it
// again for each pass.
void skirt(cairo_t* cr, const SkirtCut& s) {
    const Cut& c = kCut;
    const double mid_y = (c.hips + s.hem_y) / 2;
    // The half-way width is the average of hips and hem plus the flare: for hips 46, hem 104 and
    // bell 6 it is 75 + 6 = 81.
    const double mid_half = (s.hip_half + s.hem_half) / 2 + s.bell;
    Path p(cr);
    const Pt hem_l = {c.cx - s.hem_half, s.hem_y}, hem_r = {c.cx + s.hem_half, s.hem_y};
    // Starts 4 above the waist, so the bodice and waistband drawn later overlap the skirt and no
    // gap opens at the seam.
    p.move({c.cx - c.waist_half, c.waist + 4})
        .through({{c.cx - s.hip_half, c.hips}, {c.cx - mid_half, mid_y}, hem_l});
    switch (s.hem) {
        case Hem::Straight: p.curve(hem_l + Pt{20, -6}, hem_r + Pt{-20, -6}, hem_r); break;
        case Hem::Scallops: p.scallops(hem_r, s.n, s.depth); break;
        case Hem::Points: p.points(hem_r, s.n, s.depth); break;
        case Hem::Waves: p.waves(hem_r, s.n, s.depth); break;
    }
    // Mirrors the left side upwards. It relies on the hem having ended at hem_r, since the smooth
    // run starts from the current point.
    p.through({{c.cx + mid_half, mid_y}, {c.cx + s.hip_half, c.hips}, {c.cx + c.waist_half, c.waist + 4}});
    p.close();
}

// Soft fold lines from the waist down a skirt.
void folds(cairo_t* cr, const SkirtCut& s, RGB c, int n, double lw) {
    // Gives n - 1 folds spread evenly about the centre: n = 5 yields t = -0.3, -0.1, 0.1 and 0.3.
    for (int k = 1; k < n; ++k) {
        const double t = double(k) / n - 0.5;
        // Folds begin 12 below the waist, clear of the waistband, and end 8 above the hem. The
        // factors 0.8 and 0.9 keep them inside the skirt's sides.
        const Pt a = {kCut.cx + t * 2 * kCut.waist_half * 0.8, kCut.waist - 12};
        const Pt b = {kCut.cx + t * 2 * s.hem_half * 0.9, s.hem_y + 8};
        cairo_move_to(cr, a.x, a.y);
        // The second control has the same x as the end point, so a fold spreads out near the waist
        // and then falls straight down to the hem.
        cairo_curve_to(cr, a.x + (b.x - a.x) * 0.2, (a.y + b.y) / 2, b.x, (a.y + b.y) / 2 + 20, b.x, b.y);
    }
    stroke_line(cr, c, lw * 0.6);
}

// Must come after the skirt and bodice, whose seam it hides. It reaches 1 past the waist on each
// side, and its top and bottom edges sag by the same amount, so the band keeps its height h in the
// middle.
void waistband(cairo_t* cr, RGB col, double lw, double h = 9) {
    const Cut& c = kCut;
    Path p(cr);
    p.move({c.cx - c.waist_half - 1, c.waist + h / 2})
        .curve({c.cx - 10, c.waist + h / 2 - 3}, {c.cx + 10, c.waist + h / 2 - 3}, {c.cx + c.waist_half + 1, c.waist + h / 2})
        .line({c.cx + c.waist_half + 1, c.waist - h / 2})
        .curve({c.cx + 10, c.waist - h / 2 - 3}, {c.cx - 10, c.waist - h / 2 - 3}, {c.cx - c.waist_half - 1, c.waist - h / 2});
    p.close();
    fill_outline(cr, col, lw);
}

// Each puff is centred 3 inwards and 8 below the shoulder point. The dresses draw them after the
// bodice so that they cover its shoulders.
void puff_sleeves(cairo_t* cr, RGB col, double lw) {
    for (Pt s : {kCut.ls + Pt{3, -8}, kCut.rs + Pt{-3, -8}}) {
        ellipse(cr, s, 14, 12);
        fill_shaded(cr, col, lw, s.y + 12, s.y - 12);
        // Two gathers, mirrored about the middle of the puff and stroked together.
        cairo_move_to(cr, s.x - 6, s.y + 8);
        cairo_curve_to(cr, s.x - 2, s.y, s.x - 2, s.y - 4, s.x - 4, s.y - 10);
        cairo_move_to(cr, s.x + 6, s.y + 8);
        cairo_curve_to(cr, s.x + 2, s.y, s.x + 2, s.y - 4, s.x + 4, s.y - 10);
        stroke_line(cr, darker(col, 0.25), lw * 0.5);
    }
}

// Bodice then skirt outline, filled with gentle shading.
void body_of(cairo_t* cr, RGB top, RGB bottom, const SkirtCut& s, double nw, double depth, double lw) {
    // The skirt goes first because it rises above the waist, and the bodice has to cover that
    // overlap.
    skirt(cr, s);
    fill_shaded(cr, bottom, lw, kCut.waist, s.hem_y);
    bodice(cr, nw, depth);
    fill_shaded(cr, top, lw, kCut.top, kCut.waist);
}

// The clip narrows whatever clip is already set and stays in force, so callers wrap this in
// cairo_save and cairo_restore.
void clip_to(cairo_t* cr, const SkirtCut& s) {
    skirt(cr, s);
    cairo_clip(cr);
}

// 1: candy: striped bell skirt with a scalloped hem, puff sleeves, a bow.
void candy(cairo_t* cr, RGB col, double lw) {
    const SkirtCut s = {46, 405, 104, 6, Hem::Scallops, 6, 12};
    skirt(cr, s);
    fill_shaded(cr, col, lw, kCut.waist, s.hem_y);
    cairo_save(cr);
    clip_to(cr, s);
    for (int k = -8; k <= 8; ++k) {
        const double x = kCut.cx + k * 26;
        cairo_move_to(cr, x - 60, 660);
        cairo_line_to(cr, x + 60, 380);
    }
    stroke_line(cr, palette::kWhite, 8);
    cairo_restore(cr);
    // The stripes painted over the inner half of the first outline, so the edge is stroked again
    // once the clip is gone.
    skirt(cr, s);
    stroke_line(cr, palette::kOutline, lw);
    bodice(cr, 22, kCut.top - 22);
    fill_shaded(cr, lighter(col, 0.15), lw, kCut.top, kCut.waist);
    puff_sleeves(cr, lighter(col, 0.5), lw);
    // a lollipop appliqué and a bow
    const Pt lol = {kCut.cx - 40, 480};
    // The stick is stroked twice, dark at 4.5 and then white at 2.5, which leaves an edge of 1 on
    // each side. The disc drawn next hides its upper end.
    cairo_move_to(cr, lol.x, lol.y - 8);
    cairo_line_to(cr, lol.x + 4, lol.y - 34);
    stroke_line(cr, palette::kOutline, 4.5);
    cairo_move_to(cr, lol.x, lol.y - 8);
    cairo_line_to(cr, lol.x + 4, lol.y - 34);
    stroke_line(cr, palette::kWhite, 2.5);
    circle(cr, lol, 13);
    fill_outline(cr, kItem[2], lw);
    // Without a fresh path the spiral could be joined to an earlier shape; with one, the first
    // cairo_line_to acts as a move.
    cairo_new_path(cr);
    // Two and a half turns. The radius grows to about 0.8 x 15.7 = 12.6, just inside the disc's
    // 13.
    for (double a = 0; a < 5 * M_PI; a += 0.2) {
        const double r = a * 0.8;
        cairo_line_to(cr, lol.x + r * std::cos(a), lol.y + r * std::sin(a));
    }
    stroke_line(cr, kItem[0], 2.2);
    waistband(cr, lighter(col, 0.55), lw);
    for (double side : {-1.0, 1.0}) {
        // The two loops meet in a point at the centre, where the knot drawn afterwards covers the
        // join.
        poly(cr, {{kCut.cx, kCut.waist}, {kCut.cx + side * 18, kCut.waist + 10}, {kCut.cx + side * 18, kCut.waist - 10}});
        fill_outline(cr, lighter(col, 0.55), lw);
    }
    circle(cr, {kCut.cx, kCut.waist}, 5);
    fill_outline(cr, col, lw);
}

// 2: pumpkin: a round balloon skirt with ribs and a smiling face, leaf collar.
void pumpkin(cairo_t* cr, RGB col, double lw) {
    const Cut& c = kCut;
    Path p(cr);
    // Built directly rather than with skirt, because the balloon is widest at 540 (half-width 104)
    // and draws in again to 50 near the bottom, a shape SkirtCut has no fields for.
    p.move({c.cx - c.waist_half, c.waist + 4})
        .through({{c.cx - 82, 600}, {c.cx - 104, 540}, {c.cx - 90, 488}, {c.cx - 50, 462}, {c.cx, 458},
                  {c.cx + 50, 462}, {c.cx + 90, 488}, {c.cx + 104, 540}, {c.cx + 82, 600},
                  {c.cx + c.waist_half, c.waist + 4}});
    p.close();
    fill_shaded(cr, col, lw, c.waist, 460);
    // One factor sets a rib's offset at three heights: 0.66 gives about 20 at the waist, a control
    // at 79 for the bulge and 40 at the bottom. There is no rib at 0, which leaves the middle free
    // for the face.
    for (double k : {-0.66, -0.33, 0.33, 0.66}) {
        cairo_move_to(cr, c.cx + k * 30, c.waist - 4);
        cairo_curve_to(cr, c.cx + k * 120, 590, c.cx + k * 120, 500, c.cx + k * 60, 462);
    }
    stroke_line(cr, darker(col, 0.3), lw * 0.8);
    // the friendly face
    for (double side : {-1.0, 1.0}) {
        poly(cr, {{c.cx + side * 34, 566}, {c.cx + side * 22, 546}, {c.cx + side * 46, 546}});
        fill_outline(cr, kItem[2], lw * 0.8);
    }
    Path m(cr);
    // The mouth is a crescent: both curves share their corners, and the lower one sags to 502.5 at
    // the centre while the upper one sags to 514.5, so it is 12 thick there.
    m.move({c.cx - 40, 522}).curve({c.cx - 20, 496}, {c.cx + 20, 496}, {c.cx + 40, 522});
    m.curve({c.cx + 20, 512}, {c.cx - 20, 512}, {c.cx - 40, 522});
    m.close();
    fill_outline(cr, kItem[2], lw * 0.8);
    bodice(cr, 16, kCut.top - 16);
    fill_shaded(cr, col, lw, c.top, c.waist);
    waistband(cr, palette::kLeaf, lw, 10);
    // leaf collar and a curly vine
    for (int k = -2; k <= 2; ++k) {
        const Pt base = {c.cx + k * 8.0, 772 - std::abs(k) * 1.5};
        cairo_save(cr);
        cairo_translate(cr, base.x, base.y);
        cairo_rotate(cr, -k * 0.35);
        spline(cr, {{0, 6}, {-7, -4}, {0, -16}, {7, -4}});
        // In C++ the remainder of a negative odd number is -1, which still counts as true, so the
        // leaves at -1 and 1 both get the darker green.
        fill_outline(cr, k % 2 ? darker(palette::kLeaf, 0.15) : palette::kLeaf, lw * 0.8);
        cairo_restore(cr);
    }
    cairo_move_to(cr, c.cx + 28, c.waist);
    cairo_curve_to(cr, c.cx + 48, c.waist - 6, c.cx + 46, c.waist - 22, c.cx + 36, c.waist - 18);
    stroke_line(cr, darker(palette::kLeaf, 0.3), lw * 0.9);
}

// 3: candy corn: an A-line in white, orange and yellow bands.
void candy_corn(cairo_t* cr, RGB col, double lw) {
    const Cut& c = kCut;
    // Needed three times, for the base fill, the clip and the last stroke, since filling and
    // clipping each consume the path.
    auto outline = [&] {
        Path p(cr);
        p.move({c.cx - 16, c.top})
            .through({c.ls + Pt{6, 4}, c.ls, c.ls + Pt{-3, -14}, c.la, {c.cx - 62, 520}, {c.cx - 98, 398}})
            .curve({c.cx - 40, 388}, {c.cx + 40, 388}, {c.cx + 98, 398})
            .through({{c.cx + 62, 520}, c.ra, c.rs + Pt{3, -14}, c.rs, c.rs + Pt{-6, 4}, {c.cx + 16, c.top}})
            .curve({c.cx + 10, 766}, {c.cx - 10, 766}, {c.cx - 16, c.top});
        p.close();
    };
    outline();
    set_rgb(cr, col);
    cairo_fill(cr);
    cairo_save(cr);
    outline();
    cairo_clip(cr);
    // The base colour stays visible below 572; this band covers 572 to 704 and the next one
    // everything above. Both are wider than the dress and rely on the clip for their shape.
    cairo_rectangle(cr, c.cx - 200, 572, 400, 132);
    set_rgb(cr, kItem[1]);
    cairo_fill(cr);
    cairo_rectangle(cr, c.cx - 200, 704, 400, 120);
    set_rgb(cr, palette::kGhost);
    cairo_fill(cr);
    for (double y : {572.0, 704.0}) {
        cairo_move_to(cr, c.cx - 200, y);
        cairo_line_to(cr, c.cx + 200, y);
    }
    stroke_line(cr, palette::kOutline, lw * 0.8);
    // sugar sparkles
    for (Pt d : {Pt{-40, 470}, Pt{30, 430}, Pt{55, 500}, Pt{-20, 520}, Pt{-60, 420}, Pt{10, 600}, Pt{-30, 630},
                 Pt{35, 640}}) {
        star_path(cr, {c.cx + d.x, d.y}, 5, 2, 0);
        fill_only(cr, palette::kWhite, 0.85);
    }
    cairo_restore(cr);
    // Stroked after the clip is lifted, as the clip would cut away the outer half of the line.
    outline();
    stroke_line(cr, palette::kOutline, lw);
    // a round white collar
    for (double side : {-1.0, 1.0}) {
        Path p(cr);
        p.move({c.cx, 766}).curve({c.cx + side * 6, 782}, {c.cx + side * 18, 784}, {c.cx + side * 22, 776});
        p.curve({c.cx + side * 26, 764}, {c.cx + side * 12, 754}, {c.cx, 766});
        p.close();
        fill_outline(cr, palette::kWhite, lw);
    }
}

// 4: witch: fitted green dress with a pointed hem, laced bodice, purple trim.
void witch(cairo_t* cr, RGB col, double lw) {
    const RGB trim = palette::kBat;
    // The purple underskirt is drawn first and falls 30 lower and 10 wider on each side than the
    // green one, so it shows beneath and between the green points, whose tips reach down to 286.
    const SkirtCut under = {44, 286, 112, 10, Hem::Points, 8, 18};
    skirt(cr, under);
    fill_shaded(cr, hex(0x7A4FC0), lw, kCut.waist, under.hem_y);
    const SkirtCut s = {44, 316, 102, 8, Hem::Points, 6, 30};
    skirt(cr, s);
    fill_shaded(cr, col, lw, kCut.waist, s.hem_y);
    folds(cr, s, darker(col, 0.3), 5, lw);
    bodice(cr, 18, kCut.top - 26);
    fill_shaded(cr, col, lw, kCut.top, kCut.waist);
    // the lacing
    const double cx = kCut.cx;
    // Four crosses, 14 apart and 12 tall, run down the chest from 724 to 670.
    for (int k = 0; k < 4; ++k) {
        const double y = 724 - k * 14;
        cairo_move_to(cr, cx - 7, y);
        cairo_line_to(cr, cx + 7, y - 12);
        cairo_move_to(cr, cx + 7, y);
        cairo_line_to(cr, cx - 7, y - 12);
    }
    stroke_line(cr, trim, 2.2);
    puff_sleeves(cr, hex(0x7A4FC0), lw);
    waistband(cr, trim, lw, 10);
    // The buckle is 12 tall on a band of 10, so it stands out by 1 above and below; the small
    // square in the trim colour makes it look open.
    cairo_rectangle(cr, cx - 6, kCut.waist - 6, 12, 12);
    fill_outline(cr, hex(0xFFD86B), lw * 0.8);
    cairo_rectangle(cr, cx - 2.5, kCut.waist - 2.5, 5, 5);
    fill_only(cr, trim);
    // a few stars on the skirt
    for (Pt d : {Pt{-50, 520}, Pt{40, 450}, Pt{-20, 380}, Pt{60, 560}, Pt{-70, 360}}) {
        star_path(cr, {cx + d.x, d.y}, 6, 2.6, 0.2);
        fill_outline(cr, kItem[2], lw * 0.5);
    }
}

// 5: ghost: a long floaty dress with a wavy hem, sheer overlay and little ghosts.
void ghost(cairo_t* cr, RGB col, double lw) {
    const SkirtCut s = {46, 228, 118, 4, Hem::Waves, 6, 12};
    skirt(cr, s);
    fill_shaded(cr, col, lw, kCut.waist, s.hem_y);
    folds(cr, s, darker(col, 0.25), 6, lw);
    // The veil ends at 300, leaving the lowest 72 units of the dress uncovered. At 0.45 opacity
    // the folds drawn before it still show through.
    const SkirtCut veil = {48, 300, 124, 10, Hem::Waves, 5, 16};
    skirt(cr, veil);
    set_rgb(cr, lighter(col, 0.6), 0.45);
    cairo_fill_preserve(cr);
    stroke_line(cr, lighter(col, 0.8), lw * 0.7);
    for (Pt g : {Pt{-55, 470}, Pt{35, 400}, Pt{-15, 330}, Pt{60, 540}, Pt{-70, 300}}) {
        ghost_path(cr, {kCut.cx + g.x, g.y}, 28);
        fill_outline(cr, palette::kGhost, lw * 0.8);
        draw_cute_face(cr, {kCut.cx + g.x, g.y + 3}, 18, palette::kOutline);
    }
    // off the shoulder: a straight top edge with a ruffle
    const Cut& c = kCut;
    Path p(cr);
    // A separate outline replaces bodice here, because the top edge runs at about 754 between the
    // armpits and leaves the shoulders bare.
    p.move({c.cx - 44, 754})
        .through({c.la, {c.cx - c.waist_half, c.waist}})
        .line({c.cx + c.waist_half, c.waist})
        .through({c.ra, {c.cx + 44, 754}})
        .curve({c.cx + 20, 760}, {c.cx - 20, 760}, {c.cx - 44, 754});
    p.close();
    fill_shaded(cr, col, lw, 760, c.waist);
    std::vector<Pt> ruffle;
    for (int k = 0; k < 8; ++k) ruffle.push_back({c.cx - 42 + k * 12.0, 756 + (k % 2 ? 2.0 : 0.0)});
    // All the circles are stroked before any is filled. The fills then hide the inner half of each
    // line and the arcs between neighbours, leaving a single outer contour; the width is doubled
    // because just half of it remains.
    for (const Pt& r : ruffle) circle(cr, r, 6.5);
    stroke_line(cr, palette::kOutline, lw * 2);
    for (const Pt& r : ruffle) {
        circle(cr, r, 6.5);
        fill_only(cr, palette::kGhost);
    }
    waistband(cr, lighter(col, 0.5), lw, 7);
}

// 6: princess of the night: a starry ball gown with a moon brooch.
void princess(cairo_t* cr, RGB col, double lw) {
    const SkirtCut s = {50, 224, 146, 10, Hem::Scallops, 8, 8};
    skirt(cr, s);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kCut.waist, 0, s.hem_y);
    const RGB top = lighter(col, 0.2), bottom = hex(0x5B2FA8);
    draw::add_stops(g, top, bottom);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the gradient once it is the source, so this one can
    // be released while the source is still in use.
    cairo_pattern_destroy(g);
    stroke_line(cr, palette::kOutline, lw);
    folds(cr, s, darker(col, 0.35), 7, lw);
    cairo_save(cr);
    clip_to(cr, s);
    // A fixed seed gives the same starry sky on every run. The values are drawn in the order
    // height, side, turn, so adding or moving a rnd call rearranges the stars.
    uint32_t seed = 12345;
    auto rnd = [&] {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^24 give a value from 0 up to, but not including, 1.
        return (seed >> 8) / double(1 << 24);
    };
    for (int k = 0; k < 26; ++k) {
        // Heights run from 10 above the hem to 20 below the waist. The spread grows from 40 near
        // the waist towards 150 at the hem to follow the gown's flare, and the clip trims stars
        // that cross the edge.
        const double y = s.hem_y + 10 + rnd() * (kCut.waist - s.hem_y - 30);
        const double half = 40 + (kCut.waist - y) / (kCut.waist - s.hem_y) * 110;
        const Pt p = {kCut.cx + (rnd() * 2 - 1) * half, y};
        star_path(cr, p, k % 3 ? 3.5 : 6, k % 3 ? 1.5 : 2.5, rnd());
        fill_only(cr, kItem[2], 0.95);
    }
    cairo_restore(cr);
    bodice(cr, 22, kCut.top - 22);
    fill_shaded(cr, darker(col, 0.25), lw, kCut.top, kCut.waist);
    puff_sleeves(cr, lighter(col, 0.45), lw);
    moon_path(cr, {kCut.cx, 748}, 8);
    fill_outline(cr, kItem[2], lw * 0.7);
    waistband(cr, lighter(col, 0.35), lw, 8);
}

// 7: bat: purple dress with a bat-wing hem, wing epaulettes and a bat on the chest.
void bat(cairo_t* cr, RGB col, double lw) {
    const RGB dark = darker(col, 0.45);
    // The negative depth arches the four scallops upwards to about 432, so the points between them
    // hang at 420 like the tips of a wing.
    const SkirtCut s = {46, 420, 110, 6, Hem::Scallops, 4, -16};
    skirt(cr, s);
    fill_shaded(cr, col, lw, kCut.waist, s.hem_y);
    // wing ribs up the skirt from each point of the hem
    for (int k = 0; k <= 4; ++k) {
        // The ribs stand at -110, -55, 0, 55 and 110, exactly at the ends of the four scallops.
        // Changing the number of scallops means changing this step and the loop too.
        const double x = kCut.cx - s.hem_half + k * s.hem_half / 2;
        cairo_move_to(cr, x, s.hem_y + 2);
        cairo_line_to(cr, kCut.cx + (x - kCut.cx) * 0.3, kCut.waist - 10);
    }
    stroke_line(cr, darker(col, 0.25), lw * 0.6);
    for (double side : {-1.0, 1.0}) {
        const Pt sh = (side < 0 ? kCut.ls : kCut.rs) + Pt{side * 2, -4};
        // Drawn before the bodice, which covers the inner part of each bat and leaves a wing
        // sticking out at the shoulder.
        bat_path(cr, sh + Pt{side * 6, 0}, 34);
        fill_outline(cr, dark, lw * 0.8);
    }
    bodice(cr, 16, kCut.top - 16);
    fill_shaded(cr, col, lw, kCut.top, kCut.waist);
    bat_path(cr, {kCut.cx, 718}, 46);
    fill_outline(cr, dark, lw * 0.8);
    for (double x : {-2.5, 2.5}) {
        circle(cr, {kCut.cx + x, 721}, 1.6);
        fill_only(cr, kItem[2]);
    }
    waistband(cr, dark, lw, 8);
}

// 8: spider-web tutu: leotard bodice and a wide layered tutu with a web.
void tutu(cairo_t* cr, RGB col, double lw) {
    const Cut& c = kCut;
    // The pointed edge lies 12 below y0 and the tips a further drop below that: 560 with drop 16
    // gives an edge at 548 and tips at 532.
    auto layer = [&](double half, double y0, double drop, RGB fill) {
        Path p(cr);
        p.move({c.cx - c.waist_half, c.waist - 2})
            .through({{c.cx - half * 0.7, y0 + 8}, {c.cx - half, y0 - 12}});
        p.points({c.cx + half, y0 - 12}, 9, drop);
        p.through({{c.cx + half * 0.7, y0 + 8}, {c.cx + c.waist_half, c.waist - 2}});
        p.close();
        fill_shaded(cr, fill, lw, c.waist, y0 - 30);
    };
    // The darker layer is painted first and is 18 wider on each side and 10 lower at its tips than
    // the next one, so it shows as a border.
    layer(130, 560, 16, darker(col, 0.15));
    layer(112, 572, 18, col);
    // a web drawn over the top tulle, hanging from the waist
    const Pt hub = {c.cx, c.waist - 16};
    // Nine spokes fan out 0.33 radians apart around straight down. Reaching 110 sideways but just
    // 60 downwards flattens the web to suit the tutu.
    for (int k = -4; k <= 4; ++k) {
        const double a = -M_PI / 2 + k * 0.33;
        cairo_move_to(cr, hub.x, hub.y);
        cairo_line_to(cr, hub.x + 110 * std::cos(a), hub.y + 60 * std::sin(a));
    }
    for (double r : {0.35, 0.6, 0.85}) {
        // Eight straight threads join the nine spokes in each ring, so the 0.33 step here has to
        // match the one used for the spokes.
        for (int k = -4; k < 4; ++k) {
            const double a = -M_PI / 2 + k * 0.33, b = a + 0.33;
            cairo_move_to(cr, hub.x + 110 * r * std::cos(a), hub.y + 60 * r * std::sin(a));
            cairo_line_to(cr, hub.x + 110 * r * std::cos(b), hub.y + 60 * r * std::sin(b));
        }
    }
    stroke_line(cr, lighter(col, 0.7), 1.1);
    bodice(cr, 18, kCut.top - 22);
    fill_shaded(cr, col, lw, c.top, c.waist);
    for (double x : {-18.0, 0.0, 18.0}) {
        cairo_move_to(cr, c.cx, 756);
        cairo_line_to(cr, c.cx + x * 1.4, c.waist + 6);
    }
    stroke_line(cr, lighter(col, 0.6), 1);
    waistband(cr, darker(col, 0.35), lw, 7);
    // a little spider on a thread from the tutu's edge
    cairo_move_to(cr, c.cx + 74, 548);
    // The thread ends at 522, the top of the spider's body, which has radius 6 around 516.
    cairo_line_to(cr, c.cx + 74, 522);
    stroke_line(cr, palette::kOutline, 1.2);
    circle(cr, {c.cx + 74, 516}, 6);
    fill_outline(cr, kItem[9], lw);
    for (double side : {-1.0, 1.0}) {
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, c.cx + 74 + side * 5, 518 - k * 3.0);
            cairo_line_to(cr, c.cx + 74 + side * 10, 514 - k * 4.0);
        }
    }
    stroke_line(cr, palette::kOutline, 1.4);
}

// 9: scarecrow: a loose patched shift with straw at the hem and a rope belt.
void scarecrow(cairo_t* cr, RGB col, double lw) {
    const Cut& c = kCut;
    const RGB straw = hex(0xF4C542);
    // The straw starts at 380, above the hem at 372, and is painted before the shift so that the
    // cloth hides its upper ends. The remainders vary it: the lean cycles through -4, 0 and 4, and
    // the lower end alternates between 350 and 342.
    for (int k = 0; k < 15; ++k) {
        const double x = c.cx - 70 + k * 10;
        cairo_move_to(cr, x, 380);
        cairo_line_to(cr, x + (k % 3 - 1) * 4, 350 - (k % 2) * 8);
    }
    stroke_line(cr, palette::kOutline, 5.5);
    // A second pass over the same lines: with all the dark strokes already down, no straw's edge
    // cuts across its neighbour.
    for (int k = 0; k < 15; ++k) {
        const double x = c.cx - 70 + k * 10;
        cairo_move_to(cr, x, 380);
        cairo_line_to(cr, x + (k % 3 - 1) * 4, 350 - (k % 2) * 8);
    }
    stroke_line(cr, straw, 3);
    Path p(cr);
    // The sides run from armpit to hem without a point at the waist, which keeps the shift loose;
    // the rope belt is laid on top later.
    p.move({c.cx - 16, c.top})
        .through({c.ls + Pt{6, 4}, c.ls + Pt{-4, 2}, c.ls + Pt{-8, -14}, c.la, {c.cx - 56, 560}, {c.cx - 76, 372}})
        .scallops({c.cx + 76, 372}, 7, 5)
        .through({{c.cx + 56, 560}, c.ra, c.rs + Pt{8, -14}, c.rs + Pt{4, 2}, c.rs + Pt{-6, 4}, {c.cx + 16, c.top}})
        .curve({c.cx + 10, 762}, {c.cx - 10, 762}, {c.cx - 16, c.top});
    p.close();
    fill_shaded(cr, col, lw, c.top, 372);
    // patches with stitches
    struct Patch {
        // The patch's centre; it is drawn around the origin after moving there, so the turn, in
        // radians, spins it in place.
        Pt at;
        double w, h, turn;
        RGB c;
    };
    for (const Patch& pa : {Patch{{c.cx - 32, 470}, 26, 22, 0.15, palette::kPumpkin},
                            Patch{{c.cx + 30, 560}, 22, 22, -0.2, palette::kLeaf},
                            Patch{{c.cx + 14, 714}, 18, 16, 0.1, straw},
                            Patch{{c.cx + 36, 420}, 20, 18, 0.3, kItem[4]}}) {
        cairo_save(cr);
        cairo_translate(cr, pa.at.x, pa.at.y);
        cairo_rotate(cr, pa.turn);
        cairo_rectangle(cr, -pa.w / 2, -pa.h / 2, pa.w, pa.h);
        fill_outline(cr, pa.c, lw * 0.8);
        cairo_rectangle(cr, -pa.w / 2 + 3, -pa.h / 2 + 3, pa.w - 6, pa.h - 6);
        const double dash[] = {3, 2.5};
        // The dashes apply to the seam 3 inside the patch's edge and are switched off again
        // straight after it.
        cairo_set_dash(cr, dash, 2, 0);
        stroke_line(cr, darker(pa.c, 0.4), 1);
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_restore(cr);
    }
    // straw poking out at the shoulders
    for (double side : {-1.0, 1.0}) {
        const Pt s0 = (side < 0 ? c.ls : c.rs) + Pt{side * 4, -14};
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, s0.x, s0.y + k * 5);
            cairo_line_to(cr, s0.x + side * 9, s0.y + k * 5 - 6);
        }
        stroke_line(cr, palette::kOutline, 4.5);
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, s0.x, s0.y + k * 5);
            cairo_line_to(cr, s0.x + side * 9, s0.y + k * 5 - 6);
        }
        stroke_line(cr, straw, 2.4);
    }
    // rope belt with a knot
    waistband(cr, hex(0xD9A86C), lw, 7);
    // Both rope ends hang from a point 8 right of the centre, stroked dark and then again in the
    // rope's colour; the knot drawn last covers where they meet.
    cairo_move_to(cr, c.cx + 8, c.waist);
    cairo_line_to(cr, c.cx + 12, c.waist - 26);
    cairo_move_to(cr, c.cx + 8, c.waist);
    cairo_line_to(cr, c.cx + 2, c.waist - 24);
    stroke_line(cr, palette::kOutline, 5);
    cairo_move_to(cr, c.cx + 8, c.waist);
    cairo_line_to(cr, c.cx + 12, c.waist - 26);
    cairo_move_to(cr, c.cx + 8, c.waist);
    cairo_line_to(cr, c.cx + 2, c.waist - 24);
    stroke_line(cr, hex(0xD9A86C), 3);
    circle(cr, {c.cx + 8, c.waist}, 4.5);
    fill_outline(cr, hex(0xD9A86C), lw * 0.8);
}

// 10: black cat: a skater dress with a collar, a cat face and a curly tail.
void black_cat(cairo_t* cr, RGB col, double lw) {
    const Cut& c = kCut;
    // the tail first, curling up beside the skirt
    spline(cr, {{c.cx + 70, 480}, {c.cx + 110, 470}, {c.cx + 130, 500}, {c.cx + 124, 540}, {c.cx + 104, 548}}, false);
    // The extra 2 * lw leaves a dark edge of lw on each side of the 10-wide tail. The skirt,
    // painted afterwards, hides the tail's root.
    stroke_line(cr, palette::kOutline, 10 + 2 * lw);
    spline(cr, {{c.cx + 70, 480}, {c.cx + 110, 470}, {c.cx + 130, 500}, {c.cx + 124, 540}, {c.cx + 104, 548}}, false);
    stroke_line(cr, lighter(col, 0.12), 10);
    const SkirtCut s = {48, 436, 100, 12, Hem::Scallops, 5, 7};
    body_of(cr, col, lighter(col, 0.08), s, 16, kCut.top - 16, lw);
    folds(cr, s, lighter(col, 0.3), 5, lw);
    // cat face on the skirt
    const Pt f = {c.cx, 516};
    for (double side : {-1.0, 1.0}) {
        // The ears come before the head, whose ellipse covers their lower corners.
        poly(cr, {f + Pt{side * 10, 18}, f + Pt{side * 26, 36}, f + Pt{side * 28, 10}});
        fill_outline(cr, lighter(col, 0.2), lw * 0.8);
    }
    ellipse(cr, f, 32, 24);
    fill_outline(cr, lighter(col, 0.2), lw * 0.8);
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, f + Pt{side * 12, 4}, 6, 7.5);
        fill_outline(cr, kItem[3], lw * 0.6);
        ellipse(cr, f + Pt{side * 12, 4}, 2, 5.5);
        fill_only(cr, palette::kOutline);
        for (double dy : {-1.0, 1.0}) {
            // The whiskers start together and spread to 5 above and 5 below, ending at 34, just
            // beyond the face's half-width of 32.
            cairo_move_to(cr, f.x + side * 10, f.y - 8);
            cairo_line_to(cr, f.x + side * 34, f.y - 8 + dy * 5);
        }
        stroke_line(cr, palette::kWhite, 1.2);
    }
    heart_path(cr, f + Pt{0, -7}, 8);
    fill_only(cr, kItem[0]);
    // white collar and a pink bow
    for (double side : {-1.0, 1.0}) {
        Path p(cr);
        p.move({c.cx, 764}).curve({c.cx + side * 6, 782}, {c.cx + side * 20, 784}, {c.cx + side * 22, 774});
        p.curve({c.cx + side * 24, 762}, {c.cx + side * 10, 754}, {c.cx, 764});
        p.close();
        fill_outline(cr, palette::kWhite, lw);
    }
    waistband(cr, kItem[0], lw, 7);
    for (double side : {-1.0, 1.0}) {
        poly(cr, {{c.cx, c.waist}, {c.cx + side * 16, c.waist + 9}, {c.cx + side * 16, c.waist - 9}});
        fill_outline(cr, kItem[0], lw);
    }
    circle(cr, {c.cx, c.waist}, 4.5);
    fill_outline(cr, lighter(kItem[0], 0.3), lw);
}

}  // namespace

// Draws in view units on whatever transform the caller has set, with lw in the same units. n must
// be 1 to 10: it picks the colour before the switch runs, and the default arm serves 10.
void draw_dress(cairo_t* cr, int n, double lw) {
    const RGB col = kItem[n - 1];
    switch (n) {
        case 1: candy(cr, col, lw); break;
        case 2: pumpkin(cr, col, lw); break;
        case 3: candy_corn(cr, col, lw); break;
        case 4: witch(cr, col, lw); break;
        case 5: ghost(cr, col, lw); break;
        case 6: princess(cr, col, lw); break;
        case 7: bat(cr, col, lw); break;
        case 8: tutu(cr, col, lw); break;
        case 9: scarecrow(cr, col, lw); break;
        default: black_cat(cr, col, lw); break;
    }
}

}  // namespace artgen::dressup
