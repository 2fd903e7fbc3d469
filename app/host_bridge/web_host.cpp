#include "app/host_bridge/web_host.h"

#include "engine/background_save.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/storage.h"
#include "engine/trace.h"

#include <emscripten.h>

#include <ctime>
#include <filesystem>
#include <string>

namespace host {
namespace {

void note(const char* method, const char* effect, nlohmann::json extra = nlohmann::json::object()) {
    extra["method"] = method;
    extra["effect"] = effect;
    engine::trace().record("web_host", std::move(extra));
}

// The page's side of the host (Module.page in web/index.html); each returns
// 0 when the page has no such part.
EM_JS(int, page_ask_exit, (), {
    if (!Module.page || !Module.page.askExit) return 0;
    Module.page.askExit();
    return 1;
});
EM_JS(int, page_offer_download, (const char* name, const char* data, int size), {
    if (!Module.page || !Module.page.offerDownload) return 0;
    Module.page.offerDownload(UTF8ToString(name), HEAPU8.slice(data, data + size));
    return 1;
});

// The method whose question the page is asking, null when none is.
const char* g_asking = nullptr;

void exit_dialog(const char* method) {
    if (g_asking) return;  // already asking
    if (!page_ask_exit()) {
        note(method, "exit_dialog", {{"shown", false}});
        engine::debug_log_tagged("host", "%s: the page cannot ask \"Exit the game?\"; the game goes on", method);
        return;
    }
    g_asking = method;
}

// "zorvane-photo-20240131-184502.png", in the player's own time.
std::string photo_download_name() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string("zorvane-photo-") + stamp + ".png";
}

void share(const char* method) {
    // With no folder to keep it in there is no photo, whatever lies where
    // the game was started.
    const std::string storage = engine::writable_dir();
    const std::string photo = (std::filesystem::path(storage) / "Image_Save.png").string();
    // As on the desktop: the picture the player sees, or none.
    engine::finish_background_saves();
    if (!storage.empty() && engine::latest_save_failed(photo)) {
        note(method, "share", {{"offered", nullptr}, {"unsaved", true}});
        engine::debug_log_tagged("host", "%s: the latest photo could not be saved, so there is nothing to share",
                                 method);
        tell_player("The photo could not be saved");
        return;
    }
    std::string png;
    if (storage.empty() || !engine::read_file(photo, png, engine::kMaxImageFileBytes) || png.empty()) {
        note(method, "share", {{"offered", nullptr}});
        engine::debug_log_tagged("host", "%s: there is no photo yet, so there is nothing to share", method);
        tell_player("Take a photo first!");
        return;
    }
    const std::string name = photo_download_name();
    if (!page_offer_download(name.c_str(), png.data(), int(png.size()))) {
        note(method, "share", {{"offered", nullptr}});
        engine::debug_log_tagged("host", "%s: the page cannot offer the photo as a download", method);
        return;
    }
    note(method, "share", {{"offered", name}, {"bytes", png.size()}});
    engine::debug_log_tagged("host", "%s: the latest photo is offered as the download %s", method, name.c_str());
}

}  // namespace

void register_web_methods(DesktopHost& host, const std::string& classPath) {
    host.add(classPath, "extiDialog", "()V", [](std::optional<std::int64_t>) { exit_dialog("extiDialog"); });
    for (const char* name : {"shareApp", "shareFb", "shareTwitter"})
        host.add(classPath, name, "()V", [name](std::optional<std::int64_t>) { share(name); });
}

}  // namespace host

// The page's answer to "Exit the game?": 1 for yes (the game ends), 0 for no.
extern "C" EMSCRIPTEN_KEEPALIVE void page_exit_answer(int yes) {
    const char* method = host::g_asking;
    if (!method) return;
    host::g_asking = nullptr;
    host::note(method, "exit_dialog", {{"shown", true}, {"quit", yes != 0}});
    if (!yes) return;
    engine::debug_log_tagged("host", "%s: leaving the game", method);
    engine::request_quit();
}
