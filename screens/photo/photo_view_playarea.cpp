#include "screens/photo/photo_view_playarea.h"

#include "app/globals.h"

bool photo_view_playarea::init() {
    auto* panel = set_up_activity_frame(background, 10);
    if (!panel) return false;
    Setting_Playarea1 = panel;
    return true;
}
