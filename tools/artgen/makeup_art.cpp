// Makeup screen: the girl's close-up face and its layers, the worn images of
// the eight categories, the thumbnails of the makeup-only categories and the
// category buttons of the bottom strip.
#include "artgen.h"
#include "makeup_items.h"
#include "makeup_rig.h"
#include "spa_draw.h"
#include "spa_face.h"

#include <cmath>

namespace artgen {
namespace {

using namespace closeup;
using namespace palette;
using namespace makeup_rig;

constexpr double kDeg = M_PI / 180;
const FaceRig& F = kFace;

// Items count from 1 and the table from 0, so item 1 reads kItem[0]. Item 0 has no entry here,
// which is why the lenses choose her own iris colour before calling this. The style tables below
// are read with the same shift.
RGB item_colour(int n) { return kItem[n - 1]; }

// A family of worn images on both eyes, both cheeks or both ears.
template <typename Each>
void both_sides(Pt left, Pt right, Each each) {
    // The side is passed along as -1 for the left point and 1 for the right, so one drawing
    // function can serve both and still tell them apart.
    each(left, -1);
    each(right, 1);
}

// ---------------------------------------------------------------- worn

void register_face() {
    add_placed("makeup_Character.png", kCharacterPlace,
               [](cairo_t* cr) { draw_girl(cr, F, {Outfit::PartyTop, false, false}); });
    add_placed("Eye-White-Part.png", kEyeWhitePlace, [](cairo_t* cr) { draw_eye_whites(cr, F); });
}

void register_worn() {
    // The returned function keeps a reference to the family and not a copy, so it must be given an
    // object that outlives it, never a temporary.
    auto name = [](const Family& fam) { return [&fam](int n) { return numbered(fam.pattern, n); }; };
    // lenses: item 0 is her own eye ball
    add_placed_family(
        name(kLens), kLens.placed,
        [](cairo_t* cr, int n) {
            const RGB c = n == 0 ? kIris : item_colour(n);
            both_sides(F.left_eye, F.right_eye, [&](Pt eye, int) { draw_iris(cr, eye, c, n); });
        },
        {kLens.default_image});
    add_placed_family(name(kEyeLash), kEyeLash.placed, [](cairo_t* cr, int n) {
        both_sides(F.left_eye, F.right_eye, [&](Pt eye, int side) { draw_lashes(cr, eye, side, item_colour(n), n); });
    });
    add_placed_family(name(kEyeShadow), kEyeShadow.placed, [](cairo_t* cr, int n) {
        both_sides(F.left_eye, F.right_eye,
                   [&](Pt eye, int side) { draw_eye_shadow(cr, eye, side, item_colour(n), n); });
    });
    add_placed_family(name(kHair), kHair.placed,
                      [](cairo_t* cr, int n) { draw_hair(cr, F, item_colour(n), kHairStyle[n - 1]); });
    add_placed_family(name(kLips), kLips.placed,
                      [](cairo_t* cr, int n) { draw_lips(cr, F.mouth, item_colour(n), n); });
    add_placed_family(name(kBlusher), kBlusher.placed, [](cairo_t* cr, int n) {
        both_sides(kLeftCheek, kRightCheek,
                   [&](Pt cheek, int side) { draw_blush(cr, cheek, side, item_colour(n), n); });
    });
    add_placed_family(name(kEarring), kEarring.placed, [](cairo_t* cr, int n) {
        both_sides(kLeftEarLobe, kRightEarLobe,
                   [&](Pt lobe, int side) { draw_earring(cr, lobe, side, item_colour(n), kEarringStyle[n - 1]); });
    });
    add_placed_family(name(kNecklace), kNecklace.placed,
                      [](cairo_t* cr, int n) { draw_necklace(cr, F, item_colour(n), kNecklaceStyle[n - 1]); });
}

// ---------------------------------------------------------------- thumbnails

// A soft round card in the item's colour that a thumbnail stands on, sized
// so that at the screen's thumbnail `factor` it stays about 100 units tall:
// clear of its neighbours 115 units away on the side panel, and of the side
// back arrow over slot 1 on the panel's second page.
constexpr double kThumbHeight = 94;
// Solves 2 * r * kUnsquash + 4 = kThumbHeight / factor for r; the 4 leaves room for the card's
// outline. The smaller the screen shows a thumbnail, the larger its card is drawn: the height
// without the margin is 90 at factor 1, 113.5 at 0.8 and about 130.3 at 0.7.
double card_radius(double factor) { return (kThumbHeight / factor - 4) / (2 * kUnsquash); }

void card(cairo_t* cr, double r, RGB c) {
    cairo_new_path(cr);
    round_dot(cr, {0, 0}, r);
    fill_outline(cr, lighter(c, 0.82), 3);
    cairo_new_path(cr);
    round_dot(cr, {0, 0}, r - 6);
    set_rgb(cr, lighter(c, 0.55));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// One eye as on her face (white, iris, lids), around the origin, on a patch
// of skin inside the card of radius r.
void lone_eye(cairo_t* cr, double r) {
    // A cairo clip can only shrink until a restore, so the skin patch and the eyeball each get
    // their own save and restore. Without the first restore the card's clip would also cut the
    // eye.
    const Pt eye{0, 0};
    cairo_save(cr);
    cairo_new_path(cr);
    round_dot(cr, {0, 0}, r - 8);
    cairo_clip(cr);
    cairo_new_path(cr);
    ellipse(cr, {0, -8}, 80, 66);
    fill(cr, kSkin);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_new_path(cr);
    // Clipping consumes the path, so the opening is traced again for the white fill. The iris is
    // drawn while the clip holds, which lets the lids cut it off at top and bottom.
    eye_opening_path(cr, eye);
    cairo_clip(cr);
    cairo_new_path(cr);
    eye_opening_path(cr, eye);
    fill(cr, kWhite);
    draw_iris(cr, eye, kIris, 0);
    cairo_restore(cr);
    // The lid lines come after the restore, since the clip would cut away the half of each stroke
    // that lies outside the opening.
    draw_eye_lines(cr, eye);
}

// Scales about the origin, so a drawing centred there stays centred on its card. Line widths grow
// by the same factor, which is why the callers draw the card itself outside this call.
void scaled(cairo_t* cr, double s, const Draw& draw) {
    cairo_save(cr);
    cairo_scale(cr, s, s);
    draw(cr);
    cairo_restore(cr);
}

void lens_thumb(cairo_t* cr, int n) {
    const RGB c = item_colour(n);
    const double r = card_radius(1);
    card(cr, r, c);
    // the soft lens round the iris
    const double s = (r - 8) / 40;
    cairo_new_path(cr);
    ellipse(cr, {0, 0}, 36 * s, 42 * s);
    fill_outline(cr, hex(0xDDF3FF), 2.5, 0.8);
    draw_iris(cr, {0, 0}, c, n, 1.22 * s);
    cairo_new_path(cr);
    cairo_save(cr);
    // The stretch applies while the arc is traced and is undone before the stroke. The highlight
    // thus follows an oval, but its line keeps an even width of 4.
    cairo_scale(cr, 1, kUnsquash);
    cairo_arc(cr, 0, 0, 32 * s, 100 * kDeg, 160 * kDeg);
    cairo_restore(cr);
    set_rgb(cr, kWhite, 0.85);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void lash_thumb(cairo_t* cr, int n) {
    const double r = card_radius(0.8);
    card(cr, r, item_colour(n));
    // The eye is laid out for a card of radius 72 and scaled to the real one. The card, drawn
    // before this, keeps its normal outline width.
    scaled(cr, r / 72, [n, r](cairo_t* cr) {
        cairo_translate(cr, 0, -6);
        lone_eye(cr, 72);
        draw_lashes(cr, {0, 0}, 1, item_colour(n), n);
        (void)r;
    });
}

void shadow_thumb(cairo_t* cr, int n) {
    const double r = card_radius(0.7);
    card(cr, r, item_colour(n));
    scaled(cr, r / 76, [n](cairo_t* cr) {
        cairo_translate(cr, -4, -8);
        // With 84 the skin patch is clipped at 84 - 8 = 76, which after the scaling by r / 76
        // equals the card's radius. The lashes below are the same for every item, so that only the
        // shadow differs between these thumbnails.
        lone_eye(cr, 84);
        draw_eye_shadow(cr, {0, 0}, 1, item_colour(n), n);
        draw_lashes(cr, {0, 0}, 1, kOutline, 1);
    });
}

void lip_thumb(cairo_t* cr, int n) {
    const double r = card_radius(1);
    card(cr, r, item_colour(n));
    draw_lips(cr, {0, 0}, item_colour(n), n, r / 41);
}

void blusher_thumb(cairo_t* cr, int n) {
    const RGB c = item_colour(n);
    const double r = card_radius(1);
    card(cr, r, c);
    // a compact: a silver pan holding the blush
    cairo_new_path(cr);
    // The pan has a radius of r - 10 and its filling r - 17, which leaves a silver rim 7 wide
    // round the blush.
    round_dot(cr, {0, 0}, r - 10);
    fill_outline(cr, hex(0xE9E4F5), 3);
    cairo_new_path(cr);
    round_dot(cr, {0, 0}, r - 17);
    fill(cr, lighter(c, 0.7));
    draw_blush(cr, {0, 0}, 1, c, n, n == 1 ? 0.75 : 0.95);
}

void register_thumbnails() {
    for (int n = 1; n <= 10; ++n) {
        // The lambdas take `n` by value because drawing can happen after this loop has ended. The
        // names are the output files' names as they stand, so changing a spelling here renames the
        // file.
        add_placed(numbered("Lence %d_Penal.png", n), {0, 0}, [n](cairo_t* cr) { lens_thumb(cr, n); });
        add_placed(numbered("Eye Lash %d_Penal.png", n), {0, 0}, [n](cairo_t* cr) { lash_thumb(cr, n); });
        add_placed(numbered("Eye Shadow %d_Penal.png", n), {0, 0}, [n](cairo_t* cr) { shadow_thumb(cr, n); });
        add_placed(numbered("Lip %d_Penal.png", n), {0, 0}, [n](cairo_t* cr) { lip_thumb(cr, n); });
        add_placed(numbered("Blusher %d_Penal.png", n), {0, 0}, [n](cairo_t* cr) { blusher_thumb(cr, n); });
    }
}

// ---------------------------------------------------------------- category buttons

// A candy disc, round on screen, with the category's tool drawn on it.
void category_button(cairo_t* cr, RGB base, const Draw& tool) {
    cairo_save(cr);
    // The negative scale turns the y axis over for the disc and stretches it by kUnsquash at the
    // same time. The restore comes before the tool, which is drawn y up like everything else here.
    cairo_scale(cr, 1, -kUnsquash);  // the shared button look is drawn y-down
    draw::candy_disc(cr, 0, 0, 62, base);
    cairo_restore(cr);
    tool(cr);
}

// A coloured lens on a fingertip-sized clear cup, with a sparkle.
void lens_icon(cairo_t* cr) {
    cairo_new_path(cr);
    ellipse(cr, {0, -2}, 46, 52);
    fill_outline(cr, hex(0xDDF3FF), 3.5, 0.9);
    // kItem[4] goes with number 5: the table counts from 0 and the items from 1, so the icon shows
    // the fifth lens in its own colour.
    draw_iris(cr, {0, -2}, kItem[4], 5, 1.3);
    draw::sparkle(cr, 30, 36, 14);
}

void lash_icon(cairo_t* cr) {
    // a closed eye with big lashes
    cairo_new_path(cr);
    cairo_move_to(cr, -40, 10);
    // The control points lie below the ends, so the lid sags from 10 at the corners to -9.5 in the
    // middle, as a closed eye does.
    cairo_curve_to(cr, -20, -16, 20, -16, 40, 10);
    set_rgb(cr, kOutline);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        // The sine sets each root close to the lid's curve, and the tips spread outwards and down,
        // longest near the middle. For i = 2, t = 0.4 gives a root at about (-6.8, -7.4) and a tip
        // at about (-9.2, -33.1).
        const double t = i / 5.0, x = -34 + 68 * t, y = 10 - 24 * std::sin(t * M_PI) * 0.85 + 2;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x * 1.35, y - 20 - 6 * std::sin(t * M_PI));
        set_rgb(cr, kOutline);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // and a mascara wand
    cairo_save(cr);
    // Moving first and rotating second turns the wand about its own origin at (14, 30). The dark
    // brush overlaps the handle by 2 units, so no gap shows between them.
    cairo_translate(cr, 14, 30);
    cairo_rotate(cr, 25 * kDeg);
    cairo_new_path(cr);
    rounded_rect(cr, -8, -4, 56, 12, 5);
    fill_outline(cr, kButtonPink, 3);
    cairo_new_path(cr);
    rounded_rect(cr, -36, -3, 30, 10, 5);
    fill_outline(cr, kOutline, 2);
    cairo_restore(cr);
}

void palette_icon(cairo_t* cr) {
    cairo_new_path(cr);
    rounded_rect(cr, -46, -34, 92, 68, 14);
    fill_outline(cr, hex(0x3B2A5C), 3.5);
    const RGB pans[4] = {kItem[0], kItem[4], kItem[2], kItem[6]};
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        // The remainder picks the column and the whole-number division the row, so pans 0 to 3
        // land at (-20, 12), (20, 12), (-20, -14) and (20, -14).
        round_dot(cr, {-20.0 + 40 * (i % 2), 12.0 - 26 * (i / 2)}, 14);
        fill_outline(cr, pans[i], 2.5);
    }
}

void comb_icon(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, -18 * kDeg);
    cairo_new_path(cr);
    rounded_rect(cr, -50, 4, 100, 24, 10);
    fill_outline(cr, kButtonPink, 3.5);
    for (int i = 0; i < 9; ++i) {
        cairo_new_path(cr);
        // The teeth reach up to 8 while the comb's back starts at 4, so they overlap it by 4. The
        // ninth ends at x = 46.8, inside the back's edge at 50.
        rounded_rect(cr, -44 + i * 10.6, -32, 6, 40, 3);
        fill_outline(cr, kButtonPink, 2.5);
    }
    // The back is filled a second time to hide the tooth outlines that run into it, and its own
    // outline is then stroked again on top. Without this pass the teeth would look laid over the
    // back.
    cairo_new_path(cr);
    rounded_rect(cr, -50, 4, 100, 24, 10);
    fill(cr, kButtonPink);
    cairo_new_path(cr);
    rounded_rect(cr, -50, 4, 100, 24, 10);
    stroke_outline(cr, 3.5);
    cairo_restore(cr);
}

void lipstick_icon(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, -20 * kDeg);
    cairo_new_path(cr);
    // The lipstick is stacked from the bottom up: case, collar, then the slanted stick. The collar
    // starts 2 units below the case's top edge, so its outline covers the seam.
    rounded_rect(cr, -18, -52, 36, 50, 6);
    fill_outline(cr, kMoon, 3);
    cairo_new_path(cr);
    rounded_rect(cr, -14, -4, 28, 18, 3);
    fill_outline(cr, hex(0xE9E4F5), 3);
    cairo_new_path(cr);
    cairo_move_to(cr, -11, 14);
    cairo_line_to(cr, -11, 38);
    cairo_line_to(cr, 11, 52);
    cairo_line_to(cr, 11, 14);
    cairo_close_path(cr);
    fill_outline(cr, kLipDefault, 3);
    cairo_restore(cr);
}

void blush_icon(cairo_t* cr) {
    cairo_new_path(cr);
    round_dot(cr, {-10, -6}, 34);
    fill_outline(cr, hex(0xE9E4F5), 3);
    cairo_new_path(cr);
    round_dot(cr, {-10, -6}, 26);
    fill(cr, kCheek);
    heart(cr, {-10, -6}, 12);
    fill(cr, lighter(kCheek, 0.5));
    // a fluffy brush
    cairo_save(cr);
    cairo_translate(cr, 22, 24);
    // With y up a negative angle turns clockwise, so the handle, drawn along the positive x axis,
    // points down and to the right. The brush head follows the handle and covers its near end.
    cairo_rotate(cr, -40 * kDeg);
    cairo_new_path(cr);
    rounded_rect(cr, 10, -6, 40, 12, 5);
    fill_outline(cr, kButtonPurple, 3);
    cairo_new_path(cr);
    ellipse(cr, {0, 0}, 18, 14);
    fill_outline(cr, lighter(kCheek, 0.3), 3);
    cairo_restore(cr);
}

void earring_icon(cairo_t* cr) {
    cairo_new_path(cr);
    round_dot(cr, {0, 22}, 26);
    stroke_outlined(cr, hex(0xFFD25E), 6, 11);
    pumpkin(cr, {0, -22}, 22);
    fill_outline(cr, kPumpkin, 3);
}

void necklace_icon(cairo_t* cr) {
    for (int i = 0; i <= 10; ++i) {
        // Eleven beads run from 200 to 340 degrees, the lower part of an oval with y up, so the
        // string hangs down. Bead 5 sits at 270 degrees, the lowest point, right above the heart
        // at x = 0.
        const double a = (200 + i * 14) * kDeg;
        cairo_new_path(cr);
        round_dot(cr, {40 * std::cos(a), 30 + 36 * std::sin(a) * kUnsquash}, 6.5);
        fill_outline(cr, kWhite, 2);
    }
    heart(cr, {0, -26}, 16);
    fill_outline(cr, kButtonPink, 3);
}

void register_buttons() {
    struct Button {
        const char* file;
        RGB base;
        void (*tool)(cairo_t*);
    };
    const Button buttons[] = {
        {"Lence-Tool-Penal.png", kButtonTeal, lens_icon},   {"Eye-Lash-Tool-Penal.png", kButtonPink, lash_icon},
        {"Eye-Shadow-Tool.png", kButtonPurple, palette_icon}, {"Comb-Tool-penal.png", kButtonOrange, comb_icon},
        {"Lipstick-Penal.png", kButtonPink, lipstick_icon}, {"Blusher-Tool-Penal.png", kButtonTeal, blush_icon},
        {"Earing-Tool-Penal.png", kButtonPurple, earring_icon}, {"Neckless-Tool-Penal.png", kButtonGreen, necklace_icon},
    };
    for (const Button& b : buttons) {
        // The colour and the function pointer are copied out for the lambda to keep, because the
        // button table is local and gone once this function returns.
        const RGB base = b.base;
        auto tool = b.tool;
        add_placed(b.file, {0, 0}, [base, tool](cairo_t* cr) { category_button(cr, base, tool); });
    }
}

}  // namespace

// The order of these calls fixes only the order of the jobs, as each image is drawn on a surface
// of its own. The file names must differ from those of all the other screens, since main() stops
// at the first duplicate.
void register_makeup_art() {
    register_face();
    register_worn();
    register_thumbnails();
    register_buttons();
}

}  // namespace artgen
