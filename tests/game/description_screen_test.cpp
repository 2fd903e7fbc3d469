// The description screen: its nine lines, its squeeze, its one interstitial
// and the ways back to the title.
#include "engine/input.h"
#include "game_fixture.h"

#include <functional>
#include "screens/menu/description_screen.h"
#include "screens/menu/hello_world.h"

namespace {

using namespace game_test;

// Each test starts on the title and reaches the screen by a real tap on the title's button, except
// the input suspension test, which swaps the scene in directly.
class DescriptionTest : public GameTest {
protected:
    // The title must be the running screen, since its button is looked up for the tap. The mark is
    // set before the tap, so what the screen logs and asks of the host while opening counts in the
    // checks that follow. Callers check the result for null before using it.
    Description_screen* open_from_title() {
        mark();
        play(tap(drawn_point(screen<HelloWorld>()->description_button)));
        return screen<Description_screen>();
    }
};

TEST_F(DescriptionTest, NineWhiteLinesCentredOnOneColumn) {
    Description_screen* s = open_from_title();
    ASSERT_NE(s, nullptr);
    struct Line {
        const char* text;
        float y;
        float size;
    };
    // In drawing order, which is also the order of text_lines. The lines stand 70 apart, from 750
    // down to 190, and the seventh alone has size 44. The texts are compared exactly, so their odd
    // spelling and punctuation must stay as the screen has them.
    const Line lines[] = {
        {"Welcome to the Halloween world.?", 750, 45},
        {"Dear Girls are you waiting for the date of", 680, 45},
        {"31st October.Halloween Day Celebration", 610, 45},
        {"Every girl like spa makeup and Dressup", 540, 45},
        {"And Enjoy this 2016 Zorvane", 470, 45},
        {"Like Spooky Makeup and Spooky Dressupup", 400, 45},
        {"With Amazing Spooky Accessories And", 330, 44},
        {"Costumes And Ready to look like a", 260, 45},
        {"HalloweenGirl", 190, 45},
    };
    auto children = s->sortedChildren();
    // Stops the test on a wrong count, because the loop below indexes children[1] to children[9],
    // between the background and the home button.
    ASSERT_EQ(children.size(), 11u) << "background, nine lines, home button; no panel";
    EXPECT_EQ(children.front(), s->background);
    EXPECT_EQ(children.back(), s->home_button);
    for (size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(lines[i].text);
        engine::Label* l = s->text_lines[i];
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(children[i + 1], l);
        EXPECT_EQ(l->string(), lines[i].text);
        EXPECT_EQ(l->fontFile(), "fonts/Marker Felt.ttf");
        EXPECT_FLOAT_EQ(l->fontSize(), lines[i].size);
        EXPECT_EQ(l->position(), (engine::Vec2{375.014343f, lines[i].y}));
        EXPECT_EQ(l->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
        // A line is not scaled itself; the squeeze sits on the whole layer, checked below.
        EXPECT_FLOAT_EQ(l->scaleX(), 1);
        const engine::Color4B c = l->textColor();
        EXPECT_EQ((std::vector<int>{c.r, c.g, c.b}), (std::vector<int>{255, 255, 255}));
    }
    EXPECT_EQ(s->background->file(), "main_bg.png");
    EXPECT_EQ(s->home_button->file(), "Home-Button.png");
    EXPECT_EQ(s->home_button->position(), (engine::Vec2{75.506287f, 940.273621f}));
    EXPECT_FLOAT_EQ(s->scaleY(), 0.8f);
    // Inside the layer's 0.8 this comes to 1.3 * 0.8 = 1.04 of the picture's own height.
    EXPECT_FLOAT_EQ(s->background->scaleY(), 1.3f);
    EXPECT_EQ(logs("Android full screen called"), 1);
    EXPECT_EQ(host_calls("showFullAd"), 1);
}

// Arriving in the middle of an input suspension: input is live at once.
TEST_F(DescriptionTest, InputSuspendedOnArrivalIsLiveAgain) {
    engine::dispatcher().setEnabled(false);
    engine::director().replaceScene(Description_screen::createScene());
    // Checked before any frame runs, so input has to come back during the scene change itself, not
    // in a later update.
    EXPECT_TRUE(engine::dispatcher().isEnabled());
    frames(1);
    mark();
    play("key back\nwait 0.1");
    EXPECT_EQ(logs("You pressed back button"), 1);
    EXPECT_EQ(scenes(), std::vector<std::string>{"HelloWorld"});
}

TEST_F(DescriptionTest, HomeButtonAndBackKeyReturnToTheTitle) {
    struct Case {
        const char* what;
        // Built from the open screen, as the tap point depends on where that screen draws its
        // button.
        std::function<std::string(const Description_screen&)> script;
        int play_sounds;
    };
    // The home button wherever the squeezed layer draws it.
    auto home = [](const Description_screen& d, float fx, float fy) {
        // Fractions run from the box's left and bottom, so fy 0.85 is 15 % below the top edge.
        const engine::Rect b = d.home_button->worldBoundingBox();
        return tap({b.minX() + fx * b.size.width, b.minY() + fy * b.size.height});
    };
    const Case cases[] = {
        {"home button, drawn centre", [&](const Description_screen& d) { return home(d, 0.5f, 0.5f); }, 1},
        {"home button, 15 % inside its drawn top", [&](const Description_screen& d) { return home(d, 0.5f, 0.85f); }, 1},
        {"home button, 15 % inside its drawn bottom", [&](const Description_screen& d) { return home(d, 0.5f, 0.15f); },
         1},
        {"back key", [](const Description_screen&) { return std::string("key back\nwait 0.1"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show<HelloWorld>();
        const Description_screen* d = open_from_title();
        ASSERT_NE(d, nullptr);
        // A second mark, so that only what follows the way back is counted, not the opening of the
        // screen.
        mark();
        play(c.script(*d));
        EXPECT_EQ(effects("play_btn.mp3"), c.play_sounds);
        EXPECT_EQ(scenes(), std::vector<std::string>{"HelloWorld"});
    }
}

TEST_F(DescriptionTest, TapOnTheTextOnlyLogsTheTouch) {
    Description_screen* s = open_from_title();
    ASSERT_NE(s, nullptr);
    mark();
    // The fifth line, at y 470 in the middle of the column.
    play(tap(drawn_point(s->text_lines[4])));
    EXPECT_EQ(screen_touches(), 1);
    EXPECT_TRUE(records("sfx").empty());
    EXPECT_TRUE(scenes().empty());
}

}  // namespace
