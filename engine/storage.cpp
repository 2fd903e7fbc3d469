#include "engine/storage.h"

#include "engine/log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <pwd.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppFolder = "zorvane";

std::string& assetsDir() {
    static std::string dir = [] {
        const char* env = std::getenv("GAME_ASSETS");
        return std::string(env ? env : "");
    }();
    return dir;
}

std::string& writableOverride() {
    static std::string dir;
    return dir;
}

std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool absolute(const char* path) { return path && path[0] == '/'; }

std::vector<std::string>& ownFiles() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

void set_assets_dir(const std::string& dir) { assetsDir() = dir; }

const std::string& assets_dir() { return assetsDir(); }

std::string asset_path(const std::string& name) {
    const std::string& dir = assetsDir();
    if (dir.empty()) return name;
    return withSlash(dir) + name;
}

void set_writable_dir(const std::string& dir) { writableOverride() = dir; }

std::string default_writable_dir(const char* xdgDataHome, const char* home, const char* accountHome) {
    if (absolute(xdgDataHome)) return withSlash(xdgDataHome) + kAppFolder;
    for (const char* h : {home, accountHome})
        if (absolute(h)) return withSlash(h) + ".local/share/" + kAppFolder;
    return "";
}

std::string writable_dir() {
    std::string dir = writableOverride();
    if (dir.empty()) {
        const passwd* account = getpwuid(getuid());
        dir = default_writable_dir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                                   account ? account->pw_dir : nullptr);
        if (dir.empty()) {
            debug_log_tagged("storage", "nowhere to save: XDG_DATA_HOME and HOME are unset or relative, and the "
                                        "password database has no home folder for this user");
            return "";
        }
    } else if (!absolute(dir.c_str())) {
        // Relative to whichever folder the game happens to be started from:
        // a save would land somewhere else every time, if anywhere.
        debug_log_tagged("storage", "not saving in %s: the writable folder must be an absolute path", dir.c_str());
        return "";
    }
    dir = withSlash(dir);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) debug_log_tagged("storage", "cannot create %s: %s", dir.c_str(), ec.message().c_str());
    }
    return dir;
}

void set_own_files(std::vector<std::string> names) { ownFiles() = std::move(names); }

const std::vector<std::string>& own_files() { return ownFiles(); }

bool read_file(const std::string& path, std::string& out) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) return false;
    out = buf.str();
    return true;
}

}  // namespace engine
