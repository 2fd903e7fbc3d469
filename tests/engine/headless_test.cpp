// The headless runner in-process, on a probe scene of its own: where script
// input arrives and when, how many frames each command takes, the lifecycle
// switch, quitting, dumps, shots and the errors a script run reports. Also the
// window loop, fed with SDL events on the offscreen driver.
#include "engine/application.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/runtime.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/trace.h"
#include "engine/actions.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using namespace engine;

// What the probe scene saw.
struct Seen {
    std::vector<std::string> touches;  // "began 100 200"
    std::vector<int> keys;
    int background = 0, foreground = 0;
    Node* mover = nullptr;  // runs a 1 s move-by of +60 in x
    std::vector<SDL_Event> windowEvents;  // pushed by the probe once it has launched
    int viewWidth = 0;                    // view pixels at launch
    bool countDraws = false;              // the probe gets a node that counts its draws
    int draws = 0;
};
Seen g_seen;

std::string point(const char* what, Vec2 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %g %g", what, double(p.x), double(p.y));
    return buf;
}

// Counts the frames that drew it.
class DrawCounter : public Node {
public:
    void draw(Renderer&, const Affine&) override { ++g_seen.draws; }
    bool drawsNothing() const override { return false; }
};

class ProbeLayer : public Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        // Red over the lower half of the frame, for the shot.
        addChild(ColorLayer::create({255, 0, 0, 255}, 768, 512));

        // For the dump: a node of known size under a moved, scaled parent.
        Node* parent = addChild(Node::create(), 2, 5);
        parent->setPosition(100, 100);
        parent->setScale(2);
        auto child = Node::create();
        child->setContentSize({10, 20});
        child->setAnchorPoint({0.5f, 0.5f});
        child->setPosition(5, 10);
        parent->addChild(std::move(child), 0, 7);
        Sprite* s = addChild(Sprite::create("probe_missing_\xff.png"), 1, 9);
        s->setPosition(-1000, -1000);

        if (g_seen.countDraws) addChild(std::make_unique<DrawCounter>());
        g_seen.mover = addChild(Node::create());
        g_seen.mover->runAction(move_by(1, {60, 0}));

        auto l = std::make_unique<TouchListener>();
        l->onBegan = [](Touch& t) {
            g_seen.touches.push_back(point("began", t.location));
            return true;
        };
        l->onMoved = [](Touch& t) { g_seen.touches.push_back(point("moved", t.location)); };
        l->onEnded = [](Touch& t) { g_seen.touches.push_back(point("ended", t.location)); };
        l->onCancelled = [](Touch&) { g_seen.touches.push_back("cancelled"); };
        dispatcher().addTouchListener(std::move(l), this);
        setKeypadEnabled(true);
        return true;
    }
    void onKeyReleased(int key) override {
        g_seen.keys.push_back(key);
        if (key == KEY_BACK) request_quit();
    }
};

class ProbeApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        director().createView("probe");
        director().setDesignResolution(768, 1024);
        auto scene = Scene::create();
        auto layer = std::make_unique<ProbeLayer>();
        if (!layer->init()) return false;
        scene->addChild(std::move(layer));
        director().runWithScene(std::move(scene));
        for (SDL_Event& e : g_seen.windowEvents) SDL_PushEvent(&e);
        g_seen.viewWidth = director().viewPixelWidth();
        return true;
    }
    void applicationDidEnterBackground() override {
        ++g_seen.background;
        director().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++g_seen.foreground;
        director().startAnimation();
    }
};

void start_probe() { new ProbeApp; }

class HeadlessTest : public testing::Test {
protected:
    void SetUp() override {
        g_seen = Seen{};
        dir_ = std::filesystem::temp_directory_path() / ("headless_test_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        runner_.reset();
        std::filesystem::remove_all(dir_);
    }
    HeadlessRunner& start(bool renderer = false, bool drawAll = false) {
        HeadlessOptions o;
        o.shotsDir = (dir_ / "shots").string();
        o.wantRenderer = renderer;
        o.drawAll = drawAll;
        runner_ = std::make_unique<HeadlessRunner>(o);
        EXPECT_TRUE(runner_->start(start_probe));
        return *runner_;
    }
    void run(const std::string& script) {
        std::string error;
        EXPECT_TRUE(runner_->runScript(script, error)) << error;
    }
    static long long framesRun() { return std::llround(director().gameTime() * 60); }

    std::filesystem::path dir_;
    std::unique_ptr<HeadlessRunner> runner_;
};

// A save killed by an earlier run leaves a temporary file that the next
// start removes: only one of a file the game said it keeps there.
TEST_F(HeadlessTest, StartUpRemovesWhatAKilledSaveLeft) {
    const std::filesystem::path storage = dir_ / "storage";
    std::filesystem::create_directories(storage);
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string pid = std::to_string(gone);
    const std::filesystem::path left = storage / ("Image_Save.png.tmp" + pid);
    const std::filesystem::path players[] = {storage / ("thesis.tmp" + pid), storage / ("backup.tar.tmp" + pid)};
    for (const auto& f : players) std::ofstream(f) << "the player's";
    std::ofstream(left) << "half a picture";
    set_writable_dir(storage.string());
    set_own_files({"Image_Save.png"});
    start();
    EXPECT_FALSE(std::filesystem::exists(left));
    for (const auto& f : players) EXPECT_TRUE(std::filesystem::exists(f)) << f;
    runner_.reset();
    set_own_files({});
    set_writable_dir("");
}

TEST_F(HeadlessTest, TouchesArriveInDesignUnitsThroughTheDispatcher) {
    start();
    run("tap 100 200\n"
        "drag 10 20 70 80 0.05\n"  // three frames of movement
        "tap -5000000 3000000.5\n"
        // a path: down, two slides of two moves each, up
        "down 0 0\nslide 20 0 0.03\nslide 20 40 0.03\nup 20 40\n");
    const std::vector<std::string> expected = {
        "began 100 200", "ended 100 200",
        "began 10 20",   "moved 30 40",   "moved 50 60", "moved 70 80", "ended 70 80",
        "began -5e+06 3e+06", "ended -5e+06 3e+06",
        "began 0 0", "moved 10 0", "moved 20 0", "moved 20 20", "moved 20 40", "ended 20 40",
    };
    EXPECT_EQ(g_seen.touches, expected);
}

// Moves queued for one frame are heard as one, at the last point, in that
// frame (the frame step delivers it; no later event is needed).
TEST_F(HeadlessTest, MovesOfOneFrameAreHeardAsOneInThatFrame) {
    start();
    run("down 0 0\nmove 1 1\nmove 2 2\nmove 3 3\n");
    EXPECT_EQ(framesRun(), 1);
    EXPECT_EQ(g_seen.touches, (std::vector<std::string>{"began 0 0", "moved 3 3"}));
    run("move 4 4\nmove 5 5\nup 6 6\n");
    EXPECT_EQ(framesRun(), 2);
    EXPECT_EQ(g_seen.touches, (std::vector<std::string>{"began 0 0", "moved 3 3", "moved 5 5", "ended 6 6"}));
}

// One finger, as in the window: a press while the script's finger is down
// is a second finger the game never hears.
TEST_F(HeadlessTest, ASecondFingerIsIgnoredWhileOneIsDown) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"a second down", "down 0 0\nwait 0.02\ndown 50 50\nup 20 0\n", {"began 0 0", "ended 20 0"}},
        {"a second down in the same frame", "down 0 0\ndown 50 50\nup 20 0\n", {"began 0 0", "ended 20 0"}},
        {"a tap", "down 0 0\ntap 50 50\nup 20 0\n", {"began 0 0", "ended 20 0"}},
        // The slide goes on from the first finger, not from the drag's end.
        {"a drag",
         "down 0 0\ndrag 100 100 200 200 0.05\nslide 20 0 0.03\nup 20 0\n",
         {"began 0 0", "moved 10 0", "moved 20 0", "ended 20 0"}},
        {"taps one after the other", "tap 1 1\ntap 2 2\n", {"began 1 1", "ended 1 1", "began 2 2", "ended 2 2"}},
        {"no finger down: up and move do nothing", "up 5 5\nmove 6 6\nslide 9 9 0.03\ntap 7 7\n",
         {"began 7 7", "ended 7 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen = Seen{};
        start();
        run(c.script);
        EXPECT_EQ(g_seen.touches, c.want);
        runner_.reset();
    }
}

// The finger is the script's: down while input is off (the game never took
// the touch), it still makes the next press a second finger until lifted.
TEST_F(HeadlessTest, TheFingerIsDownWhateverTheGameMadeOfIt) {
    start();
    dispatcher().setEnabled(false);
    run("down 1 1\n");
    dispatcher().setEnabled(true);
    run("down 2 2\nmove 3 3\ntap 4 4\nwait 0.02\nup 5 5\ntap 6 6\n");
    EXPECT_EQ(g_seen.touches, (std::vector<std::string>{"began 6 6", "ended 6 6"}));
}

TEST_F(HeadlessTest, EachCommandTakesItsFrames) {
    struct Case {
        const char* script;
        long long frames;
    };
    const Case cases[] = {
        {"wait 1", 60},
        {"wait 0", 0},
        {"wait 0.004", 1},
        {"tap 1 1", 2},
        {"drag 0 0 1 1 0.5", 32},  // down, 30 moves, up
        {"drag 0 0 1 1 0", 2},
        {"down 1 1\nmove 2 2\nup 2 2", 1},  // queued events share the next frame
        {"down 1 1\nslide 5 5 0.5\nup 5 5", 31},  // the down rides on the first move's frame
        // A second finger's events are ignored, their frames are not.
        {"down 1 1\ndown 2 2\nup 2 2", 1},
        {"down 1 1\ntap 2 2\nup 2 2", 3},
        {"down 1 1\ndrag 0 0 1 1 0.5\nup 1 1", 33},
        {"up 1 1", 1},
        {"key other\nkey other", 1},
        {"dump a", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        start();
        run(c.script);
        EXPECT_EQ(framesRun(), c.frames);
        runner_.reset();
    }
}

TEST_F(HeadlessTest, BackgroundStopsTheFrameLoopUntilForeground) {
    HeadlessRunner& r = start();
    r.advanceSeconds(0.5);
    const double t = director().gameTime();
    const float x = g_seen.mover->position().x;
    EXPECT_NEAR(x, 30, 1e-3);

    r.enterBackground();
    r.enterBackground();  // hidden and minimised: one event
    r.advanceSeconds(2);
    EXPECT_DOUBLE_EQ(director().gameTime(), t);
    EXPECT_FLOAT_EQ(g_seen.mover->position().x, x);

    r.enterForeground();
    r.enterForeground();
    r.advanceSeconds(0.5);
    EXPECT_NEAR(g_seen.mover->position().x, 60, 1e-3);  // carried on where it stopped
    EXPECT_EQ(g_seen.background, 1);
    EXPECT_EQ(g_seen.foreground, 1);
}

TEST_F(HeadlessTest, QuitEndsTheScriptAfterItsFrame) {
    start();
    run("key other\nkey back\nwait 5\ntap 1 1\n");
    EXPECT_EQ((std::vector<int>{KEY_OTHER, KEY_BACK}), g_seen.keys);
    EXPECT_EQ(framesRun(), 1);
    EXPECT_TRUE(g_seen.touches.empty());
}

TEST_F(HeadlessTest, DumpGivesEveryNodeWithItsWorldBox) {
    start();
    run("dump tree");
    std::ifstream in(dir_ / "shots" / "tree.json");
    ASSERT_TRUE(in) << "no dump written";
    nlohmann::json root = nlohmann::json::parse(in);
    EXPECT_EQ(root["kind"], "scene");
    ASSERT_EQ(root["children"].size(), 1u);
    const nlohmann::json& layer = root["children"][0];
    EXPECT_EQ(layer["kind"], "layer");

    // Children in drawing order: z 0 (colour layer, mover), 1 (sprite), 2 (parent).
    const nlohmann::json& kids = layer["children"];
    ASSERT_EQ(kids.size(), 4u);
    EXPECT_EQ(kids[0]["kind"], "color_layer");
    EXPECT_EQ(kids[2]["kind"], "sprite");
    EXPECT_EQ(kids[2]["image"], "probe_missing_\uFFFD.png");  // a name that is not UTF-8 still dumps
    EXPECT_EQ(kids[2]["tag"], 9);
    EXPECT_EQ(kids[2]["z"], 1);
    const nlohmann::json& parent = kids[3];
    EXPECT_EQ(parent["tag"], 5);
    EXPECT_EQ(parent["scale_x"], 2.0);
    EXPECT_EQ(parent["x"], 100.0);
    const nlohmann::json& child = parent["children"][0];
    EXPECT_EQ(child["tag"], 7);
    EXPECT_EQ(child["world"], (nlohmann::json{100.0, 100.0, 120.0, 140.0}));
    for (const char* key : {"kind", "tag", "x", "y", "scale_x", "scale_y", "rotation", "opacity", "visible", "z",
                            "world", "children"})
        EXPECT_TRUE(child.contains(key)) << key;
}

TEST_F(HeadlessTest, ShotIsTheFrameAsShownUpright) {
    start(true);
    run("wait 0.1\nshot frame\n");
    SDL_Surface* raw = IMG_Load((dir_ / "shots" / "frame.png").string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 768);
    EXPECT_EQ(img->h, 1024);
    auto pixel = [&](int x, int y) { return static_cast<const Uint8*>(img->pixels) + y * img->pitch + x * 4; };
    const Uint8* bottom = pixel(400, 1000);  // image rows run top-down
    const Uint8* top = pixel(400, 20);
    EXPECT_GT(bottom[0], 200);
    EXPECT_LT(bottom[1], 40);
    EXPECT_LT(top[0], 40);
    SDL_FreeSurface(img);
}

// The statistics overlay darkens the bottom-left corner, only while the
// director's switch is on (it is off unless the game turns it on).
TEST_F(HeadlessTest, StatsOverlayFollowsTheDirectorSwitch) {
    start(true);
    EXPECT_FALSE(director().displayStats());
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        director().setDisplayStats(on);
        run(std::string("wait 0.1\nshot stats_") + (on ? "on" : "off"));
        SDL_Surface* raw = IMG_Load((dir_ / "shots" / (std::string("stats_") + (on ? "on" : "off") + ".png")).c_str());
        ASSERT_NE(raw, nullptr) << IMG_GetError();
        SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        // Design (10, 95): inside the overlay's strip, on the red half, where
        // the oldest bars would stand (this short run has none there yet).
        const Uint8* px = static_cast<const Uint8*>(img->pixels) + (1024 - 95) * img->pitch + 10 * 4;
        if (on) EXPECT_LT(px[0], 150);
        else EXPECT_GT(px[0], 240);
        SDL_FreeSurface(img);
    }
    director().setDisplayStats(false);
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed blocks aside (up to 256 MB) to catch a late
// use; this hands them back first, so only memory still held counts.
extern "C" void __sanitizer_purge_allocator();
void let_go_of_freed_memory() { __sanitizer_purge_allocator(); }
#else
void let_go_of_freed_memory() {}
#endif

// Resident memory of this process, in KB, once freed memory is let go of.
long resident_kb() {
    let_go_of_freed_memory();
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Every drawn frame is done with in the driver once presented. On the
// offscreen driver presenting swaps a pbuffer, which ends nothing, and Mesa
// kept what every unfinished frame drew: with these hundred draw calls a
// frame, over 100 MB in 300 frames.
TEST_F(HeadlessTest, DrawnFramesLeaveNoMemoryBehind) {
    HeadlessRunner& r = start(true, true);
    // Small quads taking turns between no texture and an image, so each is a
    // draw call of its own.
    Node* layer = director().runningScene()->sortedChildren().front();
    for (int i = 0; i < 50; ++i) {
        layer->addChild(ColorLayer::create({uint8_t(i), 100, 200, 128}, 8, 8))->setPosition(float(i * 7), 300);
        layer->addChild(Sprite::create("probe_missing.png"))->setPosition(float(i * 7), 400);
    }
    r.advanceFrames(60);  // the driver's buffers and caches filled once
    ASSERT_GE(current_renderer()->drawCalls(), 100);
    const long warm = resident_kb();
    r.advanceFrames(300);
    EXPECT_LT(resident_kb() - warm, 4 * 1024) << "resident after the warm-up: " << warm << " KB";
}

TEST_F(HeadlessTest, ScriptErrorsNameTheirLine) {
    struct Case {
        const char* script;
        bool renderer;
        const char* error;
        long long frames;  // what ran before the error
    };
    const Case cases[] = {
        {"wait 1\nfly 2 3\n", false, "line 2: unknown command 'fly'", 0},  // nothing runs
        {"wait 1\nshot a\n", false, "line 2: shot needs a renderer", 60},
        {"tap 1 1\ndump blocked\n", false, "line 2: cannot create the shots folder", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "shots") << "a file where the folder should be";
        start(c.renderer);
        std::string error;
        EXPECT_FALSE(runner_->runScript(c.script, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(framesRun(), c.frames);
        runner_.reset();
        std::filesystem::remove_all(dir_);
    }
}

// Says in the trace that it is up, so a test knows the run has begun.
void start_announced_probe() {
    debug_log("probe starting");
    start_probe();
}

// A headless run is stopped from outside as a window is closed: after the
// frame the signal lands in, with every record whole in the trace and the
// reason last among them, and then it ends by that signal, so whoever
// started it (a shell, a test harness) sees it was stopped, not finished.
TEST(HeadlessStop, SigintAndSigtermEndTheRunCleanly) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("headless_stop_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string script = (dir / "endless.script").string();
    // Hours of frames, even as fast as frames run when nothing is drawn.
    std::ofstream(script) << "wait 30000000\n";

    struct Case {
        int signal;
        const char* name;
    };
    for (const Case c : {Case{SIGINT, "SIGINT"}, Case{SIGTERM, "SIGTERM"}}) {
        SCOPED_TRACE(c.name);
        const std::string trace = (dir / (std::string(c.name) + ".jsonl")).string();
        const std::string err = (dir / (std::string(c.name) + ".err")).string();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, STDERR_FILENO);
            set_log_to_stderr(false);  // as the binary has it without --verbose
            // As started from a terminal, even when this test runs as a
            // background job (which starts with SIGINT ignored).
            std::signal(SIGINT, SIG_DFL);
            std::signal(SIGTERM, SIG_DFL);
            std::vector<std::string> args = {"engine_tests", "--script", script, "--trace", trace,
                                             "--shots", (dir / "shots").string()};
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            _exit(run_main(int(args.size()), argv.data(), start_announced_probe));
        }
        // Once the run has begun, the signal; then it must end by itself.
        // The limits only keep a run that never ends from hanging the test.
        auto read = [](const std::string& path) {
            std::ifstream in(path);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        for (int i = 0; i < 6000 && read(trace).find("probe starting") == std::string::npos; ++i) usleep(10000);
        kill(child, c.signal);
        int status = 0;
        pid_t ended = 0;
        for (int i = 0; i < 6000 && (ended = waitpid(child, &status, WNOHANG)) == 0; ++i) usleep(10000);
        if (ended == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "the run went on after " << c.name;
            continue;
        }
        ASSERT_EQ(ended, child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
        EXPECT_NE(read(err).find(std::string("stopped by ") + c.name), std::string::npos) << read(err);

        const std::string text = read(trace);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << "the last record is cut";
        std::istringstream lines(text);
        std::string stopped;
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json rec = nlohmann::json::parse(line, nullptr, false);
            ASSERT_FALSE(rec.is_discarded()) << line;
            if (rec.value("type", "") == "log" && rec.value("tag", "") == "runtime") stopped = rec.value("text", "");
        }
        EXPECT_EQ(stopped.rfind(std::string("stopped by ") + c.name, 0), 0u) << stopped;
    }
    std::filesystem::remove_all(dir);
}

// The window loop: mouse pixels become design points (the offscreen display
// is smaller than the frame, so the window is scaled down), the back keys,
// minimise and restore (cancelling a touch still held), closing the window,
// and no trace kept in memory.
TEST(WindowLoop, MouseKeysAndLifecycleReachTheGame) {
    g_seen = Seen{};
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    auto mouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    };
    auto key = [](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = k;
        return e;
    };
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    g_seen.windowEvents = {
        mouse(SDL_MOUSEMOTION, 10, 10),  // no button held: not a touch
        mouse(SDL_MOUSEBUTTONDOWN, 0, 0),
        mouse(SDL_MOUSEMOTION, 40, 50),  // a fast mouse: one move in the frame, at its last point
        mouse(SDL_MOUSEMOTION, 90, 100),
        mouse(SDL_MOUSEMOTION, 144, 192),
        mouse(SDL_MOUSEBUTTONUP, 144, 192),
        key(SDLK_ESCAPE), key(SDLK_BACKSPACE), key(SDLK_AC_BACK), key(SDLK_a),
        mouse(SDL_MOUSEBUTTONDOWN, 10, 10),  // held while the window is minimised: cancelled
        window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN),
        window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_SHOWN),
        mouse(SDL_MOUSEBUTTONUP, 10, 10),
        quit,
    };
    char name[] = "engine_tests";
    char* argv[] = {name, nullptr};
    trace().clear();
    ASSERT_EQ(run_main(1, argv, start_probe), 0);
    // Windowed play keeps no trace in memory (it would grow all session long).
    EXPECT_TRUE(trace().records().empty());
    EXPECT_TRUE(trace().keepsRecords());

    ASSERT_EQ(g_seen.touches.size(), 5u);
    // Window pixels scale with the window: find the factor from the first
    // touch (the top-left corner is design (0, 1024)).
    EXPECT_EQ(g_seen.touches[0], "began 0 1024");
    ASSERT_GT(g_seen.viewWidth, 0);
    const double k = 768.0 / double(g_seen.viewWidth);
    EXPECT_EQ(g_seen.touches[1], point("moved", {float(144 * k), float(1024 - 192 * k)}));
    EXPECT_EQ(g_seen.touches[2], point("ended", {float(144 * k), float(1024 - 192 * k)}));
    EXPECT_EQ(g_seen.touches[4], "cancelled");
    EXPECT_EQ(g_seen.keys, (std::vector<int>{KEY_BACK, KEY_BACK, KEY_BACK, KEY_OTHER}));
    EXPECT_EQ(g_seen.background, 1);
    EXPECT_EQ(g_seen.foreground, 1);
}

// --first-frame, in a window and headless: the first frame is drawn, the
// moment its pixels were done is printed on the clock another process can
// read, and the run ends there.
TEST(FirstFrame, IsDrawnStampedAndEndsTheRun) {
    auto monotonic = [] {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const Case cases[] = {{"window", {"engine_tests", "--first-frame"}},
                          {"headless", {"engine_tests", "--headless", "--first-frame"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen = Seen{};
        g_seen.countDraws = true;
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::vector<std::string> args = c.args;
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const double before = monotonic();
        testing::internal::CaptureStdout();
        const int status = run_main(int(args.size()), argv.data(), start_probe);
        const std::string out = testing::internal::GetCapturedStdout();
        const double after = monotonic();
        ASSERT_EQ(status, 0);
        double stamp = 0;
        char end = 0;
        ASSERT_EQ(std::sscanf(out.c_str(), "first frame drawn at %lf%c", &stamp, &end), 2) << out;
        EXPECT_EQ(end, '\n') << out;
        EXPECT_GT(stamp, before);
        EXPECT_LT(stamp, after);
        EXPECT_EQ(g_seen.draws, 1);
    }
}

}  // namespace
