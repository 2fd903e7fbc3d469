// The level hub: its interstitials, its activity buttons on the house and
// the races during the second before an activity opens.
#include "engine/input.h"
#include "engine/particles.h"
#include "game_fixture.h"
#include "screens/dressup/dressup_playarea.h"
#include "screens/makeup/makeup_screen_playarea.h"
#include "screens/menu/hello_world.h"
#include "screens/menu/level_screen.h"
#include "frame/settings_panel.h"
#include "screens/photo/photo_view_playarea.h"
#include "screens/spa/spa_screen_playarea.h"

#include <functional>

namespace {

using namespace game_test;

// Drives the level hub with scripted touches, keys and waits, then checks the trace records, the
// globals and the nodes of the running screen. A test usually shows a screen, calls mark() so that
// the records of that setup are left out, plays a script and reads back scenes, sounds, log lines
// or host calls. Touch points come from nodes as drawn, because the layer is squeezed and the
// activity buttons hang on the house. The outfit globals outlive a screen, so a test that depends
// on them sets them first.
class LevelTest : public GameTest {
public:
    // Inside the home button as drawn but below the panel's gear, which is
    // drawn over the top of it and would take the touch first.
    static engine::Vec2 home_point(level_screen* s) {
        // The point is midway across and 15% up from the lower edge: for a box 100 high, 15 above
        // its bottom.
        const engine::Rect box = s->home_button->worldBoundingBox();
        return {box.minX() + box.size.width / 2, box.minY() + 0.15f * box.size.height};
    }
    // Call it again after each show<level_screen>(), which puts a new hub in place of the one an
    // older pointer refers to.
    level_screen* hub() { return screen<level_screen>(); }
    void set_outfit(int v) {
        pass_dress_count = pass_earing_count = pass_hair_count = v;
        pass_neckles_count = pass_braclate_count = pass_shoes_count = v;
    }
    // Read in the order set_outfit writes, so a uniform outfit compares equal to six copies of one
    // value.
    std::vector<int> outfit() const {
        return {pass_dress_count,   pass_earing_count,   pass_hair_count,
                pass_neckles_count, pass_braclate_count, pass_shoes_count};
    }
    // Taps the gear of the running screen's panel, then its menu button.
    void press_panel_menu() {
        // The screen layer is taken as the scene's first child, whatever its class, so the same
        // helper serves the hub and the spa.
        engine::Node* screen = engine::director().runningScene()->sortedChildren().front();
        SettingsPanel* panel = panel_of(screen);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_NE(panel, nullptr);
        // Played separately from the next tap because the menu button's drawn point must be read
        // after the panel has had 1.5 s to open.
        play(tap(drawn_point(panel->setting_button)) + "wait 1.5");
        play(tap(drawn_point(panel->button_menus[SettingsPanel::kSecond]->item())));
    }
};

TEST_F(LevelTest, LayoutPutsTheActivityButtonsOnTheHouse) {
    show<level_screen>();
    level_screen* s = hub();
    struct Row {
        engine::Sprite* node;
        const char* image;
        engine::Vec2 at;
        engine::Node* parent;
        engine::Vec2 anchor;
    };
    // The activity buttons are anchored at their top edge and placed in the house's coordinates;
    // the other rows are centred and placed in the layer's.
    const engine::Vec2 centre{0.5f, 0.5f}, top{0.5f, 1.0f};
    const Row rows[] = {
        {s->background, "level_Background.png", {384, 512}, s, centre},
        {s->house, "House.png", {384, 512}, s, centre},
        {s->spa_button, "Level-1.png", {222.265259f, 750.519592f}, s->house, top},
        {s->makeup_button, "Level-2.png", {562.706055f, 750.516296f}, s->house, top},
        {s->dress_button, "Level-3.png", {224.261963f, 378.129547f}, s->house, top},
        {s->photoview_button, "Level-4.png", {554.719177f, 378.129547f}, s->house, top},
        {s->video_button, "video_ads_button.png", {720.430603f, 96899999.25061f}, s, centre},
        {s->home_button, "Home-Button.png", {60, 840}, s, centre},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.image);
        ASSERT_NE(r.node, nullptr);
        EXPECT_EQ(r.node->file(), r.image);
        EXPECT_EQ(r.node->position(), r.at);
        EXPECT_EQ(r.node->parent(), r.parent);
        EXPECT_EQ(r.node->anchorPoint(), r.anchor);
        EXPECT_EQ(r.node->localZOrder(), 0);
    }
    SettingsPanel* panel = panel_of(s);
    // The word class is needed because a global variable of the same name hides the type.
    ASSERT_NE(dynamic_cast<class Setting_Playarea*>(panel), nullptr);
    EXPECT_EQ(panel->localZOrder(), 5);
    EXPECT_FLOAT_EQ(s->scaleY(), 0.85f);
    // Together with the layer's 0.85 this draws the background at 1.3 x 0.85 = 1.105 of its image
    // height.
    EXPECT_FLOAT_EQ(s->background->scaleY(), 1.3f);
    EXPECT_EQ(s->selected_activity, 0);
    // The home button pulses: down to 0.9 after 0.8 s and back to full size at 1.6 s. The
    // tolerance leaves room for frame steps.
    seconds(0.8);
    EXPECT_NEAR(s->home_button->scaleX(), 0.9, 0.005);
    seconds(0.8);
    EXPECT_NEAR(s->home_button->scaleY(), 1.0, 0.005);
}

// Every way into the hub makes exactly two interstitial requests.
TEST_F(LevelTest, EveryVisitAsksForTwoInterstitials) {
    struct Case {
        const char* from;
        std::function<void(LevelTest&)> go;
    };
    // Cases that pass through another screen mark again once it is up, so requests made on the way
    // there are not counted with the visit under test.
    const Case cases[] = {
        {"title's play button", [](LevelTest& t) { t.play(tap({384, 170})); }},
        {"hub's own menu button", [](LevelTest& t) { t.show<level_screen>(); t.mark(); t.press_panel_menu(); }},
        {"spa's menu button", [](LevelTest& t) { t.show<spa_screen_playarea>(); t.mark(); t.press_panel_menu(); }},
        {"makeup's back key", [](LevelTest& t) { t.show<Makeup_screen_playarea>(); t.mark(); t.play("key back"); }},
        {"spa's back key", [](LevelTest& t) { t.show<spa_screen_playarea>(); t.mark(); t.play("key back"); }},
        {"dress-up's back key", [](LevelTest& t) { t.show<Dressup_playarea>(); t.mark(); t.play("key back"); }},
        {"photo view's back key", [](LevelTest& t) { t.show<photo_view_playarea>(); t.mark(); t.play("key back"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        show<HelloWorld>();
        mark();
        c.go(*this);
        play("wait 0.6");
        EXPECT_EQ(scenes(), std::vector<std::string>{"level_screen"});
        // One request leaves both a log line and a host call, so each is counted by itself.
        EXPECT_EQ(logs("Android full screen called"), 2);
        EXPECT_EQ(host_calls("showFullAd"), 2);
    }
}

struct ActivityCase {
    const char* name;
    // A pointer to member, since the cases are built before any hub exists; the test applies it to
    // the hub it has just shown.
    engine::Sprite* level_screen::*button;
    int number;
    const char* burst;
    const char* opens;
    bool clears_outfit;
};

class EachActivity : public LevelTest, public ::testing::WithParamInterface<ActivityCase> {};

// The button answers wherever it is drawn on the house (its box taken
// through the house and the squeezed layer); the burst comes 0.1 s later,
// the activity 1.0 s after the tap.
TEST_P(EachActivity, TapPlaysBurstsAndOpensTheActivityOneSecondLater) {
    const ActivityCase c = GetParam();
    show<level_screen>();
    level_screen* s = hub();
    const engine::Rect drawn = (s->*c.button)->worldBoundingBox();
    // The centre, then points 15% in from the left, right, bottom and top edges. On a button 200
    // wide starting at x = 100, the left one is at x = 130.
    const std::pair<float, float> spots[] = {{0.5f, 0.5f}, {0.15f, 0.5f}, {0.85f, 0.5f}, {0.5f, 0.15f}, {0.5f, 0.85f}};
    for (auto [fx, fy] : spots) {
        SCOPED_TRACE(testing::Message() << "at " << fx << ", " << fy << " of the drawn button");
        // Each spot needs a fresh hub, as the previous tap has already chosen an activity. The box
        // measured above still holds because the layout is the same.
        show<level_screen>();
        s = hub();
        mark();
        play(tap({drawn.minX() + fx * drawn.size.width, drawn.minY() + fy * drawn.size.height}));
        EXPECT_EQ(s->selected_activity, c.number);
        EXPECT_EQ(effects("level_viewtap.mp3"), 1);
    }

    show<level_screen>();
    s = hub();
    // Any value but 10 would do: it has to differ from what the photo activity writes, or a
    // cleared outfit would look untouched.
    set_outfit(3);
    pass_outfit_chosen = true;  // handed on by the dress-up screen
    mark();
    // Only the press is played, which shows that the choice, the sound and the outfit change
    // happen on touch down and do not wait for the release.
    play("down " + std::to_string(drawn_point(s->*c.button).x) + " " + std::to_string(drawn_point(s->*c.button).y));
    EXPECT_EQ(s->selected_activity, c.number);
    EXPECT_EQ(effects("level_viewtap.mp3"), 1);
    EXPECT_EQ(s->activity_particle, nullptr);
    EXPECT_EQ(outfit(), std::vector<int>(6, c.clears_outfit ? 10 : 3));
    EXPECT_EQ(pass_outfit_chosen, !c.clears_outfit);
    EXPECT_TRUE(engine::dispatcher().isEnabled());

    play("up 0 0\nwait 0.1");
    ASSERT_NE(s->activity_particle, nullptr);
    EXPECT_EQ(s->activity_particle->file(), c.burst);
    EXPECT_EQ(s->activity_particle->parent(), s);
    EXPECT_EQ(s->activity_particle->localZOrder(), 5);
    EXPECT_EQ(s->activity_particle->position(), (engine::Vec2{384, 512}));
    // Drawn above the panel, which has the same z-order but came first.
    EXPECT_EQ(s->sortedChildren().back(), s->activity_particle);

    // About 0.9 s after the press nothing may have opened; the next wait brings it to about 1.05
    // s, just past the one-second mark.
    play("wait 0.8");
    EXPECT_TRUE(scenes().empty());
    play("wait 0.15");
    EXPECT_EQ(scenes(), std::vector<std::string>{c.opens});
}

// Dress-up and photo share a burst file, so the number and the opened scene tell them apart. The
// last argument names each test after its case, and those names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Hub, EachActivity,
    ::testing::Values(
        ActivityCase{"spa", &level_screen::spa_button, 1, "ExplodingRing.plist", "spa_screen_playarea", false},
        ActivityCase{"makeup", &level_screen::makeup_button, 2, "dress.plist", "Makeup_screen_playarea", false},
        ActivityCase{"dressup", &level_screen::dress_button, 3, "Complete_Star_Blue_Particle.plist",
                     "Dressup_playarea", false},
        ActivityCase{"photo", &level_screen::photoview_button, 4, "Complete_Star_Blue_Particle.plist",
                     "photo_view_playarea", true}),
    [](const auto& info) { return std::string(info.param.name); });

// During the second before the activity opens everything stays live and
// the first navigation wins; the hub's pending timers die with it.
TEST_F(LevelTest, DuringTheWaitTheFirstNavigationWins) {
    struct Case {
        const char* what;
        std::function<std::string(level_screen*)> then;  // script, 0.3 s after the spa tap
        std::vector<std::string> scenes;
    };
    // In the last case makeup would be due at 1.3 s, but spa, tapped first, opens at 1.0 s and
    // takes makeup's timer away with the hub.
    const Case cases[] = {
        {"home button", [](level_screen* s) { return tap(home_point(s)); }, {"HelloWorld"}},
        {"back key", [](level_screen*) { return std::string("key back\n"); }, {"HelloWorld"}},
        {"another activity", [](level_screen* s) { return tap(drawn_point(s->makeup_button)); },
         {"spa_screen_playarea"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show<level_screen>();
        level_screen* s = hub();
        mark();
        // The whole script is built before any of it plays, so points are those of the resting
        // hub. The home button may have shrunk towards 0.9 by its tap, which moves each edge in by
        // 5% at most, so a point 15% in still hits. The final wait outlasts both activity timers,
        // so a late second scene would be caught.
        play(tap(drawn_point(s->spa_button)) + "wait 0.3\n" + c.then(s) + "wait 2");
        EXPECT_EQ(scenes(), c.scenes);
    }
}

// The panel's menu button, pressed after an activity was chosen, lands
// first and the activity never opens.
TEST_F(LevelTest, MenuButtonBeforeTheActivityOpensRebuildsTheHub) {
    show<level_screen>();
    level_screen* s = hub();
    SettingsPanel* panel = panel_of(s);
    // The panel is opened beforehand because the script below works out the menu button's point
    // before its first tap is played.
    play(tap(drawn_point(panel->setting_button)) + "wait 1.5");
    mark();
    play(tap(drawn_point(s->spa_button)) + "wait 0.1\n" +
         tap(drawn_point(panel->button_menus[SettingsPanel::kSecond]->item())) + "wait 2");
    EXPECT_EQ(scenes(), std::vector<std::string>{"level_screen"});
}

TEST_F(LevelTest, VideoAdButtonFarAboveTheFrameSuspendsInput) {
    show<level_screen>();
    mark();
    play(tap(drawn_point(hub()->video_button)));
    EXPECT_EQ(effects("click.mp3"), 1);
    EXPECT_EQ(host_calls("displayVideoAds"), 1);
    EXPECT_FALSE(engine::dispatcher().isEnabled());
    // The key arrives while input is off. The log is checked after input has returned, so this
    // also shows that the key was dropped, not held back and delivered later.
    play("key back\nwait 0.8");
    EXPECT_EQ(logs("You pressed back button"), 0);
    EXPECT_TRUE(engine::dispatcher().isEnabled());
}

}  // namespace
