// Every file a screen can open in play is in the packages the web page
// fetches for it: the monkey plays each screen with only that screen's
// packages in (and the title's, which the page has from the start), the
// way a first visit has them, and every asset it opens is in them. A screen
// change to a screen whose packages are not in waits for good here, so the
// monkey stays on the screen (or the title, which is always in).
#include "tests/monkey/monkey.h"
#include "tests/monkey/session.h"

#include "engine/director.h"
#include "engine/texture.h"
#include "frame/screen_frame.h"
#include "tests/support/game_globals.h"
#include "tests/support/staged_content.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using frame::ScreenId;

struct Case {
    const char* name;  // the test's: the screen's, as gtest takes it
    ScreenId id;
    std::function<void()> before = [] {};
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<Case> cases() {
    std::vector<Case> out;
    out.push_back({"title", ScreenId::Title});
    out.push_back({"story", ScreenId::Description});
    out.push_back({"hub", ScreenId::Level});
    out.push_back({"spa", ScreenId::Spa});
    out.push_back({"makeup", ScreenId::Makeup});
    out.push_back({"dressup", ScreenId::Dressup});
    out.push_back({"photo", ScreenId::PhotoView});
    out.push_back({"photo_with_an_outfit_handed_on", ScreenId::PhotoView, [] {
                       pass_outfit_chosen = true;
                       pass_dress_count = 7;
                       pass_hair_count = 2;
                       pass_shoes_count = 10;
                       pass_neckles_count = 3;
                   }});
    return out;
}

class ScreenPackages : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenPackages, EveryFileTheScreenOpensInPlayIsInThem) {
    const Case& c = GetParam();
    const auto folder = std::filesystem::temp_directory_path() /
                        ("zorvane-packages-" + std::to_string(int(c.id)) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    {
        monkey::Session session(folder);
        ASSERT_TRUE(session.started());
        // What earlier cases opened is opened again here.
        engine::texture_cache().clear();
        game_test::StagedContent content;
        content.let_in(c.id);
        c.before();
        monkey::Options options;
        options.seed = 7;
        options.events = 1500;
        options.pictures_dir = session.pictures().string();
        monkey::Monkey m(session.runner(), options);
        engine::director().replaceScene(frame::traits(c.id).make_scene());
        m.frame();
        ASSERT_EQ(m.screen_name(), frame::traits(c.id).name);
        const monkey::Report& r = m.run();
        // The story screen's back key leads to the title, where the monkey
        // then stays: it plays the story only a while.
        EXPECT_GT(r.screens.at(frame::traits(c.id).name).events, 50) << monkey::describe(r);
        EXPECT_EQ(content.outside(), std::vector<std::string>{}) << "opened, but not in its packages";
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPackages, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
