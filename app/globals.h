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
// False at start. Set by the dress-up screen's next button, which writes all
// six with the items she wears there: a 10 is then item 10, and the photo
// view shows it as such (dress 10 too, not its fixed dress 4). Cleared with
// the six by the hub's photo button, where 10 is nothing chosen again.
extern bool pass_outfit_chosen;

// The settings panels of the spa screen and of the photo view. Not owning:
// each panel belongs to its screen's tree and is only valid while that screen
// runs. (The first shares its name with the panel class; where the class is
// meant after this line, write `class Setting_Playarea`.)
extern Setting_Playarea* Setting_Playarea;
extern class Setting_Playarea* Setting_Playarea1;

// Slash-separated class path of the host activity (a build setting).
extern const char* AppActivityClassName;
