#pragma once
// The photo view: the finished character in the outfit handed on by the
// dress-up screen, a camera button and sharing. It stores its settings panel
// in the global `Setting_Playarea1` (it folds the panel in and hides it around
// a capture). The back key goes to a new level screen.

#include "screens/activity_frame.h"

class photo_view_playarea : public ActivityScreen<photo_view_playarea, frame::ScreenId::PhotoView> {
public:
    bool init() override;

    engine::Sprite* background = nullptr;
};
