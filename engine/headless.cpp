/*
 * Plays a script against the game without a window, in frames of a fixed length rather than by a
 * real clock. Touches and keys are not delivered when their command runs: they queue as closures,
 * and the next frame hands them over in the order they came. Waits, taps, drags and slides run
 * frames themselves, while a shot or dump first runs one if input is still queued. start() has to
 * succeed before a script can run, and the first command that fails ends the script with its line
 * number.
 */
#include "engine/headless.h"

#include "engine/director.h"
#include "engine/input.h"
#include "engine/layers.h"
#include "engine/node_dump.h"
#include "engine/renderer.h"
#include "engine/runtime_internal.h"
#include "engine/script.h"
#include "engine/storage.h"
#include "engine/video.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace engine {

namespace {
constexpr float kFrame = 1.0f / 60;
}

struct HeadlessRunner::Impl {
    HeadlessOptions opts;
    bool started = false;
    std::vector<std::function<void()>> queued;  // input for the next frame
    // Only touches that are really queued move it, so an ignored second press leaves it alone.
    Vec2 lastTouch;  // where the script's finger last was
    // The script has a finger down. One finger at a time, as the window takes
    // the mouse or the first finger: a press while it is down is a second
    // finger, which the game never hears. Kept from the script itself,
    // whatever the game made of the touch (input off, say).
    bool fingerDown = false;

    // The conversion waits until the frame feeds the event, so it uses the view size of that
    // moment. With view and design both 768 by 1024, design (100, 200) arrives as view pixel (100,
    // 824).
    void queueTouch(void (EventDispatcher::*feed)(Vec2), Vec2 design) {
        lastTouch = design;
        // The same path as the mouse: view pixels into the dispatcher.
        queued.push_back([feed, design] { (dispatcher().*feed)(director().designToView(design)); });
    }
    void queueKey(int code) {
        queued.push_back([code] { dispatcher().keyReleased(code); });
    }
    // An event the game does not hear still takes its frame.
    void queueNothing() { queued.push_back([] {}); }

    void press(Vec2 at) {
        if (fingerDown) return queueNothing();
        fingerDown = true;
        queueTouch(&EventDispatcher::touchDown, at);
    }
    void moveTo(Vec2 at) {
        if (!fingerDown) return queueNothing();
        queueTouch(&EventDispatcher::touchMove, at);
    }
    void lift(Vec2 at) {
        if (!fingerDown) return queueNothing();
        fingerDown = false;
        queueTouch(&EventDispatcher::touchUp, at);
    }

    // Input is swapped out first, so anything queued during the frame waits for the next one.
    void frame() {
        if (runtime::quit_requested()) return;
        std::vector<std::function<void()>> input;
        input.swap(queued);
        runtime::run_frame(
            [&] {
                for (auto& feed : input) feed();
            },
            kFrame, opts.drawAll);
    }
    void frames(int n) {
        for (int i = 0; i < n && !runtime::quit_requested(); ++i) frame();
    }
    // Runs one frame at most, and none when nothing is queued, so game time does not move
    // needlessly.
    void flush() {
        if (!queued.empty()) frame();
    }

    // Creates the shots folder; "" or what went wrong.
    std::string outputPath(const std::string& name, std::string& path) {
        std::error_code ec;
        std::filesystem::create_directories(opts.shotsDir, ec);
        if (ec) return "cannot create the shots folder '" + opts.shotsDir + "': " + ec.message();
        path = (std::filesystem::path(opts.shotsDir) / name).string();
        return "";
    }

    std::string shot(const std::string& name) {
        flush();
        if (!current_renderer()) return "shot needs a renderer, and this run has none";
        std::string path;
        if (std::string why = outputPath(name + ".png", path); !why.empty()) return why;
        Renderer& r = *current_renderer();
        runtime::draw_scene(r);
        bool saved = video_save_frame(path);
        // Ends the frame after a failed save too, so the renderer is not left inside it.
        r.endFrame();
        return saved ? "" : "cannot write the shot '" + path + "'";
    }

    std::string dump(const std::string& name) {
        flush();
        std::string path;
        if (std::string why = outputPath(name + ".json", path); !why.empty()) return why;
        Scene* scene = director().runningScene();
        // With no scene running the file holds a JSON null.
        nlohmann::json tree = scene ? dump_node_tree(*scene) : nlohmann::json();
        std::ofstream out(path, std::ios::trunc);
        // Node text (labels, file names) may not be valid UTF-8.
        out << tree.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // Closing flushes the last bytes, so the test below also catches a write that fails only
        // then. A file that could not be opened ends up there as well.
        out.close();
        return out ? "" : "cannot write the dump '" + path + "'";
    }

    std::string run(const ScriptCommand& c) {
        switch (c.kind) {
        case ScriptCommand::Wait: frames(frames_for_seconds(c.seconds)); break;
        case ScriptCommand::Down: press(c.a); break;
        case ScriptCommand::Move: moveTo(c.a); break;
        case ScriptCommand::Up: lift(c.a); break;
        case ScriptCommand::Tap:
        case ScriptCommand::Drag: {
            // With a finger already down this is a second one: none of it
            // reaches the game, its frames still pass.
            const bool second = fingerDown;
            // The flag was read before this press sets fingerDown; asking fingerDown again below
            // would take this command's own finger for an earlier one.
            if (!second) press(c.a);
            frame();
            if (c.kind == ScriptCommand::Drag) {
                int n = frames_for_seconds(c.seconds);
                for (int i = 1; i <= n && !runtime::quit_requested(); ++i) {
                    // Counting from 1 makes the last move land on the end point: with n = 4, a
                    // drag from x = 0 to 100 moves to 25, 50, 75 and 100. With the press and the
                    // lift in frames of their own, that is six frames.
                    float f = float(i) / float(n);
                    if (!second) moveTo(c.a + (c.b - c.a) * f);
                    frame();
                }
            }
            if (!second) lift(c.kind == ScriptCommand::Drag ? c.b : c.a);
            frame();
            break;
        }
        case ScriptCommand::Slide: {
            // Copied because each moveTo changes lastTouch. Measured from the moving point, a
            // slide from 0 to 100 in four steps would go to 25 and then 62.5 instead of 50.
            const Vec2 from = lastTouch;
            int n = frames_for_seconds(c.seconds);
            for (int i = 1; i <= n && !runtime::quit_requested(); ++i) {
                float f = float(i) / float(n);
                moveTo(from + (c.a - from) * f);
                frame();
            }
            break;
        }
        case ScriptCommand::KeyBack: queueKey(KEY_BACK); break;
        case ScriptCommand::KeyOther: queueKey(KEY_OTHER); break;
        case ScriptCommand::Shot: return shot(c.name);
        case ScriptCommand::Dump: return dump(c.name);
        }
        return "";
    }
};

// SDL reads the driver hints when it initialises video and audio, so they are set here, ahead of
// start().
HeadlessRunner::HeadlessRunner(HeadlessOptions opts) : impl_(new Impl) {
    impl_->opts = std::move(opts);
    // No display and no sound card needed, whatever the environment says.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

// The game stops while SDL is still up. SDL_Quit shuts SDL down for the whole process, not just
// for this runner.
HeadlessRunner::~HeadlessRunner() {
    runtime::stop_game();
    SDL_Quit();
    delete impl_;
}

bool HeadlessRunner::start(void (*startupHook)()) {
    runtime::GameOptions go;
    go.headless = true;
    go.wantRenderer = impl_->opts.wantRenderer;
    impl_->started = runtime::start_game(go, startupHook);
    return impl_->started;
}

// The whole text is parsed first, so a syntax error is reported before any command has run.
bool HeadlessRunner::runScript(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> commands;
    if (!parse_script(text, commands, error)) return false;
    return runCommands(commands, error);
}

bool HeadlessRunner::runScriptFile(const std::string& path, std::string& error) {
    std::string text;
    if (std::string why; !read_file(path, text, kMaxScriptBytes, &why)) {
        error = "cannot read the script '" + path + "': " + why;
        return false;
    }
    return runScript(text, error);
}

bool HeadlessRunner::runCommands(const std::vector<ScriptCommand>& commands, std::string& error) {
    if (!impl_->started) {
        error = "the game has not started";
        return false;
    }
    for (const ScriptCommand& c : commands) {
        // A game that quits ends the script as a success, with the remaining commands skipped.
        if (runtime::quit_requested()) return true;
        if (std::string why = impl_->run(c); !why.empty()) {
            error = "line " + std::to_string(c.line) + ": " + why;
            return false;
        }
    }
    // Input at the very end, such as a last key, would otherwise never reach the game.
    impl_->flush();
    return true;
}

void HeadlessRunner::advanceFrames(int n) { impl_->frames(n); }

void HeadlessRunner::advanceSeconds(double s) { impl_->frames(frames_for_seconds(s)); }

void HeadlessRunner::enterBackground() { runtime::enter_background(); }

void HeadlessRunner::enterForeground() { runtime::enter_foreground(); }

}  // namespace engine
