/*
 * Settles where assets are read from and where saves go, and reads files under a size bound. The
 * chosen folders, the asset watch and the list of own files live in function-local statics, built
 * on first use. writable_dir works out the save folder afresh on each call, from the override or
 * else the environment, while asset_path joins strings without touching the disk.
 */
#include "engine/storage.h"

#include "engine/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <pwd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppFolder = "zorvane";

std::string& assetsDir() {
    // GAME_ASSETS is read once, on first use; changing it later has no effect, and set_assets_dir
    // replaces the value.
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

// Why the game cannot save is said on the terminal the first time; every
// later save asks again and is told the same, which the log alone keeps.
// Choosing a folder starts afresh.
std::string& saidCannotSave() {
    static std::string said;
    return said;
}
void say_cannot_save(const std::string& why) {
    // The whole text is compared with the last one said, so a different reason goes to the
    // terminal again.
    if (why == saidCannotSave()) {
        debug_log_tagged("storage", "%s", why.c_str());
        return;
    }
    saidCannotSave() = why;
    user_log_tagged("storage", "%s", why.c_str());
}

std::vector<std::string>& ownFiles() {
    static std::vector<std::string> names;
    return names;
}

}  // namespace

void set_assets_dir(const std::string& dir) { assetsDir() = dir; }

const std::string& assets_dir() { return assetsDir(); }

static std::function<void(const std::string&)>& assetWatch() {
    static std::function<void(const std::string&)> watch;
    return watch;
}

void set_asset_watch(std::function<void(const std::string&)> watch) { assetWatch() = std::move(watch); }

std::string asset_path(const std::string& name) {
    // The watch gets the bare name, before the folder is joined on.
    if (assetWatch()) assetWatch()(name);
    const std::string& dir = assetsDir();
    // With no assets folder the name stays relative to the current directory.
    if (dir.empty()) return name;
    return withSlash(dir) + name;
}

void set_writable_dir(const std::string& dir) {
    writableOverride() = dir;
    saidCannotSave().clear();
}

std::string default_writable_dir(const char* xdgDataHome, const char* home, const char* accountHome) {
    // With XDG_DATA_HOME "data" and HOME "/home/u" the first is skipped as relative and the result
    // is "/home/u/.local/share/zorvane". The trailing slash is added by writable_dir.
    if (absolute(xdgDataHome)) return withSlash(xdgDataHome) + kAppFolder;
    for (const char* h : {home, accountHome})
        if (absolute(h)) return withSlash(h) + ".local/share/" + kAppFolder;
    return "";
}

std::string writable_dir() {
    std::string dir = writableOverride();
    if (dir.empty()) {
        // Null when the user has no entry. The entry belongs to the C library and a later lookup
        // may overwrite it, so its path is used at once.
        const passwd* account = getpwuid(getuid());
        dir = default_writable_dir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                                   account ? account->pw_dir : nullptr);
        if (dir.empty()) {
            say_cannot_save("nowhere to save: XDG_DATA_HOME and HOME are unset or relative, and the "
                            "password database has no home folder for this user");
            return "";
        }
    } else if (!absolute(dir.c_str())) {
        // Relative to whichever folder the game happens to be started from:
        // a save would land somewhere else every time, if anywhere.
        say_cannot_save("not saving in " + dir + ": the writable folder must be an absolute path");
        return "";
    }
    dir = withSlash(dir);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        // The path is returned even after this failure, so a non-empty result does not prove that
        // the folder exists.
        if (ec) say_cannot_save("cannot create " + dir + ": " + ec.message());
    }
    return dir;
}

void set_own_files(std::vector<std::string> names) { ownFiles() = std::move(names); }

const std::vector<std::string>& own_files() { return ownFiles(); }

bool make_folder(const std::string& dir, std::string* why) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    // A file of that name (or /dev/null) makes the folder's creation fail
    // with "File exists", which says nothing to whoever named it.
    if (fs::exists(fs::symlink_status(dir, ec))) {
        // symlink_status does not follow links, so a link pointing nowhere is also reported here.
        if (why) *why = "it is not a folder";
        return false;
    }
    fs::create_directories(dir, ec);
    std::error_code now;
    // What counts is whether a folder is there now, so one that another process made meanwhile is
    // a success. The second error code keeps this check from overwriting the reason in ec.
    if (fs::is_directory(dir, now)) return true;
    if (why) *why = ec ? ec.message() : "it cannot be made";
    return false;
}

bool read_file(const std::string& path, std::string& out, size_t maxBytes, std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    // Not blocking on the open: a named pipe with no writer would otherwise
    // hold the game until one came.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(std::strerror(errno));
    // Closes the descriptor on every return below, failures included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail("it is a folder");
    // Blocking again for the reads: otherwise a pipe whose writer has sent nothing yet would fail
    // with EAGAIN instead of being waited for.
    if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return fail(std::strerror(errno));
    std::string text;
    // The reported size just saves reallocations. The file may grow or report 0, so the loop below
    // does the real counting.
    if (S_ISREG(st.st_mode) && st.st_size > 0 && uint64_t(st.st_size) <= maxBytes) text.reserve(size_t(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(std::strerror(errno));
        if (got == 0) break;
        // text never exceeds maxBytes, so the subtraction cannot wrap, as a sum might. With a
        // bound of 100 and 90 bytes held, 10 more fit and 11 are refused.
        if (size_t(got) > maxBytes - text.size()) return fail("it holds more than " + byte_size_text(maxBytes));
        text.append(buf, size_t(got));
    }
    out = std::move(text);
    return true;
}

std::string byte_size_text(size_t bytes) {
    // A larger unit is used when it divides exactly, so no size is rounded: 2048 gives "2 KB",
    // 1536 gives "1536 bytes".
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace engine
