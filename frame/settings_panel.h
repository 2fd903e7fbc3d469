#pragma once
// The fold-out settings panel: a gear and four buttons folded in behind it
// (rate or menu, sound, share, more). The gear slides the four out in a row,
// or back in. Two twins: `Baby_setting_panel` on the title screen (bottom
// right, slides up, rates the app) and `Setting_Playarea` everywhere else (top
// left, slides right, back to the level screen, the gear turns half a turn).
//
// Every button sits alone in its own button menu; the menus are what slide.
// A menu swallows a touch that starts on its button, so such a tap never
// reaches the host screen; while the panel is disabled (one second after any
// press) the menus claim nothing and taps go through to the screen.

#include "app/globals.h"
#include "engine/layers.h"
#include "engine/menu.h"

#include <memory>

namespace frame {
struct ScreenAssets;
}

// What differs between the twins.
struct PanelStyle {
    engine::Vec2 rest;            // design point of every menu, folded in
    int slide_direction;          // 1 down, 2 up, 3 right, 4 left
    const char* second_image;     // tag 2 button
    bool gear_turns;              // half a turn on opening and closing
    bool sound_pulses;            // three-step pulse of the sound button
    bool share_taps_twice;        // a second tap sound on share
    float more_middle_scale;      // middle step of the more button's pulse, times m
};

class SettingsPanel : public engine::Layer {
public:
    enum Tag { kGear = 1, kSecond = 2, kSound = 3, kShare = 4, kMore = 5 };
    // Folded out, the menu of tag t stands (t - 1) steps of this many design
    // units from the gear, in the slide direction; folded in, on the gear.
    static constexpr float kSlideStep = 120;

    int button_count = 0;
    bool is_panel_open = false;
    int slide_direction = 0;
    engine::ImageButton* setting_button = nullptr;
    engine::ImageButton* sound_button = nullptr;
    engine::ImageButton* share_button = nullptr;
    engine::ImageButton* more_button = nullptr;
    engine::ButtonMenu* button_menus[6] = {};  // by tag, 1 to 5

    bool init() override;
    // A press of any of the five buttons; the sender's tag selects the action.
    void panel_clicked(engine::Node* sender);
    void panel_desable(float);
    void panel_enable(float);

protected:
    explicit SettingsPanel(const PanelStyle& style) : style_(style) {}
    virtual void second_button_pressed() = 0;
    // m = (scale_x + scale_y) / 2, asked of the window each time.
    static float mean_scale();

private:
    engine::ImageButton* add_button(int tag, const char* image, float scale);
    void open_or_close();
    void toggle_sound();
    void share_pressed();
    void more_pressed();

    const PanelStyle& style_;
};

class Baby_setting_panel : public SettingsPanel {
public:
    Baby_setting_panel();
    static std::unique_ptr<Baby_setting_panel> create();
    // What the panel loads and plays, for its screen's list.
    static void list_assets(frame::ScreenAssets& out);
    const char* kind() const override { return "Baby_setting_panel"; }
    bool init() override;

    engine::ImageButton* rate_button = nullptr;

protected:
    void second_button_pressed() override;
};

class Setting_Playarea : public SettingsPanel {
public:
    Setting_Playarea();
    static std::unique_ptr<Setting_Playarea> create();
    // What the panel loads and plays, for its screen's list.
    static void list_assets(frame::ScreenAssets& out);
    const char* kind() const override { return "Setting_Playarea"; }
    bool init() override;
    // One-shot timer target: goes to a new level screen.
    void goto_levelScreen(float);

    engine::ImageButton* menu_button = nullptr;

protected:
    void second_button_pressed() override;
};
