#pragma once
// The girl full-length as the dress-up screen and the photo view both show
// her: the room's background, her figure and a fixed face (eye shadow 8,
// eyelash 1, blusher 1, lips 1), whatever was chosen on the makeup screen,
// and the six sprites of what she wears. Both screens build the nine rows
// of the figure first, in this order; the rows name the members below, so
// one table serves every screen built on this struct. Each screen places and
// dresses the worn sprites its own way.

#include "frame/screen_frame.h"

struct DressedFigure {
    // The figure's images, for its screen's list.
    static void list_assets(frame::ScreenAssets& out);
    engine::Sprite* background = nullptr;
    engine::Sprite* eyelash = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* eye_shadow = nullptr;
    engine::Sprite* blusher = nullptr;
    engine::Sprite* eye_whites = nullptr;
    engine::Sprite* left_eye_ball = nullptr;
    engine::Sprite* right_eye_ball = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* worn_hair = nullptr;
    engine::Sprite* worn_earring = nullptr;
    engine::Sprite* worn_necklace = nullptr;
    engine::Sprite* worn_dress = nullptr;
    engine::Sprite* worn_bracelet = nullptr;
    engine::Sprite* worn_shoes = nullptr;

    // Rows 1 to 9 on `layer`, by the placement rule, each into its member.
    void build_figure(engine::Node& layer, const frame::Scale& s);
};
