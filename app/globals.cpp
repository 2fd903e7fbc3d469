/*
 * Defines the process-wide variables that the screens share, with their starting values.
 */
#include "app/globals.h"

bool is_music_on = true;
std::int32_t FullScreen_ad = 0;

std::int32_t pass_dress_count = 10;
std::int32_t pass_earing_count = 10;
std::int32_t pass_hair_count = 10;
std::int32_t pass_neckles_count = 10;
std::int32_t pass_braclate_count = 10;
std::int32_t pass_shoes_count = 10;
bool pass_outfit_chosen = false;

// The class keyword is needed, as the variable hides the class of that name.
class Setting_Playarea* Setting_Playarea = nullptr;
class Setting_Playarea* Setting_Playarea1 = nullptr;

const char* AppActivityClassName = GAME_APP_ACTIVITY_CLASS;
