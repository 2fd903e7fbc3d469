// The whole makeup tour of scripts/makeup.script, run as the player would
// from the title screen: every category opened, both panels paged both
// ways, all 80 items applied and four of them again. Its dumps show each
// worn sprite with the last item applied in its category, and its trace the
// interstitial requests on the 16th item tap and every 15th after it.
#include "game_fixture.h"
#include "frame/screen_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>

namespace {

using namespace game_test;
using frame::numbered;

// The worn sprites and where a dump shows them.
const WornSprite kWorn[] = {
    {"lens", 362.035675, 674.732727, "Lence %d_Use.png", "Eye-Ball.png"},
    {"eyelash", 359.040588, 673.736023, "Eye Lash %d_Use.png", "Eye Lash 4_Use.png"},
    {"eye shadow", 362.035675, 692.703186, "Eye Shadow %d_Use.png", "Eye Shadow 1_Use.png"},
    {"hair", 376.00943, 504.011505, "makeupHair %d_Use.png", "makeupHair 4_Use.png"},
    {"lipstick", 367.027466, 524.978699, "Lips %d_Use.png", "Lips 1_Use.png"},
    {"blusher", 368.0242, 556.92627, "Blusher %d_Use.png", "Blusher 1_Use.png"},
    {"earring", 371.020905, 516.991821, "Earing %d_Use.png", "Earing 10_Use.png"},
    {"necklace", 383.999573, 217.483749, "Neckless %d_Use.png", "Neckless 3_Use.png"},
};

std::map<std::string, std::string> worn_images_in(const json& scene) {
    return GameTest::worn_images(scene, "Makeup_screen_playarea", kWorn);
}

std::string underscored(std::string s) {
    std::replace(s.begin(), s.end(), ' ', '_');
    return s;
}

class MakeupScriptTest : public GameTest {
protected:
    bool wantRenderer() const override { return true; }

};

TEST_F(MakeupScriptTest, EveryItemOfEveryCategoryEndsOnHerAndTheInterstitialsFallOnTheirTaps) {
    std::string error;
    ASSERT_TRUE(runner_->runScriptFile(std::string(GAME_SCRIPTS_DIR) + "/makeup.script", error)) << error;

    // After each category's turn it wears item 10; the ones still to come
    // wear their defaults.
    const char* order[] = {"lens", "eyelash", "eye shadow", "hair", "lipstick", "blusher", "earring", "necklace"};
    for (size_t done = 0; done <= std::size(order); ++done) {
        const std::string name = done == 0 ? "makeup_start" : "after_" + underscored(order[done - 1]);
        SCOPED_TRACE(name);
        const auto worn = worn_images_in(dump(name));
        for (size_t i = 0; i < std::size(order); ++i) {
            const WornSprite& w = *std::find_if(std::begin(kWorn), std::end(kWorn),
                                          [&](const WornSprite& k) { return std::string(k.category) == order[i]; });
            const std::string want = i < done ? numbered(w.pattern, 10) : std::string(w.default_image);
            EXPECT_EQ(worn.at(order[i]), want) << order[i];
        }
    }
    // The tour ends by applying earring 4, blusher 8, lens 2 and eye shadow 5.
    const std::map<std::string, int> last = {{"lens", 2},    {"eyelash", 10}, {"eye shadow", 5}, {"hair", 10},
                                             {"lipstick", 10}, {"blusher", 8},  {"earring", 4},    {"necklace", 10}};
    const auto worn = worn_images_in(dump("full_look"));
    for (const WornSprite& w : kWorn) EXPECT_EQ(worn.at(w.category), numbered(w.pattern, last.at(w.category)));

    // Item taps are the texture-change sounds; a request comes just before
    // the sound of its own tap.
    std::vector<int> asked_on;
    int taps = 0;
    for (const json& r : engine::trace().records()) {
        if (r.value("type", "") == "sfx" && r.value("file", "") == "texture_change.mp3") ++taps;
        if (r.value("type", "") == "host" && r.value("method", "") == "AppLovin_FullAd") asked_on.push_back(taps + 1);
    }
    EXPECT_EQ(taps, 84);
    EXPECT_EQ(asked_on, (std::vector<int>{16, 31, 46, 61, 76}));
    EXPECT_EQ(FullScreen_ad, 84 - 75);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"HelloWorld", "level_screen", "Makeup_screen_playarea"}));
    // Every category's panel was shot on both of its pages.
    for (const char* c : order) {
        const std::string tag = underscored(c);
        EXPECT_TRUE(std::filesystem::exists(storage_.path() / "shots" / ("panel_" + tag + ".png"))) << c;
        EXPECT_TRUE(std::filesystem::exists(storage_.path() / "shots" / ("panel_" + tag + "_6_10.png"))) << c;
    }
}

}  // namespace
