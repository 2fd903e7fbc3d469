#pragma once
// The headless runner: the same scene, renderer and input path as the window,
// with no display (SDL's offscreen video driver, EGL with Mesa's software GL,
// and the dummy audio driver). Time advances in fixed 1/60 s frames. Only the
// frames whose pixels are needed (shots, captures) are drawn unless drawAll.
//
// Script language, one command per line, '#' starts a comment. Coordinates are
// window design points (768 x 1024 frame as the player sees it, origin
// bottom-left, y up; any float, far outside the frame included):
//   wait S | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 S
//   key back | key other | shot NAME | dump NAME
//
// Tests use it in-process: start the game, run script text, read the trace.

#include <string>

namespace engine {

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
    // Single steps, as the script commands do.
    void advanceFrames(int n);
    void advanceSeconds(double s);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
