// The names the game keeps for the world outside it, spelt as they are,
// typos included: the host calls its methods by name, and the trace, the
// scripts and the tests read the log lines, class names, files and assets
// the game writes and shows. CONVENTIONS.md lists them and says why; this is
// the one table that holds them to it.
//
// A row takes its name from the symbol itself where the name is one (a
// class, a method, a global, a host operation), so renaming it does not
// build. A name the game writes or shows is looked for in what it does when
// it is played: the trace's records and the running screen's nodes.
#include "app/app_lifecycle.h"
#include "app/globals.h"
#include "app/host_bridge/admob_helper.h"
#include "app/host_bridge/desktop_host.h"
#include "engine/background_save.h"
#include "frame/settings_panel.h"
#include "game_fixture.h"
#include "screens/dressup/dressup_playarea.h"
#include "screens/makeup/makeup_screen_playarea.h"
#include "screens/menu/description_screen.h"
#include "screens/menu/hello_world.h"
#include "screens/menu/level_screen.h"
#include "screens/photo/photo_view_playarea.h"
#include "screens/spa/spa_screen_playarea.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

using namespace game_test;
using engine::Vec2;

class KeptNamesTest;
// Plays the game until it uses a row's name.
using Walk = void (*)(KeptNamesTest&);

enum class Group { Screen, Panel, Class, Method, Global, Host, Log, File, Asset };

struct Kept {
    Group group;
    const char* name;     // as it is spelt outside
    Walk walk = nullptr;  // null: the symbol is the check, and the compiler makes it
    // Host operations: the host method and signature asked for, and the line logged after the call (null: none).
    const char* method = nullptr;
    const char* signature = nullptr;
    const char* logged = nullptr;
};

// ---- names taken from the symbols ----

template <class T>
constexpr const char* layer_named(const char* name) {
    static_assert(std::is_base_of_v<engine::Layer, T>, "a screen or panel is a full-window layer");
    return name;
}
template <class T>
constexpr const char* class_named(const char* name) {
    static_assert(sizeof(T) > 0, "the class must be the one declared, not a new incomplete one");
    return name;
}
template <class C, class F>
using MemberFn = F C::*;
template <class P>
constexpr const char* member_named(P, const char* name) {
    return name;
}
template <class T>
constexpr const char* global_named(T*, const char* name) {
    return name;
}

// A host operation called with zero, empty or null arguments.
template <class R, class... A>
void call_with_zeros(R (*op)(A...)) {
    (void)op(A{}...);
}

// The elaborated `class T` reaches the class `Setting_Playarea` past the global of that name.
// clang-format off
#define SCREEN(T) {Group::Screen, layer_named<class T>(#T), &KeptNamesTest::show_screen<class T>}
#define PANEL(T, ON) {Group::Panel, layer_named<class T>(#T), &KeptNamesTest::show_screen<ON>}
#define CLASS(T) {Group::Class, class_named<class T>(#T)}
#define METHOD(C, M, F) {Group::Method, member_named<MemberFn<class C, F>>(&C::M, #C "::" #M)}
#define TIMER(C, M) METHOD(C, M, void(float))
#define BUTTON(C, M) METHOD(C, M, void(engine::Node*))
#define GLOBAL(G, T) {Group::Global, global_named<T>(&G, #G)}
#define HOST(OP, NAME, SIGNATURE, LINE) \
    {Group::Host, #OP, [](KeptNamesTest&) { call_with_zeros(&AdmobHelper::OP); }, NAME, SIGNATURE, LINE}
#define LOG_LINE(TEXT, WALK) {Group::Log, TEXT, &KeptNamesTest::WALK}
#define WRITTEN(FILE, WALK) {Group::File, FILE, &KeptNamesTest::WALK}
#define ASSET(FILE, ON) {Group::Asset, FILE, &KeptNamesTest::show_screen<ON>}
// clang-format on

// What one walk left behind: the records it added to the trace, and the
// kinds and images of the nodes of the screen it ended on.
struct Seen {
    std::vector<json> records;
    std::set<std::string> kinds, images;
};

class KeptNamesTest : public GameTest {
protected:
    bool wantRenderer() const override { return true; }  // the photo is drawn to be saved

    void SetUp() override {
        GameTest::SetUp();
        // A host with no methods: every request is asked and traced, nothing
        // happens on the desktop.
        host::set_host_lookup(&no_host_);
    }

public:
    template <class T>
    static void show_screen(KeptNamesTest& t) {
        t.show<T>();
    }

    // ---- the walks ----

    // Everything since the game started.
    static void start_up(KeptNamesTest& t) { t.mark_ = 0; }

    static void tap_then_back_key(KeptNamesTest& t) {
        t.show<level_screen>();
        t.play(tap({384, 2}));
        t.play("key back");
    }

    static void rate_and_more_on_the_title(KeptNamesTest& t) {
        t.show<HelloWorld>();
        for (engine::Node* n : t.screen<HelloWorld>()->sortedChildren())
            if (auto* panel = dynamic_cast<Baby_setting_panel*>(n)) {
                panel->panel_clicked(panel->rate_button);
                panel->panel_clicked(panel->more_button);
            }
    }

    // The cream, then the first shower, each carried onto her face until its
    // step is done. The finger lifted from the cream falls in the input lock
    // that follows; a tap on her face once it is over moves the step on.
    static void first_two_spa_steps(KeptNamesTest& t) {
        t.show<spa_screen_playarea>();
        spa_screen_playarea* s = t.screen<spa_screen_playarea>();
        t.carry(s->cream_icon, s->cream_marker, s->face_mask, [s] { s->face_mask->setOpacity(250); });
        t.seconds(1.5);
        t.play(tap(t.drawn_at(s->face_mask->position())));
        t.carry(s->shower1_icon, s->shower1_marker, s->face_mask, [s] { s->face_mask->setOpacity(51); });
    }

    // Enough celebrations that each of the three is drawn.
    static void makeup_celebrations(KeptNamesTest& t) {
        t.show<Makeup_screen_playarea>();
        for (int i = 0; i < 30; ++i) t.screen<Makeup_screen_playarea>()->finel_particle(0);
    }

    static void dressup_next_button(KeptNamesTest& t) {
        t.show<Dressup_playarea>();
        t.seconds(0.6);  // the buttons slide in
        t.play(tap(drawn_point(t.screen<Dressup_playarea>()->next_button)));
    }

    static void photo_camera(KeptNamesTest& t) {
        t.show<photo_view_playarea>();
        t.play(tap(drawn_point(t.screen<photo_view_playarea>()->camera_button)));
        engine::finish_background_saves();  // as leaving the screen would
    }

    // ---- helpers ----

    // The walk's records and nodes; each walk is played once a test.
    const Seen& seen(Walk walk) {
        auto found = seen_.find(walk);
        if (found != seen_.end()) return found->second;
        mark();
        walk(*this);
        Seen s{since_mark(), {}, {}};
        if (engine::Scene* scene = engine::director().runningScene()) collect(*scene, s);
        return seen_[walk] = std::move(s);
    }

    // Picks the tool at `icon`, moves it so that its probe `marker` stands on
    // `target`'s centre, with `nearly_done` run just before that last move,
    // and lets go there.
    void carry(engine::Sprite* icon, engine::Sprite* marker, engine::Sprite* target,
               const std::function<void()>& nearly_done) {
        touch("down", drawn_point(icon));
        const Vec2 on = target->position();
        touch("move", drawn_at(on));
        const Vec2 finger = on - (marker->position() - on);
        nearly_done();
        touch("move", drawn_at(finger));
        touch("up", drawn_at(finger));
    }

private:
    void touch(const char* kind, Vec2 p) {
        std::ostringstream line;
        line << std::setprecision(9) << kind << ' ' << p.x << ' ' << p.y;
        play(line.str());
    }
    static void collect(const engine::Node& node, Seen& s) {
        std::string image, text;
        node.describe(image, text);
        s.kinds.insert(node.kind());
        if (!image.empty()) s.images.insert(image);
        for (const engine::Node* child : node.sortedChildren()) collect(*child, s);
    }

    host::DesktopHost no_host_;
    std::map<Walk, Seen> seen_;
};

// A line the printf `format` writes: %d a whole number, %f a number with
// decimals, any other conversion any text; everything else as it stands.
bool written_by(std::string_view text, std::string_view format) {
    if (format.empty()) return text.empty();
    if (format[0] != '%' || format.size() < 2) return !text.empty() && text[0] == format[0] && written_by(text.substr(1), format.substr(1));
    const char conversion = format[1];
    const std::string_view rest = format.substr(2);
    if (conversion != 'd' && conversion != 'f') {
        for (size_t n = 0; n <= text.size(); ++n)
            if (written_by(text.substr(n), rest)) return true;
        return false;
    }
    size_t i = text.starts_with('-') ? 1 : 0;
    auto digits = [&] {
        const size_t from = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        return i > from;
    };
    if (!digits()) return false;
    if (conversion == 'f' && !(i < text.size() && text[i++] == '.' && digits())) return false;
    return written_by(text.substr(i), rest);
}

std::vector<std::string> texts(const std::vector<json>& records, const std::string& type, const std::string& field) {
    std::vector<std::string> out;
    for (const json& r : records)
        if (r.value("type", "") == type) out.push_back(r.value(field, ""));
    return out;
}

// clang-format off
const Kept kKeptNames[] = {
    // Screen and panel classes: the trace's "scene" records and the node dumps' kinds.
    SCREEN(HelloWorld),
    SCREEN(Description_screen),
    SCREEN(level_screen),
    SCREEN(spa_screen_playarea),
    SCREEN(Makeup_screen_playarea),
    SCREEN(Dressup_playarea),
    SCREEN(photo_view_playarea),
    PANEL(Baby_setting_panel, HelloWorld),
    PANEL(Setting_Playarea, level_screen),
    CLASS(AppLifecycle),
    CLASS(AdmobHelper),

    // Timer targets and button callbacks.
    TIMER(HelloWorld, set_touch_enable),
    TIMER(HelloWorld, set_keypad_enable),
    TIMER(Description_screen, set_touch_enable),
    TIMER(level_screen, set_touch_enable),
    TIMER(level_screen, particle),
    TIMER(level_screen, spa_replace),
    TIMER(level_screen, makeup_replace),
    TIMER(level_screen, dress_replace),
    TIMER(level_screen, photoview_replace),
    TIMER(spa_screen_playarea, set_touch_enable),
    TIMER(spa_screen_playarea, TOOL_PANEL),
    TIMER(spa_screen_playarea, settouchenable_true),
    TIMER(spa_screen_playarea, cucumber_method),
    TIMER(spa_screen_playarea, cucumber_method2),
    TIMER(spa_screen_playarea, finel_change_var),
    METHOD(spa_screen_playarea, complition_particle, void()),
    TIMER(Makeup_screen_playarea, set_touch_enable),
    TIMER(Makeup_screen_playarea, finel_particle),
    TIMER(Dressup_playarea, set_touch_enable),
    TIMER(Dressup_playarea, finel_particle),
    TIMER(photo_view_playarea, set_touch_enable),
    TIMER(photo_view_playarea, complete_popup),
    BUTTON(photo_view_playarea, complete_bg),
    BUTTON(photo_view_playarea, level),
    BUTTON(photo_view_playarea, facebook),
    BUTTON(photo_view_playarea, Twitter),
    BUTTON(photo_view_playarea, VideoAd),
    BUTTON(photo_view_playarea, Cancle_popup),
    BUTTON(Baby_setting_panel, panel_clicked),
    TIMER(Baby_setting_panel, panel_desable),
    TIMER(Baby_setting_panel, panel_enable),
    BUTTON(Setting_Playarea, panel_clicked),
    TIMER(Setting_Playarea, panel_desable),
    TIMER(Setting_Playarea, panel_enable),
    TIMER(Setting_Playarea, goto_levelScreen),

    // Globals, with their types.
    GLOBAL(is_music_on, bool),
    GLOBAL(FullScreen_ad, std::int32_t),
    GLOBAL(pass_dress_count, std::int32_t),
    GLOBAL(pass_earing_count, std::int32_t),
    GLOBAL(pass_hair_count, std::int32_t),
    GLOBAL(pass_neckles_count, std::int32_t),
    GLOBAL(pass_braclate_count, std::int32_t),
    GLOBAL(pass_shoes_count, std::int32_t),
    GLOBAL(Setting_Playarea, class Setting_Playarea*),
    GLOBAL(Setting_Playarea1, class Setting_Playarea*),
    GLOBAL(AdmobHelper::isAdShowing, bool),
    GLOBAL(AppActivityClassName, const char*),

    // Host operations: the host's method and signature, and the line logged after the call.
    HOST(hideAd, "hideAd", "()V", nullptr),
    HOST(showAd, "showAd", "()V", nullptr),
    HOST(showAdFullScreen, "showFullAd", "()V", "Android full screen called"),
    HOST(Prealod_fullad, "Prealod_fullad", "()V", nullptr),
    HOST(shareApp, "shareApp", "()V", nullptr),
    HOST(rateUs, "rateUs", "()V", nullptr),
    HOST(moreGames, "moreGames", "()V", nullptr),
    HOST(game_desc, "game_desc", "()V", nullptr),
    HOST(playphone_showLederBoard, "playphone_showLederBoard", "()V", nullptr),
    HOST(playphone_submitscore, "playphone_submitscore", "()V", nullptr),
    HOST(exitDialog, "extiDialog", "()V", nullptr),
    HOST(SHOW_CHARTBOOST_FULLSCREEN, "showChartboost_FULLAD", "()V", "CHARTBOOST FULLAD CALLED"),
    HOST(SHOW_SHARTBOOST_MOREAPP, "showChartboost_MOREAPP", "()V", "CHARTBOOST MOREAPP CALLED"),
    HOST(SHOW_SHARTBOOST_VIDEO_ADD, "showChartboost_MOREAPP", "()V", "CHARTBOOST VIDEO_ADD CALLED"),
    HOST(SHOW_SHARTBOOST_REWARDED_VIDEO, "showChartboost_VIDEOADD", "()V", "CHARTBOOST REWARDED_VIDEO CALLED"),
    HOST(SHOW_ADCOLONY_REWARDED_VIDEO, "Adcolony_V4V_Video", "()V", "ADCOLONY REWARDED_VIDEO CALLED"),
    HOST(APPNEXT_VIDEO_AD, "APPNEXT_VIDEO_AD", "()V", "APPNEXT_VIDEO_AD CALLED"),
    HOST(AppLovin_FullAd, "AppLovin_FullAd", "()V", "AppLovin_FullAd CALLED"),
    HOST(LeaderBoard, "viewBoard", "()V", "LeaderBoard CALLED"),
    HOST(showVideo, "displayVideoAds", "()V", "showVideo"),
    HOST(viewBoard, "showLeaderBoard", "()V", "showLeaderBoard"),
    HOST(shareTwitter, "shareTwitter", "()V", "shareTwitter"),
    HOST(ShareFb, "shareFb", "()V", "ShareFb"),
    HOST(isSignedIn, "isSignedIn", "()V", "isSignedIn"),
    HOST(signIn, "gameServicesSignIn", "()V", "signIn leaderboard"),
    HOST(signOut, "gameServicesSignOut", "()V", "gameServicesSignOut leaderboard"),
    HOST(submitScore, "Submit_Score", "(J)V", "Submit_Score leaderboard"),
    HOST(unlockAchievement, "unlockAchievement", "()V", "unlockAchievement leaderboard"),
    HOST(incrementAchievement, "incrementAchievement", "()V", "incrementAchievement leaderboard"),
    HOST(showAchievements, "showAchievements", "()V", "showAchievements leaderboard"),
    HOST(showLeaderboards, "showLeaderBoard", "()V", "showLeaderBoard leaderboard"),
    HOST(showLeaderboard, "showLeaderboard", "()V", "showLeaderboard leaderboard"),

    // Log lines (printf formats) and the file the game writes.
    LOG_LINE("game_native_init", start_up),
    LOG_LINE("x= %f  y = %f", tap_then_back_key),
    LOG_LINE("You pressed back button", tap_then_back_key),
    LOG_LINE("RATE US", rate_and_more_on_the_title),
    LOG_LINE("More_games", rate_and_more_on_the_title),
    LOG_LINE("TOOL USING =%d", first_two_spa_steps),
    LOG_LINE("tool_needto_use =%d", first_two_spa_steps),
    LOG_LINE("intersects....", first_two_spa_steps),
    LOG_LINE("opacity increase....", first_two_spa_steps),
    LOG_LINE("opacity decres....", first_two_spa_steps),
    LOG_LINE("water... drop....", first_two_spa_steps),
    LOG_LINE("case1", makeup_celebrations),
    LOG_LINE("case2", makeup_celebrations),
    LOG_LINE("case3", makeup_celebrations),
    LOG_LINE("dress for photoview=%d", dressup_next_button),
    LOG_LINE("hair for photoview=%d", dressup_next_button),
    LOG_LINE("earing for photoview=%d", dressup_next_button),
    LOG_LINE("neckless for photoview=%d", dressup_next_button),
    LOG_LINE("braclate for photoview=%d", dressup_next_button),
    LOG_LINE("shoes for photoview=%d", dressup_next_button),
    WRITTEN("Image_Save.png", photo_camera),

    // Assets whose spelling looks like a slip (the full list: tests/content/asset_names.txt).
    ASSET("Botom-penal.png", HelloWorld),
    ASSET("Bottom-Penall.png", Makeup_screen_playarea),
    ASSET("Lence 1_Penal.png", Makeup_screen_playarea),
    ASSET("neckless_panel_1.png", Makeup_screen_playarea),
    ASSET("Earing 4_Penal.png", Dressup_playarea),
    ASSET("Earing-4_Use.png", Dressup_playarea),
    ASSET("Neckless-8_Use.png", Dressup_playarea),
    ASSET("Braclate 10_Use.png", Dressup_playarea),
    ASSET("Shoe 3_use.png", Dressup_playarea),
    ASSET("Shoe_Buttoon.png", Dressup_playarea),
    ASSET("spa_I Pad Size.png", spa_screen_playarea),
    ASSET("Face Mask Cream .png", spa_screen_playarea),
    ASSET("Towle penal.png", spa_screen_playarea),
    ASSET("Twizzer_use.png", spa_screen_playarea),
    ASSET("Stemer.png", spa_screen_playarea),
    ASSET("Left Eye Balla.png", spa_screen_playarea),
    ASSET("LEft Cuce Use.png", spa_screen_playarea),
    ASSET("Hair-1_Left-Eye-Brow'.png", spa_screen_playarea),
    ASSET("Hair-1_Right-Wyw-Brow.png", spa_screen_playarea),
    ASSET("Pimple-Dots'.png", spa_screen_playarea),
    ASSET("multicolor_shine_star copy.plist", spa_screen_playarea),
};
// clang-format on

// The rows of one group, for a test of its own.
std::vector<const Kept*> rows_of(std::initializer_list<Group> groups) {
    std::vector<const Kept*> out;
    for (const Kept& row : kKeptNames)
        for (Group g : groups)
            if (row.group == g) out.push_back(&row);
    return out;
}

TEST_F(KeptNamesTest, ScreensAndPanelsAreTracedAndDumpedUnderTheirClassNames) {
    for (const Kept* row : rows_of({Group::Screen, Group::Panel})) {
        SCOPED_TRACE(row->name);
        const Seen& seen = this->seen(row->walk);
        EXPECT_EQ(seen.kinds.count(row->name), 1u) << "no node of that kind on the screen";
        if (row->group == Group::Screen) {
            const auto scenes = texts(seen.records, "scene", "screen");
            EXPECT_EQ(scenes, std::vector<std::string>{row->name});
        }
    }
}

TEST_F(KeptNamesTest, HostOperationsAskForTheHostsMethodsAsSpelt) {
    for (const Kept* row : rows_of({Group::Host})) {
        SCOPED_TRACE(row->name);
        const Seen& seen = this->seen(row->walk);
        EXPECT_EQ(texts(seen.records, "host", "method"), std::vector<std::string>{row->method});
        EXPECT_EQ(texts(seen.records, "host", "signature"), std::vector<std::string>{row->signature});
        const std::vector<std::string> logged =
            row->logged ? std::vector<std::string>{row->logged} : std::vector<std::string>{};
        EXPECT_EQ(texts(seen.records, "log", "text"), logged);
    }
}

TEST_F(KeptNamesTest, LogLinesAndTheSavedPictureAreWrittenAsSpelt) {
    for (const Kept* row : rows_of({Group::Log, Group::File})) {
        SCOPED_TRACE(row->name);
        const Seen& seen = this->seen(row->walk);
        bool found = false;
        if (row->group == Group::Log) {
            for (const std::string& text : texts(seen.records, "log", "text"))
                found = found || written_by(text, row->name);
        } else {
            for (const std::string& path : texts(seen.records, "file", "path"))
                found = found || std::filesystem::path(path).filename() == row->name;
        }
        EXPECT_TRUE(found) << "not written while playing";
    }
}

TEST_F(KeptNamesTest, ScreensShowTheirAssetsByTheirNames) {
    for (const Kept* row : rows_of({Group::Asset})) {
        SCOPED_TRACE(row->name);
        EXPECT_EQ(seen(row->walk).images.count(row->name), 1u) << "no node of the screen shows it";
    }
}

}  // namespace
