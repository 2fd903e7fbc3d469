// The game's own icon, for the desktop's launcher and the window: a smiling
// jack-o'-lantern wearing a pink bow, under a moon on a night-purple tile.
// Drawn on a 256-unit grid and scaled, so every size is the same picture.
// The web page's home-screen icons are the same picture: the tile as it is,
// and a full-bleed square whose launcher cuts its own shape out of it (a
// circle, a squircle), with the pumpkin and its bow inside the middle circle
// every such shape keeps.
#include "artgen.h"
#include "draw_common.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

namespace pal = palette;

constexpr double kGrid = 256;

// A bow of two rounded loops and a knot, centred on (cx, cy), `w` across.
void bow(cairo_t* cr, double cx, double cy, double w, RGB c) {
    const double lw = w * 0.06;
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + s * w * 0.2, cy - w * 0.42, cx + s * w * 0.58, cy - w * 0.3, cx + s * w * 0.5, cy);
        cairo_curve_to(cr, cx + s * w * 0.58, cy + w * 0.3, cx + s * w * 0.2, cy + w * 0.42, cx, cy);
        cairo_close_path(cr);
        draw::outlined_vgradient(cr, cy - w * 0.3, draw::lighter(c, 0.25), cy + w * 0.3, draw::darker(c, 0.1), lw);
        draw::gloss(cr, cx + s * w * 0.3, cy - w * 0.12, w * 0.09, w * 0.05, 0.5);
    }
    draw::ellipse(cr, cx, cy, w * 0.12, w * 0.14);
    draw::outlined(cr, draw::darker(c, 0.12), lw);
}

// The tile's inset from the grid's edges, so the launcher's own shapes have room.
constexpr double kInset = 10;
const RGB kNightTop = pal::kSkyDeep;
const RGB kNightBottom = draw::mix(pal::kSkyDeep, pal::kWall, 0.7);

// The night behind the pumpkin: the moon, sparkles and a hill along the bottom.
void night(cairo_t* cr) {
    draw::moon(cr, 196, 66, 26);
    draw::sparkle(cr, 58, 58, 13, pal::kMoon);
    draw::sparkle(cr, 96, 34, 7, pal::kWhite, 0.9);
    draw::sparkle(cr, 36, 112, 6, pal::kWhite, 0.8);
    draw::mound(cr, -10, kGrid + 10, 200, kGrid, draw::darker(pal::kFloor, 0.25));
}

// The picture's subject: the pumpkin and its bow.
void subject(cairo_t* cr) {
    draw::pumpkin(cr, 128, 226, 172);
    bow(cr, 92, 98, 70, pal::kButtonPink);
}

void icon(cairo_t* cr, int w, int h) {
    cairo_scale(cr, w / kGrid, h / kGrid);
    const double m = kInset, side = kGrid - 2 * m;
    draw::rounded_rect(cr, m, m, side, side, 48);
    draw::outlined_vgradient(cr, m, kNightTop, m + side, kNightBottom, 6);
    cairo_save(cr);
    draw::rounded_rect(cr, m + 3, m + 3, side - 6, side - 6, 45);
    cairo_clip(cr);
    night(cr);
    cairo_restore(cr);
    subject(cr);
}

// The share of the side that the middle circle every launcher's mask keeps
// has as its radius (what browsers call a maskable icon's safe zone).
constexpr double kSafeRadius = 0.4;

// The full-bleed icon: the night fills the square to its edges, and the
// subject, measured as drawn, is scaled about the middle until its whole box
// fits inside the safe circle.
void maskable_icon(cairo_t* cr, int w, int h) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* measure = cairo_create(rec);
    subject(measure);
    cairo_destroy(measure);
    double x, y, bw, bh;
    cairo_recording_surface_ink_extents(rec, &x, &y, &bw, &bh);

    cairo_scale(cr, w / kGrid, h / kGrid);
    draw::sky(cr, 0, 0, kGrid, kGrid, kNightTop, kNightBottom);
    night(cr);

    const double half_diagonal = std::hypot(bw, bh) / 2;
    const double k = std::min(1.0, kSafeRadius * kGrid * 0.97 / half_diagonal);
    cairo_translate(cr, kGrid / 2, kGrid / 2);
    cairo_scale(cr, k, k);
    cairo_translate(cr, -(x + bw / 2), -(y + bh / 2));
    cairo_set_source_surface(cr, rec, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(rec);
}

}  // namespace

void register_icon_art() {
    // The launcher takes the large one; the small one is drawn for small
    // places (and the window's title bar) rather than squeezed from it.
    add_image("icon/zorvane-256.png", 256, 256, icon);
    add_image("icon/zorvane-64.png", 64, 64, icon);
    // The web page's: the sizes browsers ask of an installable page, and the
    // home-screen icon of iPads and iPhones (full-bleed: they round it themselves).
    add_image("icon/zorvane-192.png", 192, 192, icon);
    add_image("icon/zorvane-512.png", 512, 512, icon);
    add_image("icon/zorvane-maskable-192.png", 192, 192, maskable_icon);
    add_image("icon/zorvane-maskable-512.png", 512, 512, maskable_icon);
    add_image("icon/zorvane-touch-180.png", 180, 180, maskable_icon);
}

}  // namespace artgen
