// The game binary's entry: the command line, then either the window loop or a
// headless run of a script.
#include "engine/runtime.h"

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/prompt.h"
#include "engine/random.h"
#include "engine/runtime_internal.h"
#include "engine/script.h"
#include "engine/storage.h"
#include "engine/trace.h"
#include "engine/video.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <time.h>

namespace engine {
namespace {

constexpr int kUsageError = 2;

const char* kUsage =
    "Usage: %s [options]\n"
    "  --headless        run without a window (offscreen video, dummy audio)\n"
    "  --script FILE     play an input script headless (implies --headless)\n"
    "  --trace FILE      write the trace as JSON Lines\n"
    "  --shots DIR       where the script's shot and dump commands write (default ./shots)\n"
    "  --seed N          seed the random source (0 to 4294967295)\n"
    "  --storage DIR     the writable folder: saves and the log (default\n"
    "                    $XDG_DATA_HOME/zorvane, else ~/.local/share/zorvane)\n"
    "  --assets DIR      the assets folder\n"
    "  --draw-all        headless: draw every frame, not only the shots\n"
    "  --verbose         print the game's log on the terminal as well (every line\n"
    "                    always goes to zorvane.log in the writable folder)\n"
    "  --first-frame     draw the first frame, print \"first frame drawn at S\" once its\n"
    "                    pixels are done (S: seconds on the CLOCK_MONOTONIC clock), then\n"
    "                    quit; not with --script\n"
    "  --version         show the version\n"
    "  --help            show this text\n"
    "A value may also follow its option after '=' (--seed=7).\n"
    "Script commands, one per line ('#' starts a comment), points in the 768 x 1024\n"
    "design frame (origin bottom-left):\n"
    "  wait S | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 S | slide X Y S\n"
    "  key back | key other | shot NAME | dump NAME\n";

struct Options {
    bool headless = false, drawAll = false, firstFrame = false, help = false, version = false, verbose = false;
    std::string script, tracePath, shots = "shots", storage, assets;
    bool seeded = false;
    uint32_t seed = 0;
};

// The program's own name, without the folder it was started from.
std::string program_name(const char* argv0) {
    const std::string p = argv0 ? argv0 : "zorvane";
    const size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Digits only: no sign, no spaces (which strtoull would skip), nothing after;
// the web page holds to the same rule.
bool parse_seed(const std::string& s, uint32_t& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size() || v > 0xffffffffull) return false;
    out = uint32_t(v);
    return true;
}

// Returns an empty string or what is wrong with the command line.
std::string parse_command_line(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // "--name=value" is "--name value".
        std::string attached;
        bool hasAttached = false;
        if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            attached = arg.substr(eq + 1);
            arg.resize(eq);
            hasAttached = true;
        }
        auto value = [&](std::string& out) -> bool {
            if (hasAttached) {
                out = attached;
                return !out.empty();
            }
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        auto flag = [&](bool& out) -> bool {
            out = true;
            return !hasAttached;
        };
        std::string seed;
        if (arg == "--headless") { if (!flag(o.headless)) return "--headless takes no value"; }
        else if (arg == "--draw-all") { if (!flag(o.drawAll)) return "--draw-all takes no value"; }
        else if (arg == "--verbose") { if (!flag(o.verbose)) return "--verbose takes no value"; }
        else if (arg == "--first-frame") { if (!flag(o.firstFrame)) return "--first-frame takes no value"; }
        else if (arg == "--help" || arg == "-h") { if (!flag(o.help)) return "--help takes no value"; }
        else if (arg == "--version") { if (!flag(o.version)) return "--version takes no value"; }
        else if (arg == "--script") { if (!value(o.script)) return "--script needs a file"; }
        else if (arg == "--trace") { if (!value(o.tracePath)) return "--trace needs a file"; }
        else if (arg == "--shots") { if (!value(o.shots)) return "--shots needs a folder"; }
        else if (arg == "--storage") { if (!value(o.storage)) return "--storage needs a folder"; }
        else if (arg == "--assets") { if (!value(o.assets)) return "--assets needs a folder"; }
        else if (arg == "--seed") {
            if (!value(seed)) return "--seed needs a number";
            if (!parse_seed(seed, o.seed)) return "--seed takes a whole number from 0 to 4294967295, not '" + seed + "'";
            o.seeded = true;
        } else {
            return "unknown option '" + arg + "'";
        }
    }
    if (!o.script.empty()) o.headless = true;
    if (o.firstFrame && !o.script.empty()) return "--first-frame and --script cannot be used together";
    return "";
}

// The assets folder: --assets, else $GAME_ASSETS, else "assets" beside the
// executable, else the folder the build generated them into.
std::string choose_assets_dir(const Options& o, const char* builtIn) {
    if (!o.assets.empty()) return o.assets;
    if (const char* env = std::getenv("GAME_ASSETS"); env && *env) return env;
    if (char* base = SDL_GetBasePath()) {
        std::string beside = std::string(base) + "assets";
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    if (builtIn && *builtIn) return builtIn;
    return assets_dir();
}

// Window pixels of the single touch (left mouse button or the first finger)
// go to the dispatcher; the back keys become KEY_BACK.
class WindowInput {
public:
    // Returns false when the window should close.
    bool handle(const SDL_Event& e) {
        if (prompt_showing() && to_prompt(e)) return true;
        // In the background (minimised, or another window in front) the game
        // hears nothing, as a phone's game hears nothing behind another app.
        if (!director().isAnimating() && is_input(e)) return true;
        switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_WINDOWEVENT: return window(e.window);
        // The phone's own lifecycle, where SDL reports it.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: background(); break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: runtime::enter_foreground(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && !finger_ &&
                in_picture(mouse_pixel(e.button.x, e.button.y))) {
                mouse_ = true;
                dispatcher().touchDown(mouse_pixel(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouse_ && e.motion.which != SDL_TOUCH_MOUSEID)
                dispatcher().touchMove(mouse_pixel(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (mouse_ && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                mouse_ = false;
                dispatcher().touchUp(mouse_pixel(e.button.x, e.button.y));
            }
            break;
        case SDL_FINGERDOWN:
            if (!mouse_ && !finger_ && in_picture(finger_pixel(e.tfinger))) {
                finger_ = true;
                fingerId_ = e.tfinger.fingerId;
                dispatcher().touchDown(finger_pixel(e.tfinger));
            }
            break;
        case SDL_FINGERMOTION:
            if (finger_ && e.tfinger.fingerId == fingerId_) dispatcher().touchMove(finger_pixel(e.tfinger));
            break;
        case SDL_FINGERUP:
            if (finger_ && e.tfinger.fingerId == fingerId_) {
                finger_ = false;
                dispatcher().touchUp(finger_pixel(e.tfinger));
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) video_toggle_fullscreen();
            break;
        case SDL_KEYUP: key_up(e.key.keysym); break;
        default: break;
        }
        return true;
    }

private:
    static bool is_input(const SDL_Event& e) {
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYUP: return true;
        default: return false;
        }
    }

    // A question showing in the window takes the touches and keys; a touch
    // the game had claimed is cancelled for it.
    bool to_prompt(const SDL_Event& e) {
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return true;
            release_game_touch();
            prompt_handle_touch(e.type == SDL_MOUSEBUTTONDOWN, mouse_pixel(e.button.x, e.button.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            release_game_touch();
            prompt_handle_touch(e.type == SDL_FINGERDOWN, finger_pixel(e.tfinger));
            return true;
        case SDL_MOUSEMOTION:
        case SDL_FINGERMOTION: return true;
        // Keys answer when released, as the game's own keys act, so the
        // release of the key that answered never reaches the game.
        case SDL_KEYDOWN: return e.key.keysym.sym != SDLK_F11;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_F11) return false;
            prompt_handle_key(e.key.keysym.sym);
            return true;
        default: return false;
        }
    }
    void release_game_touch() {
        if (mouse_ || finger_) dispatcher().touchCancel();
        mouse_ = finger_ = false;
    }

    bool window(const SDL_WindowEvent& w) {
        switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE: return false;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: background(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: runtime::enter_foreground(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: video_sync_size(); break;
        // As desktop games do: paused and silent while another window is in
        // front, on again when the player comes back.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            background();
            audio().setPlatformMuted(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            audio().setPlatformMuted(false);
            runtime::enter_foreground();
            break;
        default: break;
        }
        return true;
    }

    // A touch still held when the game goes away is cancelled, not left
    // hanging until a button-up that may never come.
    void background() {
        if (mouse_ || finger_) dispatcher().touchCancel();
        mouse_ = finger_ = false;
        runtime::enter_background();
    }

    // A point of the window's drawable (pixels, top-left origin) as a pixel
    // of the picture, which is all the game sees of the window.
    static Vec2 picture_pixel(float x, float y) {
        int px = 0, py = 0, pw = 0, ph = 0;
        if (!video_picture_rect(px, py, pw, ph)) return {x, y};
        return {x - float(px), y - float(py)};
    }
    // Only a touch that starts on the picture counts; one that starts on the
    // border does nothing. (Once down, a touch may wander off the picture.)
    static bool in_picture(Vec2 p) {
        return p.x >= 0 && p.y >= 0 && p.x < float(director().viewPixelWidth()) &&
               p.y < float(director().viewPixelHeight());
    }

    // Mouse events come in window points, which differ from the drawable's
    // pixels on high-density displays.
    static Vec2 mouse_pixel(int x, int y) {
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(video_window(), &w, &h);
        SDL_Renderer* r = SDL_GetRenderer(video_window());
        if (!r || SDL_GetRendererOutputSize(r, &dw, &dh) != 0) dw = w, dh = h;
        const float sx = w > 0 ? float(dw) / float(w) : 1, sy = h > 0 ? float(dh) / float(h) : 1;
        return picture_pixel(float(x) * sx, float(y) * sy);
    }

    // Fingers come as fractions of the whole window.
    static Vec2 finger_pixel(const SDL_TouchFingerEvent& f) {
        int dw = 0, dh = 0;
        SDL_Renderer* r = SDL_GetRenderer(video_window());
        if (!r || SDL_GetRendererOutputSize(r, &dw, &dh) != 0) return {0, 0};
        return picture_pixel(f.x * float(dw), f.y * float(dh));
    }

    static void key_up(const SDL_Keysym& k) {
        if (k.sym == SDLK_F11) return;
        bool back = k.sym == SDLK_ESCAPE || k.sym == SDLK_BACKSPACE || k.sym == SDLK_AC_BACK ||
                    k.scancode == SDL_SCANCODE_AC_BACK;
        dispatcher().keyReleased(back ? KEY_BACK : KEY_OTHER);
    }

    bool mouse_ = false, finger_ = false;
    SDL_FingerID fingerId_ = 0;
};

// --first-frame: the moment the frame just drawn was really done, on a clock
// the process that started this one can read too.
void report_first_frame() {
    video_finish_drawing();
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("first frame drawn at %lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    std::fflush(stdout);
}

#ifndef __EMSCRIPTEN__
// Frames at the director's interval, each ticking by that interval, until the
// window closes or the game asks to quit (with `firstFrame`, after the first
// drawn frame). While the game is in the background nothing runs and the loop
// sleeps on events.
void window_loop(bool firstFrame) {
    WindowInput input;
    bool open = true;
    const double freq = double(SDL_GetPerformanceFrequency());
    double next = double(SDL_GetPerformanceCounter()) / freq;
    while (open && !runtime::quit_requested()) {
        if (!director().isAnimating()) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, 100) && !input.handle(e)) open = false;
            next = double(SDL_GetPerformanceCounter()) / freq;
            continue;
        }
        const double interval = director().animationInterval() > 0 ? director().animationInterval() : 1.0 / 60;
        runtime::run_frame(
            [&] {
                SDL_Event e;
                while (SDL_PollEvent(&e))
                    if (!input.handle(e)) open = false;
            },
            float(interval), true);
        if (firstFrame) {
            report_first_frame();
            request_quit();
        }
        next += interval;
        double now = double(SDL_GetPerformanceCounter()) / freq;
        if (next > now) SDL_Delay(Uint32((next - now) * 1000));
        else if (now - next > 0.25) next = now;  // fell far behind: do not race to catch up
    }
}
#endif

#ifdef __EMSCRIPTEN__
// In a page the browser calls us once per display refresh and the loop must
// return to it every time. Frames still tick by the director's interval, as
// many as the time since the last call holds (only the last one drawn), so the
// game keeps the same pace and the same frame-by-frame behaviour as on the
// desktop whatever the display's rate; far behind, it does not race to catch up.
//
// A page that keeps the clock itself (Module.page.stepped: the browser tests)
// gets frames only when it asks for them, page_advance(n), as the headless
// runner runs a script's waits: the same frames whatever the machine's speed.
struct PageLoop {
    WindowInput input;
    bool stepped = false;
    double last = 0;  // seconds
    double owed = 0;
};
int g_framesAsked = 0;
bool g_pageGameOver = false;

EM_JS(int, page_keeps_the_clock, (), { return Module.page && Module.page.stepped ? 1 : 0; });
EM_JS(void, page_game_ended, (), {
    if (Module.page && Module.page.gameEnded) Module.page.gameEnded();
});

// How many frames this call runs.
int frames_due(PageLoop& loop, double interval) {
    if (loop.stepped) {
        // Enough at once that a long wait goes by quickly, few enough that
        // the page stays responsive.
        const int n = std::min(g_framesAsked, 30);
        g_framesAsked -= n;
        return n;
    }
    const double now = emscripten_get_now() / 1000;
    const double elapsed = loop.last > 0 ? now - loop.last : 0;
    loop.last = now;
    loop.owed += elapsed;
    if (loop.owed > 0.25) loop.owed = interval;
    const int n = int(loop.owed / interval);
    loop.owed -= n * interval;
    return n;
}

void page_frame(void* arg) {
    PageLoop& loop = *static_cast<PageLoop*>(arg);
    bool open = true;
    auto feed = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (!loop.input.handle(e)) open = false;
    };
    if (!director().isAnimating()) {
        feed();
        loop.last = emscripten_get_now() / 1000;
        loop.owed = 0;
        if (loop.stepped) g_framesAsked = 0;  // a stopped game takes no time
    } else {
        const double interval = director().animationInterval() > 0 ? director().animationInterval() : 1.0 / 60;
        const int frames = frames_due(loop, interval);
        // Input is taken at the next frame, as in the window loop; a refresh
        // with no frame due leaves the events queued for it.
        for (int i = 0; i < frames && open && !runtime::quit_requested(); ++i)
            runtime::run_frame(i == 0 ? std::function<void()>(feed) : std::function<void()>(), float(interval),
                               i == frames - 1);
    }
    if (open && !runtime::quit_requested()) return;
    // The game is over (the exit question's yes): the page stays, the game goes.
    emscripten_cancel_main_loop();
    g_pageGameOver = true;
    g_framesAsked = 0;
    runtime::stop_game();
    trace().closeFile();
    SDL_Quit();
    page_game_ended();
}

void window_loop_in_page() {
    static PageLoop loop;
    loop.stepped = page_keeps_the_clock() != 0;
    // Never returns: the browser runs page_frame from here on.
    emscripten_set_main_loop_arg(page_frame, &loop, 0, 1);
}
#endif

// While a headless run lasts, SIGINT and SIGTERM end it after the frame
// they land in, as the exit question's yes ends a game: every record is in
// the trace and the game is torn down (SDL would turn both into quit events,
// which only the window loop reads). A signal the run was started with
// ignored (nohup, a shell's background job) stays ignored.
class StopSignals {
public:
    StopSignals() {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        for (size_t i = 0; i < kCount; ++i) {
            struct sigaction now{};
            sigaction(kSignals[i], nullptr, &was_[i]);
            if (was_[i].sa_handler == SIG_IGN) continue;
            now.sa_handler = runtime::note_stop_signal;
            sigemptyset(&now.sa_mask);
            sigaction(kSignals[i], &now, nullptr);
        }
    }
    ~StopSignals() {
        for (size_t i = 0; i < kCount; ++i) sigaction(kSignals[i], &was_[i], nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    static constexpr int kSignals[] = {SIGINT, SIGTERM};
    static constexpr size_t kCount = sizeof kSignals / sizeof kSignals[0];
    struct sigaction was_[kCount] {};
};

int run_headless(const Options& o, const std::vector<ScriptCommand>& commands, void (*hook)()) {
    HeadlessOptions ho;
    ho.shotsDir = o.shots;
    ho.drawAll = o.drawAll || o.firstFrame;
    HeadlessRunner runner(ho);
    if (!runner.start(hook)) return 1;
    if (o.firstFrame) {
        runner.advanceFrames(1);
        if (director().frameCount() == 0) {
            std::fprintf(stderr, "zorvane: the game quit before its first frame\n");
            return 1;
        }
        report_first_frame();
        return 0;
    }
    std::string error;
    if (!runner.runCommands(commands, error)) {
        std::fprintf(stderr, "zorvane: script '%s' %s\n", o.script.c_str(), error.c_str());
        return 1;
    }
    if (const int sig = runtime::stop_signal(); sig != 0)
        user_log_tagged("runtime", "stopped by %s at frame %lld, before the script's end",
                        sig == SIGINT ? "SIGINT" : "SIGTERM", static_cast<long long>(director().frameCount()));
    return 0;
}

}  // namespace

int run_main(int argc, char** argv, void (*startupHook)(), const char* defaultAssetsDir, const char* version) {
    const char* prog = argc > 0 ? argv[0] : "zorvane";
    Options o;
    if (std::string error = parse_command_line(argc, argv, o); !error.empty()) {
        std::fprintf(stderr, "%s: %s (see --help)\n", prog, error.c_str());
        return kUsageError;
    }
    if (o.help) {
        std::printf(kUsage, prog);
        return 0;
    }
    if (o.version) {
        std::printf("%s %s\n", program_name(prog).c_str(), version ? version : "(no version)");
        return 0;
    }

    std::vector<ScriptCommand> commands;
    if (!o.script.empty()) {
        std::string text, error;
        if (std::string why; !read_file(o.script, text, kMaxScriptBytes, &why)) {
            std::fprintf(stderr, "%s: cannot read the script '%s': %s\n", prog, o.script.c_str(), why.c_str());
            return kUsageError;
        }
        if (!parse_script(text, commands, error)) {
            std::fprintf(stderr, "%s: script '%s' %s\n", prog, o.script.c_str(), error.c_str());
            return kUsageError;
        }
    }
    if (std::string why; !o.tracePath.empty() && !trace().openFile(o.tracePath, &why)) {
        std::fprintf(stderr, "%s: cannot write the trace '%s': %s\n", prog, o.tracePath.c_str(), why.c_str());
        return kUsageError;
    }

    set_assets_dir(choose_assets_dir(o, defaultAssetsDir));
    // A folder given relative to where the game was started means that one,
    // wherever the game looks from later.
    if (!o.storage.empty()) {
        std::error_code ec;
        const std::filesystem::path chosen = std::filesystem::absolute(o.storage, ec);
        const std::string folder = ec ? o.storage : chosen.string();
        if (std::string why; !make_folder(folder, &why)) {
            std::fprintf(stderr, "%s: cannot use '%s' as the writable folder (--storage): %s\n", prog,
                         o.storage.c_str(), why.c_str());
            return kUsageError;
        }
        set_writable_dir(folder);
    }
    seed_random(o.seeded ? o.seed : std::random_device{}());
    if (o.verbose) set_log_to_stderr(true);
#ifndef __EMSCRIPTEN__
    // The log's own file, beside the saves; without a folder to save in (said
    // in the log) the trace alone has it.
    if (const std::string dir = writable_dir(); !dir.empty()) open_log_file(dir + kLogFileName);
#endif

    int status = 0;
    if (o.headless) {
        const StopSignals stoppable;
        status = run_headless(o, commands, startupHook);
    } else {
        runtime::GameOptions go;
        // A long play would only pile records up; the file gets them all.
        const bool kept = trace().keepsRecords();
        const size_t limit = trace().limit();
        trace().keepRecords(false);
#ifdef __EMSCRIPTEN__
        if (runtime::start_game(go, startupHook)) window_loop_in_page();
#else
        if (runtime::start_game(go, startupHook)) window_loop(o.firstFrame);
#endif
        else status = 1;
        runtime::stop_game();
        trace().keepRecords(kept, limit);
    }
    close_log_file();
    trace().closeFile();
    SDL_Quit();
    if (const std::string& why = trace().fileError(); !why.empty()) {
        std::fprintf(stderr, "%s: cannot write the trace '%s': %s; it ends at the last whole record before that\n",
                     prog, o.tracePath.c_str(), why.c_str());
        if (status == 0) status = 1;
    }
    // Stopped from outside, once everything is put away: the signal again,
    // now with its default action, so whoever started the run sees that it
    // was stopped (a shell says 130 or 143) rather than that it finished.
    if (const int sig = runtime::stop_signal(); sig != 0) {
        std::fflush(stdout);
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    return status;
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// A page that keeps the clock: n more frames, and how many are still to run.
// Once the game is over no frame is owed.
extern "C" EMSCRIPTEN_KEEPALIVE void page_advance(int frames) {
    if (frames > 0 && !engine::g_pageGameOver) engine::g_framesAsked += frames;
}
extern "C" EMSCRIPTEN_KEEPALIVE int page_frames_owed() { return engine::g_framesAsked; }

// The browser's back button, from the page: the back key, through the same
// path as Escape.
extern "C" EMSCRIPTEN_KEEPALIVE void page_back_key() {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.windowID = engine::video_window() ? SDL_GetWindowID(engine::video_window()) : 0;
    SDL_PushEvent(&e);
}
#endif
