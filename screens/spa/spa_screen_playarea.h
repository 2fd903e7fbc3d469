#pragma once
// The spa: the face-care activity. It stores its settings panel in the global
// `Setting_Playarea` so that the treatment can open it at the end; the back
// key goes to a new level screen (the treatment's progress is lost).

#include "screens/activity_frame.h"

class spa_screen_playarea : public ActivityScreen<spa_screen_playarea, frame::ScreenId::Spa> {
public:
    bool init() override;

    engine::Sprite* spa_background = nullptr;
};
