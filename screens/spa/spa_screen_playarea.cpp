#include "screens/spa/spa_screen_playarea.h"

#include "app/globals.h"

bool spa_screen_playarea::init() {
    auto* panel = set_up_activity_frame(spa_background, 5);
    if (!panel) return false;
    Setting_Playarea = panel;
    return true;
}
