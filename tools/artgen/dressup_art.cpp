// The dress-up screen's and the photo view's girl: her figure and face
// layers, the worn items of the six categories, their side-panel thumbnails
// (hair, earring and necklace thumbnails serve the makeup screen too) and
// the six category buttons.
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "artgen.h"
#include "dressup_items.h"

namespace artgen {
namespace {

using namespace dressup;

std::string numbered(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// An image laid over the figure at its placement.
void add_layer(const std::string& name, const Placement& p, std::function<void(cairo_t*)> draw) {
    add_image(name, p.w, p.h, [p, draw](cairo_t* cr, int, int) {
        enter_layer(cr, p);
        draw(cr);
    });
}

// ------------------------------------------------------------ thumbnails

// Everything on the screen layer is seen squeezed to 0.85 vertically, so a
// card or button is drawn that much taller than it should look: a card that
// looks w x h is an image w x tall(h). The image is also its touch box, which
// must stay clear of the neighbouring slots (and of the side arrow under the
// last slot) at the screen's factor: 0.6 on the dress-up panel; the makeup
// panel shows hair at 0.6, earrings at 1 and necklaces at 0.5, slots 115 apart.
struct Card {
    int w, h;  // as it looks
};
constexpr int tall(int h) { return static_cast<int>(h / kSqueeze); }
constexpr Card kDressThumb = {130, 122};     // last slot 255, arrow top 211.6: 143 x 0.3 = 43
constexpr Card kHairThumb = {127, 126};      // page 1 slots 90 apart: 148 x 0.6 = 89
constexpr Card kEarringThumb = {84, 84};     // makeup at 1: 98, under the side back arrow
constexpr Card kNecklaceThumb = {140, 140};  // slots 100 apart: 164 x 0.6 = 98
constexpr Card kBraceletThumb = {150, 136};  // last slot 260: 160 x 0.3 = 48
constexpr Card kShoeThumb = {160, 108};      // last slot 250: 127 x 0.3 = 38
constexpr Card kButton = {110, 110};         // buttons 130 apart: 129 tall
constexpr double kThumbLine = 4.5;  // outline width in thumbnail pixels


// The card every thumbnail sits on: a pale rounded tile rimmed in the item's colour.
void card(cairo_t* cr, int w, int h, RGB col) {
    const double inset = 5, r = std::min(w, h) * 0.16;
    draw::rounded_rect(cr, inset, inset, w - 2 * inset, h - 2 * inset, r);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    const RGB top = lighter(col, 0.88), bottom = lighter(col, 0.7);
    draw::add_stops(g, top, bottom);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    draw::stroke_outlined(cr, lighter(col, 0.25), 3.5, 7);
}

// Draws `draw(cr, lw)` (item units, y up) scaled so that what `measure`
// draws fills the card.
void fit(cairo_t* cr, int w, int h, double margin, const std::function<void(cairo_t*, double)>& measure,
         const std::function<void(cairo_t*, double)>& draw) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rc = cairo_create(rec);
    measure(rc, 1.5);
    cairo_destroy(rc);
    double x, y, ew, eh;
    cairo_recording_surface_ink_extents(rec, &x, &y, &ew, &eh);
    cairo_surface_destroy(rec);
    const double scale = std::min((w - 2 * margin) / ew, (h - 2 * margin) / eh);
    cairo_save(cr);
    enter_thumbnail(cr, w, h, {x + ew / 2, y + eh / 2}, scale);
    draw(cr, kThumbLine / scale);
    cairo_restore(cr);
}

// An image that looks c.w x c.h on screen: `draw` sees that canvas.
void add_card(const std::string& name, Card c, std::function<void(cairo_t*, int, int)> draw) {
    add_image(name, c.w, tall(c.h), [c, draw](cairo_t* cr, int, int h) {
        cairo_scale(cr, 1, h / double(c.h));
        draw(cr, c.w, c.h);
    });
}

void thumbnail(const std::string& name, Card c, RGB col, std::function<void(cairo_t*, double)> draw,
               std::function<void(cairo_t*, double)> backdrop = nullptr) {
    add_card(name, c, [col, draw, backdrop](cairo_t* cr, int w, int h) {
        card(cr, w, h, col);
        draw::rounded_rect(cr, 9, 9, w - 18, h - 18, std::min(w, h) * 0.14);
        cairo_clip(cr);
        fit(cr, w, h, std::min(w, h) * 0.12, draw, [&](cairo_t* cc, double lw) {
            if (backdrop) backdrop(cc, lw);
            draw(cc, lw);
        });
    });
}

// Her head and shoulders wearing hairstyle n (her face layers included).
void hair_thumbnail(cairo_t* cr, int w, int h, int n) {
    draw::rounded_rect(cr, 9, 9, w - 18, h - 18, std::min(w, h) * 0.14);
    cairo_clip(cr);
    const double scale = 0.68 * std::min(w, h) / 170.0;
    enter_thumbnail(cr, w, h, V(rig::kFace) + Pt{0, -6}, scale);
    draw_body(cr);
    draw_eye_shadow(cr);
    draw_eye_whites(cr);
    draw_eyelash(cr);
    draw_blusher(cr);
    draw_eye_ball(cr, V(rig::kLeftEye));
    draw_eye_ball(cr, V(rig::kRightEye));
    draw_lips(cr);
    draw_hair(cr, n, kHead, 2.5);
}

// A soft display bust that a thumbnail necklace lies on.
void display_bust(cairo_t* cr, double half) {
    spline(cr, {{-half, 30}, {-half, -2}, {-half * 3.2, -16}, {-half * 3.6, -80}, {half * 3.6, -80},
                {half * 3.2, -16}, {half, -2}, {half, 30}});
    set_rgb(cr, palette::kWall, 0.35);
    cairo_fill(cr);
}

// ------------------------------------------------------------ buttons

// The game's candy disc with a white glyph of the category (drawn in glyph
// units, y up, the glyph filling about -0.65..0.65).
void category_button(const std::string& name, RGB col, std::function<void(cairo_t*, RGB)> glyph) {
    add_card(name, kButton, [col, glyph](cairo_t* cr, int w, int h) {
        const double side = std::min(w, h), r = side / 2.0 * 0.9;
        const double cx = w / 2.0, cy = h / 2.0 - side * 0.025;
        draw::candy_disc(cr, cx, cy, r, col);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, r * 0.8, -r * 0.8);
        glyph(cr, col);
        cairo_restore(cr);
    });
}

// White glyph: fill white over a dark edge so it reads on any disc.
void white(cairo_t* cr) {
    set_rgb(cr, palette::kOutline);
    cairo_set_line_width(cr, 0.11);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    set_rgb(cr, palette::kWhite);
    cairo_fill(cr);
}

void glyph_dress(cairo_t* cr, RGB) {
    spline(cr, {{-0.16, 0.62}, {-0.3, 0.5}, {-0.24, 0.12}, {-0.6, -0.52}, {0, -0.62}, {0.6, -0.52}, {0.24, 0.12},
                {0.3, 0.5}, {0.16, 0.62}, {0, 0.5}});
    white(cr);
}

void glyph_earring(cairo_t* cr, RGB) {
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0.38, 0.2, -0.3, M_PI);
    cairo_set_line_width(cr, 0.2);
    cairo_stroke_preserve(cr);
    set_rgb(cr, palette::kWhite);
    cairo_set_line_width(cr, 0.1);
    cairo_stroke(cr);
    cairo_move_to(cr, 0.2, 0.32);
    cairo_line_to(cr, 0.02, 0.08);
    set_rgb(cr, palette::kOutline, 0.55);
    cairo_set_line_width(cr, 0.18);
    cairo_stroke_preserve(cr);
    set_rgb(cr, palette::kWhite);
    cairo_set_line_width(cr, 0.09);
    cairo_stroke(cr);
    star_path(cr, {0, -0.3}, 0.45, 0.2, 0);
    white(cr);
}

void glyph_hair(cairo_t* cr, RGB disc) {
    // long hair round a face, with a fringe and a bow
    spline(cr, {{0, 0.64}, {0.46, 0.5}, {0.6, 0.06}, {0.64, -0.6}, {0.32, -0.56}, {0.3, -0.2}, {0, -0.3},
                {-0.3, -0.2}, {-0.32, -0.56}, {-0.64, -0.6}, {-0.6, 0.06}, {-0.46, 0.5}});
    white(cr);
    spline(cr, {{-0.32, 0.12}, {-0.3, -0.22}, {0, -0.42}, {0.3, -0.22}, {0.32, 0.12}, {0.14, 0.2}, {0, 0.12},
                {-0.16, 0.22}});
    set_rgb(cr, darker(disc, 0.25));
    cairo_fill(cr);
    for (double side : {-1.0, 1.0}) {
        poly(cr, {{0.36, 0.5}, {0.36 + side * 0.22, 0.64}, {0.36 + side * 0.22, 0.36}});
        white(cr);
    }
}

void glyph_necklace(cairo_t* cr, RGB) {
    for (int k = 0; k <= 8; ++k) {
        const double a = M_PI + k * M_PI / 8;
        circle(cr, {0.55 * std::cos(a), 0.2 + 0.5 * std::sin(a)}, 0.09);
    }
    white(cr);
    heart_path(cr, {0, -0.5}, 0.42);
    white(cr);
}

void glyph_bracelet(cairo_t* cr, RGB) {
    ellipse(cr, {0, 0}, 0.62, 0.4);
    ellipse(cr, {0, 0}, 0.42, 0.22);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    white(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (double a : {-2.2, -1.57, -0.94}) {
        circle(cr, {0.52 * std::cos(a), 0.31 * std::sin(a)}, 0.12);
        white(cr);
    }
}

void glyph_shoe(cairo_t* cr, RGB) {
    // a party shoe with a heel
    poly(cr, {{-0.58, -0.02}, {-0.4, -0.08}, {-0.42, -0.56}, {-0.54, -0.56}});
    white(cr);
    spline(cr, {{-0.54, 0.24}, {-0.6, -0.04}, {-0.3, -0.12}, {0.1, -0.3}, {0.6, -0.38}, {0.72, -0.22},
                {0.46, -0.04}, {0.06, 0.0}, {-0.26, 0.1}});
    white(cr);
}

}  // namespace

void register_dressup_art() {
    // Her figure and the fixed face layers.
    add_layer("dress_Character.png", layer::kCharacter, draw_body);
    add_layer("Eye-Shadow-8_Use.png", layer::kEyeShadow, draw_eye_shadow);
    add_layer("dress_Eye-White-Part.png", layer::kEyeWhites, draw_eye_whites);
    add_layer("Eye-Lash-1_Use.png", layer::kEyelash, draw_eyelash);
    add_layer("Blusher-1_Use.png", layer::kBlusher, draw_blusher);
    add_layer("Left-Eye-Ball.png", layer::kLeftEyeBall, [](cairo_t* cr) { draw_eye_ball(cr, V(rig::kLeftEye)); });
    add_layer("Right-Eye-Ball.png", layer::kRightEyeBall, [](cairo_t* cr) { draw_eye_ball(cr, V(rig::kRightEye)); });
    add_layer("Lips-1_Use.png", layer::kLips, draw_lips);

    const Pt forearm = V(rig::kRightWrist) - V(rig::kRightElbow);
    for (int n = 1; n <= 10; ++n) {
        const RGB col = kItem[n - 1];
        // Worn on her.
        add_layer(numbered("Dress %d_Use.png", n), layer::kDress, [n](cairo_t* cr) { draw_dress(cr, n, 2.4); });
        add_layer(numbered("Hair-%d_Use.png", n), layer::kHair, [n](cairo_t* cr) { draw_hair(cr, n, kHead, 2.5); });
        add_layer(numbered("Earing-%d_Use.png", n), layer::kEarring, [n](cairo_t* cr) {
            draw_earring(cr, n, V(rig::kLeftLobe), 1.5, true);
            draw_earring(cr, n, V(rig::kRightLobe), 1.5, false);
        });
        add_layer(numbered("Neckless-%d_Use.png", n), layer::kNecklace,
                  [n](cairo_t* cr) { draw_necklace(cr, n, V(rig::kNeckBase), rig::kNeckHalfWidth, 1.6); });
        add_layer(numbered("Braclate %d_Use.png", n), layer::kBracelet,
                  [n, forearm](cairo_t* cr) { draw_bracelet(cr, n, V(rig::kRightWrist), forearm, 1.4); });
        add_layer(numbered("Shoe %d_use.png", n), layer::kShoes, [n](cairo_t* cr) {
            draw_shoe(cr, n, V(rig::kLeftFoot), 1.8, true);
            draw_shoe(cr, n, V(rig::kRightFoot), 1.8, false);
        });

        // On the side panels.
        thumbnail(numbered("Dress %d_Penal.png", n), kDressThumb, col, [n](cairo_t* cr, double lw) { draw_dress(cr, n, lw); });
        add_card(numbered("Hair %d_Penal.png", n), kHairThumb, [n, col](cairo_t* cr, int w, int h) {
            card(cr, w, h, col);
            cairo_save(cr);
            hair_thumbnail(cr, w, h, n);
            cairo_restore(cr);
        });
        thumbnail(numbered("Earing %d_Penal.png", n), kEarringThumb, col,
                  [n](cairo_t* cr, double lw) { draw_earring(cr, n, {0, 0}, lw, false); });
        thumbnail(
            numbered("neckless_panel_%d.png", n), kNecklaceThumb, col,
            [n](cairo_t* cr, double lw) { draw_necklace(cr, n, {0, 0}, rig::kNeckHalfWidth, lw); },
            [](cairo_t* cr, double) { display_bust(cr, rig::kNeckHalfWidth); });
        thumbnail(numbered("Braclate %d_Penal.png", n), kBraceletThumb, col, [n, col](cairo_t* cr, double lw) {
            // the back of the ring, then the bracelet's front
            ellipse(cr, {0, 1.2}, 9, 3.6);
            stroke_line(cr, darker(col, 0.35), 1.6);
            draw_bracelet(cr, n, {0, 0}, {0, 1}, lw);
        });
        thumbnail(numbered("Shoe_panel_%d.png", n), kShoeThumb, col, [n](cairo_t* cr, double lw) {
            draw_shoe(cr, n, {-15, 5}, lw, true);
            draw_shoe(cr, n, {15, -5}, lw, false);
        });
    }

    // The category buttons down the left edge.
    category_button("Dress button.png", palette::kButtonPink, glyph_dress);
    category_button("Earing Button.png", palette::kButtonTeal, glyph_earring);
    category_button("Hair Button.png", palette::kButtonPurple, glyph_hair);
    category_button("Neckless button.png", palette::kButtonOrange, glyph_necklace);
    category_button("Braclate Button.png", palette::kButtonGreen, glyph_bracelet);
    category_button("Shoe_Buttoon.png", kItem[5], glyph_shoe);
}

}  // namespace artgen
