#pragma once
// The menu and room artwork, split over menu_art.cpp (the image table, buttons,
// panels, title lettering, house), menu_scenes.cpp (backgrounds) and
// menu_girls.cpp (the two girls of the title screen).

#include <cairo.h>

namespace artgen::menu {

// Backgrounds, all 768 x 1024 (the screens stretch them 1.3 vertically and
// squeeze their layer to 0.85, so rows 0-50 and 975-1024 are hardly seen).
void title_background(cairo_t* cr, int w, int h);
void level_background(cairo_t* cr, int w, int h);
void spa_room(cairo_t* cr, int w, int h);
void makeup_room(cairo_t* cr, int w, int h);
void dress_room(cairo_t* cr, int w, int h);
void photo_background(cairo_t* cr, int w, int h, int n);  // n = 1 .. 5

// The title screen's girls: which = 1 (the little witch) or 2 (the kitty).
void title_girl(cairo_t* cr, int w, int h, int which);

}  // namespace artgen::menu
