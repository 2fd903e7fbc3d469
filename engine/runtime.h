#pragma once
// The runtime loop: parses the command line, opens the window (or the
// headless offscreen view), starts audio, hands control to the Application
// and runs frames until the window closes or the script ends.
//
// Command line:
//   --headless        no window; offscreen video and dummy audio drivers
//   --script FILE     headless input script (see docs/DEVELOPING.md)
//   --trace FILE      write the trace as JSON Lines
//   --shots DIR       where `shot` and `dump` write (default ./shots)
//   --seed N          seed the random source
//   --storage DIR     writable folder
//   --assets DIR      assets folder
//   --draw-all        headless: draw every frame, not only shots and captures
//   --verbose         the debug log on stderr too (it always goes to the trace
//                     and to zorvane.log in the writable folder; see log.h)
//   --first-frame     draw the first frame, print "first frame drawn at S" (S the
//                     CLOCK_MONOTONIC seconds) once its pixels are done, quit;
//                     for timing a cold start from outside; not with --script
//   --version, --help
// A value may follow its option after '=' as well (--seed=7).
// A bad flag, an unreadable script or a bad script line prints a clear
// message (naming the line) and exits with status 2.
// A headless run stopped by SIGINT or SIGTERM ends after the frame it is in,
// the game torn down and the trace whole, and then ends by that signal.

#include <string>
#include <vector>

namespace engine {

// `startupHook` is called once before the application launches (it creates
// the Application instance with new; the runtime deletes it at the end).
// The assets folder is --assets, else $GAME_ASSETS, else "assets" beside the
// executable, else `defaultAssetsDir` (the build's generated assets) when
// given. `version` is what --version prints after the program's name.
// Returns the process exit status.
int run_main(int argc, char** argv, void (*startupHook)(), const char* defaultAssetsDir = nullptr,
             const char* version = nullptr);

// Asks the loop to end after the current frame (the exit dialog's yes).
void request_quit();

}  // namespace engine
