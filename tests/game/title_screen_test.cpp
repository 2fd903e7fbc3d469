// Start-up and the title screen, through the headless runner.
#include "engine/audio.h"
#include "engine/input.h"
#include "game_fixture.h"
#include "screens/menu/description_screen.h"
#include "screens/menu/hello_world.h"
#include "screens/menu/level_screen.h"
#include "frame/settings_panel.h"

namespace {

using namespace game_test;

using TitleTest = GameTest;

// The fixture has the game running before the body starts, and no mark() comes first, so the
// counts below take in what start-up itself logged and played.
TEST_F(TitleTest, StartUpConfiguresTheViewAndSoundAndShowsTheTitle) {
    const auto& d = engine::director();
    EXPECT_EQ(d.viewName(), "zorvane");
    EXPECT_FALSE(d.displayStats());
    EXPECT_DOUBLE_EQ(d.animationInterval(), 1.0 / 60);
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(d.designResolution(), (engine::Size{768, 1024}));

    EXPECT_EQ(logs("game_native_init"), 1);
    EXPECT_EQ(count("log", "tag", "main"), 1);
    auto music = records("music");
    // This has to be an ASSERT: music[0] is read right after it, and with an empty list that would
    // index past the end.
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["file"], "Halloween.mp3");
    EXPECT_EQ(music[0]["loop"], true);
    EXPECT_FLOAT_EQ(engine::audio().backgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(engine::audio().effectsVolume(), 1.0f);
    EXPECT_EQ(scenes(), std::vector<std::string>{"HelloWorld"});
}

// The order of the rows is part of what is tested. Nodes with the same z-order are matched by
// position in the child list, so swapping two rows fails even when every point is right.
TEST_F(TitleTest, LayoutStandsAtItsDesignPointsAndTheLayerIsSqueezed) {
    HelloWorld* title = screen<HelloWorld>();
    ASSERT_NE(title, nullptr);
    struct Row {
        engine::Sprite* node;
        const char* image;
        engine::Vec2 at;
    };
    // Positions are compared exactly, as floats. A literal such as 7599999.506287f is stored as
    // 7599999.5, because floats of that size are half a unit apart, and the node's own value has
    // to round the same way.
    const Row rows[] = {
        {title->background, "main_bg.png", {384, 512}},
        {title->title, "Title_Quillmora.png", {431.920868f, 900.440857f}},
        {title->first_character, "Character-1.png", {222.265259f, 475.929504f}},
        {title->second_character, "Character-2.png", {508.794617f, 435.972107f}},
        {title->lower_bar, "Botom-penal.png", {384, 180}},
        {title->bottom_bar, "Botom-penal2.png", {384, 40}},
        {title->play_button, "Play-Button.png", {384, 200}},
        {title->video_button, "video_ads_button.png", {100, 2009999}},
        {title->description_button, "Description.png", {7599999.506287f, 940.273621f}},
    };
    auto children = title->sortedChildren();
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].image);
        // A null node stops the test here, before the lines below go through the pointer.
        ASSERT_NE(rows[i].node, nullptr);
        EXPECT_EQ(children[i], rows[i].node) << "added out of order";
        EXPECT_EQ(rows[i].node->file(), rows[i].image);
        EXPECT_EQ(rows[i].node->position(), rows[i].at);
        EXPECT_EQ(rows[i].node->localZOrder(), 0);
    }
    // The two vertical scales multiply when drawn: 0.85 for the layer times 1.3 for the background
    // gives 1.105, so the background still ends up slightly taller than its image while the other
    // nodes are squeezed.
    EXPECT_FLOAT_EQ(title->scaleY(), 0.85f);
    EXPECT_FLOAT_EQ(title->background->scaleY(), 1.3f);
    EXPECT_FLOAT_EQ(title->background->scaleX(), 1.0f);
    // The panel follows the nine nodes at z-order 5.
    ASSERT_EQ(children.size(), 10u);
    EXPECT_NE(dynamic_cast<Baby_setting_panel*>(children[9]), nullptr);
    EXPECT_EQ(children[9]->localZOrder(), 5);
}

// The waits add up, so the samples fall at 0.5, 0.7, 1.0 and 1.4 s after the title is up. Changing
// one wait moves every later sample off the end of its swing or pulse.
TEST_F(TitleTest, TitleSwingsAndButtonsPulseToAbsoluteTargets) {
    HelloWorld* title = screen<HelloWorld>();
    seconds(0.5);
    EXPECT_NEAR(title->title->rotation(), -3, 1e-3);
    seconds(0.2);
    EXPECT_NEAR(title->play_button->scaleX(), 0.9, 1e-3);
    EXPECT_NEAR(title->video_button->scaleY(), 1.0, 1e-3);
    seconds(0.3);
    EXPECT_NEAR(title->title->rotation(), 3, 1e-3);
    seconds(0.4);
    // Back at exactly 1.0 after having been 0.9: the pulse goes to fixed scales and does not
    // multiply the current one, so it cannot drift over time.
    EXPECT_NEAR(title->play_button->scaleY(), 1.0, 1e-3);
    EXPECT_NEAR(title->description_button->scaleX(), 1.1, 1e-3);
}

// The back key is switched on one second after the title is built.
TEST_F(TitleTest, BackKeyIsIgnoredForTheFirstSecondThenAsksForTheExitDialog) {
    // The back key goes down at about 0.5 s and the other key at about 0.6 s, both inside the
    // first second.
    play("wait 0.5\nkey back\nwait 0.1\nkey other\nwait 0.1");
    EXPECT_EQ(logs("You pressed back button"), 0);
    EXPECT_EQ(host_calls("extiDialog"), 0);
    // By now about 1.1 s have passed and the back key is on, so silence here shows that the other
    // key is ignored for what it is and not for coming early.
    play("wait 0.5\nkey other\nwait 0.1");
    EXPECT_EQ(logs("You pressed back button"), 0);
    play("key back\nwait 0.1");
    EXPECT_EQ(logs("You pressed back button"), 1);
    // The host method's name is spelled this way on the host's side too, so the string has to stay
    // as it is.
    EXPECT_EQ(host_calls("extiDialog"), 1);
    EXPECT_EQ(scenes(), std::vector<std::string>{"HelloWorld"});
}

// The play button answers over the whole of its drawn box (the layer is
// squeezed, and nothing raises the touch), and nowhere past it.
TEST_F(TitleTest, ThePlayButtonAnswersWhereItIsDrawn) {
    // The box is measured once, on the first title, and serves every case, since each case shows a
    // new title with the same layout.
    const engine::Rect drawn = screen<HelloWorld>()->play_button->worldBoundingBox();
    const float x = drawn.minX() + drawn.size.width / 2;
    struct Case {
        const char* what;
        float y;
        bool opens_level;
    };
    const Case cases[] = {
        {"15 % inside its drawn top", drawn.maxY() - 0.15f * drawn.size.height, true},
        {"its drawn centre", drawn.minY() + drawn.size.height / 2, true},
        {"15 % inside its drawn bottom", drawn.minY() + 0.15f * drawn.size.height, true},
        {"just above it", drawn.maxY() + 2, false},
        {"just below it", drawn.minY() - 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A hit replaces the title with the level screen, so each case needs a title of its own.
        // mark() comes after it, so that the scene change made by show() is not counted as the
        // tap's.
        show<HelloWorld>();
        mark();
        play(tap({x, c.y}));
        EXPECT_EQ(effects("play_btn.mp3"), c.opens_level ? 1 : 0);
        EXPECT_EQ(scenes(), c.opens_level ? std::vector<std::string>{"level_screen"} : std::vector<std::string>{});
        // Once replaced, the title no longer hears the end of the touch.
        EXPECT_EQ(screen_touches(), c.opens_level ? 0 : 1);
    }
}

// The replacement happens on the frame after the tap, with no suspension.
TEST_F(TitleTest, PlayButtonReplacesTheSceneAtOnce) {
    HelloWorld* title = screen<HelloWorld>();
    mark();
    // Only the press is sent, with no lift, so the scene change checked below must come from the
    // touch going down.
    play("down " + std::to_string(384.0) + " " + std::to_string(drawn_point(title->play_button).y) + "\n");
    frames(1);
    EXPECT_NE(screen<level_screen>(), nullptr);
    EXPECT_EQ(effects("play_btn.mp3"), 1);
    EXPECT_TRUE(engine::dispatcher().isEnabled());
    // An input record is written when input is switched off or on, so an empty list shows that it
    // was never off, not merely that it is on again by now.
    EXPECT_TRUE(records("input").empty()) << "no suspension";
}

TEST_F(TitleTest, TapsOnDecorationsOnlyLogTheTouch) {
    HelloWorld* title = screen<HelloWorld>();
    mark();
    for (engine::Sprite* s : {title->title, title->first_character, title->second_character})
        play(tap(drawn_point(s)));
    EXPECT_EQ(screen_touches(), 3);
    EXPECT_TRUE(records("sfx").empty());
    EXPECT_TRUE(records("host").empty());
    EXPECT_TRUE(scenes().empty());
}

// The parked buttons are out of the player's reach, but a scripted tap where
// they are drawn reaches them.
TEST_F(TitleTest, DescriptionButtonFarOutsideTheFrameStillWorks) {
    mark();
    // The button stands at an x of about 7.6 million, so this also checks that touch and box
    // arithmetic hold up at that size. It shares the play button's sound.
    play(tap(drawn_point(screen<HelloWorld>()->description_button)));
    EXPECT_EQ(effects("play_btn.mp3"), 1);
    EXPECT_EQ(scenes(), std::vector<std::string>{"Description_screen"});
}

// The video-ad button suspends input for 0.8 s: meanwhile the screen, the
// panel and the back key are all dead.
TEST_F(TitleTest, VideoAdButtonSuspendsAllInputForAWhile) {
    HelloWorld* title = screen<HelloWorld>();
    Baby_setting_panel* panel = nullptr;
    // The panel is found by its type among the children, so this does not depend on its place in
    // the list.
    for (engine::Node* n : title->sortedChildren())
        if (auto* p = dynamic_cast<Baby_setting_panel*>(n)) panel = p;
    ASSERT_NE(panel, nullptr);
    const engine::Vec2 gear = drawn_point(panel->setting_button);

    // Waiting past the first second switches the back key on. Without this, its silence below
    // could come from that delay and prove nothing about the suspension.
    play("wait 1.1");
    mark();
    play(tap(drawn_point(title->video_button)));
    EXPECT_EQ(effects("click.mp3"), 1);
    EXPECT_EQ(host_calls("displayVideoAds"), 1);
    EXPECT_EQ(logs("showVideo"), 1);
    EXPECT_FALSE(engine::dispatcher().isEnabled());

    // Marks again so that the video button's own click and touch do not count against the empty
    // lists below.
    mark();
    // All three inputs must fall within the 0.8 s suspension; longer waits here would let the last
    // one through.
    play(tap(gear) + "key back\nwait 0.1\n" + tap(drawn_point(title->play_button)));
    EXPECT_TRUE(records("sfx").empty());
    EXPECT_EQ(logs("You pressed back button"), 0);
    EXPECT_EQ(screen_touches(), 0);
    EXPECT_FALSE(panel->is_panel_open);

    // Together with the time already spent, this wait outlasts the suspension, and the same key
    // that was dropped before now gets its answer.
    play("wait 0.8\nkey back\nwait 0.1");
    EXPECT_TRUE(engine::dispatcher().isEnabled());
    EXPECT_EQ(logs("You pressed back button"), 1);
}

}  // namespace
