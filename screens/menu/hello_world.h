#pragma once
// The title screen: background, the swinging game title, two characters, the
// pulsing play button (to the level screen) and the title's settings panel.
// A video-ad button and a description button are built and wired but parked
// far outside the frame. The back key asks the host for its exit dialog, but
// only from one second after the screen was built.

#include "frame/screen_frame.h"

class HelloWorld : public frame::Screen<HelloWorld, frame::ScreenId::Title> {
public:
    // What building the screen loads and what it plays (its row of the screen table).
    static void list_assets(frame::ScreenAssets& out);
    bool init() override;
    // One-shot timer target: turns the back key on.
    void set_keypad_enable(float);

    engine::Sprite* background = nullptr;
    engine::Sprite* title = nullptr;
    engine::Sprite* first_character = nullptr;
    engine::Sprite* second_character = nullptr;
    engine::Sprite* lower_bar = nullptr;
    engine::Sprite* bottom_bar = nullptr;
    engine::Sprite* play_button = nullptr;
    engine::Sprite* video_button = nullptr;
    engine::Sprite* description_button = nullptr;

protected:
    bool touch_began(engine::Touch& touch) override;
    void back_key() override;
};
