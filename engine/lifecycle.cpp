// Bringing the game up and down, lifecycle events and the frame, shared by
// the window loop and the headless runner.
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/background_save.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/prompt.h"
#include "engine/renderer.h"
#include "engine/safe_file.h"
#include "engine/runtime.h"
#include "engine/runtime_internal.h"
#include "engine/stats_overlay.h"
#include "engine/storage.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "engine/video.h"

#include <SDL.h>

#include <csignal>

namespace engine {
namespace {

bool g_quit = false;
volatile std::sig_atomic_t g_stopSignal = 0;
bool g_background = false;
bool g_videoOpen = false;

}  // namespace

void request_quit() { g_quit = true; }

namespace runtime {

namespace {

// Under a file-size limit (ulimit -f) a write past it would end the game with
// SIGXFSZ; ignored, the write fails (EFBIG) and the save says so, as any
// failed write does.
void ignore_file_size_signal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace

bool quit_requested() { return g_quit || g_stopSignal != 0; }

void note_stop_signal(int sig) { g_stopSignal = sig; }

int stop_signal() { return g_stopSignal; }

bool start_game(const GameOptions& opts, void (*startupHook)()) {
    ignore_file_size_signal();
    g_quit = false;
    g_background = false;
    director().reset();
    dispatcher().reset();
    trace().clear();
    trace().setClock(0, 0);
    stats_reset();
    if (startupHook) startupHook();
    // Saves killed part-way by an earlier run leave their temporary files;
    // the hook has named the files the game keeps, whose they can be.
    if (!own_files().empty()) {
        const std::string dir = writable_dir();
        if (int n = dir.empty() ? 0 : remove_stale_temporaries(dir, own_files()); n > 0)
            debug_log_tagged("runtime", "removed %d unfinished temporary file%s left by an earlier run", n,
                             n == 1 ? "" : "s");
    }
    Application* app = Application::instance();
    if (!app) {
        debug_log_tagged("runtime", "the start-up hook made no application");
        return false;
    }
    // The drawing-surface attributes are asked for before the view is made
    // (video_open hands them to SDL).
    app->initGLContextAttrs();

    const Size d = director().designResolution();
    if (!opts.headless || opts.wantRenderer) {
        // The title is the view's name, set once the game has launched.
        if (!video_open(opts.headless, director().viewName(), int(d.width), int(d.height))) return false;
        g_videoOpen = true;
    } else {
        director().setViewPixelSize(int(d.width), int(d.height));
    }
    audio().open();

    if (!app->applicationDidFinishLaunching()) {
        debug_log_tagged("runtime", "the application did not launch");
        return false;
    }
    if (g_videoOpen && director().hasView()) SDL_SetWindowTitle(video_window(), director().viewName().c_str());
    return true;
}

void stop_game() {
    // Scenes first: their nodes hold textures, whose GPU copies must go
    // before the renderer does.
    prompt_close();
    notice_close();
    director().reset();
    finish_background_saves();
    dispatcher().reset();
    delete Application::instance();
    texture_cache().clear();
    audio().close();
    if (g_videoOpen) video_close();
    g_videoOpen = false;
    g_background = false;
}

void enter_background() {
    if (g_background) return;
    g_background = true;
    if (Application* app = Application::instance()) app->applicationDidEnterBackground();
}

void enter_foreground() {
    if (!g_background) return;
    g_background = false;
    if (Application* app = Application::instance()) app->applicationWillEnterForeground();
}

void draw_scene(Renderer& r) {
    r.beginFrame();
    director().drawFrame(r);
    prompt_draw(r);
    notice_draw(r);
    stats_draw(r);
    r.flush();
}

void draw_frame() {
    Renderer* r = current_renderer();
    if (!r) return;
    draw_scene(*r);
    r->endFrame();
}

void run_frame(const std::function<void()>& feedInput, float dt, bool draw) {
    if (!director().isAnimating()) return;
    stats_frame_began();
    director().beginFrame();
    if (feedInput) feedInput();
    // At most one touch-moved a frame, at the latest point the frame brought.
    dispatcher().deliverPendingMove();
    director().tick(dt);
    if (draw) draw_frame();
}

}  // namespace runtime
}  // namespace engine
