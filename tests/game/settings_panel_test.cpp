// Both settings panels, driven by taps where their buttons are drawn.
#include "engine/audio.h"
#include "engine/input.h"
#include "game_fixture.h"
#include "screens/menu/hello_world.h"
#include "screens/menu/level_screen.h"
#include "frame/settings_panel.h"

namespace {

using namespace game_test;

enum class Twin { Title, Playarea };

class PanelTest : public GameTest {
protected:
    // Shows the screen that carries the twin and returns its panel.
    SettingsPanel* host_screen(Twin twin) {
        if (twin == Twin::Title)
            show<HelloWorld>();
        else
            show<level_screen>();
        engine::Node* screen = engine::director().runningScene()->sortedChildren().front();
        for (engine::Node* n : screen->sortedChildren())
            if (auto* p = dynamic_cast<SettingsPanel*>(n)) return p;
        ADD_FAILURE() << "no settings panel";
        return nullptr;
    }
    void press(engine::ImageButton* button) { play(tap(drawn_point(button))); }
    // Taps the gear and waits for the slide to settle.
    void open(SettingsPanel* panel) {
        press(panel->setting_button);
        play("wait 1.5");
        ASSERT_TRUE(panel->is_panel_open);
    }
    static engine::Vec2 rest(Twin twin) { return twin == Twin::Title ? engine::Vec2{700, 200} : engine::Vec2{60, 960}; }
    // Where menu `tag` stands with the panel open.
    static engine::Vec2 open_position(Twin twin, int tag) {
        const float o = 120.0f * float(tag - 1);
        return twin == Twin::Title ? engine::Vec2{700, 200 + o} : engine::Vec2{60 + o, 960};
    }
};

class EachTwin : public PanelTest, public ::testing::WithParamInterface<Twin> {};

TEST_P(EachTwin, BuildsFiveFoldedButtonsWithTheGearOnTop) {
    const Twin twin = GetParam();
    SettingsPanel* panel = host_screen(twin);
    const float m = 1.0f;
    EXPECT_EQ(panel->button_count, 5);
    EXPECT_EQ(panel->slide_direction, twin == Twin::Title ? 2 : 3);
    EXPECT_FALSE(panel->is_panel_open);
    const char* second = twin == Twin::Title ? "Rate-Us.png" : "Menu-Button.png";
    const char* images[] = {nullptr, "Setting-Button.png", second, "Sound-On.png", "main_Share-Button.png", "More.png"};
    // Added in the order tag 2, 3, 4, 5, 1, all at z-order 100.
    const int order[] = {2, 3, 4, 5, 1};
    auto children = panel->sortedChildren();
    ASSERT_EQ(children.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const int tag = order[i];
        SCOPED_TRACE(tag);
        engine::ButtonMenu* menu = panel->button_menus[tag];
        EXPECT_EQ(children[size_t(i)], menu);
        EXPECT_EQ(menu->localZOrder(), 100);
        EXPECT_EQ(menu->position(), rest(twin));
        EXPECT_EQ(menu->item()->tag(), tag);
        EXPECT_EQ(menu->item()->normalImage()->file(), images[tag]);
        EXPECT_EQ(menu->item()->pressedImage()->file(), images[tag]);
        EXPECT_FLOAT_EQ(menu->item()->scaleX(), tag == 1 ? m * 1.2f : m);
    }
}

// Opening fans the menus out 120 units apart; a second press one second
// later, while the outer ones are still moving, brings every one back
// exactly to rest (and the gear back to its starting angle).
TEST_P(EachTwin, GearPressedTwiceOneSecondApartEndsExactlyAtRest) {
    const Twin twin = GetParam();
    SettingsPanel* panel = host_screen(twin);
    press(panel->setting_button);
    play("wait 1.5");
    for (int tag = 1; tag <= 5; ++tag) {
        EXPECT_NEAR(panel->button_menus[tag]->position().x, open_position(twin, tag).x, 1e-3) << tag;
        EXPECT_NEAR(panel->button_menus[tag]->position().y, open_position(twin, tag).y, 1e-3) << tag;
    }
    EXPECT_FLOAT_EQ(panel->setting_button->rotation(), twin == Twin::Title ? 0 : 180);

    press(panel->setting_button);  // closes
    EXPECT_FALSE(panel->is_panel_open);
    play("wait 1.0");
    press(panel->setting_button);  // opens again
    play("wait 1.0");
    press(panel->setting_button);  // closes while the outer menus are still sliding out
    EXPECT_FALSE(panel->is_panel_open);
    play("wait 2");
    // Overlapping relative moves add up in float steps: back to rest within
    // a thousandth of a design unit.
    for (int tag = 1; tag <= 5; ++tag) {
        EXPECT_NEAR(panel->button_menus[tag]->position().x, rest(twin).x, 1e-3) << tag;
        EXPECT_NEAR(panel->button_menus[tag]->position().y, rest(twin).y, 1e-3) << tag;
    }
    EXPECT_FLOAT_EQ(panel->setting_button->rotation(), 0);
}

// For one second after any press the panel claims nothing: a tap on one of
// its buttons goes on to the screen's own handler.
TEST_P(EachTwin, DuringTheLockATapOnAPanelButtonReachesTheScreen) {
    SettingsPanel* panel = host_screen(GetParam());
    open(panel);
    engine::ImageButton* more = panel->more_button;
    mark();
    press(more);
    EXPECT_EQ(effects("tap_sound.mp3"), 1);
    EXPECT_EQ(screen_touches(), 0) << "swallowed by the panel";

    mark();
    play("wait 0.5");
    press(panel->share_button);
    press(more);
    EXPECT_EQ(effects("tap_sound.mp3"), 0);
    EXPECT_EQ(screen_touches(), 2);
    EXPECT_TRUE(records("host").empty());

    play("wait 0.5");
    mark();
    press(more);
    EXPECT_EQ(effects("tap_sound.mp3"), 1);
    EXPECT_EQ(screen_touches(), 0);
}

// Sound off: both volumes 0, the music keeps running. Sound on: the tap sound
// plays once at volume 0 and once after the volumes are back.
TEST_P(EachTwin, SoundButtonTogglesBothVolumes) {
    SettingsPanel* panel = host_screen(GetParam());
    open(panel);
    const bool music_was_playing = engine::audio().isMusicPlaying();

    mark();
    press(panel->sound_button);
    EXPECT_FALSE(is_music_on);
    EXPECT_EQ(panel->sound_button->normalImage()->file(), "Sound-Off.png");
    EXPECT_EQ(panel->sound_button->pressedImage()->file(), "Sound-Off.png");
    EXPECT_FLOAT_EQ(engine::audio().backgroundMusicVolume(), 0);
    EXPECT_FLOAT_EQ(engine::audio().effectsVolume(), 0);
    EXPECT_EQ(effects("tap_sound.mp3"), 1);
    EXPECT_EQ(engine::audio().isMusicPlaying(), music_was_playing);
    EXPECT_TRUE(records("music").empty());

    play("wait 1.1");
    mark();
    press(panel->sound_button);
    EXPECT_TRUE(is_music_on);
    EXPECT_EQ(panel->sound_button->normalImage()->file(), "Sound-On.png");
    EXPECT_FLOAT_EQ(engine::audio().backgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(engine::audio().effectsVolume(), 1.0f);
    // tap (silent), effects 1.0, music 0.5, tap (heard)
    std::vector<std::string> order;
    for (const json& r : engine::trace().records())
        if (r["type"] == "sfx" || r["type"] == "volume") order.push_back(r["type"]);
    order.erase(order.begin(), order.end() - 4);
    EXPECT_EQ(order, (std::vector<std::string>{"sfx", "volume", "volume", "sfx"}));
    EXPECT_EQ(effects("tap_sound.mp3"), 2);
}

struct ButtonCase {
    Twin twin;
    int tag;
    int tap_sounds;
    const char* log_line;     // null: none
    const char* host_method;  // null: none
};

class EachButton : public PanelTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(EachButton, PressPlaysTapsLogsAndAsksTheHost) {
    const ButtonCase c = GetParam();
    SettingsPanel* panel = host_screen(c.twin);
    open(panel);
    mark();
    engine::ImageButton* button = panel->button_menus[c.tag]->item();
    press(button);
    EXPECT_EQ(effects("tap_sound.mp3"), c.tap_sounds);
    if (c.log_line) {
        EXPECT_EQ(logs(c.log_line), 1);
    }
    std::vector<std::string> expected_host;
    if (c.host_method) expected_host.push_back(c.host_method);
    EXPECT_EQ(fields("host", "method"), expected_host);
    // Every pulse ends back at the button's own scale.
    play("wait 1.0");
    EXPECT_FLOAT_EQ(button->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(button->scaleY(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Panels, EachTwin, ::testing::Values(Twin::Title, Twin::Playarea));
INSTANTIATE_TEST_SUITE_P(Panels, EachButton,
                         ::testing::Values(ButtonCase{Twin::Title, 2, 1, "RATE US", "rateUs"},
                                           ButtonCase{Twin::Title, 4, 2, nullptr, "shareApp"},
                                           ButtonCase{Twin::Title, 5, 1, "More_games", "moreGames"},
                                           ButtonCase{Twin::Playarea, 4, 1, nullptr, "shareApp"},
                                           ButtonCase{Twin::Playarea, 5, 1, "More_games", "moreGames"}));

// A panel built on a later screen takes the sound setting over.
TEST_F(PanelTest, ALaterPanelReappliesTheSoundSetting) {
    struct Case {
        bool music_on;
        const char* image;
        float music, effects;
    };
    for (Case c : {Case{false, "Sound-Off.png", 0, 0}, Case{true, "Sound-On.png", 0.5f, 1.0f}}) {
        SCOPED_TRACE(c.image);
        is_music_on = c.music_on;
        engine::audio().setBackgroundMusicVolume(0.25f);
        engine::audio().setEffectsVolume(0.25f);
        SettingsPanel* panel = host_screen(Twin::Playarea);
        EXPECT_EQ(panel->sound_button->normalImage()->file(), c.image);
        EXPECT_FLOAT_EQ(engine::audio().backgroundMusicVolume(), c.music);
        EXPECT_FLOAT_EQ(engine::audio().effectsVolume(), c.effects);
    }
}

// The menu button of the level screen's panel builds a new level screen half a second later.
TEST_F(PanelTest, MenuButtonRebuildsTheLevelScreenAfterHalfASecond) {
    SettingsPanel* panel = host_screen(Twin::Playarea);
    open(panel);
    mark();
    press(panel->button_menus[SettingsPanel::kSecond]->item());
    EXPECT_EQ(effects("tap_sound.mp3"), 1);
    play("wait 0.4");
    EXPECT_TRUE(scenes().empty());
    play("wait 0.2");
    EXPECT_EQ(scenes(), std::vector<std::string>{"level_screen"});
    EXPECT_EQ(logs("Android full screen called"), 2);
}

}  // namespace

namespace {

// Wait, open the title's panel, sound off and on again, close it, press
// back: the trace holds what the player would hear and what the host is
// asked, in order.
TEST_F(PanelTest, ScriptedSessionOnTheTitleWritesItsRecordsInOrder) {
    SettingsPanel* panel = host_screen(Twin::Title);
    const std::string gear = tap(drawn_point(panel->setting_button));
    mark();
    play("wait 1.2\n" + gear + "wait 1.5");
    const std::string sound = tap(drawn_point(panel->sound_button));
    play(sound + "wait 1.1\n" + sound + "wait 1.1\n" + gear + "wait 1.5\nkey back\nwait 0.1");

    std::vector<std::string> seen;
    for (const json& r : since_mark()) {
        const std::string type = r["type"];
        if (type == "sfx") seen.push_back("sfx " + r["file"].get<std::string>());
        if (type == "volume")
            seen.push_back("volume music " + std::to_string(r["music"].get<float>()).substr(0, 3) + " effects " +
                           std::to_string(r["effects"].get<float>()).substr(0, 3));
        if (type == "host") seen.push_back("host " + r["method"].get<std::string>());
        if (type == "log" && r["text"] == "You pressed back button") seen.push_back("back");
        if (type == "scene") seen.push_back("scene");
    }
    const std::vector<std::string> expected = {
        "sfx tap_sound.mp3",                   // gear: open
        "sfx tap_sound.mp3",                   // sound off
        "volume music 0.5 effects 0.0",
        "volume music 0.0 effects 0.0",
        "sfx tap_sound.mp3",                   // sound on: heard at volume 0 ...
        "volume music 0.0 effects 1.0",
        "volume music 0.5 effects 1.0",
        "sfx tap_sound.mp3",                   // ... and again once the volumes are back
        "sfx tap_sound.mp3",                   // gear: close
        "back",
        "host extiDialog",
    };
    EXPECT_EQ(seen, expected);
}

}  // namespace
