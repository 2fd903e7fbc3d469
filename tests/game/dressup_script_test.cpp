// The makeup tour (scripts/makeup.script) and then the dress-up tour
// (scripts/dressup.script) in one process, as a child would play them: back
// to the title between the two, then every dress-up category opened, all 60
// items applied and one per category again, and the outfit handed on to the
// photo view. The trace shows the hand-off and the interstitial requests
// counted over both screens together; the dumps show what she wears.
#include "game_fixture.h"
#include "frame/screen_frame.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

namespace {

using namespace game_test;
using frame::numbered;

// The worn sprites and where a dump shows them.
const WornSprite kWorn[] = {
    {"hair", 399.973328, 875.403137, "Hair-%d_Use.png", "Hair-8_Use.png"},
    {"dress", 398.974976, 445.109894, "Dress %d_Use.png", "Dress 4_Use.png"},
    {"earring", 396.978241, 876.401489, "Earing-%d_Use.png", "Earing-4_Use.png"},
    {"necklace", 399.974976, 793.539185, "Neckless-%d_Use.png", "Neckless-8_Use.png"},
    {"bracelet", 533.753601, 761.590088, "Braclate %d_Use.png", "Braclate 10_Use.png"},
    {"shoes", 460.873352, 146.600174, "Shoe %d_use.png", "Shoe 3_use.png"},
};

std::map<std::string, std::string> worn_images_in(const json& scene) {
    return GameTest::worn_images(scene, "Dressup_playarea", kWorn);
}

class DressupScriptTest : public GameTest {
protected:
    bool wantRenderer() const override { return true; }

    void run_script(const std::string& name) {
        std::string error;
        ASSERT_TRUE(runner_->runScriptFile(std::string(GAME_SCRIPTS_DIR) + "/" + name, error)) << error;
    }
};

TEST_F(DressupScriptTest, TheOutfitIsHandedOnAndInterstitialsCountOverBothScreens) {
    run_script("makeup.script");
    play("key back\nwait 0.5\nkey back\nwait 0.5");  // the hub, then the title
    run_script("dressup.script");

    const auto start = worn_images_in(dump("dressup_start"));
    for (const WornSprite& w : kWorn) EXPECT_EQ(start.at(w.category), w.default_image) << w.category;
    // The tour ends with hair 3, dress 2, earring 5, necklace 1, bracelet 4, shoes 2.
    const std::map<std::string, int> last = {{"hair", 3},     {"dress", 2},    {"earring", 5},
                                             {"necklace", 1}, {"bracelet", 4}, {"shoes", 2}};
    const auto outfit = worn_images_in(dump("outfit"));
    for (const WornSprite& w : kWorn) EXPECT_EQ(outfit.at(w.category), numbered(w.pattern, last.at(w.category)));

    // The hand-off: every category writes its line,
    // in the order dress, hair, earring, necklace, bracelet, shoes.
    std::vector<std::string> lines;
    for (const json& r : records("log"))
        if (r.value("text", "").find(" for photoview=") != std::string::npos) lines.push_back(r.value("text", ""));
    EXPECT_EQ(lines, (std::vector<std::string>{"dress for photoview=2", "hair for photoview=3",
                                               "earing for photoview=5", "neckless for photoview=1",
                                               "braclate for photoview=4", "shoes for photoview=2"}));
    EXPECT_EQ(pass_dress_count, 2);
    EXPECT_EQ(pass_hair_count, 3);
    EXPECT_EQ(pass_earing_count, 5);
    EXPECT_EQ(pass_neckles_count, 1);
    EXPECT_EQ(pass_braclate_count, 4);
    EXPECT_EQ(pass_shoes_count, 2);

    // 84 item taps on the makeup screen, then 66 here: the 16th tap of the
    // process and every 15th after it ask for an interstitial, whichever
    // screen they fall on.
    std::vector<int> asked_on;
    int taps = 0, makeup_taps = 0;
    std::string screen;
    for (const json& r : engine::trace().records()) {
        const std::string type = r.value("type", "");
        if (type == "scene") screen = r.value("screen", "");
        if (type == "sfx" && r.value("file", "") == "texture_change.mp3") {
            ++taps;
            makeup_taps += screen == "Makeup_screen_playarea";
        }
        if (type == "host" && r.value("method", "") == "AppLovin_FullAd") asked_on.push_back(taps + 1);
    }
    EXPECT_EQ(makeup_taps, 84);
    EXPECT_EQ(taps, 84 + 66);
    EXPECT_EQ(asked_on, (std::vector<int>{16, 31, 46, 61, 76, 91, 106, 121, 136}));
    EXPECT_EQ(FullScreen_ad, 150 - 135);

    EXPECT_EQ(scenes(), (std::vector<std::string>{"HelloWorld", "level_screen", "Makeup_screen_playarea",
                                                  "level_screen", "HelloWorld", "level_screen", "Dressup_playarea",
                                                  "photo_view_playarea"}));
    EXPECT_EQ(records("missing").size(), 0u);
    for (const char* c : {"hair", "dress", "earring", "necklace", "bracelet", "shoes"}) {
        EXPECT_TRUE(std::filesystem::exists(storage_.path() / "shots" / ("panel_" + std::string(c) + ".png"))) << c;
        EXPECT_TRUE(std::filesystem::exists(storage_.path() / "shots" / ("panel_" + std::string(c) + "_6_10.png")))
            << c;
    }
}

}  // namespace
