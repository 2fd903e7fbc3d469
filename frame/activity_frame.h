#pragma once
// What the four activity screens (spa, makeup, dress-up, photo view) share
// at set-up: input and the key pad on, the window values, the background
// sprite of the tall-screen table, a settings panel at the screen's own
// z-order, the tall-screen squeeze, the touch listener and the keys; and a
// back key that goes to a new level screen. Each screen adds its own layout
// and rules on top.

#include "frame/screen_frame.h"
#include "frame/settings_panel.h"

#include <utility>

template <class Self, frame::ScreenId Id>
class ActivityScreen : public frame::Screen<Self, Id>, public frame::WindowValues {
protected:
    // Builds the frame around the screen's own layout: `build` runs once the
    // window values are taken, builds every node that comes before the
    // settings panel (the background first) and returns the background
    // sprite; `after_panel` (given the panel) adds what comes after the
    // panel, before the squeeze. Returns the settings panel it added (the spa
    // and the photo view keep it in a global), or null when the base layer's
    // set-up fails.
    template <class Build>
    class Setting_Playarea* set_up_activity_frame(int panel_z, Build&& build) {
        return set_up_activity_frame(panel_z, std::forward<Build>(build), [](class Setting_Playarea*) {});
    }
    template <class Build, class AfterPanel>
    class Setting_Playarea* set_up_activity_frame(int panel_z, Build&& build, AfterPanel&& after_panel) {
        if (!this->set_up_base()) return nullptr;
        this->setKeypadEnabled(true);
        take_window_values();
        engine::Sprite* background = build();
        auto* panel = this->addChild(Setting_Playarea::create(), panel_z);
        after_panel(panel);
        this->apply_tall_screen(background, scale());
        this->wire_touches();
        this->enable_keys();
        return panel;
    }

    void back_key() override { frame::go_to(frame::ScreenId::Level); }
};
