/*
 * Builds five image buttons, each in its own menu at one shared rest point, and slides the menus
 * apart or back together. A press on any of them goes through panel_clicked, which disables all
 * menus, schedules their return and picks the action by tag. The sound state lives in the global
 * is_music_on, read when a panel is built and flipped by the sound button. The twins differ
 * through a PanelStyle and second_button_pressed, and their init() must call the shared one first.
 */
#include "frame/settings_panel.h"

#include "app/host_bridge/admob_helper.h"
#include "frame/screen_frame.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"

namespace {

// SettingsPanel keeps a reference to its style, not a copy, so both styles have to outlive every
// panel; at namespace scope they do.
constexpr PanelStyle kBabyStyle{
    .rest = {700, 200},
    .slide_direction = 2,
    .second_image = "Rate-Us.png",
    .gear_turns = false,
    .sound_pulses = true,
    .share_taps_twice = true,
    .more_middle_scale = 1.2f,
};

constexpr PanelStyle kPlayareaStyle{
    .rest = {60, 960},
    .slide_direction = 3,
    .second_image = "Menu-Button.png",
    .gear_turns = true,
    .sound_pulses = false,
    .share_taps_twice = false,
    .more_middle_scale = 1.0f,
};

constexpr const char* kTapSound = "tap_sound.mp3";

const char* sound_image() { return is_music_on ? "Sound-On.png" : "Sound-Off.png"; }

// The panel's buttons as add_button makes them in init(), both sound images
// (the sound button shows the other one when tapped), and its tap.
constexpr const char* kButtonImages[] = {"Sound-On.png", "Sound-Off.png", "main_Share-Button.png", "More.png",
                                         "Setting-Button.png"};

void list_panel_assets(const PanelStyle& style, frame::ScreenAssets& out) {
    out.image(style.second_image);
    for (const char* image : kButtonImages) out.image(image);
    out.effect(kTapSound);
}

// The slide of the menu `offset` design units out, by direction; closing
// runs the opposite way.
engine::Vec2 slide_vector(int direction, float offset, bool opening, const frame::Scale& s) {
    // Up (2) with offset 240 and scale_y 0.5 gives {0, 120} on opening and {0, -120} on closing,
    // so the two moves cancel out.
    const float sign = opening ? 1.0f : -1.0f;
    switch (direction) {
        case 1: return {0, -sign * offset * s.scale_y};
        case 2: return {0, sign * offset * s.scale_y};
        case 3: return {sign * offset * s.scale_x, 0};
        case 4: return {-sign * offset * s.scale_x, 0};
    }
    // An unknown direction gives no movement: the menus stay stacked on the gear.
    return {};
}

// Scale to m * 0.5, to m * middle, back to m.
void three_step_pulse(engine::Node* button, float m, float middle) {
    using namespace engine;
    // With m 0.5 and middle 1.2 the scale runs 0.25, 0.6, 0.5. The 0.8 seconds in all fit within
    // the one-second lock of panel_clicked.
    button->runAction(sequence(scale_to(0.3f, m * 0.5f), scale_to(0.3f, m * middle), scale_to(0.2f, m)));
}

}  // namespace

// ---- the shared panel ----

float SettingsPanel::mean_scale() { return frame::window_scale().mean(); }

bool SettingsPanel::init() {
    if (!engine::Layer::init()) return false;
    // Upper bound of the loops over button_menus. It must match the tags filled below, 1 to 5,
    // since the loops use each pointer without a null check.
    button_count = 5;
    slide_direction = style_.slide_direction;
    const float m = mean_scale();

    add_button(kSecond, style_.second_image, m);
    // Brings the audio volumes in line with the global flag, so a mute chosen on an earlier screen
    // holds here too.
    if (!is_music_on) {
        engine::audio().setEffectsVolume(0);
        engine::audio().setBackgroundMusicVolume(0);
    } else {
        engine::audio().setBackgroundMusicVolume(0.5f);
        engine::audio().setEffectsVolume(1.0f);
        engine::audio().resumeBackgroundMusic();
    }
    sound_button = add_button(kSound, sound_image(), m);
    share_button = add_button(kShare, "main_Share-Button.png", m);
    more_button = add_button(kMore, "More.png", m);
    setting_button = add_button(kGear, "Setting-Button.png", m * 1.2f);
    return true;
}

engine::ImageButton* SettingsPanel::add_button(int tag, const char* image, float scale) {
    auto button = engine::ImageButton::create(image, image, [this](engine::Node* sender) { panel_clicked(sender); });
    button->setTag(tag);
    button->setScale(scale);
    // Taken before the move, which leaves `button` empty; the menu holds the button from then on.
    engine::ImageButton* raw = button.get();
    auto menu = engine::ButtonMenu::createWithItem(std::move(button));
    frame::place_position(menu.get(), style_.rest, frame::window_scale());
    button_menus[tag] = addChild(std::move(menu), 100);
    return raw;
}

void SettingsPanel::panel_desable(float) {
    for (int i = 1; i <= button_count; ++i) button_menus[i]->setEnabled(false);
}

void SettingsPanel::panel_enable(float) {
    for (int i = 1; i <= button_count; ++i) button_menus[i]->setEnabled(true);
}

void SettingsPanel::panel_clicked(engine::Node* sender) {
    panel_desable(0);
    // The lock is timed, not tied to the action's end, so every press costs the same second.
    scheduleOnce(&SettingsPanel::panel_enable, 1.0f);
    // Played before the action, so the tap that mutes the sound still goes out at full effects
    // volume.
    frame::play_effect(kTapSound);
    switch (sender->tag()) {
        case kGear: open_or_close(); break;
        case kSecond: second_button_pressed(); break;
        case kSound: toggle_sound(); break;
        case kShare: share_pressed(); break;
        case kMore: more_pressed(); break;
    }
}

void SettingsPanel::open_or_close() {
    using namespace engine;
    is_panel_open = !is_panel_open;
    const bool opening = is_panel_open;
    // The turn is relative: 180 degrees on opening, then -180 on closing, brings the gear back to
    // its first angle.
    if (style_.gear_turns) setting_button->runAction(sequence(delay(0), rotate_by(0.5f, opening ? 180.0f : -180.0f)));
    const frame::Scale s = frame::window_scale();
    // Tag 1, the gear, gets offset 0 and stays put. Tag 3 moves 240 design units in 0.9 seconds;
    // higher tags go farther and take longer.
    for (int i = 1; i <= button_count; ++i) {
        const float offset = kSlideStep * float(i - 1);
        const float seconds = 0.5f + 0.2f * float(i - 1);
        const Vec2 by = slide_vector(slide_direction, offset, opening, s);
        button_menus[i]->runAction(sequence(delay(0), ease_back_out(move_by(seconds, by))));
    }
}

void SettingsPanel::toggle_sound() {
    const float m = mean_scale();
    if (style_.sound_pulses) three_step_pulse(sound_button, m, 1.2f);
    // Must come before the two sound_image() calls, which read the flag to pick the picture.
    is_music_on = !is_music_on;
    sound_button->setNormalImage(engine::Sprite::create(sound_image()));
    sound_button->setPressedImage(engine::Sprite::create(sound_image()));
    if (is_music_on) {
        engine::audio().setEffectsVolume(1.0f);
        engine::audio().setBackgroundMusicVolume(0.5f);
        // The tap from panel_clicked went out while the effects volume was still 0, so it is
        // played again now that it can be heard.
        frame::play_effect(kTapSound);
    } else {
        engine::audio().setEffectsVolume(0);
        engine::audio().setBackgroundMusicVolume(0);
    }
}

void SettingsPanel::share_pressed() {
    using namespace engine;
    if (style_.share_taps_twice) frame::play_effect(kTapSound);
    const float m = mean_scale();
    share_button->runAction(sequence(scale_to(0.2f, m * 0.5f), scale_to(0.2f, m)));
    AdmobHelper::shareApp();
}

void SettingsPanel::more_pressed() {
    // A middle scale of 1.0 reaches m in the second step already, so the third then holds still.
    three_step_pulse(more_button, mean_scale(), style_.more_middle_scale);
    engine::debug_log("More_games");
    AdmobHelper::moreGames();
}

// ---- the title screen's twin ----

Baby_setting_panel::Baby_setting_panel() : SettingsPanel(kBabyStyle) {}

std::unique_ptr<Baby_setting_panel> Baby_setting_panel::create() { return frame::create_layer<Baby_setting_panel>(); }

void Baby_setting_panel::list_assets(frame::ScreenAssets& out) { list_panel_assets(kBabyStyle, out); }

bool Baby_setting_panel::init() {
    if (!SettingsPanel::init()) return false;
    // The shared init() keeps no pointer of its own to this button, so it is fetched back from the
    // menu that init() stored under its tag.
    rate_button = button_menus[kSecond]->item();
    return true;
}

void Baby_setting_panel::second_button_pressed() {
    three_step_pulse(rate_button, mean_scale(), 1.2f);
    engine::debug_log("RATE US");
    AdmobHelper::rateUs();
}

// ---- the twin of every other screen ----

Setting_Playarea::Setting_Playarea() : SettingsPanel(kPlayareaStyle) {}

auto Setting_Playarea::create() -> std::unique_ptr<Setting_Playarea> {
    return frame::create_layer<Setting_Playarea>();
}

void Setting_Playarea::list_assets(frame::ScreenAssets& out) {
    list_panel_assets(kPlayareaStyle, out);
    out.leads_to(frame::ScreenId::Level);  // its menu button
}

bool Setting_Playarea::init() {
    if (!SettingsPanel::init()) return false;
    menu_button = button_menus[kSecond]->item();
    return true;
}

void Setting_Playarea::second_button_pressed() {
    using namespace engine;
    const float m = mean_scale();
    menu_button->runAction(sequence(scale_to(0.2f, m * 0.9f), scale_to(0.2f, m)));
    // The two scale steps take 0.4 seconds, so they finish before the screen changes. The panel is
    // still disabled at that moment, as panel_enable is due only after a full second.
    scheduleOnce(&Setting_Playarea::goto_levelScreen, 0.5f);
}

void Setting_Playarea::goto_levelScreen(float) { frame::go_to(frame::ScreenId::Level); }
