// The two girls of the title screen: a little witch with a pumpkin bucket and
// a kitty girl with a star wand, both in the game's style (big heads, big
// eyes, soft outlines) and palette.
#include "draw_common.h"
#include "menu_art.h"

#include <cmath>

namespace artgen::menu {
namespace {
namespace pal = palette;
constexpr double kPi = 3.14159265358979323846;
// Besides setting outline widths, this enters the arm arithmetic: arm() strokes skin at 26 - 2 *
// kLine, so kLine has to stay below 13 for any skin to show.
constexpr double kLine = pal::kOutlineWidth;

// Where the parts of a 300 x 580 girl sit (cairo units).
constexpr double kCx = 150;
// The chin lands at 196 + 0.98 * 86, about y 280, which leaves only about 16 units to the shoulder
// line at 296. Moving kHeadY or kHeadR shifts the face, hair and hat or ears together, but not the
// body, so the neck has to be checked afterwards.
constexpr double kHeadY = 196, kHeadR = 86;
constexpr double kShoulderY = 296, kHemY = 462, kFootY = 548;

// The colours and the one switch that turn the shared body into either girl. The drawing helpers
// take it by const reference and choose a variant by the witch flag, not by comparing colours.
struct Look {
    RGB hair, dress, trim, stocking, shoe;
    bool witch;  // witch hat and long hair; otherwise cat ears and pigtails
};

// x is the centre line of the leg. The top starts 20 units above the hem so that the skirt,
// painted later, hides where the leg begins.
void leg(cairo_t* cr, double x, const Look& l) {
    draw::rounded_rect(cr, x - 15, kHemY - 20, 30, kFootY - kHemY + 10, 12);
    cairo_save(cr);
    // The preserving form keeps the leg path alive, so the next call can fill the same shape with
    // white while the clip confines the stripes to it.
    cairo_clip_preserve(cr);
    draw::outlined(cr, pal::kWhite, 0);
    cairo_set_source_rgb(cr, l.stocking.r, l.stocking.g, l.stocking.b);
    // Stripes are 11 high on a step of 22, so stocking colour and white alternate evenly. They
    // start at y = 442, 464, 486, 508 and 530; the last would reach 541 and the clip cuts it at
    // the leg's end, 538.
    for (double y = kHemY - 20; y < kFootY; y += 22) {
        cairo_rectangle(cr, x - 20, y, 40, 11);
    }
    cairo_fill(cr);
    cairo_restore(cr);
    // The fill used up the path and the restore dropped the clip, so the shape is built again.
    // Stroked inside the clip, the outline would lose its outer half.
    draw::rounded_rect(cr, x - 15, kHemY - 20, 30, kFootY - kHemY + 10, 12);
    draw::stroke_outline(cr, kLine);
    // shoe
    draw::ellipse(cr, x + (x < kCx ? -8 : 8), kFootY + 6, 30, 15);
    draw::outlined(cr, l.shoe);
    // The shoe is shifted 8 units away from the body's centre line, but the highlight sits 6 units
    // left of the shoe's centre on both feet (-14 = -8 - 6 and 2 = 8 - 6), so the light seems to
    // come from one side.
    draw::gloss(cr, x + (x < kCx ? -14 : 2), kFootY, 12, 5, 0.5);
}

// Draws from the shoulder (x0, y0) to the hand (x1, y1). The hand point matters to the caller too,
// because title_girl hangs the bucket or wand on the same coordinates.
void arm(cairo_t* cr, double x0, double y0, double x1, double y1, const Look& l) {
    // There is no save and restore here, so the round cap stays set on the context after the
    // return, and later plain cairo_stroke calls can inherit it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    draw::stroke_outline(cr, 26);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_source_rgb(cr, pal::kSkin.r, pal::kSkin.g, pal::kSkin.b);
    // A second, narrower stroke over the dark one leaves a rim of kLine on each side, which gives
    // a thick line an outline without building its contour. The order matters: the wide stroke
    // would cover the skin.
    cairo_set_line_width(cr, 26 - 2 * kLine);
    cairo_stroke(cr);
    // puffy sleeve
    draw::circle(cr, x0, y0 + 4, 22);
    draw::outlined(cr, l.dress);
    // The hand goes on last and covers the end of the arm line, just as the sleeve covers the
    // shoulder end.
    draw::circle(cr, x1, y1, 15);
    draw::outlined(cr, pal::kSkin);
}

// The silhouette is one closed path: neckline from left to right, down the right side, scallops
// back to the left, then up the left side. Everything after it is decoration painted on top, so
// the fill has to come first.
void dress(cairo_t* cr, const Look& l) {
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 42, kShoulderY - 8);
    cairo_curve_to(cr, kCx - 20, kShoulderY - 18, kCx + 20, kShoulderY - 18, kCx + 42, kShoulderY - 8);
    cairo_curve_to(cr, kCx + 50, kShoulderY + 40, kCx + 60, kShoulderY + 70, kCx + 92, kHemY);
    const int scallops = 6;
    for (int i = 0; i < scallops; ++i) {
        // Each scallop is 184 / 6, about 30.7 wide, running leftwards: the first goes from x = 242
        // to 211.3 and the last ends at 58, which is kCx - 92, where the left side begins. The 184
        // is twice the 92 of the side curves and must change with it. The control points 22 below
        // the hem make each scallop dip 16.5.
        const double x0 = kCx + 92 - i * 184.0 / scallops, x1 = x0 - 184.0 / scallops;
        cairo_curve_to(cr, x0 - 4, kHemY + 22, x1 + 4, kHemY + 22, x1, kHemY);
    }
    cairo_curve_to(cr, kCx - 60, kShoulderY + 70, kCx - 50, kShoulderY + 40, kCx - 42, kShoulderY - 8);
    cairo_close_path(cr);
    draw::outlined_vgradient(cr, kShoulderY, draw::lighter(l.dress, 0.2), kHemY, draw::darker(l.dress, 0.1));
    // hem trim and waist sash
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 86, kHemY - 12);
    cairo_curve_to(cr, kCx - 30, kHemY - 2, kCx + 30, kHemY - 2, kCx + 86, kHemY - 12);
    cairo_set_source_rgb(cr, l.trim.r, l.trim.g, l.trim.b);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // The sash covers y 354 to 372, so its middle is 363, or kShoulderY + 67. The bow and its knot
    // use that same offset.
    draw::rounded_rect(cr, kCx - 48, kShoulderY + 58, 96, 18, 8);
    draw::outlined(cr, l.trim, 3.5);
    // a bow on the sash
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, kCx, kShoulderY + 67);
        cairo_line_to(cr, kCx + s * 24, kShoulderY + 54);
        cairo_line_to(cr, kCx + s * 24, kShoulderY + 80);
        cairo_close_path(cr);
        draw::outlined(cr, l.trim, 3);
    }
    // Painted after both loops to hide the point where their tips meet.
    draw::circle(cr, kCx, kShoulderY + 67, 7);
    draw::outlined(cr, draw::lighter(l.trim, 0.3), 3);
    // collar
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, kCx, kShoulderY - 10);
        cairo_curve_to(cr, kCx + s * 20, kShoulderY - 12, kCx + s * 40, kShoulderY - 6, kCx + s * 40, kShoulderY + 4);
        cairo_curve_to(cr, kCx + s * 30, kShoulderY + 22, kCx + s * 10, kShoulderY + 18, kCx, kShoulderY - 10);
        cairo_close_path(cr);
        draw::outlined(cr, pal::kWhite, 3);
    }
    // little prints on the skirt
    for (int i = 0; i < 5; ++i) {
        // Five prints 28 apart, centred on kCx because 56 is two steps: x = 94, 122, 150, 178,
        // 206. The i % 2 term puts them in a zigzag, at y 412 for even i and 434 for odd i.
        const double x = kCx - 56 + i * 28, y = kHemY - 50 + (i % 2) * 22;
        if (l.witch) {
            draw::star(cr, x, y, 8, 3.5);
        } else {
            draw::heart(cr, x, y, 14);
        }
        // The star or heart call above only supplies the path; both variants share this
        // translucent white fill.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
    }
}

// Must follow head(), whose skin fill would cover it. Within each eye the layers also go from back
// to front: white, iris, pupil, sparkles, then lid.
void face(cairo_t* cr, const Look& l) {
    const double ey = kHeadY + 12;
    for (int s : {-1, 1}) {
        const double ex = kCx + s * 34;
        // eye: dark rim, purple iris, pupil, two sparkles
        draw::ellipse(cr, ex, ey, 19, 24);
        draw::outlined(cr, pal::kWhite, kLine);
        // The gradient is vertical, so its x values do not matter and the same coordinates suit
        // both eyes.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, ey - 20, 0, ey + 20);
        const RGB top = draw::darker(pal::kIris, 0.3), bottom = draw::lighter(pal::kIris, 0.35);
        draw::add_stops(p, top, bottom);
        cairo_set_source(cr, p);
        draw::ellipse(cr, ex, ey + 2, 15, 20);
        cairo_fill(cr);
        // cairo_set_source took its own reference, so this only gives up ours; without it each eye
        // would leak a pattern.
        cairo_pattern_destroy(p);
        draw::ellipse(cr, ex, ey + 3, 8, 10);
        draw::outlined(cr, pal::kOutline, 0);
        // These offsets do not use s, so the sparkles sit at the same places in both eyes instead
        // of mirrored, as if lit from one side.
        draw::circle(cr, ex - 6, ey - 8, 6);
        draw::circle(cr, ex + 6, ey + 9, 3);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        // lashes: a thick upper lid with a flick outwards
        cairo_new_path(cr);
        // With y pointing down, cairo angles grow clockwise on screen and 1.5 pi is the top, so
        // 1.12 to 1.88 pi is an upper arc. The new path before it matters, since cairo_arc would
        // otherwise draw a line from any current point.
        cairo_arc(cr, ex, ey + 2, 22, kPi * 1.12, kPi * 1.88);
        draw::stroke_outline(cr, 6);
        cairo_move_to(cr, ex + s * 20, ey - 10);
        cairo_line_to(cr, ex + s * 30, ey - 18);
        draw::stroke_outline(cr, 4);
        // eyebrow
        cairo_new_path(cr);
        cairo_arc(cr, ex, ey - 6, 26, kPi * 1.3, kPi * 1.7);
        cairo_set_source_rgb(cr, l.hair.r * 0.8, l.hair.g * 0.8, l.hair.b * 0.8);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // cheek
        cairo_set_source_rgba(cr, pal::kCheek.r, pal::kCheek.g, pal::kCheek.b, 0.75);
        draw::ellipse(cr, kCx + s * 56, ey + 34, 15, 9);
        cairo_fill(cr);
    }
    // nose and a big happy open smile
    cairo_new_path(cr);
    cairo_arc(cr, kCx, ey + 26, 4, 0.2, kPi - 0.2);
    cairo_set_source_rgb(cr, pal::kSkinShade.r * 0.85, pal::kSkinShade.g * 0.7, pal::kSkinShade.b * 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The corners are at y 248. The lower lip reaches three quarters of the way to its control
    // points at 270, so it bottoms out near 264.5, clear of the chin at about 280.
    cairo_move_to(cr, kCx - 18, ey + 40);
    cairo_curve_to(cr, kCx - 8, ey + 44, kCx + 8, ey + 44, kCx + 18, ey + 40);
    cairo_curve_to(cr, kCx + 14, ey + 62, kCx - 14, ey + 62, kCx - 18, ey + 40);
    cairo_close_path(cr);
    draw::outlined(cr, hex(0xB8304E), 3.5);
    draw::ellipse(cr, kCx, ey + 53, 9, 5);
    draw::outlined(cr, hex(0xFF8FA8), 0);
}

// Called after dress(), so the neck lies over the neckline. The face is filled last here and hides
// the inner parts of the ears and the top of the neck.
void head(cairo_t* cr) {
    // ears, neck, then the round face
    for (int s : {-1, 1}) {
        draw::ellipse(cr, kCx + s * (kHeadR - 4), kHeadY + 20, 14, 18);
        draw::outlined(cr, pal::kSkin);
    }
    draw::rounded_rect(cr, kCx - 16, kHeadY + kHeadR - 20, 32, 40, 10);
    draw::outlined(cr, pal::kSkinShade);
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - kHeadR, kHeadY);
    // A cubic with both control points at one height rises only three quarters of the way to them:
    // 0.75 * 1.3 is 0.975, so the crown ends about 84 units above kHeadY, close to kHeadR.
    cairo_curve_to(cr, kCx - kHeadR, kHeadY - kHeadR * 1.3, kCx + kHeadR, kHeadY - kHeadR * 1.3, kCx + kHeadR, kHeadY);
    cairo_curve_to(cr, kCx + kHeadR, kHeadY + kHeadR * 0.8, kCx + kHeadR * 0.5, kHeadY + kHeadR * 0.98, kCx,
                   kHeadY + kHeadR * 0.98);
    cairo_curve_to(cr, kCx - kHeadR * 0.5, kHeadY + kHeadR * 0.98, kCx - kHeadR, kHeadY + kHeadR * 0.8, kCx - kHeadR,
                   kHeadY);
    cairo_close_path(cr);
    draw::outlined(cr, pal::kSkin);
}

// Painted over the finished face. The fringe's lower edge near the eyes stays at about y 166 or
// higher, while the brows peak at 176, so lowering the fringe points soon hides the brows.
void bangs(cairo_t* cr, const Look& l) {
    const double top = kHeadY - kHeadR * 1.02;
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - kHeadR - 8, kHeadY + 20);
    cairo_curve_to(cr, kCx - kHeadR - 14, top - 10, kCx + kHeadR + 14, top - 10, kCx + kHeadR + 8, kHeadY + 20);
    // scalloped fringe from right to left
    cairo_curve_to(cr, kCx + kHeadR - 4, kHeadY - 20, kCx + 70, kHeadY - 36, kCx + 50, kHeadY - 30);
    cairo_curve_to(cr, kCx + 40, kHeadY - 50, kCx + 10, kHeadY - 44, kCx + 4, kHeadY - 34);
    cairo_curve_to(cr, kCx - 10, kHeadY - 54, kCx - 44, kHeadY - 48, kCx - 46, kHeadY - 30);
    cairo_curve_to(cr, kCx - 70, kHeadY - 38, kCx - kHeadR + 4, kHeadY - 20, kCx - kHeadR - 8, kHeadY + 20);
    cairo_close_path(cr);
    draw::outlined_vgradient(cr, top, draw::lighter(l.hair, 0.2), kHeadY, l.hair);
    draw::gloss(cr, kCx - 30, top + 30, 30, 10, 0.35);
}

// Has to be the first thing drawn, because legs, arms, dress and head are all meant to cover parts
// of it.
void hair_back(cairo_t* cr, const Look& l) {
    if (l.witch) {
        // long wavy hair falling behind the shoulders
        cairo_new_path(cr);
        cairo_move_to(cr, kCx - kHeadR - 6, kHeadY - 30);
        cairo_curve_to(cr, kCx - kHeadR - 30, kHeadY + 60, kCx - kHeadR - 40, kHeadY + 150, kCx - kHeadR - 10, kHeadY + 200);
        cairo_curve_to(cr, kCx - 50, kHeadY + 220, kCx - 30, kHeadY + 180, kCx, kHeadY + 150);
        cairo_curve_to(cr, kCx + 30, kHeadY + 180, kCx + 50, kHeadY + 220, kCx + kHeadR + 10, kHeadY + 200);
        cairo_curve_to(cr, kCx + kHeadR + 40, kHeadY + 150, kCx + kHeadR + 30, kHeadY + 60, kCx + kHeadR + 6, kHeadY - 30);
        cairo_close_path(cr);
        draw::outlined_vgradient(cr, kHeadY, l.hair, kHeadY + 220, draw::darker(l.hair, 0.15));
    } else {
        // two bouncy pigtails with bows
        for (int s : {-1, 1}) {
            cairo_new_path(cr);
            // The pigtail starts 76 and ends 66 units from the centre, inside the face's half
            // width of 86, so the head hides its root. The bows are not drawn here but in
            // pigtail_bows, once the head is in place.
            cairo_move_to(cr, kCx + s * (kHeadR - 10), kHeadY - 40);
            cairo_curve_to(cr, kCx + s * (kHeadR + 70), kHeadY - 30, kCx + s * (kHeadR + 60), kHeadY + 90,
                           kCx + s * (kHeadR + 30), kHeadY + 130);
            cairo_curve_to(cr, kCx + s * (kHeadR + 20), kHeadY + 80, kCx + s * (kHeadR + 10), kHeadY + 10,
                           kCx + s * (kHeadR - 20), kHeadY);
            cairo_close_path(cr);
            draw::outlined_vgradient(cr, kHeadY - 40, draw::lighter(l.hair, 0.15), kHeadY + 130, l.hair);
        }
    }
}

// Layers go cone, brim, band, stars: the brim hides the open foot of the cone, and the band then
// lies across both.
void witch_hat(cairo_t* cr, const Look& l) {
    const double brim_y = kHeadY - kHeadR * 0.78;
    const RGB hat = hex(0x5B3A9A);
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 70, brim_y);
    cairo_curve_to(cr, kCx - 40, brim_y - 50, kCx - 20, brim_y - 87, kCx + 10, brim_y - 105);
    // The highest control points are at brim_y - 118, about y 11, so the curve cannot leave the
    // top of the picture. There is little room to make the hat taller or raise the head.
    cairo_curve_to(cr, kCx + 40, brim_y - 118, kCx + 80, brim_y - 105, kCx + 96, brim_y - 87);
    cairo_curve_to(cr, kCx + 70, brim_y - 93, kCx + 44, brim_y - 93, kCx + 36, brim_y - 74);
    cairo_curve_to(cr, kCx + 40, brim_y - 43, kCx + 56, brim_y - 19, kCx + 70, brim_y);
    cairo_close_path(cr);
    draw::outlined_vgradient(cr, brim_y - 118, draw::lighter(hat, 0.2), brim_y, hat);
    draw::ellipse(cr, kCx, brim_y + 2, 128, 26);
    draw::outlined(cr, draw::darker(hat, 0.1));
    cairo_new_path(cr);
    cairo_move_to(cr, kCx - 64, brim_y - 14);
    cairo_curve_to(cr, kCx - 30, brim_y - 2, kCx + 30, brim_y - 2, kCx + 64, brim_y - 14);
    cairo_line_to(cr, kCx + 60, brim_y - 34);
    cairo_curve_to(cr, kCx + 30, brim_y - 24, kCx - 30, brim_y - 24, kCx - 60, brim_y - 34);
    cairo_close_path(cr);
    draw::outlined(cr, l.trim, 3.5);
    draw::star(cr, kCx + 6, brim_y - 22, 16, 7);
    draw::outlined(cr, hex(0xFFC93C), 3);
    // Sits exactly on the cone's drooping tip, so it has to move with the curve end at kCx + 96,
    // brim_y - 87.
    draw::star(cr, kCx + 96, brim_y - 87, 10, 4.5);
    draw::outlined(cr, hex(0xFFC93C), 3);
}

void cat_ears(cairo_t* cr) {
    const RGB band = hex(0x3A2A5C);
    cairo_new_path(cr);
    cairo_arc(cr, kCx, kHeadY, kHeadR + 2, kPi * 1.12, kPi * 1.88);
    draw::stroke_outline(cr, 16);
    // Same arc again, stroked 8 wide over 16, which leaves a dark rim of 4 on both edges of the
    // headband.
    cairo_new_path(cr);
    cairo_arc(cr, kCx, kHeadY, kHeadR + 2, kPi * 1.12, kPi * 1.88);
    cairo_set_source_rgb(cr, band.r, band.g, band.b);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    for (int s : {-1, 1}) {
        const double bx = kCx + s * 52, by = kHeadY - kHeadR * 0.78;
        cairo_new_path(cr);
        cairo_move_to(cr, bx - 30, by + 10);
        // The tip leans outwards by s * 10; the pink inner ear leans by s * 8 to stay inside it.
        cairo_line_to(cr, bx + s * 10, by - 62);
        cairo_line_to(cr, bx + 30, by - 4);
        cairo_close_path(cr);
        draw::outlined(cr, band);
        cairo_new_path(cr);
        cairo_move_to(cr, bx - 16, by + 2);
        cairo_line_to(cr, bx + s * 8, by - 42);
        cairo_line_to(cr, bx + 16, by - 6);
        cairo_close_path(cr);
        draw::outlined(cr, pal::kButtonPink, 0);
    }
}

void pigtail_bows(cairo_t* cr, const Look& l) {
    for (int s : {-1, 1}) {
        // s picks the side of the head and t the loop of the bow. The centre, 92 units out and 30
        // above kHeadY, lies over the root of the pigtail from hair_back.
        const double bx = kCx + s * (kHeadR + 6), by = kHeadY - 30;
        for (int t : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, bx, by);
            cairo_line_to(cr, bx + t * 22, by - 14);
            cairo_line_to(cr, bx + t * 22, by + 14);
            cairo_close_path(cr);
            draw::outlined(cr, l.trim, 3);
        }
        draw::circle(cr, bx, by, 7);
        draw::outlined(cr, draw::lighter(l.trim, 0.3), 3);
    }
}

// A little cat tail peeking out from behind the skirt.
void cat_tail(cairo_t* cr) {
    // Stroking consumes the path, so it is rebuilt for each pass: 18 wide in outline, then 10 wide
    // in colour, leaving a rim of 4 on each side.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, kCx - 60, kHemY - 40);
        cairo_curve_to(cr, kCx - 120, kHemY - 20, kCx - 146, kHemY - 100, kCx - 116, kHemY - 130);
        if (pass == 0) {
            draw::stroke_outline(cr, 18);
        } else {
            // Nearly the same dark purple as the headband in cat_ears, written as fractions, so
            // the two need changing together.
            cairo_set_source_rgb(cr, 0.23, 0.16, 0.36);
            cairo_set_line_width(cr, 10);
            cairo_stroke(cr);
        }
    }
}

// hand_y is the height of the hand, and everything hangs below it. The handle comes first so the
// pumpkin can cover its ends, and the candies last so they lie on top.
void pumpkin_bucket(cairo_t* cr, double cx, double hand_y) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, hand_y + 44, 34, kPi * 1.1, kPi * 1.9);
    draw::stroke_outline(cr, 5);
    draw::pumpkin(cr, cx, hand_y + 108, 90);
    draw::candy(cr, cx - 14, hand_y + 40, 30, kItem[4], 0.5);
    draw::candy(cr, cx + 18, hand_y + 36, 28, kItem[0], -0.4);
}

void star_wand(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y + 20);
    cairo_line_to(cr, x + 20, y - 70);
    draw::stroke_outline(cr, 9);
    cairo_move_to(cr, x, y + 20);
    cairo_line_to(cr, x + 20, y - 70);
    cairo_set_source_rgb(cr, 1, 0.85, 0.3);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The glow comes before the star so that it stays behind it. Both are centred just beyond the
    // end of the stick.
    draw::glow(cr, x + 22, y - 88, 50, hex(0xFFE38A), 0.5);
    draw::star(cr, x + 22, y - 88, 28, 12, 5, 0.15);
    draw::outlined(cr, hex(0xFFC93C), 4);
    draw::sparkle(cr, x + 56, y - 118, 10);
    draw::sparkle(cr, x - 6, y - 110, 7);
}

}  // namespace

// Paints from back to front at fixed coordinates for a 300 x 580 picture. Since w and h are
// ignored, another size needs a scale on cr beforehand. Any value of which other than 1 gives the
// kitty.
void title_girl(cairo_t* cr, int w, int h, int which) {
    (void)w;
    (void)h;
    // The values are matched to Look by position, and five of them share one type, so swapping two
    // colours compiles without complaint.
    const Look witch{pal::kHairDefault, pal::kPumpkin, pal::kButtonPurple, pal::kButtonPurple, hex(0x5B3A9A), true};
    const Look kitty{hex(0xE0874A), pal::kButtonTeal, pal::kButtonPink, hex(0x3A2A5C), pal::kButtonPink, false};
    const Look& l = (which == 1) ? witch : kitty;

    hair_back(cr, l);
    leg(cr, kCx - 30, l);
    leg(cr, kCx + 30, l);
    if (which == 1) {
        // left hand low with the bucket, right hand waving
        arm(cr, kCx - 44, kShoulderY + 6, kCx - 96, kShoulderY + 92, l);
        arm(cr, kCx + 44, kShoulderY + 6, kCx + 104, kShoulderY - 56, l);
    } else {
        arm(cr, kCx - 44, kShoulderY + 6, kCx - 100, kShoulderY + 70, l);
        arm(cr, kCx + 44, kShoulderY + 6, kCx + 96, kShoulderY + 80, l);
    }
    // Before dress(), so that the skirt covers the tail's root at x = 90, y = 422, where the skirt
    // is about 79 units wide on that side.
    if (!l.witch) cat_tail(cr);
    dress(cr, l);
    head(cr);
    face(cr, l);
    bangs(cr, l);
    if (l.witch) {
        witch_hat(cr, l);
        // Repeats the hand point given to arm() above, (54, 388); change both together or the
        // bucket leaves the hand.
        pumpkin_bucket(cr, kCx - 96, kShoulderY + 92);
    } else {
        cat_ears(cr);
        pigtail_bows(cr, l);
        // Likewise tied to the kitty's second arm, whose hand is at (246, 376). Drawn this late,
        // the stick passes in front of the hand.
        star_wand(cr, kCx + 96, kShoulderY + 80);
    }
}

}  // namespace artgen::menu
