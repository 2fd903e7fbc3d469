// What the desktop host does for the host methods: ads are only recorded,
// the exit dialog is recorded when there is no window, sharing exports the
// latest photo to the pictures folder under a new name, store pages say what
// they would open.
#include "app/globals.h"
#include "app/host_bridge/admob_helper.h"
#include "app/host_bridge/desktop_host.h"
#include "engine/storage.h"
#include "engine/trace.h"
#include "game_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

using game_test::json;
using game_test::TempDir;

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::register_desktop_methods(host_, AppActivityClassName);
        host::set_host_lookup(&host_);
        engine::set_writable_dir(storage_.path().string());
        setenv("XDG_PICTURES_DIR", (pictures_.path() / "Pictures").c_str(), 1);
        engine::trace().clear();
    }
    void TearDown() override { host::set_host_lookup(nullptr); }

    json last_effect() {
        auto r = engine::trace().recordsOfType("desktop_host");
        return r.empty() ? json() : r.back();
    }
    void write_photo(const std::string& bytes) {
        std::ofstream(storage_.path() / "Image_Save.png", std::ios::binary) << bytes;
    }
    std::vector<std::filesystem::path> exported() {
        std::vector<std::filesystem::path> out;
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(pictures_.path() / "Pictures", ec)) out.push_back(e.path());
        return out;
    }

    host::DesktopHost host_;
    TempDir storage_{"storage"};
    TempDir pictures_{"pictures"};
};

TEST_F(DesktopHostTest, AdRequestsAreRecordedAsTheirKind) {
    struct Case {
        void (*call)();
        const char* method;
        const char* effect;
    };
    const Case cases[] = {
        {AdmobHelper::showAdFullScreen, "showFullAd", "interstitial"},
        {AdmobHelper::AppLovin_FullAd, "AppLovin_FullAd", "interstitial"},
        {AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN, "showChartboost_FULLAD", "interstitial"},
        {AdmobHelper::showVideo, "displayVideoAds", "video"},
        {AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO, "Adcolony_V4V_Video", "video"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        c.call();
        EXPECT_EQ(last_effect()["method"], c.method);
        EXPECT_EQ(last_effect()["effect"], c.effect);
    }
}

// Every host method the game names exists on the desktop.
TEST_F(DesktopHostTest, TheDesktopHostHasEveryMethodTheGameAsksFor) {
    const char* all[][2] = {
        {"hideAd", "()V"}, {"showAd", "()V"}, {"showFullAd", "()V"}, {"Prealod_fullad", "()V"},
        {"shareApp", "()V"}, {"rateUs", "()V"}, {"moreGames", "()V"}, {"game_desc", "()V"},
        {"playphone_showLederBoard", "()V"}, {"playphone_submitscore", "()V"}, {"extiDialog", "()V"},
        {"showChartboost_FULLAD", "()V"}, {"showChartboost_MOREAPP", "()V"}, {"showChartboost_VIDEOADD", "()V"},
        {"Adcolony_V4V_Video", "()V"}, {"APPNEXT_VIDEO_AD", "()V"}, {"AppLovin_FullAd", "()V"},
        {"viewBoard", "()V"}, {"displayVideoAds", "()V"}, {"showLeaderBoard", "()V"}, {"shareTwitter", "()V"},
        {"shareFb", "()V"}, {"isSignedIn", "()V"}, {"gameServicesSignIn", "()V"}, {"gameServicesSignOut", "()V"},
        {"Submit_Score", "(J)V"}, {"unlockAchievement", "()V"}, {"incrementAchievement", "()V"},
        {"showAchievements", "()V"}, {"showLeaderboard", "()V"},
    };
    for (auto& m : all) {
        host::MethodRef ref;
        EXPECT_TRUE(host_.findStaticMethod(AppActivityClassName, m[0], m[1], ref)) << m[0];
        host_.releaseClass(ref);
    }
    EXPECT_EQ(host_.openClassRefs(), 0);
}

// Headless there is no window to show a dialog in: recorded, and the game runs on.
TEST_F(DesktopHostTest, ExitDialogWithoutAWindowIsOnlyRecorded) {
    AdmobHelper::exitDialog();
    EXPECT_EQ(last_effect()["method"], "extiDialog");
    EXPECT_EQ(last_effect()["shown"], false);
}

// No photo yet, or no folder to keep one in (a picture lying in the folder
// the game was started from is not the game's).
TEST_F(DesktopHostTest, SharingWithoutAPhotoSaysSoAndWritesNothing) {
    TempDir started{"started"};
    std::ofstream(started.path() / "Image_Save.png", std::ios::binary) << "someone else's picture";
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(started.path());
    struct Case {
        const char* what;
        std::string storage;
    };
    const Case cases[] = {
        {"no photo yet", storage_.path().string()},
        {"no folder to keep one in", "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::trace().clear();
        engine::set_writable_dir(c.storage);
        AdmobHelper::shareApp();
        ASSERT_FALSE(last_effect().is_null());
        EXPECT_TRUE(last_effect()["exported"].is_null());
        EXPECT_TRUE(exported().empty());
    }
    std::filesystem::current_path(was);
}

// Each share copies the latest photo under a name of its own; nothing is overwritten.
TEST_F(DesktopHostTest, SharingExportsTheLatestPhotoUnderANewName) {
    write_photo("first picture");
    AdmobHelper::shareApp();
    write_photo("second picture");
    AdmobHelper::ShareFb();
    AdmobHelper::shareTwitter();

    auto shares = engine::trace().recordsOfType("desktop_host");
    ASSERT_EQ(shares.size(), 3u);
    std::set<std::string> names;
    for (const json& r : shares) {
        ASSERT_TRUE(r["exported"].is_string()) << r.dump();
        std::filesystem::path p = r["exported"].get<std::string>();
        EXPECT_EQ(p.parent_path(), pictures_.path() / "Pictures");
        EXPECT_EQ(p.extension(), ".png");
        names.insert(p.filename().string());
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(exported().size(), 3u);
    std::string first;
    ASSERT_TRUE(engine::read_file(shares[0]["exported"].get<std::string>(), first));
    EXPECT_EQ(first, "first picture");
}

// Only an absolute pictures folder is taken from the environment.
TEST_F(DesktopHostTest, PicturesFolderComesFromTheEnvironmentOrHome) {
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_PICTURES_DIR", "relative/folder", 1);
    EXPECT_EQ(host::pictures_dir(), home.empty() ? std::filesystem::path() : std::filesystem::path(home) / "Pictures");
    setenv("XDG_PICTURES_DIR", "/somewhere/pics", 1);
    EXPECT_EQ(host::pictures_dir(), std::filesystem::path("/somewhere/pics"));
}

TEST_F(DesktopHostTest, StorePagesSayWhatWouldOpenOnThePhone) {
    AdmobHelper::rateUs();
    EXPECT_EQ(last_effect()["effect"], "phone_page");
    EXPECT_NE(last_effect()["page"].get<std::string>().find("rating"), std::string::npos);
    AdmobHelper::moreGames();
    EXPECT_NE(last_effect()["page"].get<std::string>().find("more-games"), std::string::npos);
}

}  // namespace
