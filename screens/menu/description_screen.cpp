#include "screens/menu/description_screen.h"

#include "app/host_bridge/admob_helper.h"

namespace {

constexpr const char* kFont = "fonts/Marker Felt.ttf";
constexpr float kTextX = 375.014343f;

constexpr frame::NodeRow line(const char* text, float y, float font_size = 45) {
    return {.text = text, .font = kFont, .font_size = font_size, .at = {kTextX, y}};
}

// In the order the nodes are built.
constexpr frame::NodeRow kLayout[] = {
    {.image = "main_bg.png", .at = {384, 512}},
    line("Welcome to the Halloween world.?", 750),
    line("Dear Girls are you waiting for the date of", 680),
    line("31st October.Halloween Day Celebration", 610),
    line("Every girl like spa makeup and Dressup", 540),
    line("And Enjoy this 2016 Zorvane", 470),
    line("Like Spooky Makeup and Spooky Dressupup", 400),
    line("With Amazing Spooky Accessories And", 330, 44),
    line("Costumes And Ready to look like a", 260),
    line("HalloweenGirl", 190),
    {.image = "Home-Button.png", .at = {75.506287f, 940.273621f}, .action = frame::pulse(0.9f, 1.0f, 0.7f)},
};
constexpr size_t kFirstLine = 1;
constexpr size_t kHome = 10;

}  // namespace

bool Description_screen::init() {
    if (!set_up_base()) return false;  // also ends a suspension left by the title screen
    enable_keys();
    take_window_values();
    AdmobHelper::showAdFullScreen();
    const frame::Layout layout = frame::build_layout(*this, kLayout, scale());
    background = layout.sprite(0);
    for (size_t i = 0; i < text_lines.size(); ++i) text_lines[i] = layout.label(kFirstLine + i);
    home_button = layout.sprite(kHome);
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
