// What the desktop host does for the host methods: ads are only recorded,
// the exit dialog is recorded when there is no window, sharing exports the
// latest photo to the pictures folder under a new name, store pages say what
// they would open.
#include "app/globals.h"
#include "app/host_bridge/admob_helper.h"
#include "app/host_bridge/desktop_host.h"
#include "engine/background_save.h"
#include "engine/storage.h"
#include "engine/trace.h"
#include "game_fixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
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
    // The photo view's own save in the background: it writes `bytes`, or
    // fails as on a full disk.
    void save_photo(const std::string& bytes, bool works) {
        engine::save_in_background((storage_.path() / "Image_Save.png").string(),
                                   [bytes, works](std::vector<unsigned char>& out, std::string& error) {
                                       out.assign(bytes.begin(), bytes.end());
                                       if (!works) error = "No space left on device";
                                       return works;
                                   });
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

// A share sends the photo the player was shown, or says there is none: a
// failed save leaves an older photo in place, and that is not sent for it.
TEST_F(DesktopHostTest, SharingAfterAFailedSaveSendsNothingUntilAPhotoIsSavedAgain) {
    auto save = [this](bool works) {
        save_photo("new", works);
        engine::finish_background_saves();
    };
    struct Case {
        const char* what;
        bool saves;
        const char* sent;  // null: nothing
    };
    const Case cases[] = {
        {"the latest save failed", false, nullptr},
        {"and the next one too", false, nullptr},
        {"then one worked", true, "new"},
    };
    write_photo("older picture");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& f : exported()) std::filesystem::remove(f);
        engine::trace().clear();
        save(c.saves);
        AdmobHelper::ShareFb();
        if (!c.sent) {
            EXPECT_TRUE(exported().empty());
            EXPECT_TRUE(last_effect()["exported"].is_null());
            EXPECT_EQ(last_effect().value("unsaved", false), true);
            continue;
        }
        ASSERT_EQ(exported().size(), 1u);
        std::string sent;
        ASSERT_TRUE(engine::read_file(exported().front().string(), sent));
        EXPECT_EQ(sent, c.sent);
    }
}

// Whichever button asks (the pop-up's shares, the panel's), a share waits
// for the photo's save in flight and exports the picture it writes.
TEST_F(DesktopHostTest, SharingWaitsForThePhotosSaveInFlight) {
    write_photo("older picture");
    engine::defer_background_saves(true);
    save_photo("new", true);
    const int waits = engine::background_save_waits();
    AdmobHelper::shareApp();
    engine::defer_background_saves(false);
    EXPECT_EQ(engine::background_save_waits(), waits + 1);
    ASSERT_EQ(exported().size(), 1u);
    std::string sent;
    ASSERT_TRUE(engine::read_file(exported().front().string(), sent));
    EXPECT_EQ(sent, "new");
}

// An export is written whole under its new name or not at all: a pictures
// folder that fills up during the copy, or a game killed in the middle of
// it, leaves no cut-off photo there. (Each case runs in a child process: a
// file-size limit stands in for the full disk, and its signal, left at its
// default, for the kill.)
TEST_F(DesktopHostTest, AnExportCutShortLeavesNoPartOfAPhotoBehind) {
    struct Case {
        const char* what;
        bool killed;
    };
    const Case cases[] = {
        {"the pictures folder fills up", false},
        {"the game is killed during the copy", true},
    };
    write_photo(std::string(64 << 10, 'x'));
    pid_t gone = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pid_t child = gone = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            signal(SIGXFSZ, c.killed ? SIG_DFL : SIG_IGN);
            rlimit small{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &small);
            AdmobHelper::ShareFb();
            // Not killed: the share said it failed, and why, in the
            // system's words for the write that failed.
            const json r = last_effect();
            const std::string why = std::string(": ") + std::strerror(EFBIG);
            bool said = false;
            for (const json& line : engine::trace().recordsOfType("log"))
                said = said || line.value("text", "").find("could not be copied to the pictures folder" + why) !=
                                   std::string::npos;
            _exit(r["exported"].is_null() && said ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (c.killed) {
            ASSERT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the share did not say it failed, or not why";
        }
        for (const auto& f : exported()) EXPECT_NE(f.extension(), ".png") << f;
    }
    // The next share clears what the killed one left (and nothing of anyone
    // else's), and exports whole.
    const std::string theirs = "holiday.png.tmp" + std::to_string(gone);
    std::ofstream(pictures_.path() / "Pictures" / theirs) << "not ours";
    AdmobHelper::ShareFb();
    std::set<std::string> left;
    for (const auto& f : exported()) left.insert(f.filename().string());
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left.count(theirs), 1u);
    const std::string sent = *std::find_if(left.begin(), left.end(), [&](const std::string& n) { return n != theirs; });
    EXPECT_EQ(std::filesystem::path(sent).extension(), ".png");
    EXPECT_EQ(std::filesystem::file_size(pictures_.path() / "Pictures" / sent), size_t(64 << 10));
}

// Each share says in the picture what it did, in a few kind words: saved,
// or why not. (No view here: the notice is recorded, not drawn.)
TEST_F(DesktopHostTest, EachShareTellsThePlayerWhatItDid) {
    const std::string photo = (storage_.path() / "Image_Save.png").string();
    auto save = [this](bool works) { save_photo("png", works); };
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* text;
        const char* mark;
    };
    const Case cases[] = {
        {"saved", [&] { save(true); }, "Saved to Pictures", "tick"},
        {"no photo yet", [] {}, "Take a photo first!", "none"},
        {"the latest save failed",
         [&] {
             write_photo("older picture");
             save(false);
         },
         "The photo could not be saved", "none"},
        {"the pictures folder cannot be made",
         [&] {
             save(true);
             std::ofstream(pictures_.path() / "Pictures") << "a file where the folder would be";
         },
         "Could not save to Pictures", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(pictures_.path() / "Pictures");
        std::filesystem::remove(photo);
        c.arrange();
        engine::finish_background_saves();
        engine::trace().clear();
        AdmobHelper::shareApp();
        const auto notices = engine::trace().recordsOfType("notice");
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0]["text"], c.text);
        EXPECT_EQ(notices[0]["mark"], c.mark);
        EXPECT_EQ(notices[0]["shown"], false);
    }
    // Every share says it, the photo view's two as well as the panel's.
    engine::trace().clear();
    std::filesystem::remove_all(pictures_.path() / "Pictures");
    AdmobHelper::ShareFb();
    AdmobHelper::shareTwitter();
    EXPECT_EQ(engine::trace().recordsOfType("notice").size(), 2u);
}

// Only an absolute pictures folder is taken from the environment.
TEST_F(DesktopHostTest, PicturesFolderComesFromTheEnvironmentOrHome) {
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_PICTURES_DIR", "relative/folder", 1);
    EXPECT_EQ(host::pictures_dir(), home.empty() ? std::filesystem::path() : std::filesystem::path(home) / "Pictures");
    setenv("XDG_PICTURES_DIR", "/somewhere/pics", 1);
    EXPECT_EQ(host::pictures_dir(), std::filesystem::path("/somewhere/pics"));
}

// The store pages say in the log what would open, and nothing in the
// picture: the button's own pulse answers the tap, and there is no store to
// send a child to.
TEST_F(DesktopHostTest, StorePagesSayWhatWouldOpenOnThePhone) {
    AdmobHelper::rateUs();
    EXPECT_EQ(last_effect()["effect"], "phone_page");
    EXPECT_NE(last_effect()["page"].get<std::string>().find("rating"), std::string::npos);
    AdmobHelper::moreGames();
    EXPECT_NE(last_effect()["page"].get<std::string>().find("more-games"), std::string::npos);
    EXPECT_TRUE(engine::trace().recordsOfType("notice").empty());
}

}  // namespace
