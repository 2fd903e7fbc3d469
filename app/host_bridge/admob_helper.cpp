/*
 * Turns each public operation into a call of one static void method on the host activity. A
 * wrapper picks its row of kHostOps at compile time and hands it to call_host, which looks the
 * method up, records the attempt in the trace, calls the method if it was found and writes the
 * row's log line. The only state kept here between calls is isAdShowing, which the two banner
 * operations change.
 */
#include "app/host_bridge/admob_helper.h"

#include "app/globals.h"
#include "app/host_bridge/host_lookup.h"
#include "engine/log.h"
#include "engine/trace.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Starts true, so it reads as showing before the first showAd or hideAd.
bool AdmobHelper::isAdShowing = true;

namespace {

// One row per operation: the host method it calls, that method's signature
// and the line logged after the call (whether or not the method was found).
struct HostOp {
    // The key that op() searches for. It can differ from the host's method name: showVideo calls
    // displayVideoAds.
    std::string_view operation;
    const char* method;
    // In JNI notation: "()V" takes nothing and returns void, "(J)V" takes one 64-bit integer.
    const char* signature;
    const char* log_line;  // null: the operation logs nothing
};

// Operation names must be unique, since op() returns the first match, but two rows may share a
// method: viewBoard and showLeaderboards both call showLeaderBoard. Method names are matched
// letter by letter, so showLeaderBoard and showLeaderboard are two different host methods, and
// extiDialog has to be spelt as the host registers it.
constexpr HostOp kHostOps[] = {
    {"hideAd", "hideAd", "()V", nullptr},
    {"showAd", "showAd", "()V", nullptr},
    {"showAdFullScreen", "showFullAd", "()V", "Android full screen called"},
    {"Prealod_fullad", "Prealod_fullad", "()V", nullptr},
    {"shareApp", "shareApp", "()V", nullptr},
    {"rateUs", "rateUs", "()V", nullptr},
    {"moreGames", "moreGames", "()V", nullptr},
    {"game_desc", "game_desc", "()V", nullptr},
    {"playphone_showLederBoard", "playphone_showLederBoard", "()V", nullptr},
    {"playphone_submitscore", "playphone_submitscore", "()V", nullptr},
    {"exitDialog", "extiDialog", "()V", nullptr},
    {"SHOW_CHARTBOOST_FULLSCREEN", "showChartboost_FULLAD", "()V", "CHARTBOOST FULLAD CALLED"},
    {"SHOW_SHARTBOOST_MOREAPP", "showChartboost_MOREAPP", "()V", "CHARTBOOST MOREAPP CALLED"},
    {"SHOW_SHARTBOOST_VIDEO_ADD", "showChartboost_MOREAPP", "()V", "CHARTBOOST VIDEO_ADD CALLED"},
    {"SHOW_SHARTBOOST_REWARDED_VIDEO", "showChartboost_VIDEOADD", "()V", "CHARTBOOST REWARDED_VIDEO CALLED"},
    {"SHOW_ADCOLONY_REWARDED_VIDEO", "Adcolony_V4V_Video", "()V", "ADCOLONY REWARDED_VIDEO CALLED"},
    {"APPNEXT_VIDEO_AD", "APPNEXT_VIDEO_AD", "()V", "APPNEXT_VIDEO_AD CALLED"},
    {"AppLovin_FullAd", "AppLovin_FullAd", "()V", "AppLovin_FullAd CALLED"},
    {"LeaderBoard", "viewBoard", "()V", "LeaderBoard CALLED"},
    {"showVideo", "displayVideoAds", "()V", "showVideo"},
    {"viewBoard", "showLeaderBoard", "()V", "showLeaderBoard"},
    {"shareTwitter", "shareTwitter", "()V", "shareTwitter"},
    {"ShareFb", "shareFb", "()V", "ShareFb"},
    {"isSignedIn", "isSignedIn", "()V", "isSignedIn"},
    {"signIn", "gameServicesSignIn", "()V", "signIn leaderboard"},
    {"signOut", "gameServicesSignOut", "()V", "gameServicesSignOut leaderboard"},
    {"submitScore", "Submit_Score", "(J)V", "Submit_Score leaderboard"},
    {"unlockAchievement", "unlockAchievement", "()V", "unlockAchievement leaderboard"},
    {"incrementAchievement", "incrementAchievement", "()V", "incrementAchievement leaderboard"},
    {"showAchievements", "showAchievements", "()V", "showAchievements leaderboard"},
    {"showLeaderboards", "showLeaderBoard", "()V", "showLeaderBoard leaderboard"},
    {"showLeaderboard", "showLeaderboard", "()V", "showLeaderboard leaderboard"},
};

// The row of an operation, picked at compile time (a misspelt name does not build).
consteval const HostOp& op(std::string_view operation) {
    for (const HostOp& row : kHostOps)
        if (row.operation == operation) return row;
    // A throw cannot be part of a constant expression, which is what turns a missing row into a
    // build error.
    throw "no such host operation";
}

// Looks the host method up, calls it when it exists (with the argument, if
// any) and releases the class reference; then writes the row's log line.
// Returns whether the method was found.
bool call_host(const HostOp& row, std::optional<std::int64_t> arg = std::nullopt) {
    host::HostLookup& lookup = host::host_lookup();
    host::MethodRef ref;
    const bool found = lookup.findStaticMethod(AppActivityClassName, row.method, row.signature, ref);

    // Recorded before the call and also when nothing was found, so the trace holds every attempt,
    // ahead of whatever the host's own handler records.
    nlohmann::json fields = {{"method", row.method}, {"signature", row.signature}, {"found", found}};
    // Only an operation with an argument has this field: submitScore(250) records arg 250,
    // shareApp records none.
    if (arg) fields["arg"] = *arg;
    engine::trace().record("host", std::move(fields));

    if (found) {
        // The argument decides which call is made, not the signature, so a wrapper that passes one
        // needs a "(J)V" row.
        if (arg)
            lookup.callStaticVoidLong(ref, *arg);
        else
            lookup.callStaticVoid(ref);
        // Pairs with the successful lookup above. A new early return between the two would leave
        // the reference open.
        lookup.releaseClass(ref);
    }
    // The text goes through "%s" so that a percent sign in a row would be printed, not read as a
    // format.
    if (row.log_line) engine::debug_log("%s", row.log_line);
    return found;
}

}  // namespace

// The flag changes only if the host has the method; otherwise it keeps its last value.
void AdmobHelper::hideAd() {
    if (call_host(op("hideAd"))) isAdShowing = false;
}
void AdmobHelper::showAd() {
    if (call_host(op("showAd"))) isAdShowing = true;
}
void AdmobHelper::showAdFullScreen() { call_host(op("showAdFullScreen")); }
void AdmobHelper::Prealod_fullad() { call_host(op("Prealod_fullad")); }
void AdmobHelper::shareApp() { call_host(op("shareApp")); }
void AdmobHelper::rateUs() { call_host(op("rateUs")); }
void AdmobHelper::moreGames() { call_host(op("moreGames")); }
void AdmobHelper::game_desc() { call_host(op("game_desc")); }
void AdmobHelper::playphone_showLederBoard() { call_host(op("playphone_showLederBoard")); }
void AdmobHelper::playphone_submitscore() { call_host(op("playphone_submitscore")); }
void AdmobHelper::exitDialog() { call_host(op("exitDialog")); }
void AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN() { call_host(op("SHOW_CHARTBOOST_FULLSCREEN")); }
void AdmobHelper::SHOW_SHARTBOOST_MOREAPP() { call_host(op("SHOW_SHARTBOOST_MOREAPP")); }
void AdmobHelper::SHOW_SHARTBOOST_VIDEO_ADD() { call_host(op("SHOW_SHARTBOOST_VIDEO_ADD")); }
void AdmobHelper::SHOW_SHARTBOOST_REWARDED_VIDEO() { call_host(op("SHOW_SHARTBOOST_REWARDED_VIDEO")); }
void AdmobHelper::SHOW_ADCOLONY_REWARDED_VIDEO() { call_host(op("SHOW_ADCOLONY_REWARDED_VIDEO")); }
void AdmobHelper::APPNEXT_VIDEO_AD() { call_host(op("APPNEXT_VIDEO_AD")); }
void AdmobHelper::AppLovin_FullAd() { call_host(op("AppLovin_FullAd")); }
void AdmobHelper::LeaderBoard() { call_host(op("LeaderBoard")); }
void AdmobHelper::showVideo() { call_host(op("showVideo")); }
void AdmobHelper::viewBoard() { call_host(op("viewBoard")); }
void AdmobHelper::shareTwitter() { call_host(op("shareTwitter")); }
void AdmobHelper::ShareFb() { call_host(op("ShareFb")); }
bool AdmobHelper::isSignedIn() {
    // The row's method returns void, so there is no answer to pass on and callers get false
    // whether or not the player is signed in.
    call_host(op("isSignedIn"));
    return false;  // the host's answer is never read
}
void AdmobHelper::signIn() { call_host(op("signIn")); }
void AdmobHelper::signOut() { call_host(op("signOut")); }
// The one operation that passes an argument. long is 32 or 64 bits wide depending on the platform,
// and the cast widens it to the 64 bits the host method takes.
void AdmobHelper::submitScore(long score) { call_host(op("submitScore"), static_cast<std::int64_t>(score)); }
// The host methods take no arguments: the identifier and step count stay here.
void AdmobHelper::unlockAchievement(const char* /*id*/) { call_host(op("unlockAchievement")); }
// The host sees the same call whether steps is 1 or 50.
void AdmobHelper::incrementAchievement(const char* /*id*/, int /*steps*/) { call_host(op("incrementAchievement")); }
void AdmobHelper::showAchievements() { call_host(op("showAchievements")); }
void AdmobHelper::showLeaderboards() { call_host(op("showLeaderboards")); }
// The identifier is dropped here too, so the host is not told which board was meant.
void AdmobHelper::showLeaderboard(const char* /*id*/) { call_host(op("showLeaderboard")); }
