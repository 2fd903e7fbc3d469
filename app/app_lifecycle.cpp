#include "app/app_lifecycle.h"

#include "app/screens.h"
#include "engine/audio.h"
#include "engine/content.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/storage.h"
#include "engine/video.h"
#include "frame/screen_frame.h"

void AppLifecycle::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.red = attrs.green = attrs.blue = attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    setGLContextAttrs(attrs);
}

bool AppLifecycle::applicationDidFinishLaunching() {
    engine::Director& director = engine::director();
    if (!director.hasView()) director.createView("zorvane");
#ifndef __EMSCRIPTEN__
    engine::video_set_icon(kWindowIcon);
#endif
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    director.setDesignResolution(768, 1024);

    engine::when_content_ready(kMusicContent, [] { engine::audio().playBackgroundMusic(kMusic, true); });
    engine::audio().setBackgroundMusicVolume(0.5f);
    engine::audio().setEffectsVolume(1.0f);

    director.runWithScene(frame::traits(frame::ScreenId::Title).make_scene());
    return true;
}

void AppLifecycle::applicationDidEnterBackground() { engine::director().stopAnimation(); }

void AppLifecycle::applicationWillEnterForeground() { engine::director().startAnimation(); }

void game_native_init() {
    engine::debug_log_tagged("main", "game_native_init");
    frame::register_screens(screen_table());
    // The one file the game keeps in its writable folder: the photo view's
    // picture, which the hosts share from there.
    engine::set_own_files({"Image_Save.png"});
    // Around the picture when the window has another shape: the night sky's
    // deep purple, so the picture does not end in a hard black edge.
    engine::video_set_border_color(20, 10, 30);
    new AppLifecycle;  // registers itself as the one Application
}
