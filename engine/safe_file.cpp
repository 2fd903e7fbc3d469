#include "engine/safe_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kMarker = ".tmp";

std::string temporary_for(const std::string& path) { return path + kMarker + std::to_string(getpid()); }

// Writes all of `data` to a new file and waits until it is on the disk, so
// that neither a short write (a full disk) nor a crash right after the rename
// can put a torn file in place of the old one. errno tells why on failure.
bool write_synced(const std::string& file, const std::vector<unsigned char>& data) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    if (!write_all(fd, data.data(), data.size())) {
        const int saved = errno;
        close(fd);
        errno = saved;
        return false;
    }
    const bool synced = fsync(fd) == 0;
    const int saved = errno;
    const bool closed = close(fd) == 0;
    if (!synced) errno = saved;
    return synced && closed;
}

// So that the rename itself survives a power cut. A folder that cannot be
// opened or synced (some file systems) does not undo a save that is in place.
void sync_folder_of(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool running(pid_t pid) { return pid == getpid() || kill(pid, 0) == 0 || errno == EPERM; }

// The process id in "<base>.tmp<pid>" when `ours(base)` says the base is a
// file of ours, or 0 when `file` is not of that form.
template <typename Ours>
pid_t owner_of(const std::string& file, const Ours& ours) {
    const size_t marker = file.rfind(kMarker);
    if (marker == std::string::npos || marker == 0) return 0;
    const std::string digits = file.substr(marker + std::strlen(kMarker));
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return ours(file.substr(0, marker)) ? pid_t(std::stol(digits)) : 0;
}

template <typename Ours>
int remove_stale(const std::string& dir, const Ours& ours) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int removed = 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t pid = owner_of(it->path().filename().string(), ours);
        if (pid <= 0 || running(pid)) continue;
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || it->is_symlink(ignored)) continue;
        removed += fs::remove(it->path(), ignored) ? 1 : 0;
    }
    return removed;
}

}  // namespace

bool write_all(int fd, const void* data, size_t size) {
    const auto* at = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        at += n;
        size -= size_t(n);
    }
    return true;
}

bool replace_file(const std::string& path, const std::vector<unsigned char>& data, std::string& error) {
    const std::string tmp = temporary_for(path);
    if (!write_synced(tmp, data) || std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    }
    sync_folder_of(path);
    return true;
}

bool create_file(const std::string& path, const std::vector<unsigned char>& data, std::string& error) {
    const std::string tmp = temporary_for(path);
    if (!write_synced(tmp, data)) {
        error = std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    }
    // A hard link puts the file in place only where the name is free. A
    // file system without hard links gets a plain rename: the name was
    // free a moment ago.
    bool placed = link(tmp.c_str(), path.c_str()) == 0;
    if (!placed && (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS || errno == EMLINK))
        placed = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!placed) error = std::strerror(errno);
    std::remove(tmp.c_str());
    if (placed) sync_folder_of(path);
    return placed;
}

int remove_stale_temporaries(const std::string& dir, const std::vector<std::string>& names) {
    return remove_stale(dir, [&names](const std::string& base) {
        return std::find(names.begin(), names.end(), base) != names.end();
    });
}

int remove_stale_temporaries_with_prefix(const std::string& dir, const std::string& prefix) {
    return remove_stale(dir, [&prefix](const std::string& base) {
        return !prefix.empty() && base.size() > prefix.size() && base.compare(0, prefix.size(), prefix) == 0;
    });
}

}  // namespace engine
