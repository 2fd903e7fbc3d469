#include "screens/menu/level_screen.h"

#include "app/globals.h"
#include "app/host_bridge/admob_helper.h"
#include "engine/particles.h"
#include "frame/settings_panel.h"

namespace {

constexpr int kHouse = 1;
constexpr engine::Vec2 kTopCentre{0.5f, 1.0f};

// In the order the nodes are built; the activity buttons stand on the house.
constexpr frame::NodeRow kLayout[] = {
    {.image = "level_Background.png", .at = {384, 512}},
    {.image = "House.png", .at = {384, 512}},
    {.image = "Level-1.png", .at = {222.265259f, 750.519592f}, .anchor = kTopCentre, .parent = kHouse},
    {.image = "Level-2.png", .at = {562.706055f, 750.516296f}, .anchor = kTopCentre, .parent = kHouse},
    {.image = "Level-3.png", .at = {224.261963f, 378.129547f}, .anchor = kTopCentre, .parent = kHouse},
    {.image = "Level-4.png", .at = {554.719177f, 378.129547f}, .anchor = kTopCentre, .parent = kHouse},
    {.image = "video_ads_button.png", .at = {720.430603f, 96899999.25061f}},
    {.image = "Home-Button.png", .at = {60, 840}, .action = frame::pulse(0.9f, 1.0f, 0.8f)},
};

// The four activity buttons, in the order they are tested.
struct Activity {
    engine::Sprite* level_screen::*button;
    int number;
    void (level_screen::*replace)(float);
    bool clears_outfit;  // the photo view starts from nothing chosen
};
constexpr Activity kActivities[] = {
    {&level_screen::spa_button, 1, &level_screen::spa_replace, false},
    {&level_screen::makeup_button, 2, &level_screen::makeup_replace, false},
    {&level_screen::dress_button, 3, &level_screen::dress_replace, false},
    {&level_screen::photoview_button, 4, &level_screen::photoview_replace, true},
};

// The burst shown for each activity, by number.
constexpr const char* kBursts[] = {
    nullptr,
    "ExplodingRing.plist",
    "dress.plist",
    "Complete_Star_Blue_Particle.plist",
    "Complete_Star_Blue_Particle.plist",
};

void clear_outfit() {
    pass_dress_count = 10;
    pass_earing_count = 10;
    pass_hair_count = 10;
    pass_neckles_count = 10;
    pass_braclate_count = 10;
    pass_shoes_count = 10;
    pass_outfit_chosen = false;
}

}  // namespace

bool level_screen::init() {
    if (!set_up_base()) return false;
    enable_keys();
    AdmobHelper::showAdFullScreen();
    take_window_values();
    AdmobHelper::showAdFullScreen();
    frame::build_layout(*this, kLayout, scale())
        .bind({&background, &house, &spa_button, &makeup_button, &dress_button, &photoview_button, &video_button,
               &home_button});
    addChild(Setting_Playarea::create(), 5);
    apply_tall_screen(background, scale());
    wire_touches();
    enable_keys();
    return true;
}

bool level_screen::touch_began(engine::Touch& touch) {
    const engine::Vec2 p = touch_point(touch);
    if (frame::hit(video_button, p)) video_ad_pressed();
    if (frame::hit(home_button, p)) {
        frame::play_effect("click.mp3");
        frame::go_to(frame::ScreenId::Title);
    }
    for (const Activity& activity : kActivities) {
        if (!frame::hit(this->*activity.button, p)) continue;
        selected_activity = activity.number;
        if (activity.clears_outfit) clear_outfit();
        frame::play_effect("level_viewtap.mp3");
        scheduleOnce(&level_screen::particle, 0.1f);
        scheduleOnce(activity.replace, 1.0f);
    }
    return true;
}

void level_screen::particle(float) {
    if (selected_activity < 1 || selected_activity > 4) return;
    auto burst = engine::ParticleSystem::create(kBursts[selected_activity]);
    if (!burst) return;  // the engine has said why
    frame::place(burst.get(), {384, 512}, scale());
    activity_particle = addChild(std::move(burst), 5);
}

void level_screen::spa_replace(float) { frame::go_to(frame::ScreenId::Spa); }
void level_screen::makeup_replace(float) { frame::go_to(frame::ScreenId::Makeup); }
void level_screen::dress_replace(float) { frame::go_to(frame::ScreenId::Dressup); }
void level_screen::photoview_replace(float) { frame::go_to(frame::ScreenId::PhotoView); }

void level_screen::back_key() { frame::go_to(frame::ScreenId::Title); }
