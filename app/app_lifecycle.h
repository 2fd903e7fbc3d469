#pragma once
// The application object and the native start-up hook that creates it.

#include "engine/application.h"

// The files start-up opens before the title is built: the window's icon;
// and the font the hosts' questions are drawn with, with its licence. A
// page has no window icon (the browser shows the manifest's icons), so on
// the web start-up leaves it alone and the title's content goes without it.
inline constexpr const char* kWindowIcon = "icon/zorvane-256.png";
#ifdef __EMSCRIPTEN__
inline constexpr const char* kStartupFiles[] = {"fonts/Marker Felt.ttf", "fonts/Marker Felt.LICENSE.txt"};
#else
inline constexpr const char* kStartupFiles[] = {kWindowIcon, "fonts/Marker Felt.ttf", "fonts/Marker Felt.LICENSE.txt"};
#endif
// The music, asked for by start-up as content of its own ("music"): the
// first frame needs none of it (and a page plays no sound before the first
// touch), so a web page has it fetched just after the title's package and
// it starts once it is in; natively at once.
inline constexpr const char* kMusic = "Halloween.mp3";
inline constexpr const char* kMusicContent = "music";

class AppLifecycle : public engine::Application {
public:
    void initGLContextAttrs() override;
    // The start-up sequence: view, frame rate, design frame, music, title screen.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// Called once when the game library starts: writes one line under the tag
// "main", registers the screen table with the frame and creates the single
// AppLifecycle (the runtime deletes it at the end).
void game_native_init();
