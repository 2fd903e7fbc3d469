// What every screen shares: the screen table the game registers (one row
// per id, what navigation by id builds), the tall-screen adjustment of its
// row, the layout tables' rows and the members they fill, the settings panel
// it embeds, the touch wiring and the back key of the activity screens.
#include "frame/screen_frame.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "game_fixture.h"
#include "screens/makeup/makeup_screen_playarea.h"
#include "screens/menu/hello_world.h"
#include "screens/menu/level_screen.h"
#include "frame/settings_panel.h"
#include "screens/photo/photo_view_playarea.h"
#include "screens/spa/spa_screen_playarea.h"

#include <array>
#include <functional>
#include <span>
#include <stdexcept>

namespace {

using namespace game_test;
using frame::ScreenId;

// The settings panel a screen embeds, and the global that keeps it, if any.
// A screen not listed here is checked for at most one panel.
struct PanelCase {
    ScreenId screen;
    int z;                                  // -1: no panel
    class Setting_Playarea* const* global;
};
const PanelCase kPanels[] = {
    {ScreenId::Title, 5, nullptr},
    {ScreenId::Description, -1, nullptr},
    {ScreenId::Level, 5, nullptr},
    {ScreenId::Spa, 5, &Setting_Playarea},
    {ScreenId::Makeup, 5, nullptr},
    {ScreenId::Dressup, 500, nullptr},
    {ScreenId::PhotoView, 10, &Setting_Playarea1},
};

const PanelCase* panel_case(ScreenId id) {
    for (const PanelCase& c : kPanels)
        if (c.screen == id) return &c;
    return nullptr;
}

using FrameTest = GameTest;

// Every row of the table builds its screen: the layer says the row's class
// name, is squeezed by the row's factor and stretches the row's background.
TEST_F(FrameTest, EveryScreenSqueezesItselfStretchesItsBackgroundAndEmbedsItsPanel) {
    ASSERT_EQ(frame::screens().size(), frame::kScreenCount);
    for (const frame::ScreenTraits& row : frame::screens()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(&frame::traits(row.id), &row);
        engine::dispatcher().setEnabled(false);
        std::unique_ptr<engine::Scene> scene = row.make_scene();
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(engine::dispatcher().isEnabled()) << "input switched on at set-up";
        ASSERT_EQ(scene->childCount(), 1u);
        engine::Node* layer = scene->sortedChildren().front();
        EXPECT_STREQ(layer->kind(), row.class_name);
        EXPECT_FLOAT_EQ(layer->scaleY(), row.layer_scale_y);
        EXPECT_FLOAT_EQ(layer->scaleX(), 1);

        auto* background = dynamic_cast<engine::Sprite*>(layer->sortedChildren().front());
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->file(), row.background);
        EXPECT_EQ(background->position(), (engine::Vec2{384, 512}));
        EXPECT_FLOAT_EQ(background->scaleY(), 1.3f);
        EXPECT_FLOAT_EQ(background->scaleX(), 1.0f);

        SettingsPanel* panel = nullptr;
        int panels = 0;
        for (engine::Node* n : layer->sortedChildren()) {
            if (auto* p = dynamic_cast<SettingsPanel*>(n)) {
                panel = p;
                ++panels;
            }
        }
        EXPECT_LE(panels, 1);
        const PanelCase* c = panel_case(row.id);
        if (!c) continue;
        if (c->z < 0) {
            EXPECT_EQ(panel, nullptr);
            continue;
        }
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->localZOrder(), c->z);
        if (c->global) {
            EXPECT_EQ(static_cast<SettingsPanel*>(*c->global), panel);
        }
    }
}

// Going to a screen by id shows a new screen of that row, at once.
TEST_F(FrameTest, GoingToAnIdShowsThatRowsScreen) {
    for (const frame::ScreenTraits& row : frame::screens()) {
        SCOPED_TRACE(row.name);
        mark();
        frame::go_to(row.id);
        frames(1);
        EXPECT_EQ(scenes(), std::vector<std::string>{row.class_name});
        engine::Scene* scene = engine::director().runningScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_STREQ(scene->sortedChildren().front()->kind(), row.class_name);
    }
}

// ---- layout tables ----

struct Part {
    engine::Sprite* piece = nullptr;
};
// Members declared in another order than the rows that fill them.
struct Board : engine::Node, Part {
    std::array<engine::Sprite*, 2> pair{};
    engine::Label* caption = nullptr;
    engine::ParticleSystem* burst = nullptr;
    engine::Sprite* house = nullptr;
    engine::Sprite* on_house = nullptr;
};

constexpr frame::NodeRow<Board> kBoard[] = {
    {.member = frame::slot<&Board::house>, .image = "House.png", .at = {384, 512}},
    {.member = frame::slot<&Board::pair, 1>, .image = "Level-2.png", .at = {10, 20}},
    {.member = frame::slot<&Board::on_house>, .image = "Level-1.png", .at = {30, 40}, .parent = 0},
    {.member = frame::slot<&Board::burst>, .at = {50, 60}, .particles = "steam.plist"},
    {.member = frame::slot<&Board::caption>, .text = "Boo", .font = "fonts/Marker Felt.ttf", .font_size = 20,
     .at = {70, 80}},
    {.image = "Level-4.png", .at = {1, 2}},  // drawn, kept by no member
    {.member = frame::slot<&Board::pair, 0>, .image = "Level-3.png", .at = {90, 100}},
};
// A table over a base's members, built for a screen derived from it.
constexpr frame::NodeRow<Part> kPart[] = {{.member = frame::slot<&Part::piece>, .image = "Level-4.png"}};

// Each row's node lands in the member its row names, typed as the member is,
// whatever order the members are declared in; a table over a shared base
// fills that base's members in any screen built on it.
TEST_F(FrameTest, LayoutRowsFillTheMembersTheyName) {
    Board board;
    const frame::Scale s{{768, 1024}, 2, 0.5f};
    frame::build_layout(board, kBoard, s);
    frame::build_layout(static_cast<Part&>(board), board, kPart, s);

    ASSERT_NE(board.house, nullptr);
    EXPECT_EQ(board.house->file(), "House.png");
    EXPECT_EQ(board.house->position(), (engine::Vec2{768, 256}));
    ASSERT_NE(board.on_house, nullptr);
    EXPECT_EQ(board.on_house->file(), "Level-1.png");
    EXPECT_EQ(board.on_house->parent(), board.house);
    ASSERT_NE(board.burst, nullptr);
    EXPECT_EQ(board.burst->file(), "steam.plist");
    ASSERT_NE(board.caption, nullptr);
    EXPECT_EQ(board.caption->string(), "Boo");
    EXPECT_EQ(board.caption->position(), (engine::Vec2{140, 40}));
    ASSERT_NE(board.pair[0], nullptr);
    ASSERT_NE(board.pair[1], nullptr);
    EXPECT_EQ(board.pair[0]->file(), "Level-3.png");
    EXPECT_EQ(board.pair[1]->file(), "Level-2.png");
    ASSERT_NE(board.piece, nullptr);
    EXPECT_EQ(board.piece->file(), "Level-4.png");
    EXPECT_EQ(board.piece->parent(), &board);
    // Every row but the one on the house is on the board, the unnamed one too.
    EXPECT_EQ(board.childCount(), std::size(kBoard) - 1 + std::size(kPart));
}

// A row that cannot be built as written stops the build in every build
// type: a node that is not of its member's type, or a parent row that is
// not an earlier one.
TEST_F(FrameTest, LayoutRowsThatCannotBeBuiltAsWrittenAreRefused) {
    constexpr frame::NodeRow<Board> kParticlesIntoASprite[] = {
        {.member = frame::slot<&Board::house>, .particles = "steam.plist"}};
    constexpr frame::NodeRow<Board> kSpriteIntoALabel[] = {
        {.member = frame::slot<&Board::caption>, .image = "House.png"}};
    constexpr frame::NodeRow<Board> kOwnParent[] = {
        {.member = frame::slot<&Board::house>, .image = "House.png"},
        {.member = frame::slot<&Board::on_house>, .image = "Level-1.png", .parent = 1}};
    auto refused = [](std::span<const frame::NodeRow<Board>> rows) {
        Board board;
        EXPECT_THROW(frame::build_layout(board, rows, frame::Scale{}), std::logic_error);
        EXPECT_EQ(board.caption, nullptr);
        EXPECT_EQ(board.on_house, nullptr);
    };
    refused(kParticlesIntoASprite);
    refused(kSpriteIntoALabel);
    refused(kOwnParent);
}

// The table is the game's to give; a table that cannot be looked up by id,
// or none at all, stops the program at once instead of leaving a button dead.
std::unique_ptr<engine::Scene> no_scene() { return nullptr; }
void no_assets(frame::ScreenAssets&) {}

TEST(ScreenTableDeathTest, AMissingOrMalformedTableStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no table registered yet
    EXPECT_DEATH(frame::traits(ScreenId::Level), "no screen table is registered");
    EXPECT_DEATH(frame::go_to(ScreenId::Title), "no screen table is registered");

    auto row = [](ScreenId id) { return frame::ScreenTraits{id, "n", "C", 1, "bg.png", no_scene, no_assets}; };
    std::vector<frame::ScreenTraits> whole;
    for (size_t i = 0; i < frame::kScreenCount; ++i) whole.push_back(row(static_cast<ScreenId>(i)));
    struct Case {
        const char* what;
        std::function<void(std::vector<frame::ScreenTraits>&)> spoil;
        std::string message;
    };
    const std::string ids = " rows for " + std::to_string(frame::kScreenCount) + " screen ids";
    const Case cases[] = {
        {"a screen left out", [](auto& t) { t.pop_back(); },
         "the table has " + std::to_string(frame::kScreenCount - 1) + ids},
        {"an empty table", [](auto& t) { t.clear(); }, "the table has 0" + ids},
        {"two rows swapped", [](auto& t) { std::swap(t[2], t[3]); }, "row 2 is for screen id 3"},
        {"a row without its factory", [](auto& t) { t[4].make_scene = nullptr; }, "row 4 lacks"},
        {"a row without its short name", [](auto& t) { t[0].name = nullptr; }, "row 0 lacks"},
        {"a row without its assets", [](auto& t) { t[6].assets = nullptr; }, "row 6 lacks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<frame::ScreenTraits> table = whole;
        c.spoil(table);
        EXPECT_DEATH(frame::register_screens(table), c.message);
    }
}

// The activities: what the hub's doors open.
class EachActivityFrame : public GameTest, public ::testing::WithParamInterface<level_screen::Door> {
protected:
    void show_screen(ScreenId id) {
        engine::director().replaceScene(frame::traits(id).make_scene());
        frames(1);
        engine::Scene* scene = engine::director().runningScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_STREQ(scene->sortedChildren().front()->kind(), frame::traits(id).class_name);
    }
};

// Every touch ends with its location in the log; other keys are ignored,
// the back key goes to a new level screen.
TEST_P(EachActivityFrame, LogsTouchesAndGoesBackToTheHub) {
    show_screen(GetParam().opens);
    mark();
    play("tap 300.5 400.25\nkey other\nwait 0.1");
    EXPECT_EQ(logs("x= 300.500000  y = 400.250000"), 1);
    EXPECT_EQ(logs("You pressed back button"), 0);
    EXPECT_TRUE(scenes().empty());
    play("key back\nwait 0.1");
    EXPECT_EQ(logs("You pressed back button"), 1);
    EXPECT_EQ(scenes(), std::vector<std::string>{"level_screen"});
}

INSTANTIATE_TEST_SUITE_P(Frames, EachActivityFrame, ::testing::ValuesIn(level_screen::doors()));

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
             return press(GameTest::drawn_point(s->play_button)) + press(GameTest::drawn_point(s->video_button));
         },
         "level_screen"},
        {"the makeup screen's back key, then a category button",
         [](GameTest& t) { t.show<Makeup_screen_playarea>(); },
         [press](GameTest& t) {
             return "key back\n" + press(GameTest::drawn_point(t.screen<Makeup_screen_playarea>()->lens_button));
         },
         "level_screen"},
        {"the spa's back key, then its tray's next button", [](GameTest& t) { t.show<spa_screen_playarea>(); },
         [press](GameTest& t) {
             return "key back\n" + press(GameTest::drawn_point(t.screen<spa_screen_playarea>()->next_button));
         },
         "level_screen"},
        {"the photo view's back key, then its background button",
         [](GameTest& t) { t.show<photo_view_playarea>(); },
         [press](GameTest& t) {
             return "key back\n" + press(GameTest::drawn_point(t.screen<photo_view_playarea>()->bg_change_button));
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

// A touch lands on what is drawn under it: the point is taken through every
// transform above the node (a squeezed screen layer, a container inside it)
// into the node's parent's space, and the node's box there holds it, edges
// included. A node whose container is flattened is drawn nowhere.
TEST(HitTest, TheTouchIsTakenThroughEveryTransformAboveTheNode) {
    auto scene = engine::Scene::create();
    engine::Node* layer = scene->addChild(engine::Node::create());
    layer->setContentSize({768, 1024});
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(384, 512);
    layer->setScaleY(0.85f);  // squeezed about its centre, y 512
    auto box = [](engine::Vec2 at) {
        auto n = engine::Node::create();
        n->setContentSize({100, 50});
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(at);
        return n;
    };
    engine::Node* on_layer = layer->addChild(box({200, 812}));
    // A house at (384, 512) scaled by 2, a button on it at (50, 100) in its
    // own space: drawn at x 384 + 2 * (50 - 50) = 384, layer y 512 + 2 * (100 - 25).
    auto house_owned = box({384, 512});
    house_owned->setScale(2);
    engine::Node* house = layer->addChild(std::move(house_owned));
    engine::Node* on_house = house->addChild(box({50, 100}));
    struct Case {
        const char* what;
        const engine::Node* node;
        engine::Vec2 p;
        bool hit;
    };
    const float drawn_y = 512 + 0.85f * (812 - 512);  // 767
    const float house_y = 512 + 0.85f * (512 + 2 * 75 - 512);
    const Case cases[] = {
        {"drawn centre", on_layer, {200, drawn_y}, true},
        {"drawn top edge", on_layer, {200, drawn_y + 0.85f * 25}, true},
        {"drawn bottom edge", on_layer, {200, drawn_y - 0.85f * 25}, true},
        {"left edge", on_layer, {150, drawn_y}, true},
        {"just past the drawn top", on_layer, {200, drawn_y + 0.85f * 25 + 0.1f}, false},
        {"where the unsqueezed box would be", on_layer, {200, 812 + 20}, false},
        {"just past the left edge", on_layer, {149.9f, drawn_y}, false},
        {"inside the house, drawn centre", on_house, {384, house_y}, true},
        {"inside the house, drawn right edge", on_house, {384 + 100 - 0.01f, house_y}, true},
        {"inside the house, its own unmapped point", on_house, {50, 100}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(frame::hit(k.node, k.p), k.hit) << k.p.x << "," << k.p.y;
        // A dragged node placed by the same mapping stands under the finger.
        if (k.hit && k.node == on_layer) {
            const engine::Vec2 placed = frame::point_in(*layer, k.p);
            EXPECT_NEAR(layer->convertToWorldSpace(placed).y, k.p.y, 1e-3);
        }
    }
    house->setScale(0);
    EXPECT_FALSE(frame::hit(on_house, {384, house_y})) << "a flattened container shows nothing to touch";
    EXPECT_FALSE(frame::hit(nullptr, {0, 0}));
}

}  // namespace
