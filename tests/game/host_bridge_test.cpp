// AdmobHelper against the desktop host's registry: the host methods every
// operation asks for, what it logs with and without a host, and what it hands
// over.
#include "app/globals.h"
#include "app/host_bridge/admob_helper.h"
#include "app/host_bridge/desktop_host.h"
#include "engine/trace.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

// One row of the table that the tests walk. The operation text only labels failures, while the
// method, signature and log line are compared with what the call leaves behind.
struct OpCase {
    const char* operation;
    // Takes no arguments, so operations that need some are wrapped in lambdas with fixed values,
    // such as 42 for submitScore.
    std::function<void()> call;
    const char* method;
    // JNI notation: "()V" takes nothing and returns nothing, "(J)V" takes one 64-bit integer.
    const char* signature;
    const char* log_line;  // null: none
};

// Built once, on the first call, and shared by register_all and the tests that loop over it. The
// method strings must match what the helper looks up letter for letter, even where they differ
// from the operation's name: exitDialog asks for "extiDialog", and LeaderBoard asks for
// "viewBoard" while viewBoard asks for "showLeaderBoard". Two rows may name the same host method,
// as viewBoard and showLeaderboards do.
const std::vector<OpCase>& all_operations() {
    static const std::vector<OpCase> cases = {
        {"hideAd", AdmobHelper::hideAd, "hideAd", "()V", nullptr},
        {"showAd", AdmobHelper::showAd, "showAd", "()V", nullptr},
        {"showAdFullScreen", AdmobHelper::showAdFullScreen, "showFullAd", "()V", "Android full screen called"},
        {"Prealod_fullad", AdmobHelper::Prealod_fullad, "Prealod_fullad", "()V", nullptr},
        {"shareApp", AdmobHelper::shareApp, "shareApp", "()V", nullptr},
        {"rateUs", AdmobHelper::rateUs, "rateUs", "()V", nullptr},
        {"moreGames", AdmobHelper::moreGames, "moreGames", "()V", nullptr},
        {"game_desc", AdmobHelper::game_desc, "game_desc", "()V", nullptr},
        {"playphone_showLederBoard", AdmobHelper::playphone_showLederBoard, "playphone_showLederBoard", "()V",
         nullptr},
        {"playphone_submitscore", AdmobHelper::playphone_submitscore, "playphone_submitscore", "()V", nullptr},
        {"exitDialog", AdmobHelper::exitDialog, "extiDialog", "()V", nullptr},
        {"SHOW_CHARTBOOST_FULLSCREEN", AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN, "showChartboost_FULLAD", "()V",
         "CHARTBOOST FULLAD CALLED"},
        {"SHOW_SHARTBOOST_MOREAPP", AdmobHelper::SHOW_SHARTBOOST_MOREAPP, "showChartboost_MOREAPP", "()V",
         "CHARTBOOST MOREAPP CALLED"},
        {"SHOW_SHARTBOOST_VIDEO_ADD", AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD, "showChartboost_MOREAPP", "()V",
         "CHARTBOOST VIDEO_ADD CALLED"},
        {"SHOW_SHARTBOOST_REWARDED_VIDEO", AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO, "showChartboost_VIDEOADD",
         "()V", "CHARTBOOST REWARDED_VIDEO CALLED"},
        {"SHOW_ADCOLONY_REWARDED_VIDEO", AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO, "Adcolony_V4V_Video", "()V",
         "ADCOLONY REWARDED_VIDEO CALLED"},
        {"APPNEXT_VIDEO_AD", AdmobHelper::APPNEXT_VIDEO_AD, "APPNEXT_VIDEO_AD", "()V", "APPNEXT_VIDEO_AD CALLED"},
        {"AppLovin_FullAd", AdmobHelper::AppLovin_FullAd, "AppLovin_FullAd", "()V", "AppLovin_FullAd CALLED"},
        {"LeaderBoard", AdmobHelper::LeaderBoard, "viewBoard", "()V", "LeaderBoard CALLED"},
        {"showVideo", AdmobHelper::showVideo, "displayVideoAds", "()V", "showVideo"},
        {"viewBoard", AdmobHelper::viewBoard, "showLeaderBoard", "()V", "showLeaderBoard"},
        {"shareTwitter", AdmobHelper::shareTwitter, "shareTwitter", "()V", "shareTwitter"},
        {"ShareFb", AdmobHelper::ShareFb, "shareFb", "()V", "ShareFb"},
        {"isSignedIn", [] { (void)AdmobHelper::isSignedIn(); }, "isSignedIn", "()V", "isSignedIn"},
        {"signIn", AdmobHelper::signIn, "gameServicesSignIn", "()V", "signIn leaderboard"},
        {"signOut", AdmobHelper::signOut, "gameServicesSignOut", "()V", "gameServicesSignOut leaderboard"},
        {"submitScore", [] { AdmobHelper::submitScore(42); }, "Submit_Score", "(J)V", "Submit_Score leaderboard"},
        {"unlockAchievement", [] { AdmobHelper::unlockAchievement("first"); }, "unlockAchievement", "()V",
         "unlockAchievement leaderboard"},
        {"incrementAchievement", [] { AdmobHelper::incrementAchievement("first", 3); }, "incrementAchievement",
         "()V", "incrementAchievement leaderboard"},
        {"showAchievements", AdmobHelper::showAchievements, "showAchievements", "()V",
         "showAchievements leaderboard"},
        {"showLeaderboards", AdmobHelper::showLeaderboards, "showLeaderBoard", "()V", "showLeaderBoard leaderboard"},
        {"showLeaderboard", [] { AdmobHelper::showLeaderboard("weekly"); }, "showLeaderboard", "()V",
         "showLeaderboard leaderboard"},
    };
    return cases;
}

// A registry the test fills itself; every call it receives is remembered.
class HostBridgeTest : public ::testing::Test {
protected:
    // The banner flag, the host lookup and the trace outlive a single test, so each is put back
    // here. The registry is still empty at this point: until a test calls register_all, every
    // lookup in it fails.
    void SetUp() override {
        AdmobHelper::isAdShowing = true;
        host::set_host_lookup(&registry_);
        engine::trace().clear();
    }
    // The lookup is a plain pointer to a registry owned by a test, so it is dropped before that
    // registry is destroyed.
    void TearDown() override { host::set_host_lookup(nullptr); }

    // Registers every host method of the table, recording what it receives.
    void register_all(const std::string& classPath = AppActivityClassName) {
        // Methods named by two rows are added twice under the same key, yet a call must still
        // arrive only once, as the size check in the first test demands.
        for (const OpCase& c : all_operations()) {
            // Copied into the callback, which is run long after this loop has moved on.
            std::string name = c.method;
            registry_.add(classPath, c.method, c.signature,
                          [this, name](std::optional<int64_t> arg) { received_.push_back({name, arg}); });
        }
    }
    std::vector<json> records(const std::string& type) { return engine::trace().recordsOfType(type); }
    // The text of the log records since the last clear, in order; a record without text gives an
    // empty string.
    std::vector<std::string> log_lines() {
        std::vector<std::string> out;
        for (const json& r : records("log")) out.push_back(r.value("text", ""));
        return out;
    }

    host::DesktopHost registry_;
    // Method name and argument of each call that reached a registered callback, oldest first.
    std::vector<std::pair<std::string, std::optional<int64_t>>> received_;
};

TEST_F(HostBridgeTest, EveryOperationCallsItsHostMethodAndLogsAfterIt) {
    register_all();
    for (const OpCase& c : all_operations()) {
        SCOPED_TRACE(c.operation);
        // Both records start empty for each row, so the counts of one below belong to this
        // operation alone.
        engine::trace().clear();
        received_.clear();
        c.call();
        // An ASSERT leaves the test at once, which keeps the index below from reading an empty
        // vector.
        ASSERT_EQ(received_.size(), 1u);
        EXPECT_EQ(received_[0].first, c.method);
        auto host = records("host");
        ASSERT_EQ(host.size(), 1u);
        EXPECT_EQ(host[0]["method"], c.method);
        EXPECT_EQ(host[0]["signature"], c.signature);
        EXPECT_EQ(host[0]["found"], true);
        // Stays empty for a row with a null log line, so such an operation is also checked to log
        // nothing.
        std::vector<std::string> expected_logs;
        if (c.log_line) expected_logs.push_back(c.log_line);
        EXPECT_EQ(log_lines(), expected_logs);
        EXPECT_EQ(registry_.openClassRefs(), 0) << "the class reference was not released";
    }
}

// Nothing is registered here, so each operation goes through the failed lookup: one host record
// with found false, and the same log line as when the host answers.
TEST_F(HostBridgeTest, WithNoHostMethodEveryOperationReturnsAndStillLogs) {
    for (const OpCase& c : all_operations()) {
        SCOPED_TRACE(c.operation);
        engine::trace().clear();
        c.call();
        auto host = records("host");
        ASSERT_EQ(host.size(), 1u);
        EXPECT_EQ(host[0]["found"], false);
        EXPECT_EQ(log_lines(), c.log_line ? std::vector<std::string>{c.log_line} : std::vector<std::string>{});
    }
    EXPECT_TRUE(AdmobHelper::isAdShowing);
    EXPECT_FALSE(AdmobHelper::isSignedIn());
}

// A lookup must name the class, the method and the signature exactly.
TEST_F(HostBridgeTest, AWrongClassNameOrSignatureFindsNothing) {
    // Each case changes one of the three parts that showAdFullScreen looks up and keeps the other
    // two right, so a match on two parts is not enough.
    struct Case {
        const char* what;
        std::string classPath, name, signature;
    };
    const std::string cls = AppActivityClassName;
    const Case cases[] = {
        {"wrong class", cls + "2", "showFullAd", "()V"},
        {"wrong name", cls, "showFullAD", "()V"},
        {"wrong signature", cls, "showFullAd", "(J)V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new registry for each case holds just the near miss. It replaces the fixture's as the
        // lookup, and must stay alive until the call below is done.
        host::DesktopHost registry;
        // Even an empty entry makes received_ non-empty, which is all the check below needs.
        registry.add(c.classPath, c.name, c.signature, [this](std::optional<int64_t>) { received_.push_back({}); });
        host::set_host_lookup(&registry);
        engine::trace().clear();
        AdmobHelper::showAdFullScreen();
        EXPECT_TRUE(received_.empty());
        EXPECT_EQ(records("host").at(0)["found"], false);
        EXPECT_EQ(log_lines(), std::vector<std::string>{"Android full screen called"});
    }
}

TEST_F(HostBridgeTest, BannerFlagChangesOnlyWhenTheHostMethodExists) {
    // With no method registered the flag keeps the true from SetUp. After register_all the same
    // call turns it false, and showAd turns it true again.
    AdmobHelper::hideAd();
    EXPECT_TRUE(AdmobHelper::isAdShowing);
    register_all();
    AdmobHelper::hideAd();
    EXPECT_FALSE(AdmobHelper::isAdShowing);
    AdmobHelper::showAd();
    EXPECT_TRUE(AdmobHelper::isAdShowing);
}

// The host method's signature returns nothing, so there is no answer to pass on. The call is still
// made, once.
TEST_F(HostBridgeTest, SignedInIsFalseEvenWhenTheHostAnswers) {
    register_all();
    EXPECT_FALSE(AdmobHelper::isSignedIn());
    EXPECT_EQ(received_.size(), 1u);
}

TEST_F(HostBridgeTest, ScoreIsHandedOverAsA64BitSignedInteger) {
    register_all();
    // The extremes show up a narrowing that 42 would survive: where long has 64 bits, LONG_MAX cut
    // to 32 bits would arrive as -1.
    for (long score : {0L, 42L, -5L, LONG_MAX, LONG_MIN}) {
        received_.clear();
        engine::trace().clear();
        AdmobHelper::submitScore(score);
        ASSERT_EQ(received_.size(), 1u);
        // Reading an empty optional is undefined, so the test stops here if no argument came
        // through.
        ASSERT_TRUE(received_[0].second.has_value());
        EXPECT_EQ(*received_[0].second, static_cast<int64_t>(score));
        // The trace must keep the exact integer too; a double could not hold a 64-bit LONG_MAX.
        EXPECT_EQ(records("host").at(0)["arg"].get<int64_t>(), static_cast<int64_t>(score));
    }
}

// Nothing is cached: each request is a lookup and a call of its own, and a
// method the host gains later is found at once.
TEST_F(HostBridgeTest, EachRequestLooksTheHostUpAgain) {
    // Made before anything is registered, so it leaves a record with found false but no received
    // call. The trace is not cleared afterwards, which is why three requests give three host
    // records and only two received calls.
    AdmobHelper::showAdFullScreen();
    register_all();
    AdmobHelper::showAdFullScreen();
    AdmobHelper::showAdFullScreen();
    auto host = records("host");
    ASSERT_EQ(host.size(), 3u);
    EXPECT_EQ(host[0]["found"], false);
    EXPECT_EQ(host[1]["found"], true);
    EXPECT_EQ(host[2]["found"], true);
    EXPECT_EQ(received_.size(), 2u);
}

}  // namespace
