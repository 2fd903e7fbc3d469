// What every screen shares: the tall-screen adjustment of its table, the
// settings panel it embeds, the touch wiring and the back key of the
// activity screens.
#include "app/screen_frame.h"
#include "engine/input.h"
#include "game_fixture.h"
#include "screens/dressup/dressup_playarea.h"
#include "screens/makeup/makeup_screen_playarea.h"
#include "screens/menu/description_screen.h"
#include "screens/menu/hello_world.h"
#include "screens/menu/level_screen.h"
#include "screens/menu/settings_panel.h"
#include "screens/photo/photo_view_playarea.h"
#include "screens/spa/spa_screen_playarea.h"

#include <functional>

namespace {

using namespace game_test;

struct ScreenCase {
    const char* name;
    std::function<std::unique_ptr<engine::Scene>()> scene;
    float squeeze;
    const char* background;
    int panel_z;                           // -1: no panel
    class Setting_Playarea* const* global;  // the global that keeps the panel, if any
};

const ScreenCase kScreens[] = {
    {"HelloWorld", HelloWorld::createScene, 0.85f, "main_bg.png", 5, nullptr},
    {"Description_screen", Description_screen::createScene, 0.8f, "main_bg.png", -1, nullptr},
    {"level_screen", level_screen::createScene, 0.85f, "level_Background.png", 5, nullptr},
    {"spa_screen_playarea", spa_screen_playarea::createScene, 0.85f, "spa_I Pad Size.png", 5, &Setting_Playarea},
    {"Makeup_screen_playarea", Makeup_screen_playarea::createScene, 0.85f, "makeup_I-Pad-Size.png", 5, nullptr},
    {"Dressup_playarea", Dressup_playarea::createScene, 0.85f, "Dress_I Pad Size.png", 500, nullptr},
    {"photo_view_playarea", photo_view_playarea::createScene, 0.85f, "Dress_I Pad Size.png", 10,
     &Setting_Playarea1},
};

using FrameTest = GameTest;

TEST_F(FrameTest, EveryScreenSqueezesItselfStretchesItsBackgroundAndEmbedsItsPanel) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        engine::dispatcher().setEnabled(false);
        std::unique_ptr<engine::Scene> scene = c.scene();
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(engine::dispatcher().isEnabled()) << "input switched on at set-up";
        ASSERT_EQ(scene->childCount(), 1u);
        engine::Node* layer = scene->sortedChildren().front();
        EXPECT_STREQ(layer->kind(), c.name);
        EXPECT_FLOAT_EQ(layer->scaleY(), c.squeeze);
        EXPECT_FLOAT_EQ(layer->scaleX(), 1);

        auto* background = dynamic_cast<engine::Sprite*>(layer->sortedChildren().front());
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->file(), c.background);
        EXPECT_EQ(background->position(), (engine::Vec2{384, 512}));
        EXPECT_FLOAT_EQ(background->scaleY(), 1.3f);
        EXPECT_FLOAT_EQ(background->scaleX(), 1.0f);

        SettingsPanel* panel = nullptr;
        for (engine::Node* n : layer->sortedChildren())
            if (auto* p = dynamic_cast<SettingsPanel*>(n)) panel = p;
        if (c.panel_z < 0) {
            EXPECT_EQ(panel, nullptr);
            continue;
        }
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->localZOrder(), c.panel_z);
        if (c.global) {
            EXPECT_EQ(static_cast<SettingsPanel*>(*c.global), panel);
        }
    }
}

// The traits table names the same background the screen stretches.
TEST_F(FrameTest, TallScreenTableMatchesTheScreens) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        bool found = false;
        for (frame::ScreenId id : {frame::ScreenId::Title, frame::ScreenId::Description, frame::ScreenId::Level,
                                   frame::ScreenId::Spa, frame::ScreenId::Makeup, frame::ScreenId::Dressup,
                                   frame::ScreenId::PhotoView}) {
            const frame::ScreenTraits& t = frame::traits(id);
            if (std::string(t.class_name) != c.name) continue;
            found = true;
            EXPECT_STREQ(t.background, c.background);
            EXPECT_FLOAT_EQ(t.layer_scale_y, c.squeeze);
            const bool raised = id == frame::ScreenId::Title || id == frame::ScreenId::Dressup;
            EXPECT_FLOAT_EQ(t.touch_y_offset, raised ? 30 : 0);
        }
        EXPECT_TRUE(found);
    }
}

class EachActivityFrame : public GameTest, public ::testing::WithParamInterface<const char*> {
protected:
    void show_by_name(const std::string& name) {
        if (name == "spa_screen_playarea") show<spa_screen_playarea>();
        if (name == "Makeup_screen_playarea") show<Makeup_screen_playarea>();
        if (name == "Dressup_playarea") show<Dressup_playarea>();
        if (name == "photo_view_playarea") show<photo_view_playarea>();
    }
};

// Every touch ends with its location in the log; other keys are ignored,
// the back key goes to a new level screen.
TEST_P(EachActivityFrame, LogsTouchesAndGoesBackToTheHub) {
    show_by_name(GetParam());
    mark();
    play("tap 300.5 400.25\nkey other\nwait 0.1");
    EXPECT_EQ(logs("x= 300.500000  y = 400.250000"), 1);
    EXPECT_EQ(logs("You pressed back button"), 0);
    EXPECT_TRUE(scenes().empty());
    play("key back\nwait 0.1");
    EXPECT_EQ(logs("You pressed back button"), 1);
    EXPECT_EQ(scenes(), std::vector<std::string>{"level_screen"});
}

INSTANTIATE_TEST_SUITE_P(Frames, EachActivityFrame,
                         ::testing::Values("spa_screen_playarea", "Makeup_screen_playarea", "Dressup_playarea",
                                           "photo_view_playarea"));

// A screen that has asked to be replaced has already set up the next one,
// which switched input on. A suspension it asks for in the rest of that frame
// (a second touch, a key and a touch arriving together) would be ended by a
// timer that dies with it, and input would stay off on the next screen for
// good: such a screen suspends nothing.
TEST_F(FrameTest, ASuspensionAskedForOnTheWayOutNeverOutlivesTheScreen) {
    // Two events delivered in one frame: the first leaves, the second would suspend.
    struct Case {
        const char* name;
        std::function<void(GameTest&)> show;
        std::function<std::string(GameTest&)> leave_then_suspend;
        const char* arrives;
    };
    auto at = [](const char* what, engine::Vec2 p) {
        return std::string(what) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    };
    auto press = [at](engine::Vec2 p) { return at("down", p) + at("up", p); };
    const Case cases[] = {
        {"the title's play button, then its video-ad button", [](GameTest& t) { t.show<HelloWorld>(); },
         [press](GameTest& t) {
             HelloWorld* s = t.screen<HelloWorld>();
             return press(GameTest::hit_point(s->play_button, 30)) + press(GameTest::hit_point(s->video_button, 30));
         },
         "level_screen"},
        {"the makeup screen's back key, then a category button",
         [](GameTest& t) { t.show<Makeup_screen_playarea>(); },
         [press](GameTest& t) {
             return "key back\n" + press(GameTest::hit_point(t.screen<Makeup_screen_playarea>()->lens_button));
         },
         "level_screen"},
        {"the spa's back key, then its tray's next button", [](GameTest& t) { t.show<spa_screen_playarea>(); },
         [press](GameTest& t) {
             return "key back\n" + press(GameTest::hit_point(t.screen<spa_screen_playarea>()->next_button));
         },
         "level_screen"},
        {"the photo view's back key, then its background button",
         [](GameTest& t) { t.show<photo_view_playarea>(); },
         [press](GameTest& t) {
             return "key back\n" + press(GameTest::hit_point(t.screen<photo_view_playarea>()->bg_change_button));
         },
         "level_screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(*this);
        mark();
        play(c.leave_then_suspend(*this) + "wait 2\n");
        EXPECT_EQ(scenes(), std::vector<std::string>{c.arrives});
        EXPECT_TRUE(engine::dispatcher().isEnabled()) << "input left off on the next screen";
        play("key back\nwait 0.1\n");
        EXPECT_EQ(scenes(), (std::vector<std::string>{c.arrives, "HelloWorld"}));
    }
}

// A node is hit by points inside its box in its parent's space, edges included.
TEST(HitTest, BoxesInTheParentsSpaceEdgesIncluded) {
    auto parent = engine::Node::create();
    auto child = engine::Node::create();
    child->setContentSize({100, 50});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(200, 300);
    engine::Node* c = parent->addChild(std::move(child));
    struct Case {
        engine::Vec2 p;
        bool hit;
    };
    for (Case k : {Case{{150, 275}, true}, Case{{250, 325}, true}, Case{{200, 300}, true},
                   Case{{149.9f, 300}, false}, Case{{200, 325.1f}, false}}) {
        EXPECT_EQ(frame::hit(c, k.p), k.hit) << k.p.x << "," << k.p.y;
    }
    EXPECT_FALSE(frame::hit(nullptr, {0, 0}));
}

}  // namespace
