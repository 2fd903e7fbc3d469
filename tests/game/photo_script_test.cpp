// The photo tour of scripts/photo.script, run as the player would from the
// title screen: four items put on in the dress-up screen and handed on, then
// every background in turn, two pictures (the second with the
// settings panel open), a share of each, closing, and back to the hub. Its
// trace holds the written files, the host calls and the sounds; the saved
// picture, and both exports, are the frame shown less its buttons and panel.
#include "decoded_picture.h"
#include "game_fixture.h"

namespace {

using namespace game_test;
namespace fs = std::filesystem;

class PhotoScriptTest : public GameTest {
protected:
    bool wantRenderer() const override { return true; }
};

TEST_F(PhotoScriptTest, TheTourSavesTwoPicturesSharesEachAndGoesBackToTheHub) {
    std::string error;
    ASSERT_TRUE(runner_->runScriptFile(std::string(GAME_SCRIPTS_DIR) + "/photo.script", error)) << error;

    EXPECT_EQ(scenes(), (std::vector<std::string>{"HelloWorld", "level_screen", "Dressup_playarea",
                                                  "photo_view_playarea", "level_screen"}));
    // She wears what she wore on the dress-up screen: the four items put on
    // there, and its default earrings and bracelet.
    const WornSprite worn[] = {
        {"shoes", 460.873352, 146.600174, "Shoe 2_use.png", nullptr},
        {"dress", 401.970062, 445.103302, "Dress 2_Use.png", nullptr},
        {"necklace", 399.974976, 793.539185, "Neckless-1_Use.png", nullptr},
        {"hair", 399.973328, 875.403137, "Hair-3_Use.png", nullptr},
        {"earring", 396.978241, 876.401489, "Earing-4_Use.png", nullptr},
        {"bracelet", 533.753601, 761.590088, "Braclate 10_Use.png", nullptr},
    };
    const auto images = worn_images(dump("photo_view"), "photo_view_playarea", worn);
    for (const WornSprite& w : worn) EXPECT_EQ(images.at(w.category), w.pattern) << w.category;
    const fs::path picture = storage_.path() / "Image_Save.png";
    EXPECT_EQ(fields("file", "path"), (std::vector<std::string>{picture.string(), picture.string()}));

    // Each share exported the picture just taken, under a name of its own.
    EXPECT_EQ(fields("host", "method"), (std::vector<std::string>{"showFullAd", "showFullAd", "shareFb", "shareTwitter",
                                                                  "showFullAd", "showFullAd"}));
    std::vector<std::string> exported;
    for (const json& r : records("desktop_host"))
        if (r.value("effect", "") == "share" && r["exported"].is_string()) exported.push_back(r["exported"]);
    ASSERT_EQ(exported.size(), 2u);
    EXPECT_NE(exported[0], exported[1]);
    // Same background, same outfit, no buttons and no panel in either: the
    // two pictures are the same, and the file holds the second.
    EXPECT_EQ(bytes_of(exported[0]), bytes_of(picture));
    EXPECT_EQ(bytes_of(exported[1]), bytes_of(picture));

    // The sounds from the dress-up screen's next button on.
    std::vector<std::string> sounds;
    bool started = false;
    for (const json& r : engine::trace().records()) {
        if (r.value("type", "") == "sfx" && r.value("file", "") == "well_done.mp3") started = true;
        if (started && r.value("type", "") == "sfx") sounds.push_back(r.value("file", ""));
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"well_done.mp3", "texture_change.mp3",
                                        "texture_change.mp3", "texture_change.mp3", "texture_change.mp3",
                                        "texture_change.mp3", "texture_change.mp3", "camera_Click.wav", "click.mp3",
                                        // the gear opens the panel, the camera folds it in
                                        "tap_sound.mp3", "tap_sound.mp3", "camera_Click.wav", "click.mp3"}));

    // The picture is the frame shown once the pop-up had closed, less the
    // camera, the background button and the settings gear (one of its white
    // teeth).
    const Image saved = decode(picture), shown = decode(storage_.path() / "shots" / "popup_closed_again.png");
    ASSERT_TRUE(saved.ok());
    ASSERT_TRUE(shown.ok());
    EXPECT_EQ(saved.w, 768);
    EXPECT_EQ(saved.h, 1024);
    struct Point {
        const char* what;
        float x, y;
        bool button;
    };
    const Point points[] = {
        {"camera", 85, 714.3f, true},      {"background button", 85, 586.8f, true}, {"gear", 60, 908.8f, true},
        {"sky", 650, 950, false},          {"her dress", 400, 400, false},          {"a pumpkin", 80, 250, false},
        {"the ground", 600, 60, false},    {"her face", 397, 830, false},
    };
    for (const Point& p : points) EXPECT_EQ(similar(saved.at_design(p.x, p.y), shown.at_design(p.x, p.y)), !p.button) << p.what;

    // Every background was shown in turn, and the set-up one first.
    for (const char* name : {"photo_view", "background_2", "background_3", "background_4", "background_5",
                             "background_1", "popup", "panel_open", "popup_again", "back_at_the_hub"})
        EXPECT_TRUE(fs::exists(storage_.path() / "shots" / (std::string(name) + ".png"))) << name;
}

}  // namespace
