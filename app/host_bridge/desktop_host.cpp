/*
 * Answers the host activity's method calls on the desktop from a registry keyed by class path,
 * then by method name and signature. desktop_host builds the one instance on first use and fills
 * it from a table of handlers; a caller then finds a method, calls it through the MethodRef and
 * releases it. The ad, store page and game service handlers just leave a trace entry and a log
 * line. exit_dialog can end the game, and share copies the saved photo to the pictures folder and
 * tells the player how that went.
 */
#include "app/host_bridge/desktop_host.h"

#include "app/globals.h"
#ifdef __EMSCRIPTEN__
#include "app/host_bridge/web_host.h"
#endif
#include "engine/background_save.h"
#include "engine/log.h"
#include "engine/prompt.h"
#include "engine/runtime.h"
#include "engine/safe_file.h"
#include "engine/storage.h"
#include "engine/trace.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <vector>

namespace host {

// ---- registry ----

void DesktopHost::add(const std::string& classPath, const std::string& name, const std::string& signature,
                      Handler h) {
    // Adding the same name and signature again replaces the earlier handler.
    classes_[classPath].methods[{name, signature}] = std::move(h);
}

// Every MethodRef found earlier points into this registry, so none may be called once it has been
// cleared.
void DesktopHost::clear() { classes_.clear(); }

bool DesktopHost::findStaticMethod(const char* classPath, const char* name, const char* signature,
                                   MethodRef& out) {
    // Reset first, so that a failed lookup leaves no pointers from an earlier one in the caller's
    // reference.
    out = MethodRef{};
    if (!classPath || !name || !signature) return false;
    auto cls = classes_.find(classPath);
    if (cls == classes_.end()) return false;
    // Both parts have to match: Submit_Score is found with "(J)V" and not with "()V".
    auto method = cls->second.methods.find({name, signature});
    if (method == cls->second.methods.end()) return false;
    out.env = this;
    // These point at the registry's own entries, not at copies, so they last only as long as the
    // entries do.
    out.classRef = &cls->second;
    out.method = &method->second;
    ++openRefs_;
    return true;
}

void DesktopHost::callStaticVoid(const MethodRef& m) {
    // A null method or an empty handler is passed over. The nullopt tells the handler that no
    // argument came with the call.
    if (auto* h = static_cast<Handler*>(m.method); h && *h) (*h)(std::nullopt);
}

void DesktopHost::callStaticVoidLong(const MethodRef& m, std::int64_t arg) {
    if (auto* h = static_cast<Handler*>(m.method); h && *h) (*h)(arg);
}

void DesktopHost::releaseClass(const MethodRef& m) {
    // A reference from a failed lookup has no classRef and is not counted, and the count does not
    // drop below zero.
    if (m.classRef && openRefs_ > 0) --openRefs_;
}

DesktopHost& desktop_host() {
    // Built once, on the first call. The methods are filed under the value AppActivityClassName
    // has at that moment; changing the variable later would make lookups miss them.
    static DesktopHost host = [] {
        DesktopHost h;
        register_desktop_methods(h, AppActivityClassName);
#ifdef __EMSCRIPTEN__
        // Runs after the desktop rows, so a web handler added under the same name and signature
        // takes the desktop one's place.
        register_web_methods(h, AppActivityClassName);
#endif
        return h;
    }();
    return host;
}

// ---- what the desktop does for each host method ----

namespace {

void note(const char* method, const char* effect, nlohmann::json extra = nlohmann::json::object()) {
    // Written after the caller's fields, so these two keys win over any of the same name in extra.
    extra["method"] = method;
    extra["effect"] = effect;
    engine::trace().record("desktop_host", std::move(extra));
}

void interstitial(const char* method) {
    note(method, "interstitial");
    engine::debug_log_tagged("host", "%s: an interstitial ad was asked for (no ad network runs on the desktop)", method);
}

void video(const char* method) {
    note(method, "video");
    engine::debug_log_tagged("host", "%s: a video ad was asked for (no ad network runs on the desktop)", method);
}

// A windowed run has a real video driver; the headless runner uses the
// offscreen driver or none at all.
bool has_window() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// The question in the window and the system's box both end here, so they leave the same kind of
// trace entry, and only a yes goes on to request_quit.
void answer_exit(const char* method, bool shown, bool yes) {
    note(method, "exit_dialog", {{"shown", shown}, {"quit", yes}});
    if (!yes) return;
    engine::debug_log_tagged("host", "%s: leaving the game", method);
    engine::request_quit();
}

// The system's own message box, where the window cannot show the question.
void exit_message_box(const char* method) {
    // The second value of each button is the id that comes back as the answer. Escape and Return
    // both sit on No, so a hasty key press does not end the game.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, "No"},
        {0, 1, "Yes"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GetKeyboardFocus();
    box.title = "Zorvane";
    box.message = "Exit the game?";
    box.numbuttons = 2;
    box.buttons = buttons;
    int answer = 0;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        // Nothing can ask: the back key still gets an answer, and it is the
        // one that keeps the child playing.
        engine::debug_log_tagged("host", "%s: the exit dialog could not be shown (%s); the game goes on", method,
                                 SDL_GetError());
        answer_exit(method, false, false);
        return;
    }
    // Only id 1 means Yes; any other value keeps the game going.
    answer_exit(method, true, answer == 1);
}

// "Exit the game?" inside the game's window, over the game, which carries on
// underneath: No (also Escape, and Enter as it starts highlighted) keeps
// playing, Yes ends the game.
void exit_dialog(const char* method) {
    if (!has_window()) {
        // Without a window nobody could answer, so the question is only noted and the game carries
        // on as after a No.
        note(method, "exit_dialog", {{"shown", false}});
        engine::debug_log_tagged("host", "%s: the exit dialog would ask \"Exit the game?\" (no window)", method);
        return;
    }
    if (engine::prompt_showing()) return;  // already asking
    engine::Question question;
    question.text = "Exit the game?";
    // The position in this list is the answer's number. marks follows the same order, cancelAnswer
    // 0 is No and onAnswer tests for 1, so a change of order has to be made in all four.
    question.answers = {"No", "Yes"};
    question.marks = {engine::Mark::Cross, engine::Mark::Tick};
    question.cancelAnswer = 0;
    question.fontFile = "fonts/Marker Felt.ttf";
    // Only the pointer is captured, and the answer comes later. That works because the method
    // names are string literals from the registration table, which last as long as the program.
    question.onAnswer = [method](int answer) { answer_exit(method, true, answer == 1); };
    if (!engine::show_prompt(std::move(question))) exit_message_box(method);
}

constexpr const char* kPhotoPrefix = "zorvane-photo-";

// "zorvane-photo-20240131-184502.png", or with "-2", "-3" ... when taken.
std::filesystem::path new_photo_name(const std::filesystem::path& folder) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::error_code ec;
    // The first try has no number and the second gives "zorvane-photo-20240131-184502-2.png".
    // After 999 taken names the result is an empty path, which share reports as a failed copy.
    for (int n = 1; n < 1000; ++n) {
        std::string name = kPhotoPrefix + std::string(stamp);
        if (n > 1) name.append("-").append(std::to_string(n));
        name += ".png";
        std::filesystem::path candidate = folder / name;
        // If the check itself fails, exists returns false and the candidate is handed back;
        // creating the file then decides.
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
    return {};
}

void share(const char* method) {
    // With no folder to keep it in there is no photo, whatever lies where
    // the game was started.
    const std::string storage = engine::writable_dir();
    const std::filesystem::path photo = std::filesystem::path(storage) / "Image_Save.png";
    // The picture the player sees: a save of it still in flight ends first,
    // and one that failed has left an older picture, which is not it.
    engine::finish_background_saves();
    if (!storage.empty() && engine::latest_save_failed(photo.string())) {
        note(method, "share", {{"exported", nullptr}, {"unsaved", true}});
        engine::debug_log_tagged("host", "%s: the latest photo could not be saved, so there is nothing to share",
                                 method);
        tell_player("The photo could not be saved");
        return;
    }
    std::error_code ec;
    std::string png;
    // The picture is read into memory before the pictures folder is touched, so a missing or
    // unreadable photo creates no folder there.
    if (storage.empty() || !std::filesystem::is_regular_file(photo, ec) || !engine::read_file(photo.string(), png, engine::kMaxImageFileBytes)) {
        note(method, "share", {{"exported", nullptr}});
        engine::debug_log_tagged("host", "%s: there is no photo yet, so there is nothing to share (on the phone the "
                                 "share sheet would open)", method);
        tell_player("Take a photo first!");
        return;
    }
    const std::filesystem::path folder = pictures_dir();
    std::filesystem::path target;
    // create_directories returns false for a folder that already exists, so its result is dropped
    // and ec is tested instead.
    if (!folder.empty() && (std::filesystem::create_directories(folder, ec), !ec)) {
        // What an export killed part-way left there, ours only.
        engine::remove_stale_temporaries_with_prefix(folder.string(), kPhotoPrefix);
        target = new_photo_name(folder);
    }
    // Written whole under a new name or not at all; a name that appeared
    // meanwhile is not overwritten.
    std::string why = ec ? ec.message() : std::string();
    // An empty target stops the test before create_file. In that case why holds the folder's
    // error, or stays empty when there was no pictures folder or no free name, and the log line
    // then ends without a colon.
    if (target.empty() ||
        !engine::create_file(target.string(), std::vector<unsigned char>(png.begin(), png.end()), why)) {
        note(method, "share", {{"exported", nullptr}});
        engine::debug_log_tagged("host", "%s: the latest photo could not be copied to the pictures folder%s%s", method,
                                 why.empty() ? "" : ": ", why.c_str());
        tell_player("Could not save to Pictures");
        return;
    }
    note(method, "share", {{"exported", target.string()}});
    engine::debug_log_tagged("host", "%s: the latest photo was saved as %s", method, target.c_str());
    tell_player("Saved to Pictures", true);
}

void phone_page(const char* method, const char* what) {
    note(method, "phone_page", {{"page", what}});
    engine::debug_log_tagged("host", "%s: on the phone this opens %s; there is nothing to open on the desktop", method,
                             what);
}

void game_services(const char* method) {
    note(method, "game_services");
    engine::debug_log_tagged("host", "%s: game services are not available on the desktop", method);
}

void banner(const char* method) {
    note(method, "banner");
    engine::debug_log_tagged("host", "%s: banner ads do not run on the desktop", method);
}

}  // namespace

void tell_player(const char* words, bool saved) {
    engine::Notice notice;
    notice.text = words;
    notice.mark = saved ? engine::Mark::Tick : engine::Mark::None;
    // This font is among the files start-up lists, so it comes with the title's package and not
    // with a later screen's.
    notice.fontFile = "fonts/Marker Felt.ttf";
    engine::show_notice(std::move(notice));
}

std::filesystem::path pictures_dir() {
    // An unset, empty or relative value is passed over. With only HOME=/home/player set the result
    // is /home/player/Pictures; with neither usable it is an empty path, and share then tells the
    // player that it could not save.
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / "Pictures";
    return {};
}

void register_desktop_methods(DesktopHost& host, const std::string& classPath) {
    struct Row {
        const char* name;
        const char* signature;
        // A plain function pointer, so the lambdas in the table cannot capture. Each handler gets
        // its own method's name instead, which lets one function serve several methods and still
        // log which was called.
        void (*run)(const char* method);
    };
    // Names and signatures have to agree with the rows of kHostOps in the AdmobHelper code. An
    // operation without a match here is reported there as not found and does nothing more than
    // log.
    static constexpr Row kRows[] = {
        {"showFullAd", "()V", interstitial},
        {"Prealod_fullad", "()V", interstitial},
        {"showChartboost_FULLAD", "()V", interstitial},
        {"AppLovin_FullAd", "()V", interstitial},
        {"displayVideoAds", "()V", video},
        {"showChartboost_VIDEOADD", "()V", video},
        {"Adcolony_V4V_Video", "()V", video},
        {"APPNEXT_VIDEO_AD", "()V", video},
        {"showAd", "()V", banner},
        {"hideAd", "()V", banner},
        {"extiDialog", "()V", exit_dialog},
        {"shareApp", "()V", share},
        {"shareFb", "()V", share},
        {"shareTwitter", "()V", share},
        {"rateUs", "()V", [](const char* m) { phone_page(m, "the game's rating page in the store"); }},
        {"moreGames", "()V", [](const char* m) { phone_page(m, "the studio's more-games page in the store"); }},
        {"showChartboost_MOREAPP", "()V", [](const char* m) { phone_page(m, "a page of more apps"); }},
        {"game_desc", "()V", [](const char* m) { phone_page(m, "the game's description page in the store"); }},
        {"playphone_showLederBoard", "()V", game_services},
        {"playphone_submitscore", "()V", game_services},
        {"viewBoard", "()V", game_services},
        {"showLeaderBoard", "()V", game_services},
        {"isSignedIn", "()V", game_services},
        {"gameServicesSignIn", "()V", game_services},
        {"gameServicesSignOut", "()V", game_services},
        {"Submit_Score", "(J)V", game_services},
        {"unlockAchievement", "()V", game_services},
        {"incrementAchievement", "()V", game_services},
        {"showAchievements", "()V", game_services},
        {"showLeaderboard", "()V", game_services},
    };
    // Each handler keeps its own copy of the row and drops the argument, so Submit_Score leaves
    // the same note for any score.
    for (const Row& row : kRows)
        host.add(classPath, row.name, row.signature, [row](std::optional<std::int64_t>) { row.run(row.name); });
}

}  // namespace host
