#pragma once
// The hub: a house with four activity buttons (spa, makeup, dress-up, photo
// view), a home button back to the title screen and the settings panel. A tap
// on an activity button plays a sound, shows a burst 0.1 s later and replaces
// the hub with the activity one second after the tap; input stays on during
// that second, and whichever navigation comes first wins. Every visit asks
// the host twice for an interstitial.

#include "frame/screen_frame.h"

#include <span>

namespace engine {
class ParticleSystem;
}

class level_screen : public frame::Screen<level_screen, frame::ScreenId::Level>, public frame::WindowValues {
public:
    // What building the screen loads and what it plays (its row of the screen table).
    static void list_assets(frame::ScreenAssets& out);
    bool init() override;

    // One door of the house: an activity button and what it opens. A door's
    // number (selected_activity) is its place in the table, from 1.
    struct Door {
        engine::Sprite* level_screen::*button;
        frame::ScreenId opens;
        void (level_screen::*replace)(float);  // the one-shot timer that goes there, 1 s after the tap
        const char* burst;                     // the particle file shown 0.1 s after the tap
        bool clears_outfit;                    // the photo view starts from nothing chosen
    };
    // The four doors, in the order they are tested.
    static std::span<const Door> doors();

    // One-shot timer targets: the burst of the selected door, and each
    // door's way to its screen (a second door tapped during the wait neither
    // delays nor replaces the first one's).
    void particle(float);
    void spa_replace(float);
    void makeup_replace(float);
    void dress_replace(float);
    void photoview_replace(float);

    engine::Sprite* background = nullptr;
    engine::Sprite* house = nullptr;
    engine::Sprite* spa_button = nullptr;
    engine::Sprite* makeup_button = nullptr;
    engine::Sprite* dress_button = nullptr;
    engine::Sprite* photoview_button = nullptr;
    engine::Sprite* video_button = nullptr;
    engine::Sprite* home_button = nullptr;
    int selected_activity = 0;  // the last door tapped, by number: 1 spa, 2 makeup, 3 dress-up, 4 photo view
    engine::ParticleSystem* activity_particle = nullptr;

protected:
    bool touch_began(engine::Touch& touch) override;
    void back_key() override;
};
