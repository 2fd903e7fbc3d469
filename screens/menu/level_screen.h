#pragma once
// The hub: a house with four activity buttons (spa, makeup, dress-up, photo
// view), a home button back to the title screen and the settings panel. A tap
// on an activity button plays a sound, shows a burst 0.1 s later and replaces
// the hub with the activity one second after the tap; input stays on during
// that second, and whichever navigation comes first wins. Every visit asks
// the host twice for an interstitial.

#include "frame/screen_frame.h"

namespace engine {
class ParticleSystem;
}

class level_screen : public frame::Screen<level_screen, frame::ScreenId::Level>, public frame::WindowValues {
public:
    bool init() override;

    // One-shot timer targets.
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
    int selected_activity = 0;  // 1 spa, 2 makeup, 3 dress-up, 4 photo view
    engine::ParticleSystem* activity_particle = nullptr;

protected:
    bool touch_began(engine::Touch& touch) override;
    void back_key() override;
};
