/*
 * Offers four doors to the activities, all driven by the kDoors table. A tap stores the door's
 * number in selected_activity, starts preparing the target screen and sets two timers: one for a
 * particle burst after 0.1 seconds, one for the change of screen after a full second. The burst
 * timer finds its row through the stored number, while each replace method has its row fixed. The
 * order of the table therefore matters to both.
 */
#include "screens/menu/level_screen.h"

#include "app/globals.h"
#include "app/host_bridge/admob_helper.h"
#include "engine/particles.h"
#include "frame/settings_panel.h"

#include <iterator>

namespace {

using frame::slot;
using L = level_screen;

// The house's index in kLayout, counted from 0 with the background first. A row inserted above the
// house must raise this number, or the door buttons get the wrong parent.
constexpr int kHouse = 1;
// With this anchor a button's point is the middle of its top edge, so the button hangs down from
// it.
constexpr engine::Vec2 kTopCentre{0.5f, 1.0f};

// In the order the nodes are built; the activity buttons stand on the house.
constexpr frame::NodeRow<L> kLayout[] = {
    {.member = slot<&L::background>, .image = "level_Background.png", .at = {384, 512}},
    {.member = slot<&L::house>, .image = "House.png", .at = {384, 512}},
    {.member = slot<&L::spa_button>, .image = "Level-1.png", .at = {222.265259f, 750.519592f},
     .anchor = kTopCentre, .parent = kHouse},
    {.member = slot<&L::makeup_button>, .image = "Level-2.png", .at = {562.706055f, 750.516296f},
     .anchor = kTopCentre, .parent = kHouse},
    {.member = slot<&L::dress_button>, .image = "Level-3.png", .at = {224.261963f, 378.129547f},
     .anchor = kTopCentre, .parent = kHouse},
    {.member = slot<&L::photoview_button>, .image = "Level-4.png", .at = {554.719177f, 378.129547f},
     .anchor = kTopCentre, .parent = kHouse},
    {.member = slot<&L::video_button>, .image = "video_ads_button.png", .at = {720.430603f, 96899999.25061f}},
    {.member = slot<&L::home_button>, .image = "Home-Button.png", .at = {60, 840},
     .action = frame::pulse(0.9f, 1.0f, 0.8f)},
};

using frame::ScreenId;

// Door 1 first.
constexpr level_screen::Door kDoors[] = {
    {.button = &L::spa_button, .opens = ScreenId::Spa, .replace = &L::spa_replace, .burst = "ExplodingRing.plist",
     .clears_outfit = false},
    {.button = &L::makeup_button, .opens = ScreenId::Makeup, .replace = &L::makeup_replace, .burst = "dress.plist",
     .clears_outfit = false},
    {.button = &L::dress_button, .opens = ScreenId::Dressup, .replace = &L::dress_replace,
     .burst = "Complete_Star_Blue_Particle.plist", .clears_outfit = false},
    {.button = &L::photoview_button, .opens = ScreenId::PhotoView, .replace = &L::photoview_replace,
     .burst = "Complete_Star_Blue_Particle.plist", .clears_outfit = true},
};

constexpr const char* kDoorSound = "level_viewtap.mp3";

// Resets the globals through which the dress-up screen hands on an outfit. Only the photo view
// door asks for this; without it, that door would show what an earlier dress-up visit left there.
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

// The activities are prepared when their door is tapped, a second before
// they open; the home button and the back key lead to the title at once.
void level_screen::list_assets(frame::ScreenAssets& out) {
    out.layout<L>(kLayout);
    Setting_Playarea::list_assets(out);
    out.effect("click.mp3");
    out.effect(kDoorSound);
    for (const Door& door : kDoors) out.particles(door.burst);
    out.leads_to(frame::ScreenId::Title);
}

// The window values must be taken before the layout, which is scaled by them.
bool level_screen::init() {
    if (!set_up_base()) return false;
    enable_keys();
    AdmobHelper::showAdFullScreen();
    take_window_values();
    AdmobHelper::showAdFullScreen();
    frame::build_layout(*this, kLayout, scale());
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
    for (size_t i = 0; i < std::size(kDoors); ++i) {
        const Door& door = kDoors[i];
        if (!frame::hit(this->*door.button, p)) continue;
        // Stored counting from 1, so door 1 is row 0 of the table; particle subtracts the 1 again.
        selected_activity = int(i) + 1;
        if (door.clears_outfit) clear_outfit();
        frame::play_effect(kDoorSound);
        // Done at the tap so that the second before the change can be used for loading.
        frame::prepare(door.opens);
        scheduleOnce(&level_screen::particle, 0.1f);
        // A timer callback receives only a float and can't be told which door was tapped, so each
        // row names its own method.
        scheduleOnce(door.replace, 1.0f);
    }
    return true;
}

std::span<const level_screen::Door> level_screen::doors() { return kDoors; }

// The range is checked before the subtraction: a value of 0 would otherwise turn into a huge
// index. Values 1 to 4 give rows 0 to 3.
void level_screen::particle(float) {
    if (selected_activity < 1 || size_t(selected_activity) > std::size(kDoors)) return;
    auto burst = engine::ParticleSystem::create(kDoors[size_t(selected_activity) - 1].burst);
    if (!burst) return;  // the engine has said why
    // Placed before the move below, which hands the burst over to the screen and leaves this
    // variable empty.
    frame::place(burst.get(), {384, 512}, scale());
    activity_particle = addChild(std::move(burst), 5);
}

// Each door's timer goes where its row says.
void level_screen::spa_replace(float) { frame::go_to(kDoors[0].opens); }
// The index is fixed by hand, so reordering kDoors means changing these methods too, or a door
// would open another's screen.
void level_screen::makeup_replace(float) { frame::go_to(kDoors[1].opens); }
void level_screen::dress_replace(float) { frame::go_to(kDoors[2].opens); }
void level_screen::photoview_replace(float) { frame::go_to(kDoors[3].opens); }

void level_screen::back_key() { frame::go_to(frame::ScreenId::Title); }
