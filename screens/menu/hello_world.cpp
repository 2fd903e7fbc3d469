/*
 * Builds the title screen from one layout table and sends touches on to the level or description
 * screen, or to the video ad. The settings panel is a separate child added over the layout. Back
 * key handling is switched on by a timer that init starts last, after everything that can fail or
 * be touched is in place.
 */
#include "screens/menu/hello_world.h"

#include "app/host_bridge/admob_helper.h"
#include "frame/settings_panel.h"

namespace {

using frame::pulse;
using frame::slot;
using frame::swing;
using H = HelloWorld;

// In the order the nodes are added.
constexpr frame::NodeRow<H> kLayout[] = {
    {.member = slot<&H::background>, .image = "main_bg.png", .at = {384, 512}},
    {.member = slot<&H::title>, .image = "Title_Quillmora.png", .at = {431.920868f, 900.440857f},
     .action = swing(-3, 3, 0.5f)},
    {.member = slot<&H::first_character>, .image = "Character-1.png", .at = {222.265259f, 475.929504f}},
    {.member = slot<&H::second_character>, .image = "Character-2.png", .at = {508.794617f, 435.972107f}},
    {.member = slot<&H::lower_bar>, .image = "Botom-penal.png", .at = {384, 180}},
    {.member = slot<&H::bottom_bar>, .image = "Botom-penal2.png", .at = {384, 40}},
    {.member = slot<&H::play_button>, .image = "Play-Button.png", .at = {384, 200},
     .action = pulse(0.9f, 1.0f, 0.7f)},
    {.member = slot<&H::video_button>, .image = "video_ads_button.png", .at = {100, 2009999},
     .action = pulse(1.0f, 1.1f, 0.7f)},
    {.member = slot<&H::description_button>, .image = "Description.png", .at = {7599999.506287f, 940.273621f},
     .action = pulse(1.0f, 1.1f, 0.7f)},
};

}  // namespace

void HelloWorld::list_assets(frame::ScreenAssets& out) {
    out.layout<H>(kLayout);
    Baby_setting_panel::list_assets(out);
    out.effect("play_btn.mp3");
    out.leads_to(frame::ScreenId::Level);
    out.leads_to(frame::ScreenId::Description);
}

// This class has no WindowValues base, so the scale is asked for directly each time. If the base
// setup fails, nothing is built and no timer is started.
bool HelloWorld::init() {
    if (!set_up_base()) return false;
    frame::build_layout(*this, kLayout, frame::window_scale());

    addChild(Baby_setting_panel::create(), 5);
    apply_tall_screen(background, frame::window_scale());
    wire_touches();
    scheduleOnce(&HelloWorld::set_keypad_enable, 1.0f);
    return true;
}

// Takes a float only because the timer's callbacks have that form; the value is unused.
void HelloWorld::set_keypad_enable(float) { enable_keys(); }

// A hit changes screen at once, without the wait the level screen puts before its doors open.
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
