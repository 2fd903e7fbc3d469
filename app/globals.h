#pragma once
// The state that crosses screens. Plain process-wide variables, set to their
// starting values when the program loads and never saved: every run begins
// with sound on and nothing chosen for the photo view.

#include <cstdint>

class Setting_Playarea;

// Sound setting, toggled by the settings panels' sound button.
extern bool is_music_on;
// Item taps on the makeup and dress-up screens since the last interstitial.
extern std::int32_t FullScreen_ad;

// The outfit handed from the dress-up screen to the photo view; 10 = nothing chosen.
extern std::int32_t pass_dress_count;
extern std::int32_t pass_earing_count;
extern std::int32_t pass_hair_count;
extern std::int32_t pass_neckles_count;
extern std::int32_t pass_braclate_count;
extern std::int32_t pass_shoes_count;

// The settings panels of the spa screen and of the photo view. Not owning:
// each panel belongs to its screen's tree and is only valid while that screen
// runs. (The first shares its name with the panel class; where the class is
// meant after this line, write `class Setting_Playarea`.)
extern Setting_Playarea* Setting_Playarea;
extern class Setting_Playarea* Setting_Playarea1;

// Slash-separated class path of the host activity (a build setting).
extern const char* AppActivityClassName;
