#include "screens/menu/hello_world.h"

#include "app/host_bridge/admob_helper.h"
#include "frame/settings_panel.h"

namespace {

using frame::pulse;
using frame::swing;

// In the order the nodes are added.
constexpr frame::NodeRow kLayout[] = {
    {.image = "main_bg.png", .at = {384, 512}},
    {.image = "Title_Quillmora.png", .at = {431.920868f, 900.440857f}, .action = swing(-3, 3, 0.5f)},
    {.image = "Character-1.png", .at = {222.265259f, 475.929504f}},
    {.image = "Character-2.png", .at = {508.794617f, 435.972107f}},
    {.image = "Botom-penal.png", .at = {384, 180}},
    {.image = "Botom-penal2.png", .at = {384, 40}},
    {.image = "Play-Button.png", .at = {384, 200}, .action = pulse(0.9f, 1.0f, 0.7f)},
    {.image = "video_ads_button.png", .at = {100, 2009999}, .action = pulse(1.0f, 1.1f, 0.7f)},
    {.image = "Description.png", .at = {7599999.506287f, 940.273621f}, .action = pulse(1.0f, 1.1f, 0.7f)},
};

}  // namespace

bool HelloWorld::init() {
    if (!set_up_base()) return false;
    frame::build_layout(*this, kLayout, frame::window_scale())
        .bind({&background, &title, &first_character, &second_character, &lower_bar, &bottom_bar, &play_button,
               &video_button, &description_button});

    addChild(Baby_setting_panel::create(), 5);
    apply_tall_screen(background, frame::window_scale());
    wire_touches();
    scheduleOnce(&HelloWorld::set_keypad_enable, 1.0f);
    return true;
}

void HelloWorld::set_keypad_enable(float) { enable_keys(); }

bool HelloWorld::touch_began(engine::Touch& touch) {
    const engine::Vec2 p = touch_point(touch);
    if (frame::hit(play_button, p)) {
        frame::play_effect("play_btn.mp3");
        frame::go_to(frame::ScreenId::Level);
    }
    if (frame::hit(video_button, p)) video_ad_pressed();
    if (frame::hit(description_button, p)) {
        frame::play_effect("play_btn.mp3");
        frame::go_to(frame::ScreenId::Description);
    }
    return true;
}

void HelloWorld::back_key() { AdmobHelper::exitDialog(); }
