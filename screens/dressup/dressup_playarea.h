#pragma once
// The dress-up activity: the character full-length, the category buttons on
// the left and the side panel of thumbnails; its next button hands the outfit
// to the photo view. The back key goes to a new level screen. The touch point
// is raised by 30 here, as on the title screen.

#include "screens/activity_frame.h"

class Dressup_playarea : public ActivityScreen<Dressup_playarea, frame::ScreenId::Dressup> {
public:
    bool init() override;

    engine::Sprite* background = nullptr;
};
