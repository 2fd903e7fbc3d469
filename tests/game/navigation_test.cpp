// The navigation script walks every edge between the screens; the trace shows
// the screens in order.
#include "game_fixture.h"

#include <filesystem>

namespace {

using namespace game_test;

using NavigationTest = GameTest;

TEST_F(NavigationTest, ScriptVisitsEveryEdgeInOrder) {
    std::string error;
    const std::string script =
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "scripts" / "navigation.script").string();
    ASSERT_TRUE(runner_->runScriptFile(script, error)) << error;
    const std::vector<std::string> expected = {
        "HelloWorld",
        "level_screen",
        "spa_screen_playarea",
        "level_screen",
        "Makeup_screen_playarea",
        "level_screen",
        "Dressup_playarea",
        "level_screen",
        "photo_view_playarea",
        "level_screen",
        "HelloWorld",
        "Description_screen",
        "HelloWorld",
        "Description_screen",
        "HelloWorld",
        "level_screen",
        "Makeup_screen_playarea",
        "level_screen",
        "HelloWorld",
    };
    EXPECT_EQ(scenes(), expected);
    // Seven hub visits, two interstitials each; two description visits, one each.
    EXPECT_EQ(logs("Android full screen called"), 7 * 2 + 2);

    // Every image, sound, particle file and font these screens ask for exists.
    std::string missing;
    for (const json& r : records("missing")) missing += r.value("path", "") + "\n";
    EXPECT_EQ(missing, "") << "assets the screens asked for that the content does not have";
}

}  // namespace
