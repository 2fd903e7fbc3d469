#pragma once
// The story screen: nine lines of white text over the title background and a
// pulsing home button back to the title screen. No settings panel. Its only
// entry is the title's description button; every visit asks the host for one
// interstitial.

#include "frame/screen_frame.h"

#include <array>

class Description_screen : public frame::Screen<Description_screen, frame::ScreenId::Description>,
                           public frame::WindowValues {
public:
    // What building the screen loads and what it plays (its row of the screen table).
    static void list_assets(frame::ScreenAssets& out);
    bool init() override;

    engine::Sprite* background = nullptr;
    std::array<engine::Label*, 9> text_lines{};
    engine::Sprite* home_button = nullptr;

protected:
    bool touch_began(engine::Touch& touch) override;
    void back_key() override;
};
