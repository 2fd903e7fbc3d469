#pragma once
// The girl full-length as the dress-up screen and the photo view both show
// her: the room's background, her figure and a fixed face (eye shadow 8,
// eyelash 1, blusher 1, lips 1), whatever was chosen on the makeup screen.
// Both screens build these nine rows first, in this order; what she wears
// comes after them and differs between the two.

#include "app/screen_frame.h"

struct DressedFigure {
    engine::Sprite* background = nullptr;
    engine::Sprite* eyelash = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* eye_shadow = nullptr;
    engine::Sprite* blusher = nullptr;
    engine::Sprite* eye_whites = nullptr;
    engine::Sprite* left_eye_ball = nullptr;
    engine::Sprite* right_eye_ball = nullptr;
    engine::Sprite* character = nullptr;

    // Rows 1 to 9 on `layer`, by the placement rule.
    void build_figure(engine::Node& layer, const frame::Scale& s);
};
