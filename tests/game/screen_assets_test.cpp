// What each screen's row of the screen table says its build loads: the list
// stays true (a build asks for no image file outside it, every name in it is
// a file of the game), its images are decoded ahead of a visit that has a
// designed wait (the hub's doors), and its sound effects are decoded as it is
// built, so no tap decodes one.
#include "engine/audio.h"
#include "engine/sprite.h"
#include "engine/storage.h"
#include "engine/texture.h"
#include "frame/screen_frame.h"
#include "game_fixture.h"
#include "screens/menu/level_screen.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace game_test;
using frame::ScreenId;

bool listed(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Every sprite drawn under `node`, its own included.
void sprites_under(engine::Node* node, std::vector<engine::Sprite*>& out) {
    if (auto* s = dynamic_cast<engine::Sprite*>(node)) out.push_back(s);
    for (engine::Node* child : node->sortedChildren()) sprites_under(child, out);
}

using ScreenAssetsTest = GameTest;

// The photo view's list follows the outfit handed on; the others are fixed.
TEST_F(ScreenAssetsTest, BuildingAScreenLoadsNoImageFileOutsideItsList) {
    struct Case {
        const char* what;
        ScreenId id;
        std::function<void()> before = [] {};
    };
    std::vector<Case> cases;
    for (const frame::ScreenTraits& row : frame::screens()) cases.push_back({row.name, row.id});
    cases.push_back({"photo, with an outfit handed on", ScreenId::PhotoView, [] {
                         pass_outfit_chosen = true;
                         pass_dress_count = 7;
                         pass_hair_count = 2;
                         pass_shoes_count = 10;
                     }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        const frame::ScreenAssets assets = frame::assets_of(c.id);
        EXPECT_FALSE(assets.images.empty());
        engine::texture_cache().clear();
        auto scene = frame::traits(c.id).make_scene();
        ASSERT_NE(scene, nullptr);
        // What the build asked the cache for (decodes ahead for the screens
        // it leads to join the cache only at the next scene change).
        for (const std::string& name : engine::texture_cache().names()) {
            if (name.find('#') != std::string::npos) continue;  // a particle file's own image
            EXPECT_TRUE(listed(assets.images, name)) << name << " is built but not in the list";
        }
        engine::texture_cache().waitForDecodes();
    }
}

TEST_F(ScreenAssetsTest, EveryListedNameIsAFileOfTheGame) {
    for (const frame::ScreenTraits& row : frame::screens()) {
        SCOPED_TRACE(row.name);
        const frame::ScreenAssets assets = frame::assets_of(row.id);
        for (const auto* list : {&assets.images, &assets.effects, &assets.files})
            for (const std::string& name : *list)
                EXPECT_TRUE(std::filesystem::is_regular_file(engine::asset_path(name))) << name;
    }
}

// Decoded as the screen is built, before anything is tapped.
TEST_F(ScreenAssetsTest, EachScreensSoundEffectsAreDecodedAsItIsBuilt) {
    for (const frame::ScreenTraits& row : frame::screens()) {
        SCOPED_TRACE(row.name);
        const frame::ScreenAssets assets = frame::assets_of(row.id);
        auto scene = row.make_scene();
        ASSERT_NE(scene, nullptr);
        for (const std::string& effect : assets.effects) EXPECT_TRUE(engine::audio().effectLoaded(effect)) << effect;
    }
    EXPECT_FALSE(engine::audio().effectLoaded("well_done_not_a_sound.mp3")) << "only what was asked for";
}

// Behind a door, the activity's images are decoded during the hub's second
// of waiting: its build decodes none itself. Tapped and shown at once, with
// decodes still under way, it waits for them and shows every image itself.
class DoorPreparesItsActivity : public GameTest, public ::testing::WithParamInterface<level_screen::Door> {
protected:
    void go_through_the_door(bool wait_for_decodes) {
        engine::director().replaceScene(frame::traits(ScreenId::Level).make_scene());
        frames(1);
        auto* hub = screen<level_screen>();
        ASSERT_NE(hub, nullptr);
        engine::texture_cache().waitForDecodes();
        // A first visit: nothing of the activity is decoded yet.
        engine::texture_cache().setBudget(0);
        engine::texture_cache().setBudget(engine::kTextureBudget);
        mark();
        play(tap(drawn_point(hub->*GetParam().button)));
        if (wait_for_decodes) engine::texture_cache().waitForDecodes();
        const size_t decoded_before = engine::texture_cache().decodedOnAsking();
        engine::director().replaceScene(frame::traits(GetParam().opens).make_scene());
        decoded_by_build = engine::texture_cache().decodedOnAsking() - decoded_before;
        frames(1);
        ASSERT_STREQ(engine::director().runningScene()->sortedChildren().front()->kind(),
                     frame::traits(GetParam().opens).class_name);
    }
    size_t decoded_by_build = 0;
};

TEST_P(DoorPreparesItsActivity, ItsImagesAreDecodedBeforeItIsBuilt) {
    go_through_the_door(true);
    EXPECT_EQ(decoded_by_build, 0u);
    EXPECT_TRUE(records("missing").empty());
}

TEST_P(DoorPreparesItsActivity, AScreenBuiltBeforeItsDecodesEndShowsEveryImageItself) {
    for (bool worker : {true, false}) {
        SCOPED_TRACE(worker ? "decoding on the worker" : "decoding one a frame");
        engine::texture_cache().setDecodeThread(worker);
        go_through_the_door(false);
        EXPECT_TRUE(records("missing").empty());
        std::vector<engine::Sprite*> sprites;
        sprites_under(engine::director().runningScene(), sprites);
        EXPECT_FALSE(sprites.empty());
        for (engine::Sprite* s : sprites) {
            if (!s->texture()) continue;
            EXPECT_FALSE(s->texture()->isPlaceholder()) << s->texture()->name();
        }
    }
    engine::texture_cache().setDecodeThread(true);
}

INSTANTIATE_TEST_SUITE_P(Doors, DoorPreparesItsActivity, ::testing::ValuesIn(level_screen::doors()));

}  // namespace
