// The ten hairstyles (style.h kHairStyle), styled around a face oval.
//
// Units: the figure's own head (face rx 57, ry 61) with its centre at the
// origin, y up; another head stretches them. Hair that falls behind her is
// cut away where her face, neck and body are, so it seems to hang behind;
// the fringe and the locks in front are drawn after that cut.
#include <cmath>

#include "dressup_items.h"

namespace artgen::dressup {
namespace {

struct Colours {
    RGB base, shade, shine, ink;
};

Colours colours_for(RGB c) {
    return {c, darker(c, 0.22), lighter(c, 0.45), darker(c, 0.55)};
}

// Right half of a left-right symmetric closed shape, from top centre round
// to bottom centre; the left half is its mirror image.
std::vector<Pt> sym(std::vector<Pt> right) {
    // The given points are kept as the right side, then walked backwards with x negated, so the
    // outline carries on from the bottom up the left side. {0, 78}, {50, 72}, {0, -150} gains just
    // {-50, 72}.
    std::vector<Pt> all = right;
    // The index is tested before it is lowered, so the unsigned counter ends at 0 without wrapping
    // into the loop body, and an empty list gives an empty result.
    for (size_t i = right.size(); i-- > 0;) {
        // Points on the centre line are their own mirror image; adding them again would give the
        // spline doubled points.
        if (right[i].x == 0) continue;
        all.push_back({-right[i].x, right[i].y});
    }
    return all;
}

// Holds the context, the head's scale and the colours for one hairstyle. Front pieces are drawn
// between enter() and leave(), which must be paired. behind() enters by itself, so calling it
// between them would apply the head's transform twice.
class Stylist {
public:
    Stylist(cairo_t* cr, const Head& head, double lw, RGB colour)
        : cr_(cr), head_(head), c_(colours_for(colour)) {
        // A head half the size of the figure's gives 0.5 for both scales, and a line width of 2.6
        // is stored as 5.2, which the scaled context brings back to 2.6 on the page. With uneven
        // scales the average is only a compromise.
        sx_ = head.rx / rig::kFaceRx;
        sy_ = head.ry / rig::kFaceRy;
        lw_ = lw / ((sx_ + sy_) / 2);
    }

    // Enters the head's own units.
    void enter() {
        cairo_save(cr_);
        cairo_translate(cr_, head_.c.x, head_.c.y);
        cairo_scale(cr_, sx_, sy_);
    }
    void leave() { cairo_restore(cr_); }

    // Back hair: drawn into a group, then cut where she stands in front of it.
    template <class F>
    void behind(F draw) {
        // The group is a separate transparent surface. Clearing on it removes hair alone; clearing
        // straight on the context would also wipe out whatever had been painted there before.
        cairo_push_group(cr_);
        enter();
        draw();
        cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
        // figure_cut_path() works in the figure's coordinates. Shifting by minus the head centre
        // puts her head on the origin, where the hair was drawn, so the cut lines up with it and
        // is stretched along with it for other heads.
        cairo_translate(cr_, -kHead.c.x, -kHead.c.y);
        figure_cut_path(cr_);
        cairo_fill(cr_);
        // The stroke widens the cut by 1.3 beyond the face, half the width of her outline, so the
        // back hair does not cover the line round her face.
        face_path(cr_);
        cairo_set_line_width(cr_, 2.6);
        cairo_stroke(cr_);
        // Must come before the pop, because saves made inside a group have to be undone inside it.
        // It also drops the CLEAR operator.
        leave();
        cairo_pop_group_to_source(cr_);
        cairo_paint(cr_);
    }

    void shape(const std::vector<Pt>& pts, RGB fill) {
        spline(cr_, pts, true);
        // The shading bounds are fixed heights in head units, not the extent of this shape, so
        // pieces of different length are given the same ones. lock() passes the heights of its own
        // two ends instead.
        fill_shaded(cr_, fill, lw_, 80, -60);
    }
    void shape(const std::vector<Pt>& pts) { shape(pts, c_.base); }

    void lock(const std::vector<Pt>& pts, const std::vector<double>& r, RGB fill) {
        // Needs one radius for each point and at least one point, since the next line reads the
        // first and the last.
        limb_path(cr_, pts, r);
        fill_shaded(cr_, fill, lw_, pts.front().y, pts.back().y);
    }
    void lock(const std::vector<Pt>& pts, const std::vector<double>& r) { lock(pts, r, c_.base); }

    // A strand line inside the hair.
    void strand(const std::vector<Pt>& pts) {
        spline(cr_, pts, false);
        stroke_line(cr_, c_.shade, lw_ * 0.55);
    }
    // The shiny band across the top of the head.
    void shine(double y, double half) {
        // The ends lie at y - 6 and the middle of the curve at y + 1.5: shine(58, 38) runs from
        // height 52 up to 59.5 and back.
        cairo_new_path(cr_);
        cairo_move_to(cr_, -half, y - 6);
        cairo_curve_to(cr_, -half * 0.5, y + 4, half * 0.5, y + 4, half, y - 6);
        stroke_line(cr_, c_.shine, lw_ * 1.6);
    }
    void ball(Pt c, double r, RGB fill) {
        circle(cr_, c, r);
        fill_outline(cr_, fill, lw_);
        glint(cr_, c + Pt{-r * 0.3, r * 0.35}, r * 0.3, 0.7);
    }

    // Round puffs outlined as one cloud (all outlines first, then fills).
    void cloud(const std::vector<Pt>& centres, const std::vector<double>& radii, RGB fill) {
        // The two lists are read by the same index, so they must have the same length. The fills
        // hide the inner half of the double-width stroke and any outline lying inside a
        // neighbouring puff.
        for (size_t i = 0; i < centres.size(); ++i) circle(cr_, centres[i], radii[i]);
        stroke_line(cr_, palette::kOutline, lw_ * 2);
        for (size_t i = 0; i < centres.size(); ++i) {
            circle(cr_, centres[i], radii[i]);
            fill_only(cr_, fill);
        }
        for (size_t i = 0; i < centres.size(); ++i) {
            cairo_new_path(cr_);
            const Pt c = centres[i];
            // A highlight at the upper left of each puff, from about 109 to 172 degrees. It has
            // its own loop after the fills so that a neighbouring puff cannot cover it.
            cairo_arc(cr_, c.x, c.y, radii[i] * 0.6, 1.9, 3.0);
            stroke_line(cr_, c_.shine, lw_ * 0.7);
        }
    }

    cairo_t* cr() const { return cr_; }
    const Colours& c() const { return c_; }
    double lw() const { return lw_; }

private:
    cairo_t* cr_;
    Head head_;
    Colours c_;
    double sx_ = 1, sy_ = 1, lw_ = 1;
};

// The hair over the skull with a fringe edge across the forehead.
const std::vector<Pt> kSweptFringe = {
    {-60, -2}, {-64, 30}, {-48, 62}, {-10, 74}, {32, 70}, {60, 44}, {64, 10}, {60, -12},
    {50, 14}, {34, 30}, {14, 34}, {-2, 42}, {-22, 30}, {-40, 32}, {-52, 18}, {-56, 0}};

// Painted from back to front: the cut back hair, then a wavy lock down each side that stays in
// front of her body, and last the fringe, which hides the tops of the locks.
void long_wavy(Stylist& s) {
    s.behind([&] {
        s.shape(sym({{0, 78}, {44, 72}, {68, 46}, {76, 8}, {72, -30}, {84, -64}, {76, -100}, {88, -136},
                     {76, -168}, {48, -176}, {20, -150}, {0, -150}}));
    });
    s.enter();
    for (double side : {-1.0, 1.0}) {
        const std::vector<Pt> lk = {{side * 56, 4}, {side * 64, -40}, {side * 56, -80}, {side * 68, -120},
                                    {side * 58, -162}};
        s.lock(lk, {13, 15, 14, 15, 8});
        s.strand({{side * 58, -20}, {side * 62, -60}, {side * 56, -100}, {side * 62, -140}});
    }
    s.shape(kSweptFringe);
    s.strand({{-30, 60}, {0, 52}, {30, 44}});
    s.shine(58, 38);
    s.leave();
}

void pigtails(Stylist& s) {
    s.enter();
    const RGB tie = palette::kWhite;
    // The tails go on before the cap, so its sides cover their roots. The ties come later, at x =
    // 66, and sit over the joins.
    for (double side : {-1.0, 1.0}) {
        s.lock({{side * 62, 18}, {side * 90, 8}, {side * 106, -22}, {side * 106, -62}, {side * 94, -104}},
               {12, 21, 23, 18, 6});
        s.strand({{side * 80, 4}, {side * 96, -30}, {side * 96, -70}});
    }
    s.shape(sym({{0, 76}, {42, 70}, {64, 44}, {68, 12}, {60, -12}, {52, 16}, {40, 30}, {18, 32}, {0, 36}}));
    // the parting and the ties
    cairo_move_to(s.cr(), 0, 76);
    cairo_line_to(s.cr(), 0, 50);
    stroke_line(s.cr(), s.c().shade, s.lw() * 0.7);
    for (double side : {-1.0, 1.0}) s.ball({side * 66, 17}, 8, tie);
    s.shine(60, 34);
    s.leave();
}

void bob(Stylist& s) {
    s.enter();
    // One shape makes both the cap and the bob. Its inner edge climbs from the tips at y = -60
    // past the cheeks to a fringe line near 30, which leaves the face open, so no cut is needed.
    s.shape(sym({{0, 78}, {46, 70}, {72, 42}, {80, -8}, {78, -44}, {70, -64}, {62, -60}, {56, -24},
                 {54, 18}, {46, 28}, {0, 30}}));
    for (double x : {-36.0, -12.0, 12.0, 36.0}) s.strand({{x * 1.1, 66}, {x, 32}});
    s.strand({{66, 10}, {68, -50}});
    s.strand({{-66, 10}, {-68, -50}});
    s.shine(60, 40);
    s.leave();
}

void high_bun(Stylist& s) {
    s.enter();
    // The bun spans y = 62 to 122 and is painted before the cap, which overlaps its foot. The
    // band, from 60 to 72, then covers the seam.
    s.ball({0, 92}, 30, s.c().base);
    cairo_new_path(s.cr());
    cairo_arc(s.cr(), 0, 92, 18, 0.4, 2.6);
    stroke_line(s.cr(), s.c().shade, s.lw() * 0.6);
    s.shape(sym({{0, 70}, {44, 62}, {62, 34}, {62, -4}, {56, 8}, {46, 36}, {20, 46}, {0, 44}}));
    // a band round the bun with a star pin, and two curly wisps by the ears
    ellipse(s.cr(), {0, 66}, 22, 6);
    fill_outline(s.cr(), palette::kPumpkin, s.lw());
    star_path(s.cr(), {22, 100}, 8, 3.6, 0);
    fill_outline(s.cr(), palette::kMoon, s.lw() * 0.8);
    for (double side : {-1.0, 1.0}) {
        // The wisps are open lines with no area to outline, so each is stroked twice: dark at 2.6
        // line widths, then in the hair colour at 1.4. That leaves 0.6 of a line width showing on
        // each side.
        spline(s.cr(), {{side * 56, 8}, {side * 62, -8}, {side * 56, -22}, {side * 62, -34}}, false);
        stroke_line(s.cr(), palette::kOutline, s.lw() * 2.6);
        spline(s.cr(), {{side * 56, 8}, {side * 62, -8}, {side * 56, -22}, {side * 62, -34}}, false);
        stroke_line(s.cr(), s.c().base, s.lw() * 1.4);
    }
    for (double x : {-30.0, 0.0, 30.0}) s.strand({{x * 0.6, 66}, {x, 46}});
    s.shine(56, 34);
    s.leave();
}

void curly(Stylist& s) {
    std::vector<Pt> back;
    std::vector<double> back_r;
    for (int k = 0; k < 15; ++k) {
        // Fifteen curls over three quarters of a circle, from -45 to 225 degrees, leaving the gap
        // at the bottom for her neck. They are about 27 apart with a radius of 23, so they overlap
        // into one mass.
        const double a = -0.25 * M_PI + k * (1.5 * M_PI / 14);
        back.push_back({78 * std::cos(a), -5 + 82 * std::sin(a)});
        back_r.push_back(23);
    }
    // more curls down to the shoulders
    for (double side : {-1.0, 1.0}) {
        for (int k = 0; k < 3; ++k) {
            // Three more curls on each side, moving inwards and getting smaller: from x = 74, y =
            // -60, radius 20 to x = 66, y = -116, radius 16.
            back.push_back({side * (74 - k * 4), -60 - k * 28.0});
            back_r.push_back(20 - k * 2);
        }
    }
    s.behind([&] { s.cloud(back, back_r, s.c().base); });
    s.enter();
    std::vector<Pt> front;
    std::vector<double> front_r;
    for (int k = 0; k < 7; ++k) {
        const double x = -54 + k * 18;
        // The fringe curls follow an arch over the forehead: y is 54 in the middle and about 44 at
        // x = -54 and 54.
        front.push_back({x, 42 + 12 * std::cos(x / 60 * M_PI / 2)});
        front_r.push_back(15);
    }
    for (double side : {-1.0, 1.0}) {
        front.push_back({side * 60, 14});
        front_r.push_back(14);
    }
    // The large top curls are added last because cloud() fills in list order, so they lie over the
    // row of fringe curls.
    front.push_back({0, 66});
    front_r.push_back(22);
    front.push_back({-30, 62});
    front_r.push_back(20);
    front.push_back({30, 62});
    front_r.push_back(20);
    s.cloud(front, front_r, s.c().base);
    s.leave();
}

void side_braid(Stylist& s) {
    s.behind([&] {
        s.shape({{0, 78}, {-44, 72}, {-68, 44}, {-74, 4}, {-70, -40}, {-50, -50}, {40, -40}, {70, -20}, {72, 20},
                 {56, 60}});
    });
    s.enter();
    // the braid over her shoulder on the screen's right
    std::vector<Pt> path;
    // Eight links with centres from y = -8 down to -155. The sine sways the braid, from x = 60 in
    // to about 52 at k = 3 and out to about 63 at the end.
    for (int k = 0; k < 8; ++k) path.push_back({60 - 8 * std::sin(k * 0.5), -8 - k * 21.0});
    for (size_t k = 0; k < path.size(); ++k) {
        cairo_save(s.cr());
        cairo_translate(s.cr(), path[k].x, path[k].y);
        // Tilting the links alternately gives the look of a plait. They are 21 apart but about 24
        // high, so each later link overlaps the one above it.
        cairo_rotate(s.cr(), k % 2 ? -0.45 : 0.45);
        ellipse(s.cr(), {0, 0}, 15 - k * 0.6, 12);
        fill_shaded(s.cr(), s.c().base, s.lw(), 12, -12);
        cairo_restore(s.cr());
    }
    // The tuft starts 14 below the last link's centre, and the tie is drawn after it to cover the
    // join. Both follow the path if the braid is made longer.
    const Pt end = path.back() + Pt{0, -14};
    s.lock({end, end + Pt{4, -14}, end + Pt{-2, -26}}, {6, 9, 3});
    s.ball(end + Pt{0, 2}, 6, palette::kPumpkin);
    // hair swept from a parting on the screen's left across the forehead
    s.shape({{62, -4}, {66, 30}, {48, 62}, {6, 76}, {-36, 70}, {-62, 44}, {-64, 8}, {-60, -16}, {-52, 20},
             {-38, 48}, {-24, 56}, {-6, 44}, {16, 32}, {40, 22}, {54, 6}});
    s.strand({{-24, 66}, {10, 50}, {40, 30}});
    s.shine(60, 36);
    s.leave();
}

void straight(Stylist& s) {
    s.behind([&] {
        s.shape(sym({{0, 78}, {50, 72}, {72, 42}, {78, 0}, {80, -182}, {40, -186}, {0, -150}}));
    });
    s.enter();
    for (double side : {-1.0, 1.0}) {
        // Front panels that hang over her shoulders after the cut. They end at -184, close to the
        // back hair's -182 and -186, so both layers finish at one level.
        s.shape({{side * 50, 10}, {side * 76, 4}, {side * 80, -184}, {side * 54, -184}, {side * 54, -60}});
        s.strand({{side * 64, -10}, {side * 66, -180}});
    }
    // The inner edge rises from y = 8 at the temples to 64 in the centre, so the hair falls open
    // from a middle parting.
    s.shape(sym({{0, 72}, {12, 74}, {44, 62}, {64, 30}, {68, -4}, {56, 8}, {44, 34}, {22, 56}, {6, 66}, {0, 64}}));
    s.strand({{-40, 50}, {-16, 64}});
    s.strand({{40, 50}, {16, 64}});
    s.shine(58, 40);
    s.leave();
}

void witch_hat(Stylist& s, const Head& head, double lw) {
    // her own dark hair, a chin-length bob with a swept fringe...
    Stylist hair(s.cr(), head, lw, palette::kHairDefault);
    hair.enter();
    hair.shape(sym({{0, 60}, {48, 56}, {72, 34}, {80, -8}, {78, -44}, {70, -64}, {62, -60}, {56, -24}, {54, 0},
                    {40, 12}, {0, 12}}));
    hair.shape(kSweptFringe);
    // Both stylists transform the same context, so this one has to leave before s enters, or the
    // hat would be moved and scaled twice.
    hair.leave();
    // ...under a witch's hat in the item's colour: bent cone, pumpkin band,
    // moon-yellow buckle and stars, a wide brim
    s.enter();
    cairo_t* cr = s.cr();
    const RGB hat = s.c().base;
    spline(cr, {{-50, 50}, {-40, 96}, {-16, 130}, {10, 150}, {40, 162}, {64, 150}, {44, 142}, {26, 124},
                {34, 92}, {50, 50}}, true);
    fill_shaded(cr, hat, s.lw(), 160, 50);
    cairo_move_to(cr, -49, 56);
    cairo_curve_to(cr, -20, 48, 20, 48, 49, 56);
    cairo_line_to(cr, 45, 70);
    cairo_curve_to(cr, 20, 64, -20, 64, -45, 70);
    cairo_close_path(cr);
    fill_outline(cr, palette::kPumpkin, s.lw());
    cairo_rectangle(cr, -7, 53, 14, 13);
    stroke_line(cr, palette::kMoon, 2.6);
    // The brim follows the cone and the band so that it covers their lower edges. Its shading
    // bounds of 61 and 31 are its own top and bottom, 46 plus and minus 15.
    ellipse(cr, {0, 46}, 104, 15);
    fill_shaded(cr, darker(hat, 0.08), s.lw(), 61, 31);
    ellipse(cr, {0, 50}, 50, 5);
    fill_only(cr, darker(hat, 0.3), 0.6);
    for (Pt st : {Pt{-14, 100}, Pt{22, 128}}) {
        star_path(cr, st, 5, 2.2, 0.2);
        fill_only(cr, palette::kMoon);
    }
    s.leave();
}

void ponytail(Stylist& s) {
    s.enter();
    const RGB tie = palette::kButtonPink;
    // The tail is painted first and starts at {22, 70}, inside the area of the cap, which hides
    // its root. The tie at {24, 70} then marks where it is gathered.
    s.lock({{22, 70}, {56, 88}, {88, 66}, {100, 18}, {96, -40}, {112, -86}}, {9, 18, 22, 21, 15, 5});
    s.strand({{60, 80}, {86, 50}, {92, 0}, {94, -50}});
    s.shape(sym({{0, 76}, {44, 68}, {64, 38}, {64, 2}, {56, -8}, {52, 24}, {40, 40}, {16, 46}, {0, 40}}));
    // a side-swept fringe piece
    s.shape({{-56, 40}, {-30, 66}, {10, 64}, {4, 48}, {-20, 34}, {-44, 18}, {-58, 14}});
    s.ball({24, 70}, 8, tie);
    s.strand({{30, 62}, {50, 40}});
    s.shine(56, 34);
    s.leave();
}

void fringe(Stylist& s) {
    s.enter();
    // The cap reaches down to y = 12 across the forehead, lower than the fringe's points at 20, so
    // hair and not skin shows between the points.
    s.shape(sym({{0, 78}, {46, 72}, {68, 46}, {72, 10}, {66, -22}, {58, -14}, {56, 12}, {0, 12}}));
    std::vector<Pt> f = {{-62, 40}, {-60, 18}};
    // Eleven points from x = -54 to 54, alternating between 20 and 30. Even k gives the low tips,
    // so the zigzag starts and ends on one. The points added afterwards go back over the top of
    // the head to close the shape.
    for (int k = 0; k <= 10; ++k) f.push_back({-54 + k * 10.8, k % 2 ? 30.0 : 20.0});
    f.push_back({60, 18});
    f.push_back({62, 40});
    f.push_back({40, 66});
    f.push_back({0, 74});
    f.push_back({-40, 66});
    s.shape(f);
    for (double x : {-40.0, -20.0, 0.0, 20.0, 40.0}) s.strand({{x * 0.8, 60}, {x, 30}});
    s.shine(60, 40);
    s.leave();
}

}  // namespace

// Paints back and front hair in one call; the cut in behind() is what keeps the back hair off a
// figure already on the page. n counts from 1, so 0 would read before the start of both tables. lw
// is in the caller's units.
void draw_hair(cairo_t* cr, int n, const Head& head, double lw) {
    Stylist s(cr, head, lw, kItem[n - 1]);
    // There is no default case: a style added to the enum without a case here would draw nothing.
    switch (kHairStyle[n - 1]) {
        case HairStyle::LongWavy: long_wavy(s); break;
        case HairStyle::Pigtails: pigtails(s); break;
        case HairStyle::Bob: bob(s); break;
        case HairStyle::HighBun: high_bun(s); break;
        case HairStyle::Curly: curly(s); break;
        case HairStyle::SideBraid: side_braid(s); break;
        case HairStyle::Straight: straight(s); break;
        case HairStyle::WitchHat: witch_hat(s, head, lw); break;
        case HairStyle::Ponytail: ponytail(s); break;
        case HairStyle::Fringe: fringe(s); break;
    }
}

}  // namespace artgen::dressup
