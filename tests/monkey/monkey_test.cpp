// The monkey over the whole game, and its checks shown catching the faults
// they are for on small fixtures of the real screens.
#include "tests/monkey/monkey.h"
#include "tests/monkey/session.h"

#include "frame/screen_frame.h"
#include "engine/director.h"
#include "engine/layers.h"
#include "engine/sprite.h"
#include "screens/dressup/dressup_playarea.h"
#include "screens/makeup/makeup_screen_playarea.h"
#include "screens/menu/hello_world.h"
#include "screens/menu/level_screen.h"
#include "frame/settings_panel.h"
#include "screens/photo/photo_view_playarea.h"
#include "screens/spa/spa_screen_playarea.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>

namespace {

using engine::Vec2;

// A folder of its own for each test, removed afterwards.
std::filesystem::path test_folder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("zorvane-monkey-") + info->test_suite_name() + "-" + info->name() + "-" +
                       std::to_string(getpid());
    for (char& c : name)
        if (c == '/') c = '_';
    return std::filesystem::temp_directory_path() / name;
}

class MonkeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(folder_);
        session_ = std::make_unique<monkey::Session>(folder_);
        ASSERT_TRUE(session_->started());
        options_.pictures_dir = session_->pictures().string();
    }
    void TearDown() override {
        monkey_.reset();
        session_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

public:
    monkey::Monkey& m() {
        if (!monkey_) monkey_ = std::make_unique<monkey::Monkey>(session_->runner(), options_);
        return *monkey_;
    }
    // The running scene replaced by a new T; the monkey sees it appear.
    template <class T>
    T* show() {
        m();
        engine::director().replaceScene(T::createScene());
        m().frame();
        engine::Scene* scene = engine::director().runningScene();
        return scene ? dynamic_cast<T*>(scene->sortedChildren().front()) : nullptr;
    }
    // The same, for a screen of the game's screen table.
    void show(const frame::ScreenTraits& row) {
        m();
        engine::director().replaceScene(row.make_scene());
        m().frame();
    }
    // A tap through the runner, then a frame the monkey sees.
    void tap(Vec2 p) {
        std::string error;
        ASSERT_TRUE(session_->runner().runScript("tap " + std::to_string(p.x) + " " + std::to_string(p.y), error))
            << error;
        m().frame();
    }
    // Where a node is drawn: every screen finds it there.
    static Vec2 drawn_point(const engine::Node* n) {
        const engine::Rect b = n->worldBoundingBox();
        return {b.minX() + b.size.width / 2, b.minY() + b.size.height / 2};
    }
    std::string breaks() const {
        std::string out;
        for (const monkey::Break& b : monkey_->report().breaks) out += b.what + "\n";
        return out;
    }

    std::filesystem::path folder_ = test_folder();
    std::unique_ptr<monkey::Session> session_;
    std::unique_ptr<monkey::Monkey> monkey_;
    monkey::Options options_;
};

// ---- the run ----

// Twenty thousand events in all, played as four runs of their own seeds so
// that ctest runs them side by side. Each run must reach every screen, both
// kinds of settings panel and the camera's pop-up on its own.
constexpr long kMonkeyEvents = 20000;
constexpr uint32_t kMonkeyRuns = 4;

class MonkeyRunTest : public MonkeyTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(MonkeyRunTest, EventsOverEveryScreenBreakNothing) {
    options_.seed = GetParam();
    options_.events = kMonkeyEvents / kMonkeyRuns;
    const monkey::Report& r = m().run();
    const std::string summary = monkey::describe(r);
    std::cout << "seed " << options_.seed << "\n" << summary;
    EXPECT_EQ(r.breaks_total, 0) << summary;
    EXPECT_EQ(r.events, options_.events);
    for (const frame::ScreenTraits& row : frame::screens()) {
        const std::string screen = row.name;
        ASSERT_TRUE(r.screens.count(screen)) << screen << " never reached\n" << summary;
        EXPECT_GT(r.screens.at(screen).events, 0) << screen << "\n" << summary;
    }
    // Both settings panels folded out, the camera's pop-up shown.
    EXPECT_GT(r.screens.at("title").panel_open_events, 0) << summary;
    long other_panels = 0;
    for (const auto& [name, cov] : r.screens)
        if (name != "title") other_panels += cov.panel_open_events;
    EXPECT_GT(other_panels, 0) << summary;
    EXPECT_GT(r.popup_events, 0) << summary;
    EXPECT_GT(r.pictures_saved, 0) << summary;
    // A back-to-title check comes every 400 events or so: more than one in
    // two thousand.
    EXPECT_GT(r.back_checks, options_.events / 2000) << summary;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRunTest, ::testing::Range(uint32_t(1), kMonkeyRuns + 1),
                         [](const ::testing::TestParamInfo<uint32_t>& info) {
                             return "seed" + std::to_string(info.param);
                         });

// ---- the input switch ----

TEST(InputWatchTest, AnOffPeriodLongerThanTheLongestSuspensionBreaks) {
    struct Switch {
        bool enabled;
        double t;
    };
    struct Case {
        const char* name;
        std::vector<Switch> switches;
        double now;           // when the watch is asked at the end
        bool breaks;
    };
    const double bound = monkey::kLongestSuspension + monkey::kSuspensionMargin;
    const Case cases[] = {
        {"a suspension as long as the longest", {{false, 3}, {true, 3 + monkey::kLongestSuspension}}, 5, false},
        {"ended within the margin", {{false, 3}, {true, 3 + bound - 0.01}}, 5, false},
        {"ended after the margin", {{false, 3}, {true, 3 + bound + 0.01}}, 5, true},
        {"still off, within the bound", {{false, 3}}, 3 + bound - 0.01, false},
        {"still off, past the bound", {{false, 3}}, 3 + bound + 0.01, true},
        // Short suspensions one after another: each counts on its own.
        {"three short ones in a row", {{false, 1}, {true, 1.8}, {false, 1.8}, {true, 2.6}, {false, 2.7}, {true, 3.5}},
         4, false},
    };
    for (const Case& c : cases) {
        monkey::InputWatch w;
        int reported = 0;
        for (const Switch& s : c.switches) reported += !w.switched(s.enabled, s.t).empty();
        reported += !w.check(c.now).empty();
        EXPECT_EQ(reported, c.breaks ? 1 : 0) << c.name;
    }
}

TEST(InputWatchTest, ALongOffPeriodIsReportedOnceWhileOffNotAgainWhenItEnds) {
    monkey::InputWatch w;
    EXPECT_EQ(w.switched(false, 10), "");
    EXPECT_NE(w.check(12), "");
    EXPECT_EQ(w.check(13), "");
    EXPECT_EQ(w.switched(true, 14), "");
    EXPECT_DOUBLE_EQ(w.longest(), 4);
}

// ---- nodes left half-moved ----

// A move started by a touch, cut short by stopping the node's actions part
// of the way: the check names the node. Left to finish, nothing breaks.
struct HalfMove {
    const char* name;
    // Shows the screen, starts the move, returns the node that moves.
    std::function<engine::Node*(MonkeyTest&)> start;
    int frames_before_stop;
    const char* expected;  // in the break's text
};

const HalfMove kHalfMoves[] = {
    {"a settings panel's menu sliding out",
     [](MonkeyTest& t) -> engine::Node* {
         auto* hub = t.show<level_screen>();
         class Setting_Playarea* panel = nullptr;
         for (engine::Node* child : hub->sortedChildren())
             if (auto* p = dynamic_cast<class Setting_Playarea*>(child)) panel = p;
         t.tap(t.drawn_point(panel->setting_button));
         return panel->button_menus[SettingsPanel::kMore];
     },
     30, "settings panel menu 5 stands at"},
    {"the title panel's menu sliding up",
     [](MonkeyTest& t) -> engine::Node* {
         auto* title = t.show<HelloWorld>();
         Baby_setting_panel* panel = nullptr;
         for (engine::Node* child : title->sortedChildren())
             if (auto* p = dynamic_cast<Baby_setting_panel*>(child)) panel = p;
         t.tap(t.drawn_point(panel->setting_button));
         return panel->button_menus[SettingsPanel::kShare];
     },
     20, "settings panel menu 4 stands at"},
    {"the spa's tool tray turning a page",
     [](MonkeyTest& t) -> engine::Node* {
         auto* spa = t.show<spa_screen_playarea>();
         t.tap(t.drawn_point(spa->next_button));
         return spa->tool_tray;
     },
     50, "spa tool tray stands at"},
    {"a makeup thumbnail sliding onto the panel",
     [](MonkeyTest& t) -> engine::Node* {
         auto* makeup = t.show<Makeup_screen_playarea>();
         t.tap(t.drawn_point(makeup->lens_button));
         return makeup->lens_thumbs[3];
     },
     20, "makeup lens thumbnail 3 stands at"},
    {"the makeup side panel sliding in",
     [](MonkeyTest& t) -> engine::Node* {
         auto* makeup = t.show<Makeup_screen_playarea>();
         t.tap(t.drawn_point(makeup->eyelash_button));
         return makeup->side_panel;
     },
     10, "makeup side panel stands at"},
    {"a dress-up category button sliding in",
     [](MonkeyTest& t) -> engine::Node* { return t.show<Dressup_playarea>()->shoes_button; },
     10, "dress-up category button"},
    {"the photo pop-up growing",
     [](MonkeyTest& t) -> engine::Node* {
         auto* photo = t.show<photo_view_playarea>();
         t.tap(t.drawn_point(photo->camera_button));
         return photo->popup_layer;
     },
     36, "photo pop-up is drawn at scale"},
};

void PrintTo(const HalfMove& c, std::ostream* os) { *os << c.name; }

class HalfMoveTest : public MonkeyTest, public ::testing::WithParamInterface<HalfMove> {};

TEST_P(HalfMoveTest, CutShortItBreaksLeftToFinishItDoesNot) {
    const HalfMove& c = GetParam();
    engine::Node* node = c.start(*this);
    ASSERT_NE(node, nullptr);
    m().frames(c.frames_before_stop);
    ASSERT_GT(node->runningActionCount(), 0u) << "the move should still run";
    m().check_rest();
    EXPECT_EQ(breaks(), "") << "a node in motion is not at rest yet";

    node->stopAllActions();
    m().check_rest();

    EXPECT_NE(breaks().find(c.expected), std::string::npos) << breaks();
}

TEST_P(HalfMoveTest, LeftToFinishNothingBreaks) {
    const HalfMove& c = GetParam();
    engine::Node* node = c.start(*this);
    ASSERT_NE(node, nullptr);
    m().frames(150);
    EXPECT_EQ(node->runningActionCount(), 0u);
    m().check_rest();
    EXPECT_EQ(breaks(), "");
}

INSTANTIATE_TEST_SUITE_P(Monkey, HalfMoveTest, ::testing::ValuesIn(kHalfMoves),
                         [](const ::testing::TestParamInfo<HalfMove>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// ---- the back key ----

// Back from an activity (what a hub door opens) leads to the hub, from every
// other screen to the title: the presses each screen needs.
int presses_to_title(frame::ScreenId id) {
    if (id == frame::ScreenId::Title) return 0;
    for (const level_screen::Door& door : level_screen::doors())
        if (door.opens == id) return 2;
    return 1;
}

TEST_F(MonkeyTest, BackLeadsToTheTitleWithinTheBoundFromEveryScreen) {
    for (const frame::ScreenTraits& row : frame::screens()) {
        show(row);
        EXPECT_EQ(m().screen_name(), row.name);
        EXPECT_EQ(m().back_to_title(), presses_to_title(row.id)) << row.name;
        EXPECT_EQ(m().screen_name(), "title");
    }
    EXPECT_EQ(breaks(), "");
}

TEST_F(MonkeyTest, AScreenWhoseBackKeyDoesNothingBreaksTheBound) {
    auto* spa = show<spa_screen_playarea>();
    spa->setKeypadEnabled(false);
    spa->setKeyboardEnabled(false);
    EXPECT_EQ(m().back_to_title(), -1);
    EXPECT_NE(breaks().find("did not lead back to the title screen in 2 presses; still on the spa screen"),
              std::string::npos)
        << breaks();
}

// ---- what the trace shows ----

TEST_F(MonkeyTest, TraceFaultsBreak) {
    struct Case {
        const char* name;
        std::function<void(MonkeyTest&)> fault;
        const char* expected;
    };
    const Case cases[] = {
        {"an image that is not there",
         [](MonkeyTest& t) {
             t.show<level_screen>()->addChild(engine::Sprite::create("no such picture.png"));
             t.m().frame();
         },
         "the asset \"no such picture.png\" is missing"},
        {"input switched off and left off",
         [](MonkeyTest& t) {
             t.show<level_screen>();
             frame::set_input_enabled(false);
             t.m().frames(90);
         },
         "input has been off for"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.fault(*this);
        EXPECT_NE(breaks().find(c.expected), std::string::npos) << breaks();
    }
}

}  // namespace
