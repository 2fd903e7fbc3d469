// Title, settings, hub and description artwork, the room and photo
// backgrounds, and every generic button, arrow, panel and frame of the
// activity screens.
#include "artgen.h"
#include "draw_common.h"
#include "menu_art.h"

#include <cmath>
#include <string>

namespace artgen {
namespace {
using draw::Glyph;
namespace pal = palette;

// Buttons and icons stand on a squeezed layer: each is painted as it should
// look on screen, on a canvas as wide as its image and kLayerSqueeze times as
// tall, then stretched to fill the image.
template <typename Paint>
DrawFn upright(Paint paint) {
    return [=](cairo_t* cr, int w, int h) {
        draw::unsqueezed(cr, 0, [&] { paint(cr, double(w), h * draw::kLayerSqueeze); });
    };
}
// The image height of a round button `across` units wide.
constexpr int round_on_screen(int across) { return draw::unsqueezed_height(across); }

// The hub's activity buttons: 184 x 193 as seen, hanging from the house.
constexpr int kButtonW = 184;
constexpr int kButtonImageH = draw::unsqueezed_height(193);

DrawFn disc(RGB base, Glyph g) {
    return upright([=](cairo_t* cr, double w, double h) { draw::disc_button(cr, w, h, base, g); });
}
DrawFn square(RGB base, Glyph g) {
    return upright([=](cairo_t* cr, double w, double h) { draw::rect_button(cr, w, h, base, g); });
}
DrawFn photo(int n) {
    return [=](cairo_t* cr, int w, int h) { menu::photo_background(cr, w, h, n); };
}
DrawFn girl(int which) {
    return [=](cairo_t* cr, int w, int h) { menu::title_girl(cr, w, h, which); };
}

enum class Activity { Spa, Makeup, DressUp, Photo };
void title_lettering(cairo_t* cr, int w, int h);
void lower_bar(cairo_t* cr, int w, int h);
void bottom_bar(cairo_t* cr, int w, int h);
void house(cairo_t* cr, int w, int h);
DrawFn activity_button(Activity a);
void strip_panel(cairo_t* cr, int w, int h);
void side_panel(cairo_t* cr, int w, int h);
void phone_frame(cairo_t* cr, int w, int h);
void backdrop(cairo_t* cr, int w, int h);

constexpr RGB kSoundOff = hex(0x9A8FB0);
constexpr RGB kGold = hex(0xFFC93C);
constexpr RGB kFacebookBlue = hex(0x4A6FE3);
constexpr RGB kTwitterBlue = hex(0x35B6F0);
constexpr RGB kCloseRed = hex(0xF0506E);

struct Row {
    const char* name;
    int w, h;
    DrawFn draw;
};
}  // namespace

void register_menu_art() {
    const Row rows[] = {
        {"main_bg.png", 768, 1024, menu::title_background},
        {"Title_Quillmora.png", 620, 250, title_lettering},
        {"Character-1.png", 300, 580, girl(1)},
        {"Character-2.png", 300, 580, girl(2)},
        {"Botom-penal.png", 720, 130, lower_bar},
        {"Botom-penal2.png", 768, 96, bottom_bar},
        {"Play-Button.png", 180, round_on_screen(180), disc(pal::kButtonGreen, Glyph::Play)},
        {"video_ads_button.png", 110, round_on_screen(110), disc(pal::kButtonPink, Glyph::Video)},
        {"Description.png", 110, round_on_screen(110), disc(pal::kButtonTeal, Glyph::Info)},
        {"Setting-Button.png", 96, round_on_screen(96), disc(pal::kButtonPurple, Glyph::Gear)},
        {"Rate-Us.png", 96, round_on_screen(96), disc(kGold, Glyph::Star)},
        {"Menu-Button.png", 110, round_on_screen(110), disc(pal::kButtonTeal, Glyph::Menu)},
        {"Sound-On.png", 96, round_on_screen(96), disc(pal::kButtonGreen, Glyph::SoundOn)},
        {"Sound-Off.png", 96, round_on_screen(96), disc(kSoundOff, Glyph::SoundOff)},
        {"main_Share-Button.png", 96, round_on_screen(96), disc(pal::kButtonPink, Glyph::Share)},
        {"More.png", 96, round_on_screen(96), disc(pal::kButtonOrange, Glyph::More)},
        {"level_Background.png", 768, 1024, menu::level_background},
        {"House.png", 768, 1024, house},
        {"Level-1.png", kButtonW, kButtonImageH, activity_button(Activity::Spa)},
        {"Level-2.png", kButtonW, kButtonImageH, activity_button(Activity::Makeup)},
        {"Level-3.png", kButtonW, kButtonImageH, activity_button(Activity::DressUp)},
        {"Level-4.png", kButtonW, kButtonImageH, activity_button(Activity::Photo)},
        {"Home-Button.png", 96, round_on_screen(96), disc(pal::kButtonOrange, Glyph::Home)},
        {"spa_I Pad Size.png", 768, 1024, menu::spa_room},
        {"Penal.png", 768, 150, strip_panel},
        // the strip arrows and the side arrows are flat, so that the makeup
        // screen's strip next arrow and side next arrow (60 units apart) and
        // the side arrows and the thumbnails next to them never share a
        // point a tap could land on
        {"down_panal_next_button.png", 90, 60, square(pal::kButtonOrange, Glyph::ArrowRight)},
        {"down_panal_back_button.png", 90, 60, square(pal::kButtonOrange, Glyph::ArrowLeft)},
        {"makeup_I-Pad-Size.png", 768, 1024, menu::makeup_room},
        {"Bottom-Penall.png", 768, 140, strip_panel},
        {"Side-Penal.png", 170, 760, side_panel},
        {"dress_up_next_button.png", 100, 56, square(pal::kButtonPink, Glyph::ArrowDown)},
        {"dress_up_back_button.png", 100, 48, square(pal::kButtonPink, Glyph::ArrowUp)},
        {"Dress_I Pad Size.png", 768, 1024, menu::dress_room},
        {"Next-Button.png", 120, round_on_screen(120), disc(pal::kButtonGreen, Glyph::ArrowRight)},
        {"Camera-Button.png", 124, round_on_screen(124), disc(pal::kButtonPink, Glyph::Camera)},
        {"Bg-Change-Button.png", 124, round_on_screen(124), disc(pal::kButtonTeal, Glyph::Picture)},
        {"Background-1.png", 768, 1024, photo(1)},
        {"Background-2.png", 768, 1024, photo(2)},
        {"Background-3.png", 768, 1024, photo(3)},
        {"Background-4.png", 768, 1024, photo(4)},
        {"Background-5.png", 768, 1024, photo(5)},
        {"IPhone_6S_Rose_Gold.png", 800, 1560, phone_frame},
        {"black_bg.png", 100, 128, backdrop},
        {"FaceBook_sharing.png", 130, round_on_screen(130), disc(kFacebookBlue, Glyph::LetterF)},
        {"Twitter_sharing.png", 130, round_on_screen(130), disc(kTwitterBlue, Glyph::LetterT)},
        {"Setting_close.png", 184, round_on_screen(184), disc(kCloseRed, Glyph::Close)},
    };
    for (const Row& r : rows) add_image(r.name, r.w, r.h, r.draw);
}

namespace {
constexpr double kPi = 3.14159265358979323846;

// ---- title lettering -----------------------------------------------------------
// "Zorvane" in big bouncy candy letters over a ribbon that reads
// "Halloween Salon", with a pumpkin and a bat keeping it company.
void title_lettering(cairo_t* cr, int w, int h) {
    const std::string word = "Zorvane";
    const RGB colours[] = {pal::kPumpkin, pal::kButtonPink, kGold, pal::kButtonGreen,
                           pal::kButtonTeal, pal::kButtonPurple, pal::kPumpkin};
    draw::TextStyle st;
    st.size = 150;
    st.outline = 8;
    st.shadow = 6;
    // ribbon behind the lower half
    const double ry = h - 62.0, rw = w - 60.0;
    cairo_new_path(cr);
    for (int side : {-1, 1}) {
        const double x0 = w / 2.0 + side * rw / 2;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x0 - side * 40, ry - 8);
        cairo_line_to(cr, x0 + side * 26, ry - 8);
        cairo_line_to(cr, x0 + side * 8, ry + 20);
        cairo_line_to(cr, x0 + side * 26, ry + 48);
        cairo_line_to(cr, x0 - side * 40, ry + 48);
        cairo_close_path(cr);
        draw::outlined(cr, draw::darker(pal::kButtonPurple, 0.2), 4);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, w / 2.0 - rw / 2 + 20, ry - 20);
    cairo_curve_to(cr, w / 2.0 - 120, ry - 2, w / 2.0 + 120, ry - 2, w / 2.0 + rw / 2 - 20, ry - 20);
    cairo_line_to(cr, w / 2.0 + rw / 2 - 20, ry + 34);
    cairo_curve_to(cr, w / 2.0 + 120, ry + 52, w / 2.0 - 120, ry + 52, w / 2.0 - rw / 2 + 20, ry + 34);
    cairo_close_path(cr);
    draw::outlined_vgradient(cr, ry - 20, draw::lighter(pal::kButtonPurple, 0.2), ry + 52,
                             draw::darker(pal::kButtonPurple, 0.1), 4);
    draw::TextStyle small;
    small.size = 40;
    small.outline = 4;
    small.shadow = 2;
    small.fill = pal::kWhite;
    small.fill_bottom = pal::kMoon;
    draw::text(cr, "Halloween Salon", w / 2.0, ry + 27, small);

    // the letters, each with its own colour, tilt and bounce
    double total = 0;
    for (char c : word) total += draw::text_width(cr, std::string(1, c), st) * 0.92;
    double x = (w - total) / 2;
    for (size_t i = 0; i < word.size(); ++i) {
        const std::string s(1, word[i]);
        const double adv = draw::text_width(cr, s, st) * 0.92;
        const double bounce = (i % 2 == 0) ? -6 : 6;
        cairo_save(cr);
        cairo_translate(cr, x + adv / 2, 150 + bounce);
        cairo_rotate(cr, ((i % 3) - 1.0) * 0.07);
        draw::TextStyle ls = st;
        ls.fill = draw::lighter(colours[i], 0.35);
        ls.fill_bottom = colours[i];
        if (i == 0) ls.size = 170;
        draw::text(cr, s, 0, 0, ls);
        cairo_restore(cr);
        x += adv;
    }
    // shine dots on the letters
    for (int i = 0; i < 5; ++i) draw::sparkle(cr, 70 + i * 118, 44 + (i % 2) * 26, 9, pal::kWhite, 0.9);
    draw::pumpkin(cr, 52, h - 30.0, 70);
    draw::bat(cr, w - 60.0, 40, 96, 0.25);
}

// ---- title bars ---------------------------------------------------------------------
void lower_bar(cairo_t* cr, int w, int h) {
    draw::panel(cr, 6, 14, w - 12, h - 28, (h - 28) / 2.0, pal::kPanel, 0.9);
    // candy dots along the rim
    for (int i = 0; i < 14; ++i) {
        const double x = 40 + i * (w - 80) / 13.0;
        if (x > w / 2.0 - 110 && x < w / 2.0 + 110) continue;  // the play button sits here
        if (x > w - 100.0) continue;  // and the settings gear rests over the right end
        draw::circle(cr, x, h / 2.0, 7);
        draw::outlined(cr, kItem[i % 8], 2.5);
    }
}

void bottom_bar(cairo_t* cr, int w, int h) {
    draw::hill(cr, 0, w, 22, h, 16, pal::kLeaf);
    draw::Rng rng(11);
    // grass tufts and sweets on the grass
    for (int i = 0; i < 24; ++i) {
        const double x = rng.uniform(10, w - 10.0), y = rng.uniform(40, h - 10.0);
        cairo_move_to(cr, x - 6, y);
        cairo_line_to(cr, x - 2, y - 12);
        cairo_line_to(cr, x + 1, y - 2);
        cairo_line_to(cr, x + 5, y - 14);
        cairo_line_to(cr, x + 7, y);
        cairo_set_source_rgba(cr, 0.2, 0.45, 0.25, 0.8);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    draw::candy(cr, 150, 62, 44, kItem[0], 0.3);
    draw::candy(cr, 620, 66, 40, kItem[4], -0.4);
    draw::pumpkin(cr, 250, h - 6.0, 56);
    draw::pumpkin(cr, 520, h - 4.0, 48);
}

// ---- the hub house ---------------------------------------------------------------------
// The house image is as big as the frame, so its own coordinates match the
// frame's: the activity buttons hang from (222, 750), (562, 750) (upper
// windows) and (224, 378), (554, 378) (lower doors) in y-up units.
struct Opening {
    double cx, top;  // cairo x, cairo y of the button's top edge
};
constexpr double kButtonH = kButtonImageH;  // in the house's own units
constexpr Opening kOpenings[4] = {
    {222.265259, 1024 - 750.519592}, {562.706055, 1024 - 750.516296},
    {224.261963, 1024 - 378.129547}, {554.719177, 1024 - 378.129547},
};

void shingles(cairo_t* cr, double x0, double y0, double x1, double y1, RGB c) {
    for (double y = y0; y < y1; y += 22) {
        const double off = (int((y - y0) / 22) % 2) * 17;
        for (double x = x0 - 34 + off; x < x1; x += 34) {
            cairo_new_path(cr);
            cairo_arc(cr, x + 17, y + 8, 17, 0, kPi);
            cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.5);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
}

void house(cairo_t* cr, int w, int h) {
    (void)w;
    (void)h;
    const double mid = 392;  // the openings are symmetric about this x
    const RGB wall = pal::kWall, wall_light = draw::lighter(pal::kWall, 0.18);
    const RGB roof = hex(0x1F5A66), trim = pal::kPumpkin;
    const double body_l = 78, body_r = 2 * mid - 78, body_top = 232, ground = 912;

    // chimney and the side tower behind the roof
    draw::rounded_rect(cr, 560, 60, 58, 150, 6);
    draw::outlined(cr, draw::darker(wall, 0.15));
    draw::rounded_rect(cr, 550, 52, 78, 26, 6);
    draw::outlined(cr, trim);
    // body
    draw::rounded_rect(cr, body_l, body_top, body_r - body_l, ground - body_top, 18);
    draw::outlined_vgradient(cr, body_top, wall_light, ground, draw::darker(wall, 0.12));
    // wooden planks
    cairo_save(cr);
    draw::rounded_rect(cr, body_l, body_top, body_r - body_l, ground - body_top, 18);
    cairo_clip(cr);
    for (double y = body_top + 40; y < ground; y += 40) {
        cairo_move_to(cr, body_l, y);
        cairo_line_to(cr, body_r, y);
    }
    cairo_set_source_rgba(cr, 0.16, 0.09, 0.22, 0.22);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // floor divider
    draw::rounded_rect(cr, body_l - 16, 548, body_r - body_l + 32, 28, 10);
    draw::outlined(cr, trim);
    // roof: a wide gable with a curled witch-hat tip
    cairo_new_path(cr);
    cairo_move_to(cr, body_l - 48, body_top + 16);
    cairo_curve_to(cr, 200, 170, 300, 110, mid - 30, 44);
    cairo_curve_to(cr, mid - 10, 20, mid + 30, 4, mid + 62, 14);
    cairo_curve_to(cr, mid + 40, 30, mid + 34, 50, mid + 34, 58);
    cairo_curve_to(cr, 480, 110, 590, 170, body_r + 48, body_top + 16);
    cairo_curve_to(cr, body_r + 20, body_top + 40, body_l - 20, body_top + 40, body_l - 48, body_top + 16);
    cairo_close_path(cr);
    draw::outlined_vgradient(cr, 10, draw::lighter(roof, 0.15), body_top + 30, draw::darker(roof, 0.1));
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, body_l - 48, body_top + 16);
    cairo_curve_to(cr, 200, 170, 300, 110, mid - 30, 44);
    cairo_line_to(cr, mid + 34, 58);
    cairo_curve_to(cr, 480, 110, 590, 170, body_r + 48, body_top + 16);
    cairo_close_path(cr);
    cairo_clip(cr);
    shingles(cr, body_l - 50, 40, body_r + 50, body_top + 30, draw::darker(roof, 0.35));
    cairo_restore(cr);
    // the star at the hat's tip
    draw::star(cr, mid + 64, 14, 16, 7, 5, 0.3);
    draw::outlined(cr, kGold, 3);
    // eave trim and a string of little lights
    draw::light_string(cr, body_l - 30, body_top + 22, mid, body_top + 40, 14, 6, 3);
    draw::light_string(cr, mid, body_top + 40, body_r + 30, body_top + 22, 14, 6, 4);
    // round attic window between the upper openings (the house stands on
    // the squeezed layer: round things are drawn to look round there)
    const double attic_y = 150;
    draw::unsqueezed(cr, attic_y, [&] {
        draw::circle(cr, mid, attic_y, 44);
        draw::outlined(cr, trim);
        draw::circle(cr, mid, attic_y, 34);
        draw::outlined(cr, hex(0xFFE38A), 3);
        draw::glow(cr, mid, attic_y, 40, pal::kWhite, 0.5);
        draw::ghost(cr, mid, attic_y + 4, 50);
    });

    // the four frames around the activity buttons: arched windows above,
    // doors below, each lit warmly from inside
    for (int i = 0; i < 4; ++i) {
        const Opening& o = kOpenings[i];
        const double fw = kButtonW + 36, x = o.cx - fw / 2;
        const double y = o.top - (i < 2 ? 40 : 26), fh = kButtonH + (i < 2 ? 52 : 36);
        auto arch = [&](double inset) {
            const double r = (fw - 2 * inset) / 2;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, x + inset, y + fh - inset);
            cairo_line_to(cr, x + inset, y + r * (i < 2 ? 0.8 : 0.45) + inset);
            cairo_curve_to(cr, x + inset, y + inset - r * 0.1, x + fw - inset, y + inset - r * 0.1, x + fw - inset,
                           y + r * (i < 2 ? 0.8 : 0.45) + inset);
            cairo_line_to(cr, x + fw - inset, y + fh - inset);
            cairo_close_path(cr);
        };
        arch(-10);
        draw::outlined(cr, trim);
        arch(4);
        draw::outlined_vgradient(cr, y, hex(0xFFE9A8), y + fh, hex(0xFFB347), 3);
        draw::glow(cr, o.cx, o.top + kButtonH / 2, fw * 0.6, pal::kWhite, 0.35);
        if (i < 2) {
            // window sill with a flower box
            draw::rounded_rect(cr, x - 22, y + fh - 4, fw + 44, 22, 8);
            draw::outlined(cr, draw::lighter(trim, 0.15));
        } else {
            // door step
            draw::rounded_rect(cr, x - 18, y + fh - 2, fw + 36, 20, 6);
            draw::outlined(cr, hex(0x8A6A9E));
        }
    }
    // front door in the middle of the ground floor
    draw::rounded_rect(cr, mid - 44, 760, 88, 152, 40);
    draw::outlined_vgradient(cr, 760, hex(0xC0733A), 912, hex(0x8A4A22));
    draw::circle(cr, mid + 24, 840, 6);
    draw::outlined(cr, kGold, 2);
    draw::heart(cr, mid, 800, 30);
    draw::outlined(cr, pal::kButtonPink, 2.5);
    // round window above the door
    draw::unsqueezed(cr, 660, [&] {
        draw::circle(cr, mid, 660, 34);
        draw::outlined(cr, trim);
        draw::circle(cr, mid, 660, 24);
        draw::outlined(cr, hex(0xFFE38A), 3);
        draw::crescent(cr, mid + 4, 656, 12, hex(0xFFB347));
    });
    // decorations: pumpkins by the steps, bats at the roof, a crescent sign
    draw::unsqueezed(cr, 928, [&] { draw::pumpkin(cr, mid - 76, 928, 62); });
    draw::unsqueezed(cr, 930, [&] { draw::pumpkin(cr, mid + 78, 930, 52); });
    draw::bat(cr, 150, 92, 92, -0.25);
    draw::bat(cr, 680, 118, 74, 0.3);
    draw::candle(cr, mid, 470, 16, 36, kItem[6]);
    draw::sparkle(cr, 120, 200, 10, pal::kMoon);
}

// ---- the hub's activity buttons ------------------------------------------------------------
void spa_icon(cairo_t* cr, double cx, double cy, double s) {
    // a happy face with a towel turban and cucumber slices on the eyes
    draw::circle(cr, cx, cy + s * 0.08, s * 0.34);
    draw::outlined(cr, pal::kSkin, 4);
    draw::ellipse(cr, cx, cy - s * 0.2, s * 0.4, s * 0.2);
    draw::outlined(cr, pal::kWhite, 4);
    draw::ellipse(cr, cx + s * 0.08, cy - s * 0.34, s * 0.2, s * 0.12);
    draw::outlined(cr, hex(0xF3EEFF), 4);
    for (int side : {-1, 1}) {
        draw::circle(cr, cx + side * s * 0.14, cy + s * 0.06, s * 0.1);
        draw::outlined(cr, hex(0x8FD46A), 3);
        draw::circle(cr, cx + side * s * 0.14, cy + s * 0.06, s * 0.065);
        draw::outlined(cr, hex(0xD9F5B8), 0);
        cairo_set_source_rgba(cr, 1, 0.6, 0.7, 0.7);
        draw::ellipse(cr, cx + side * s * 0.23, cy + s * 0.22, s * 0.05, s * 0.03);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + s * 0.2, s * 0.09, 0.3, kPi - 0.3);
    draw::stroke_outline(cr, 4);
    // bubbles
    const double b[][3] = {{0.38, -0.36, 0.07}, {0.44, -0.18, 0.045}, {-0.42, 0.3, 0.06}};
    for (const auto& v : b) {
        draw::circle(cr, cx + v[0] * s, cy + v[1] * s, v[2] * s);
        draw::outlined(cr, hex(0xD8F8FF), 2.5, 0.9);
    }
}

void makeup_icon(cairo_t* cr, double cx, double cy, double s) {
    // a lipstick beside a round blush compact
    cairo_save(cr);
    cairo_translate(cr, cx - s * 0.16, cy + s * 0.05);
    cairo_rotate(cr, -0.35);
    draw::rounded_rect(cr, -s * 0.12, s * 0.0, s * 0.24, s * 0.36, 6);
    draw::outlined(cr, kGold, 4);
    draw::rounded_rect(cr, -s * 0.09, -s * 0.1, s * 0.18, s * 0.12, 3);
    draw::outlined(cr, draw::lighter(kGold, 0.4), 4);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.08, -s * 0.1);
    cairo_line_to(cr, -s * 0.08, -s * 0.3);
    cairo_curve_to(cr, -s * 0.04, -s * 0.38, s * 0.04, -s * 0.4, s * 0.08, -s * 0.36);
    cairo_line_to(cr, s * 0.08, -s * 0.1);
    cairo_close_path(cr);
    draw::outlined(cr, pal::kLipDefault, 4);
    cairo_restore(cr);
    draw::circle(cr, cx + s * 0.2, cy + s * 0.2, s * 0.2);
    draw::outlined(cr, hex(0xB98CF0), 4);
    draw::circle(cr, cx + s * 0.2, cy + s * 0.2, s * 0.13);
    draw::outlined(cr, pal::kCheek, 3);
    draw::heart(cr, cx + s * 0.2, cy + s * 0.2, s * 0.12);
    draw::outlined(cr, draw::lighter(pal::kCheek, 0.5), 0);
    draw::sparkle(cr, cx + s * 0.3, cy - s * 0.3, s * 0.1, pal::kWhite);
    draw::sparkle(cr, cx - s * 0.38, cy - s * 0.36, s * 0.07, pal::kWhite);
}

void dress_icon(cairo_t* cr, double cx, double cy, double s) {
    // a party dress on a hanger
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy - s * 0.4, s * 0.06, kPi, 2.3 * kPi);
    cairo_move_to(cr, cx, cy - s * 0.34);
    cairo_line_to(cr, cx - s * 0.3, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.2);
    cairo_close_path(cr);
    draw::stroke_outline(cr, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.14, cy - s * 0.24);
    cairo_line_to(cr, cx - s * 0.1, cy - s * 0.02);
    cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.2, cx - s * 0.38, cy + s * 0.36, cx - s * 0.4, cy + s * 0.42);
    for (int i = 0; i < 5; ++i) {
        const double x0 = cx - s * 0.4 + i * s * 0.16;
        cairo_curve_to(cr, x0 + s * 0.03, cy + s * 0.48, x0 + s * 0.13, cy + s * 0.48, x0 + s * 0.16, cy + s * 0.42);
    }
    cairo_curve_to(cr, cx + s * 0.38, cy + s * 0.36, cx + s * 0.3, cy + s * 0.2, cx + s * 0.1, cy - s * 0.02);
    cairo_line_to(cr, cx + s * 0.14, cy - s * 0.24);
    cairo_curve_to(cr, cx + s * 0.06, cy - s * 0.16, cx - s * 0.06, cy - s * 0.16, cx - s * 0.14, cy - s * 0.24);
    cairo_close_path(cr);
    draw::outlined_vgradient(cr, cy - s * 0.24, draw::lighter(pal::kButtonPink, 0.3), cy + s * 0.46,
                             draw::darker(pal::kButtonPink, 0.05), 4);
    draw::rounded_rect(cr, cx - s * 0.13, cy - s * 0.04, s * 0.26, s * 0.06, 3);
    draw::outlined(cr, kGold, 3);
    for (int i = 0; i < 4; ++i) draw::star(cr, cx - s * 0.2 + i * s * 0.13, cy + s * (0.18 + (i % 2) * 0.1), s * 0.04, s * 0.018);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void photo_icon(cairo_t* cr, double cx, double cy, double s) {
    draw::rounded_rect(cr, cx - s * 0.42, cy - s * 0.22, s * 0.84, s * 0.56, s * 0.1);
    draw::outlined_vgradient(cr, cy - s * 0.22, hex(0x7A7D99), cy + s * 0.34, hex(0x4C4E66), 4);
    draw::rounded_rect(cr, cx - s * 0.18, cy - s * 0.34, s * 0.3, s * 0.14, 5);
    draw::outlined(cr, hex(0x5E6080), 4);
    draw::circle(cr, cx, cy + s * 0.06, s * 0.2);
    draw::outlined(cr, hex(0xDDE3F0), 4);
    draw::circle(cr, cx, cy + s * 0.06, s * 0.13);
    draw::outlined(cr, hex(0x3A5BA8), 3);
    draw::circle(cr, cx - s * 0.04, cy + s * 0.02, s * 0.04);
    draw::outlined(cr, pal::kWhite, 0);
    draw::rounded_rect(cr, cx + s * 0.22, cy - s * 0.16, s * 0.12, s * 0.08, 3);
    draw::outlined(cr, kGold, 3);
    draw::sparkle(cr, cx + s * 0.34, cy - s * 0.36, s * 0.12, pal::kWhite);
}

DrawFn activity_button(Activity a) {
    return upright([a](cairo_t* cr, double w, double h) {
        struct Look {
            RGB base;
            const char* label;
            void (*icon)(cairo_t*, double, double, double);
        };
        static const Look looks[] = {
            {pal::kButtonTeal, "SPA", spa_icon},
            {pal::kButtonPink, "MAKEUP", makeup_icon},
            {pal::kButtonPurple, "DRESS UP", dress_icon},
            {pal::kButtonOrange, "PHOTO", photo_icon},
        };
        const Look& l = looks[int(a)];
        const double side = w - 8;
        draw::candy_rect(cr, 4, 4, side, side, 34, l.base);
        l.icon(cr, w / 2, 4 + side * 0.46, side * 0.82);
        // ribbon label along the bottom
        const double ry = h - 40;
        draw::rounded_rect(cr, 10, ry, w - 20, 34, 17);
        draw::outlined(cr, draw::darker(l.base, 0.25), 3.5);
        draw::TextStyle st;
        st.size = 26;
        st.outline = 3;
        st.shadow = 0;
        draw::text(cr, l.label, w / 2, ry + 26, st);
    });
}

// ---- strips and panels ----------------------------------------------------------------------
void strip_panel(cairo_t* cr, int w, int h) {
    draw::panel(cr, -20, 8, w + 40.0, h - 16.0, 26, pal::kPanel, 0.85);
    // a row of tiny stars along the top rim
    for (int i = 0; i < 16; ++i) {
        draw::star(cr, 24 + i * (w - 48) / 15.0, 16, 5, 2.2);
        cairo_set_source_rgba(cr, 1, 0.95, 0.75, 0.85);
        cairo_fill(cr);
    }
}

void side_panel(cairo_t* cr, int w, int h) {
    draw::panel(cr, 6, 6, w - 12.0, h - 12.0, 40, pal::kPanel, 0.85);
    // a soft shine down the middle; the thumbnail slots differ per screen,
    // so the panel marks none of them
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    draw::rounded_rect(cr, 20, 60, w - 40.0, h - 120.0, 30);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    draw::star(cr, w / 2.0, 30, 10, 4.5);
    draw::outlined(cr, kGold, 2.5);
    draw::star(cr, w / 2.0, h - 30.0, 10, 4.5);
    draw::outlined(cr, kGold, 2.5);
}

// ---- photo pop-up -----------------------------------------------------------------------------
// A rose-gold phone whose screen opening matches where the game shows the
// captured picture (0.5 x 0.68 of the frame at 10 units below the phone's
// centre, with the phone drawn at 0.55): the opening is left transparent.
void phone_frame(cairo_t* cr, int w, int h) {
    const RGB rose = hex(0xF2C2B4), rose_dark = hex(0xD99A8A);
    const double sl = 57, st = 171, sr = w - 57.0, sb = 1425;
    draw::rounded_rect(cr, 4, 4, w - 8.0, h - 8.0, 120);
    draw::outlined_vgradient(cr, 0, draw::lighter(rose, 0.3), h, rose_dark, 8);
    draw::rounded_rect(cr, 18, 18, w - 36.0, h - 36.0, 108);
    draw::outlined_vgradient(cr, 0, hex(0xFFF8F4), h, hex(0xF4E6E0), 3);
    // side buttons
    draw::rounded_rect(cr, 0, 300, 10, 90, 4);
    draw::rounded_rect(cr, 0, 410, 10, 90, 4);
    draw::rounded_rect(cr, w - 10.0, 340, 10, 120, 4);
    draw::outlined(cr, rose_dark, 3);
    // speaker, camera, home button, and little stickers on the bezel, round
    // as the squeezed pop-up shows them
    draw::rounded_rect(cr, w / 2.0 - 70, 82, 140, 16, 8);
    draw::outlined(cr, hex(0x7A6A70), 3);
    draw::unsqueezed(cr, 90, [&] {
        draw::circle(cr, w / 2.0 - 110, 90, 10);
        draw::outlined(cr, hex(0x4A4060), 3);
        draw::star(cr, w - 90.0, 92, 16, 7);
        draw::outlined(cr, pal::kButtonTeal, 3);
    });
    const double chin = (sb + h) / 2;
    draw::unsqueezed(cr, chin, [&] {
        draw::circle(cr, w / 2.0, chin + 2, 44);
        draw::outlined(cr, hex(0xFFF8F4), 5);
        draw::circle(cr, w / 2.0, chin + 2, 34);
        cairo_set_source_rgb(cr, rose_dark.r, rose_dark.g, rose_dark.b);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        draw::heart(cr, 120, chin, 40);
        draw::outlined(cr, pal::kButtonPink, 3);
        draw::star(cr, w - 120.0, chin, 22, 10);
        draw::outlined(cr, kGold, 3);
    });
    // the screen opening
    draw::rounded_rect(cr, sl - 6, st - 6, sr - sl + 12, sb - st + 12, 10);
    draw::outlined(cr, hex(0x2A2238), 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, sl, st, sr - sl, sb - st);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void backdrop(cairo_t* cr, int w, int h) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

}  // namespace
}  // namespace artgen
