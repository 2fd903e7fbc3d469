#pragma once
// The artwork generator: every image the game names is drawn here with cairo,
// 1 pixel per design unit, deterministically (no clock, no unseeded random).
//
// Each module (menu_art.cpp, spa_art.cpp, ...) registers its images with
// add_image(); main.cpp renders them all into the output folder.

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

using DrawFn = std::function<void(cairo_t* cr, int w, int h)>;

struct ImageJob {
    std::string name;  // file name exactly as the game names it
    int w = 0, h = 0;
    DrawFn draw;       // cairo's y axis points down; origin top-left of the image
};

// Registers one image. Names must be unique across all modules.
void add_image(const std::string& name, int w, int h, DrawFn draw);
const std::vector<ImageJob>& jobs();

// Module entry points (one per file), called by main.cpp in this order.
void register_menu_art();     // title, hub, description, panels, buttons, backgrounds
void register_spa_art();      // spa face, its layers, tools and tray icons
void register_makeup_art();   // makeup face, its layers, items and thumbnails
void register_dressup_art();  // dress-up / photo figure, items, shared thumbnails
void register_icon_art();     // the game's icon for the desktop and the window

}  // namespace artgen
