#pragma once
// The makeup activity: the character's face, the category strip and the side
// panel of thumbnails. Leaves by the back key to a new level screen, or
// through the settings panel.

#include "screens/activity_frame.h"

class Makeup_screen_playarea : public ActivityScreen<Makeup_screen_playarea, frame::ScreenId::Makeup> {
public:
    bool init() override;

    engine::Sprite* background = nullptr;
};
