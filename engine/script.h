#pragma once
// The headless runner's script language (see engine/headless.h): parsing
// only. A script is parsed completely before any of it runs, so a bad line is
// reported before the game has done anything.

#include "engine/geometry.h"

#include <string>
#include <vector>

namespace engine {

struct ScriptCommand {
    enum Kind { Wait, Down, Move, Up, Tap, Drag, Slide, KeyBack, KeyOther, Shot, Dump };
    Kind kind = Wait;
    int line = 0;         // 1-based line in the script text
    Vec2 a, b;            // points (window design units); b only for drag; slide's end is a
    double seconds = 0;   // wait, drag, slide
    std::string name;     // shot, dump
};

// Parses the whole text. On the first bad line returns false with `error`
// set to "line N: <what is wrong>".
bool parse_script(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

// Frames that `seconds` of game time take at 60 frames per second (a
// positive duration is at least one frame).
int frames_for_seconds(double seconds);

}  // namespace engine
