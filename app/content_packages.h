#pragma once
// The game's content split into the web page's packages, from the screen
// table's own lists, so that the split follows the screens: the title's
// package (everything start-up and the title screen can open) comes before
// the first frame, each other one when a screen that needs it is prepared.
//
// A file goes into exactly one package: the music into its own, which
// start-up asks for; the title's when start-up or the title can open it
// (it is there before anything else is asked for), else
// the package of exactly the screens that can open it ("spa", or
// "dress-up+photo" for the dressed girl both show). So nothing is fetched
// twice, and a screen's packages are every package named after it, with the
// title's.

#include "frame/screen_frame.h"

#include <string>
#include <utility>
#include <vector>

// What start-up opens before the title is built (the window's icon) and the
// font the hosts draw with; not the music, which is content of its own.
std::vector<std::string> startup_files();

// Every file screen `id` can open, at its build and in play, under any
// outfit handed on: its list's images, effects and files, each once.
std::vector<std::string> screen_files(frame::ScreenId id);

struct ContentPackage {
    std::string name;                   // "title", "spa", "dress-up+photo"...
    std::vector<frame::ScreenId> users;  // the screens that need it (all, for the title's)
    std::vector<std::string> files;     // each file of the game in one package at most
};

// The packages: the title's, the music's, then in the order of their first
// screen.
std::vector<ContentPackage> content_packages();

// The names of the packages screen `id` needs, the title's first.
std::vector<std::string> packages_of(frame::ScreenId id);

// Every name the game asks the content for (engine/content.h) with the
// packages it needs: each screen's short name, and the music's.
std::vector<std::pair<std::string, std::vector<std::string>>> content_names();
