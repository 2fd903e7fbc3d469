#pragma once
// The headless runner: the same scene, renderer and input path as the window,
// with no display (SDL's offscreen video driver, EGL with Mesa's software GL,
// and the dummy audio driver). Time advances in fixed 1/60 s frames. Only the
// frames whose pixels are needed (shots, captures) are drawn unless drawAll.
//
// Script language, one command per line, '#' starts a comment. Coordinates are
// window design points (768 x 1024 frame as the player sees it, origin
// bottom-left, y up; any float, far outside the frame included):
//   wait S | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 S | slide X Y S
//   key back | key other | shot NAME | dump NAME
//
// `down`, `move`, `up` and `key` queue their event for the next frame
// (several `move`s queued for one frame are heard as one move, at the last
// point, as the engine delivers at most one touch-moved a frame); `tap`
// is down, one frame, up, one frame; `drag` is down at the first point, one
// move per frame along the line for S seconds, up at the second point (a
// frame after each); `slide` moves the touch that is down from the script's
// latest touch point to (X, Y), one move per frame for S seconds, without
// lifting it, so `down`, a few `slide`s and `up` trace a path. `shot` draws
// the frame as shown into NAME.png (768 x 1024) and `dump` writes the
// running scene's node tree into NAME.json (see engine/node_dump.h), both in
// the shots folder; events still queued are delivered by one frame first.
// Events still queued at the end of a script get one frame too.
//
// The script has one finger, as the window takes one touch: a `down` while
// the finger is down is ignored, and a `tap` or `drag` then is a second
// finger, none of whose down, moves and up reach the game (its frames still
// pass); `up` lifts the finger that is down, `move` and `slide` move it, and
// with no finger down they do nothing. Ignored events still take their frame.
// Whether the finger is down follows the script alone, whatever the game made
// of the touch (input switched off, say).
//
// Tests use it in-process: start the game, run script text, read the trace.

#include <string>
#include <vector>

namespace engine {

struct ScriptCommand;

struct HeadlessOptions {
    std::string shotsDir = "shots";
    bool drawAll = false;
    bool wantRenderer = true;  // false: pure logic (nothing can be drawn or captured)
};

class HeadlessRunner {
public:
    explicit HeadlessRunner(HeadlessOptions opts = {});
    ~HeadlessRunner();  // ends the game: scenes, listeners and audio torn down

    // Calls `startupHook` (which creates the Application) and launches it.
    bool start(void (*startupHook)());
    // Runs script text; false with `error` set to "line N: ..." on a bad line.
    bool runScript(const std::string& text, std::string& error);
    bool runScriptFile(const std::string& path, std::string& error);
    // Runs commands already parsed (engine/script.h); stops early when the
    // game asks to quit. False with `error` set to "line N: ..." when a shot
    // or dump cannot be written.
    bool runCommands(const std::vector<ScriptCommand>& commands, std::string& error);
    // Single steps, as the script commands do.
    void advanceFrames(int n);
    void advanceSeconds(double s);
    // The window minimised / restored, as the window loop reports it.
    void enterBackground();
    void enterForeground();

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
