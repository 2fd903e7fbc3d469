// Broken asset files: for one real asset of every kind a screen loads (an
// image, the window's icon, the music, an effect in MP3 and in WAV, a particle
// file, the font), each way a file can go bad on a device (empty, cut short,
// zeroed, random bytes, gone, or a link to a device that never ends). The game
// runs from a copy of the assets folder (links to every file, the one broken
// file real), enters the screen that uses the asset and plays on it; it carries
// on, and says once, naming the file, what it could not use, however often the
// screen asks for it again.
#include "engine/audio.h"
#include "engine/particles.h"
#include "engine/texture.h"
#include "game_fixture.h"
#include "screens/menu/description_screen.h"
#include "screens/menu/hello_world.h"
#include "screens/menu/level_screen.h"
#include "frame/settings_panel.h"
#include "screens/photo/photo_view_playarea.h"
#include "screens/spa/spa_screen_playarea.h"

#include <functional>
#include <random>
#include <sstream>

namespace {

using namespace game_test;
using engine::Vec2;
namespace fs = std::filesystem;

enum class Fault { Empty, Truncated, Zeroed, Random, Absent, Endless };

const char* fault_name(Fault f) {
    switch (f) {
        case Fault::Empty: return "Empty";
        case Fault::Truncated: return "Truncated";
        case Fault::Zeroed: return "Zeroed";
        case Fault::Random: return "Random";
        case Fault::Absent: return "Absent";
        case Fault::Endless: return "Endless";
    }
    return "?";
}

// The bytes a file holds once broken in the way `f` says (Absent: none, and
// the file is left out; Endless: no end, and the file is a link to
// /dev/zero).
std::string broken_bytes(const std::string& good, Fault f) {
    switch (f) {
        case Fault::Empty:
        case Fault::Absent:
        case Fault::Endless: return {};
        case Fault::Truncated: return good.substr(0, good.size() / 2);
        case Fault::Zeroed: return std::string(good.size(), '\0');
        case Fault::Random: {
            std::mt19937 gen(20161031);
            std::uniform_int_distribution<int> byte(0, 255);
            std::string out(good.size(), '\0');
            for (char& c : out) c = char(byte(gen));
            return out;
        }
    }
    return {};
}

// A copy of the assets folder in `dst`: every file a link to the original,
// except `broken`, which is written broken in the way `f` says.
void overlay_assets(const fs::path& src, const fs::path& dst, const std::string& broken, Fault f) {
    const fs::path source = fs::absolute(src);
    bool found = false;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(source)) {
        const fs::path rel = fs::relative(e.path(), source);
        const fs::path to = dst / rel;
        if (e.is_directory()) {
            fs::create_directories(to);
        } else if (rel.generic_string() == broken) {
            found = true;
            std::string good;
            ASSERT_TRUE(engine::read_file(e.path().string(), good)) << e.path();
            ASSERT_FALSE(good.empty()) << "the good copy of " << broken << " is empty";
            if (f == Fault::Absent) continue;
            if (f == Fault::Endless) {
                fs::create_symlink("/dev/zero", to);
                continue;
            }
            std::ofstream out(to, std::ios::binary);
            const std::string bytes = broken_bytes(good, f);
            out.write(bytes.data(), std::streamsize(bytes.size()));
            ASSERT_TRUE(out.good()) << to;
        } else {
            fs::create_symlink(e.path(), to);
        }
    }
    ASSERT_TRUE(found) << broken << " is not among the assets";
}

void PrintTo(Fault f, std::ostream* os) { *os << fault_name(f); }

class AssetFaultTest;

// One asset and a little play on a screen that uses it.
struct AssetCase {
    const char* name;   // for the test's name
    const char* asset;  // the asset's name as the game asks for it
    std::function<void(AssetFaultTest&)> play;
    // Whether the engine has the asset in use, once played (none for the font).
    std::function<bool(const std::string&)> in_use;
    // A sound cut short still plays the part that is there: there is
    // nothing to say about it.
    bool plays_cut_short = false;
};

void PrintTo(const AssetCase& c, std::ostream* os) { *os << c.asset; }

class AssetFaultTest : public GameTest, public ::testing::WithParamInterface<std::tuple<AssetCase, Fault>> {
protected:
    bool wantRenderer() const override { return true; }

    void SetUp() override {
        const auto& [c, fault] = GetParam();
        overlay_assets(assets_folder(), assets_.path(), c.asset, fault);
        if (HasFatalFailure()) return;
        // The game reads its assets from the copy: GameTest points the
        // engine at $GAME_ASSETS.
        const char* old = std::getenv("GAME_ASSETS");
        saved_assets_ = old ? old : "";
        had_assets_ = old != nullptr;
        setenv("GAME_ASSETS", assets_.path().c_str(), 1);
        engine::trace().keepRecords(true);
        GameTest::SetUp();
    }
    void TearDown() override {
        GameTest::TearDown();
        if (had_assets_)
            setenv("GAME_ASSETS", saved_assets_.c_str(), 1);
        else
            unsetenv("GAME_ASSETS");
        engine::set_assets_dir(assets_folder());
    }

public:
    // Draws the frame as shown (so images are uploaded and drawn too).
    void draw(const std::string& name) { play("shot " + name); }
    void at(const char* kind, Vec2 p) {
        std::ostringstream line;
        line << kind << ' ' << p.x << ' ' << p.y;
        play(line.str());
    }
    template <class T>
    static T* child_of(engine::Node* n) {
        for (engine::Node* c : n->sortedChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    // The log lines that name `asset` (in quotes, as the engine names files).
    std::vector<std::string> reports(const std::string& asset) const {
        std::vector<std::string> out;
        for (const json& r : engine::trace().records()) {
            const std::string type = r.value("type", "");
            if (type == "log" && r.value("text", "").find("\"" + asset + "\"") != std::string::npos)
                out.push_back(r.value("text", ""));
        }
        return out;
    }
    int missing(const std::string& asset) const {
        int n = 0;
        for (const json& r : engine::trace().records())
            n += r.value("type", "") == "missing" && r.value("path", "") == asset;
        return n;
    }

    TempDir assets_{"assets"};
    std::string saved_assets_;
    bool had_assets_ = false;
};

// ---- the screens, played a little ----

// The hub drawn, and drawn again with the burst of the spa's button, in
// the second before the spa opens.
void hub(AssetFaultTest& t) {
    t.show<level_screen>();
    t.draw("hub");
    level_screen* s = t.screen<level_screen>();
    t.play(GameTest::tap(GameTest::drawn_point(s->spa_button)) + "wait 0.5");
    EXPECT_NE(s->activity_particle, nullptr);
    t.draw("burst");
    EXPECT_EQ(t.screen<level_screen>(), s);
}

// The title with its music (started at launch), to the hub and back, and
// the game sent to the background and brought back.
void title_music(AssetFaultTest& t) {
    t.seconds(1.1);
    t.draw("title");
    HelloWorld* s = t.screen<HelloWorld>();
    ASSERT_NE(s, nullptr);
    t.play(GameTest::tap(GameTest::drawn_point(s->play_button)) + "wait 1.5");
    ASSERT_NE(t.screen<level_screen>(), nullptr);
    t.play("key back\nwait 1.5");
    EXPECT_NE(t.screen<HelloWorld>(), nullptr);
    t.runner_->enterBackground();
    t.runner_->enterForeground();
    t.seconds(1);
}

// The title's gear opens, closes and opens the panel: three taps of its
// sound.
void title_panel(AssetFaultTest& t) {
    t.seconds(1.1);
    HelloWorld* s = t.screen<HelloWorld>();
    ASSERT_NE(s, nullptr);
    SettingsPanel* panel = AssetFaultTest::child_of<SettingsPanel>(s);
    ASSERT_NE(panel, nullptr);
    const Vec2 gear = GameTest::drawn_point(panel->setting_button);
    for (int i = 0; i < 3; ++i) t.play(GameTest::tap(gear) + "wait 1.5");
    EXPECT_TRUE(panel->is_panel_open);
    EXPECT_EQ(t.effects("tap_sound.mp3"), 3);
    t.draw("panel");
}

// Two pictures taken on the photo view: the camera clicks twice.
void photo_camera(AssetFaultTest& t) {
    t.show<photo_view_playarea>();
    photo_view_playarea* p = t.screen<photo_view_playarea>();
    for (int i = 0; i < 2; ++i) {
        t.play(GameTest::tap(GameTest::drawn_point(p->camera_button)) + "wait 1.2");
        ASSERT_NE(p->capture_sprite, nullptr) << "picture " << i + 1;
        t.play(GameTest::tap(GameTest::drawn_point(p->close_button)) + "wait 0.7");
        EXPECT_EQ(p->capture_sprite, nullptr) << "picture " << i + 1;
    }
    EXPECT_EQ(t.effects("camera_Click.wav"), 2);
    t.draw("photo");
}

// The tweezers over the spa's eyebrows: every move over a plucked hair
// bursts again.
void spa_tweezers(AssetFaultTest& t) {
    t.show<spa_screen_playarea>();
    spa_screen_playarea* s = t.screen<spa_screen_playarea>();
    s->tool_needto_use = 13;
    t.at("down", GameTest::drawn_point(s->icon_of(13)));
    ASSERT_EQ(s->tool_using, 13);
    const Vec2 tip{-80, 10};
    const Vec2 both = (s->eyebrow_hair[1]->position() + s->eyebrow_hair[2]->position()) * 0.5f;
    // The tool stands in the squeezed layer: the finger goes where that is drawn.
    for (int i = 0; i < 3; ++i) t.at("move", t.drawn_at(both - tip));
    t.draw("plucked");
    for (int i : {0, 3, 4, 5}) t.at("move", t.drawn_at(s->eyebrow_hair[i]->position() - tip));
    t.play("wait 2");
    EXPECT_EQ(s->tool_using, 500) << "the step is done";
    t.draw("spa");
}

// The title drawn, a second after start-up set the window's icon.
void start_up(AssetFaultTest& t) {
    t.seconds(1);
    ASSERT_NE(t.screen<HelloWorld>(), nullptr);
    t.draw("title");
}

// The story screen's nine lines drawn, and back to the title.
void story(AssetFaultTest& t) {
    t.show<Description_screen>();
    t.draw("story");
    t.play("key back\nwait 0.5");
    EXPECT_NE(t.screen<HelloWorld>(), nullptr);
}

bool image_in_use(const std::string& asset) { return !engine::texture_cache().get(asset)->isPlaceholder(); }
bool music_in_use(const std::string&) { return engine::audio().isMusicPlaying(); }
bool effect_in_use(const std::string& asset) { return engine::audio().playEffect(asset) != 0; }
bool particles_in_use(const std::string& asset) { return engine::ParticleSystem::create(asset) != nullptr; }

const AssetCase kAssets[] = {
    {"HubImage", "level_Background.png", hub, image_in_use},
    {"WindowIcon", "icon/zorvane-256.png", start_up, nullptr},
    {"Music", "Halloween.mp3", title_music, music_in_use, true},
    {"EffectMp3", "tap_sound.mp3", title_panel, effect_in_use, true},
    {"EffectWav", "camera_Click.wav", photo_camera, effect_in_use, true},
    {"SpaParticles", "eyebrow.plist", spa_tweezers, particles_in_use},
    {"Font", "fonts/Marker Felt.ttf", story, nullptr},
};

TEST_P(AssetFaultTest, GameCarriesOnAndSaysOnceWhatIsBroken) {
    const auto& [c, fault] = GetParam();
    c.play(*this);
    if (HasFatalFailure()) return;
    EXPECT_NE(engine::director().runningScene(), nullptr);
    const bool plays = fault == Fault::Truncated && c.plays_cut_short;
    const std::vector<std::string> said = reports(c.asset);
    EXPECT_EQ(said.size(), plays ? 0u : 1u) << ::testing::PrintToString(said);
    EXPECT_LE(missing(c.asset), 1);
    if (c.in_use) {
        EXPECT_EQ(c.in_use(c.asset), plays);
    }
    EXPECT_EQ(reports(c.asset), said) << "asked for once more, it says nothing new";
}

INSTANTIATE_TEST_SUITE_P(Assets, AssetFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kAssets),
                                            ::testing::Values(Fault::Empty, Fault::Truncated, Fault::Zeroed,
                                                              Fault::Random, Fault::Absent, Fault::Endless)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    fault_name(std::get<1>(info.param));
                         });

}  // namespace
