// The game in a real window, played as a family would: an X server of its
// own (Xvfb), the real binary, the mouse and keyboard driven with xdotool, and
// what the window shows read back from the X server.
//
// It checks that the window opens at 768 x 1024; that a click on the gear
// opens the settings panel; that the window made wide and then tall keeps the
// picture's 3:4 proportions, centred in a border, with clicks still landing on
// the buttons and clicks on the border doing nothing; and that the back key
// on the title asks "Exit the game?" inside the window, where No (a click,
// Escape or Enter) keeps playing and Yes ends the game with status 0; that
// with another window in front the game holds still, silent and deaf; and
// that a visit to the spa prints none of its log lines.
//
// Screenshots of each step are written to WINDOW_SHOTS_DIR.
#include <gtest/gtest.h>  // before X11, whose macros (None, Bool) it would trip over

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void sleep_s(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// Runs a program to its end; its standard output, and whether it exited 0.
bool run(const std::vector<std::string>& argv, std::string* out = nullptr) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipefd[1], 1);
    posix_spawn_file_actions_addclose(&fa, pipefd[0]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(pipefd[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(pipefd[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(pipefd[0]);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    if (out) *out = text;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Starts a program that dies with this test, its output going to `log`
// (and, with `keep_fd`, that descriptor left open for it); 0 on failure.
pid_t start_child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& log,
                  int keep_fd = -1) {
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid < 0 ? 0 : pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keep_fd) close(fd);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

// X errors (a window gone, a size not yet applied) fail a check, not the test run.
int x_error(Display*, XErrorEvent* e) {
    std::fprintf(stderr, "X error %d (request %d)\n", int(e->error_code), int(e->request_code));
    return 0;
}

// Polls `ok` until it holds or `seconds` pass.
bool wait_for(const std::function<bool()>& ok, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (ok()) return true;
        sleep_s(0.05);
    }
    return ok();
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};
bool near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

struct Shot {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    Rgb at(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return {-100, -100, -100};  // matches nothing
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // The smallest box holding every pixel that is not the border colour.
    void picture_box(Rgb border, int& x0, int& y0, int& x1, int& y1) const {
        x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; y += 1)
            for (int x = 0; x < w; x += 1)
                if (!near(at(x, y), border, 2)) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
    }
};

// The Xvfb server, the game and the X connection, for the whole test.
class GameWindow {
public:
    ~GameWindow() { stop(); }

    bool start_server(const fs::path& dir) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        server_ = start_child({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1200x24", "-nolisten",
                               "tcp"},
                              {}, (dir / "xvfb.log").string(), fds[1]);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (server_ && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!server_ || number.empty()) return false;
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
        XSetErrorHandler(x_error);
        x_ = XOpenDisplay(display_.c_str());
        return x_ != nullptr;
    }

    bool start_game(const fs::path& dir) {
        trace_ = dir / "trace.jsonl";
        game_ = start_child({GAME_BINARY, "--trace", trace_.string(), "--storage", (dir / "storage").string()},
                            {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", std::string("GAME_ASSETS=") + GAME_ASSETS_DIR,
                             "HOME=" + dir.string()},
                            (dir / "game.log").string());
        if (!game_) return false;
        std::string found;
        const bool seen = wait_for(
            [&] { return run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(game_)}, &found); }, 30);
        if (!seen) return false;
        window_ = std::stoul(found.substr(0, found.find('\n')));
        // In the screen's corner, so that every shape tried fits on it whole.
        run({"xdotool", "windowmove", std::to_string(window_), "0", "0"});
        return true;
    }

    // Waits for the game to end; its exit status, or -1.
    int wait_exit(double seconds) {
        int status = 0;
        const bool ended = wait_for([&] { return waitpid(game_, &status, WNOHANG) == game_; }, seconds);
        if (!ended) return -1;
        game_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool game_running() const { return game_ > 0 && kill(game_, 0) == 0; }

    void size(int& w, int& h) const {
        XWindowAttributes a{};
        XGetWindowAttributes(x_, xid(), &a);
        w = a.width, h = a.height;
    }
    bool resize(int w, int h) {
        run({"xdotool", "windowsize", std::to_string(window_), std::to_string(w), std::to_string(h)});
        return wait_for(
            [&] {
                int cw = 0, ch = 0;
                size(cw, ch);
                return cw == w && ch == h;
            },
            10);
    }

    // A click at a window pixel.
    void click(int x, int y) {
        run({"xdotool", "mousemove", "--window", std::to_string(window_), std::to_string(x), std::to_string(y)});
        sleep_s(0.05);
        run({"xdotool", "mousedown", "1"});
        sleep_s(0.08);
        run({"xdotool", "mouseup", "1"});
        sleep_s(0.1);
    }
    void key(const char* name) {
        run({"xdotool", "key", "--window", std::to_string(window_), name});
        sleep_s(0.1);
    }

    Shot shot(const std::string& name) const {
        Shot s;
        size(s.w, s.h);
        XImage* img = XGetImage(x_, xid(), 0, 0, unsigned(s.w), unsigned(s.h), AllPlanes, ZPixmap);
        if (!img) {
            ADD_FAILURE() << "cannot read the window for " << name;
            return {};
        }
        s.rgba.resize(size_t(s.w) * size_t(s.h) * 4);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                const unsigned long p = XGetPixel(img, x, y);
                uint8_t* o = &s.rgba[(size_t(y) * size_t(s.w) + size_t(x)) * 4];
                o[0] = uint8_t((p & img->red_mask) >> 16), o[1] = uint8_t((p & img->green_mask) >> 8);
                o[2] = uint8_t(p & img->blue_mask), o[3] = 255;
            }
        XDestroyImage(img);
        fs::create_directories(WINDOW_SHOTS_DIR);
        if (SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(s.rgba.data(), s.w, s.h, 32, s.w * 4,
                                                                   SDL_PIXELFORMAT_RGBA32)) {
            IMG_SavePNG(surf, (fs::path(WINDOW_SHOTS_DIR) / (name + ".png")).c_str());
            SDL_FreeSurface(surf);
        }
        return s;
    }

    // The keyboard focus to the game's window, or away from it (to the root).
    void focus(bool game) {
        XSetInputFocus(x_, game ? xid() : DefaultRootWindow(x_), RevertToPointerRoot, CurrentTime);
        XFlush(x_);
        sleep_s(0.3);
    }

    // How many trace lines so far contain every one of `parts`.
    int trace_lines(std::initializer_list<const char*> parts) const {
        std::ifstream in(trace_);
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            bool all = true;
            for (const char* p : parts) all = all && line.find(p) != std::string::npos;
            n += all;
        }
        return n;
    }

    void stop() {
        if (game_ > 0) {
            kill(game_, SIGKILL);
            waitpid(game_, nullptr, 0);
            game_ = 0;
        }
        if (x_) XCloseDisplay(x_);
        x_ = nullptr;
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
            server_ = 0;
        }
    }

private:
    ::Window xid() const { return ::Window(window_); }
    pid_t server_ = 0, game_ = 0;
    std::string display_;
    Display* x_ = nullptr;
    unsigned long window_ = 0;
    fs::path trace_;
};

// Where a design point (768 x 1024, origin bottom-left) shows in a window
// of w x h pixels, the picture letterboxed as big as fits.
void design_to_window(int w, int h, float dx, float dy, int& x, int& y) {
    const double k = std::min(w / 768.0, h / 1024.0);
    const double pw = std::round(768 * k), ph = std::round(1024 * k);
    const double ox = std::floor((w - pw) / 2), oy = std::floor((h - ph) / 2);
    x = int(std::lround(ox + dx * pw / 768));
    y = int(std::lround(oy + (1024 - dy) * ph / 1024));
}

constexpr float kGearX = 700, kGearY = 240;      // the title's settings gear
constexpr float kNoX = 254, kYesX = 514, kAnswerY = 457;  // the exit question's answers
const Rgb kBorder{20, 10, 30};
const Rgb kPromptPanel{52, 24, 74};

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("window_test_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_TRUE(w_.start_server(dir_)) << "Xvfb did not start";
        ASSERT_TRUE(w_.start_game(dir_)) << "the game's window did not show";
    }
    void TearDown() override {
        w_.stop();
        fs::remove_all(dir_);
    }
    void click_design(float x, float y) {
        int ww = 0, wh = 0, px = 0, py = 0;
        w_.size(ww, wh);
        design_to_window(ww, wh, x, y, px, py);
        w_.click(px, py);
    }
    int gear_sounds() const { return w_.trace_lines({"\"sfx\"", "tap_sound.mp3"}); }
    // Clicks the gear until it answers (its buttons rest for a second of
    // game time after each press, and a busy machine may run the game
    // slower than the clock on the wall). False if it never does.
    bool press_gear() {
        const int before = gear_sounds();
        for (int attempt = 0; attempt < 12; ++attempt) {
            click_design(kGearX, kGearY);
            if (wait_for([&] { return gear_sounds() > before; }, 1)) return gear_sounds() == before + 1;
        }
        return false;
    }
    // The picture in `s` is centred, 3:4, and as big as the window allows.
    void expect_letterboxed(const Shot& s) {
        int x0, y0, x1, y1;
        s.picture_box(kBorder, x0, y0, x1, y1);
        const int pw = x1 - x0 + 1, ph = y1 - y0 + 1;
        EXPECT_NEAR(double(pw) / ph, 0.75, 0.01) << pw << "x" << ph;
        EXPECT_NEAR(x0, s.w - 1 - x1, 1) << "centred across";
        EXPECT_NEAR(y0, s.h - 1 - y1, 1) << "centred down";
        EXPECT_TRUE(pw >= s.w - 1 || ph >= s.h - 1) << "as big as fits";
    }

    fs::path dir_;
    GameWindow w_;
};

TEST_F(WindowTest, AFamilyPlaysInARealWindow) {
    int ww = 0, wh = 0;
    w_.size(ww, wh);
    EXPECT_EQ(ww, 768);
    EXPECT_EQ(wh, 1024);
    sleep_s(1.5);
    const Shot title = w_.shot("1_title");

    // The gear opens the settings panel: its sound, and the picture changes there.
    ASSERT_TRUE(press_gear());
    sleep_s(1);
    const Shot panel = w_.shot("2_settings_panel");
    int changed = 0;
    for (int y = 600; y < 1000; y += 4)
        for (int x = 500; x < 768; x += 4) changed += !near(title.at(x, y), panel.at(x, y), 30);
    EXPECT_GT(changed, 300) << "the panel folds out at the lower right";
    ASSERT_TRUE(press_gear());  // and folds back

    // Wide, then tall: the picture keeps its shape, the gear still answers,
    // and the border does nothing.
    struct Shape {
        const char* name;
        int w, h;
        int border_x, border_y;  // a point on the border
    };
    const Shape shapes[] = {{"3_wide", 1200, 600, 100, 300}, {"4_tall", 500, 1000, 250, 20}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        ASSERT_TRUE(w_.resize(shape.w, shape.h));
        sleep_s(0.5);
        expect_letterboxed(w_.shot(shape.name));
        const int before = gear_sounds();
        w_.click(shape.border_x, shape.border_y);
        sleep_s(0.3);
        EXPECT_EQ(gear_sounds(), before) << "a click on the border";
        EXPECT_TRUE(press_gear());
        sleep_s(1);
        w_.shot(std::string(shape.name) + "_panel");
        EXPECT_TRUE(press_gear());
    }
    ASSERT_TRUE(w_.resize(768, 1024));
    sleep_s(0.5);

    // The back key asks inside the window; each way of saying No keeps playing.
    struct No {
        const char* name;
        std::function<void()> say;
    };
    const No nos[] = {
        {"a click on No", [&] { click_design(kNoX, kAnswerY); }},
        {"Escape", [&] { w_.key("Escape"); }},
        {"Enter, No being highlighted", [&] { w_.key("Return"); }},
    };
    auto asking = [&](const char* shot) { return near(w_.shot(shot).at(384, 420), kPromptPanel, 20); };
    int asked = 0;
    for (const No& no : nos) {
        SCOPED_TRACE(no.name);
        w_.key("Escape");
        ++asked;
        ASSERT_TRUE(wait_for([&] { return asking("5_exit_question"); }, 5)) << "the question's panel in the middle";
        no.say();
        EXPECT_TRUE(wait_for([&] { return w_.trace_lines({"exit_dialog", "\"quit\":false"}) == asked; }, 5));
        EXPECT_TRUE(w_.game_running());
        EXPECT_TRUE(wait_for([&] { return !asking("6_after_no"); }, 5)) << "the question has gone";
    }
    EXPECT_TRUE(press_gear()) << "still playing";
    EXPECT_TRUE(press_gear());

    // Another window in front: the game holds still and silent, and hears
    // nothing; back in front, it goes on.
    sleep_s(2.5);  // past the gear's rest, so that only the lost focus can keep it quiet
    w_.focus(true);
    w_.focus(false);
    EXPECT_TRUE(wait_for([&] { return w_.trace_lines({"audio_muted", "\"muted\":true"}) == 1; }, 5));
    const int sounds = gear_sounds();
    click_design(kGearX, kGearY);
    sleep_s(0.5);
    EXPECT_EQ(gear_sounds(), sounds);
    w_.focus(true);
    EXPECT_TRUE(wait_for([&] { return w_.trace_lines({"audio_muted", "\"muted\":false"}) == 1; }, 5));
    EXPECT_TRUE(press_gear());
    EXPECT_TRUE(press_gear());

    w_.key("Escape");
    ASSERT_TRUE(wait_for([&] { return asking("7_asked_again"); }, 5));
    click_design(kYesX, kAnswerY);
    EXPECT_EQ(w_.wait_exit(10), 0) << "Yes ends the game, with status 0";
}

// A click lands on what the window shows: the squeezed layer draws the
// title's play button around y 246.8 (laid out at 200) and the hub's home
// button around y 790.8 (laid out at 840); a click on either drawn centre
// answers.
TEST_F(WindowTest, AClickAnswersWhatIsDrawnUnderIt) {
    const float squeeze = 0.85f;
    auto drawn_y = [&](float layout_y) { return 512 + squeeze * (layout_y - 512); };
    sleep_s(1.5);
    auto scenes = [&](const char* screen) { return w_.trace_lines({"\"scene\"", screen}); };
    click_design(384, drawn_y(200));
    EXPECT_TRUE(wait_for([&] { return scenes("level_screen") == 1; }, 5)) << "the play button opens the hub";
    sleep_s(0.5);
    click_design(60, drawn_y(840));
    EXPECT_TRUE(wait_for([&] { return scenes("HelloWorld") == 2; }, 5)) << "the hub's home button goes back";
}

// Started from a terminal, the game keeps its debug log to itself: a visit
// to the spa, a tool rubbed over her face, writes its lines ("x= ...",
// "TOOL USING =500", "intersects....") into zorvane.log in the writable
// folder and prints none of them.
TEST_F(WindowTest, TheSpaLogsIntoItsFileAndPrintsNothingOfIt) {
    sleep_s(1.5);
    auto scenes = [&](const char* screen) { return w_.trace_lines({"\"scene\"", screen}); };
    click_design(384, 247);
    ASSERT_TRUE(wait_for([&] { return scenes("level_screen") == 1; }, 5)) << "the hub";
    sleep_s(1.2);
    click_design(222, 618);
    ASSERT_TRUE(wait_for([&] { return scenes("spa_screen_playarea") == 1; }, 5)) << "the spa";
    sleep_s(1.5);
    // The face cream from the tray over her face (the window sits at the
    // screen's corner, so window pixels are screen pixels).
    std::vector<std::string> drag = {"xdotool"};
    auto to = [&](float x, float y) {
        int ww = 0, wh = 0, px = 0, py = 0;
        w_.size(ww, wh);
        design_to_window(ww, wh, x, y, px, py);
        drag.insert(drag.end(), {"mousemove", std::to_string(px), std::to_string(py), "sleep", "0.05"});
    };
    to(140, 272);
    drag.insert(drag.end(), {"mousedown", "1"});
    for (int i = 1; i <= 20; ++i) to(140 + 16.0f * i, 272 + 20.0f * i);
    for (int i = 1; i <= 20; ++i) to(460 - 8.0f * i, 672 - 3.0f * i);
    drag.insert(drag.end(), {"mouseup", "1"});
    run(drag);
    const fs::path file = dir_ / "storage" / "zorvane.log";
    auto logged = [&](const char* part) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {}).find(part) != std::string::npos;
    };
    EXPECT_TRUE(wait_for([&] { return logged("TOOL USING =") && logged("intersects...."); }, 5));
    EXPECT_TRUE(logged("game: x= "));

    std::ifstream printed(dir_ / "game.log");
    int lines = 0;
    for (std::string line; std::getline(printed, line);) {
        ++lines;
        for (const char* tag : {"game: ", "host: ", "main: "}) EXPECT_NE(line.rfind(tag, 0), 0u) << line;
    }
    EXPECT_LE(lines, 2) << "a few lines at most, and only real errors";
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
