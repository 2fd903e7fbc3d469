// The web page's content packages, as the game's lists split them, and a
// screen change that waits for its screen's package: the hub stays in play
// while a door's package is on its way, the activity opens once it is in,
// nothing of it is opened before, and the child can still go elsewhere.
#include "app/app_lifecycle.h"
#include "app/content_packages.h"
#include "engine/director.h"
#include "engine/storage.h"
#include "frame/screen_frame.h"
#include "game_fixture.h"
#include "screens/menu/hello_world.h"
#include "screens/menu/level_screen.h"
#include "support/staged_content.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace game_test;
using frame::ScreenId;

using ContentPackagesTest = GameTest;

// Each file in one package; the title's holds what start-up opens; a
// screen's packages hold every file it can open; each is on disk.
TEST_F(ContentPackagesTest, EachFileIsInOnePackageAndAScreensPackagesHoldAllItOpens) {
    const std::vector<ContentPackage> packages = content_packages();
    ASSERT_FALSE(packages.empty());
    EXPECT_EQ(packages.front().name, "title");
    std::map<std::string, std::string> package_of;
    for (const ContentPackage& p : packages) {
        EXPECT_FALSE(p.files.empty()) << p.name;
        for (const std::string& f : p.files) {
            const auto [it, fresh] = package_of.emplace(f, p.name);
            EXPECT_TRUE(fresh) << f << " is in " << it->second << " and in " << p.name;
            EXPECT_TRUE(std::filesystem::is_regular_file(engine::asset_path(f))) << f << " in " << p.name;
        }
    }
    for (const std::string& f : startup_files()) EXPECT_EQ(package_of[f], "title") << f;
    EXPECT_EQ(package_of[kMusic], kMusicContent);
    for (const frame::ScreenTraits& row : frame::screens()) {
        SCOPED_TRACE(row.name);
        const std::vector<std::string> needs = packages_of(row.id);
        ASSERT_FALSE(needs.empty());
        EXPECT_EQ(needs.front(), "title");
        for (const std::string& f : screen_files(row.id))
            EXPECT_NE(std::find(needs.begin(), needs.end(), package_of[f]), needs.end())
                << f << " is in " << (package_of[f].empty() ? "no package" : package_of[f]);
    }
}

// Behind every door: the package is asked for at the tap, the hub plays on
// past the door's second with nothing of the activity opened, and the
// activity opens as soon as its package is in.
class DoorWaitsForItsPackage : public GameTest, public ::testing::WithParamInterface<level_screen::Door> {};

TEST_P(DoorWaitsForItsPackage, TheHubPlaysOnThenTheActivityOpens) {
    StagedContent content;
    content.let_in(ScreenId::Level);
    show<level_screen>();
    const char* activity = frame::traits(GetParam().opens).name;
    mark();
    play(tap(drawn_point(screen<level_screen>()->*GetParam().button)));
    seconds(2);
    EXPECT_TRUE(content.asked().count(activity)) << "asked for at the tap";
    EXPECT_NE(screen<level_screen>(), nullptr) << "the hub is still there";
    EXPECT_TRUE(scenes().empty());
    EXPECT_EQ(content.waits(), std::vector<std::string>{std::string(activity) + " on"});
    EXPECT_EQ(content.outside(), std::vector<std::string>{}) << "nothing of it opened before it is in";

    content.arrive(GetParam().opens);
    frames(2);
    EXPECT_EQ(scenes(), std::vector<std::string>{frame::traits(GetParam().opens).class_name});
    EXPECT_EQ(content.waits(), (std::vector<std::string>{std::string(activity) + " on", std::string(activity) + " off"}));
    EXPECT_EQ(fields("content_wait", "name"), (std::vector<std::string>{activity, activity}));
    EXPECT_EQ(content.outside(), std::vector<std::string>{});
    EXPECT_TRUE(records("missing").empty());
}

INSTANTIATE_TEST_SUITE_P(Doors, DoorWaitsForItsPackage, ::testing::ValuesIn(level_screen::doors()));

// A package that does not come strands no one: home still leads to the
// title, and the package coming in later takes no one anywhere.
TEST_F(ContentPackagesTest, AWaitGivesWayToAnotherScreenChange) {
    StagedContent content;
    content.let_in(ScreenId::Level);
    show<level_screen>();
    mark();
    play(tap(drawn_point(screen<level_screen>()->spa_button)));
    seconds(3);
    ASSERT_NE(screen<level_screen>(), nullptr);
    play(tap(drawn_point(screen<level_screen>()->home_button)));
    frames(2);
    EXPECT_NE(screen<HelloWorld>(), nullptr);
    EXPECT_EQ(content.waits(), (std::vector<std::string>{"spa on", "spa off"}));
    content.arrive(ScreenId::Spa);
    seconds(1);
    EXPECT_NE(screen<HelloWorld>(), nullptr) << "the spa's package came too late to open it";
    EXPECT_EQ(scenes(), std::vector<std::string>{"HelloWorld"});
}

}  // namespace
