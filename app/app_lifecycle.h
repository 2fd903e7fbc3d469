#pragma once
// The application object and the native start-up hook that creates it.

#include "engine/application.h"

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
