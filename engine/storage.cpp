#include "engine/storage.h"

#include "engine/log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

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

std::string defaultWritableDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, like an unset variable.
    if (xdg && xdg[0] == '/') return withSlash(xdg) + kAppFolder;
    const char* home = std::getenv("HOME");
    if (home && home[0]) return withSlash(home) + ".local/share/" + kAppFolder;
    return std::string("./") + kAppFolder;
}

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

std::string writable_dir() {
    std::string dir = withSlash(writableOverride().empty() ? defaultWritableDir() : writableOverride());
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
