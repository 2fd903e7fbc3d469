#pragma once
// The game's process-wide state as a new process has it, for tests and
// tools that start the game more than once in one process.

#include "app/globals.h"
#include "app/host_bridge/admob_helper.h"

inline void reset_globals() {
    is_music_on = true;
    FullScreen_ad = 0;
    pass_dress_count = pass_earing_count = pass_hair_count = 10;
    pass_neckles_count = pass_braclate_count = pass_shoes_count = 10;
    pass_outfit_chosen = false;
    Setting_Playarea = nullptr;
    Setting_Playarea1 = nullptr;
    AdmobHelper::isAdShowing = true;
}
