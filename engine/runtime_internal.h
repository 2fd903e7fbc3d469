#pragma once
// What the window loop (runtime.cpp) and the headless runner (headless.cpp)
// share: bringing the game up and down, the lifecycle events, and one frame
// in the agreed order of work.

#include <functional>

namespace engine {
class Renderer;
}

namespace engine::runtime {

// Video, audio and the game: opened by start_game, closed by stop_game.
struct GameOptions {
    bool headless = false;
    bool wantRenderer = true;  // headless only: false opens no video at all
};

// Calls the start-up hook (which creates the Application), asks for the
// drawing-surface attributes, opens video and audio, and launches the game.
// False when something essential failed (a message has been logged) or the
// application refused to launch.
bool start_game(const GameOptions& opts, void (*startupHook)());
// Destroys the scenes, the Application, textures, audio and video.
void stop_game();

// Lifecycle: the window was minimised or hidden / restored. Each is passed on
// to the Application once per change.
void enter_background();
void enter_foreground();

// One frame: beginFrame, then `feedInput`, then the touch move the input
// left pending (EventDispatcher::deliverPendingMove), then tick(dt); draws
// when `draw` (and a renderer exists). A stopped frame loop runs nothing.
void run_frame(const std::function<void()>& feedInput, float dt, bool draw);

// Starts the view's frame and draws the running scene (and the statistics
// overlay when it is on) without presenting: what a shot saves.
void draw_scene(Renderer& r);
// draw_scene, then presents.
void draw_frame();

// request_quit() was called since the game started, or a stop signal came.
bool quit_requested();

// A headless run's handler of SIGINT and SIGTERM: notes the signal, which
// ends the run after the frame it is in (quit_requested). Safe in a signal
// handler. stop_signal() is the signal noted, or 0.
void note_stop_signal(int sig);
int stop_signal();

}  // namespace engine::runtime
