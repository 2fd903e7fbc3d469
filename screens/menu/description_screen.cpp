/*
 * Shows a fixed page of text with one way out, to the title screen. A single layout table creates
 * the background, the text labels and the home button, and also supplies the asset list. The home
 * button and the back key both lead to the title, but only the button plays a sound.
 */
#include "screens/menu/description_screen.h"

#include "app/host_bridge/admob_helper.h"

namespace {

using frame::slot;
using D = Description_screen;

constexpr const char* kFont = "fonts/Marker Felt.ttf";
constexpr float kTextX = 375.014343f;

// Makes a text row that shares the font and the x position, so a line differs only in text, height
// and, if given, size. The seventh line alone passes a size, 44.
constexpr frame::NodeRow<D> line(frame::Slot<D> member, const char* text, float y, float font_size = 45) {
    return {.member = member, .text = text, .font = kFont, .font_size = font_size, .at = {kTextX, y}};
}

// In the order the nodes are built.
constexpr frame::NodeRow<D> kLayout[] = {
    {.member = slot<&D::background>, .image = "main_bg.png", .at = {384, 512}},
    line(slot<&D::text_lines, 0>, "Welcome to the Halloween world.?", 750),
    line(slot<&D::text_lines, 1>, "Dear Girls are you waiting for the date of", 680),
    line(slot<&D::text_lines, 2>, "31st October.Halloween Day Celebration", 610),
    line(slot<&D::text_lines, 3>, "Every girl like spa makeup and Dressup", 540),
    line(slot<&D::text_lines, 4>, "And Enjoy this 2016 Zorvane", 470),
    line(slot<&D::text_lines, 5>, "Like Spooky Makeup and Spooky Dressupup", 400),
    line(slot<&D::text_lines, 6>, "With Amazing Spooky Accessories And", 330, 44),
    line(slot<&D::text_lines, 7>, "Costumes And Ready to look like a", 260),
    line(slot<&D::text_lines, 8>, "HalloweenGirl", 190),
    {.member = slot<&D::home_button>, .image = "Home-Button.png", .at = {75.506287f, 940.273621f},
     .action = frame::pulse(0.9f, 1.0f, 0.7f)},
};
// A row for every line of the story.
static_assert([] {
    // Counts the rows that have text: 11 rows less the background and the button give 9, the size
    // of text_lines. A label without a row would stay null.
    size_t lines = 0;
    for (const frame::NodeRow<D>& row : kLayout) lines += row.text != nullptr;
    return lines;
}() == std::tuple_size_v<decltype(D::text_lines)>);

}  // namespace

void Description_screen::list_assets(frame::ScreenAssets& out) {
    out.layout<D>(kLayout);
    out.effect("play_btn.mp3");
    out.leads_to(frame::ScreenId::Title);
}

// The window values are taken before the layout is built, because its points are scaled by them.
bool Description_screen::init() {
    if (!set_up_base()) return false;  // also ends a suspension left by the title screen
    enable_keys();
    take_window_values();
    AdmobHelper::showAdFullScreen();
    frame::build_layout(*this, kLayout, scale());
    apply_tall_screen(background, scale());
    wire_touches();
    enable_keys();
    return true;
}

bool Description_screen::touch_began(engine::Touch& touch) {
    if (frame::hit(home_button, touch_point(touch))) {
        frame::play_effect("play_btn.mp3");
        frame::go_to(frame::ScreenId::Title);
    }
    return true;
}

void Description_screen::back_key() { frame::go_to(frame::ScreenId::Title); }
