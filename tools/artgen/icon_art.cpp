// The game's own icon, for the desktop's launcher and the window: a smiling
// jack-o'-lantern wearing a pink bow, under a moon on a night-purple tile.
// Drawn on a 256-unit grid and scaled, so every size is the same picture.
#include "artgen.h"
#include "draw_common.h"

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

void icon(cairo_t* cr, int w, int h) {
    cairo_scale(cr, w / kGrid, h / kGrid);
    // the tile: a little inset, so the launcher's own shapes have room
    const double m = 10, side = kGrid - 2 * m;
    draw::rounded_rect(cr, m, m, side, side, 48);
    draw::outlined_vgradient(cr, m, pal::kSkyDeep, m + side, draw::mix(pal::kSkyDeep, pal::kWall, 0.7), 6);
    cairo_save(cr);
    draw::rounded_rect(cr, m + 3, m + 3, side - 6, side - 6, 45);
    cairo_clip(cr);
    draw::moon(cr, 196, 66, 26);
    draw::sparkle(cr, 58, 58, 13, pal::kMoon);
    draw::sparkle(cr, 96, 34, 7, pal::kWhite, 0.9);
    draw::sparkle(cr, 36, 112, 6, pal::kWhite, 0.8);
    draw::mound(cr, m - 20, m + side + 20, 200, m + side + 10, draw::darker(pal::kFloor, 0.25));
    cairo_restore(cr);
    draw::pumpkin(cr, 128, 226, 172);
    bow(cr, 92, 98, 70, pal::kButtonPink);
}

}  // namespace

void register_icon_art() {
    // The launcher takes the large one; the small one is drawn for small
    // places (and the window's title bar) rather than squeezed from it.
    add_image("icon/zorvane-256.png", 256, 256, icon);
    add_image("icon/zorvane-64.png", 64, 64, icon);
}

}  // namespace artgen
