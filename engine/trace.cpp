#include "engine/trace.h"

#include "engine/safe_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
Trace& Trace::instance() {
    // Never destroyed: nodes and sounds torn down at exit may still write.
    static Trace* t = new Trace();
    return *t;
}

void Trace::record(const std::string& type, nlohmann::json fields) {
    nlohmann::json rec = fields.is_object() ? std::move(fields) : nlohmann::json::object();
    rec["t"] = t_;
    rec["frame"] = frame_;
    rec["type"] = type;
    if (fd_ >= 0) {
        // Text from the outside world (file names, log lines) may not be
        // valid UTF-8; replace bad bytes rather than lose the record.
        std::string line = rec.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        line += '\n';
        // Unbuffered, so that a failure is known at the record that met it
        // and no half-written buffer is left to be flushed later.
        if (!write_all(fd_, line.data(), line.size()))
            fileFailed(errno);
        else
            fileBytes_ += static_cast<long long>(line.size());
    }
    if (!keep_) return;
    // Full: a quarter goes at once, so a full buffer costs one move per many records.
    if (records_.size() >= limit_) dropOldest(std::max<size_t>(1, records_.size() - limit_ + limit_ / 4));
    records_.push_back(std::move(rec));
}

void Trace::dropOldest(size_t n) {
    n = std::min(n, records_.size());
    records_.erase(records_.begin(), records_.begin() + std::ptrdiff_t(n));
    dropped_ += n;
}

void Trace::keepRecords(bool on, size_t limit) {
    keep_ = on;
    limit_ = std::max<size_t>(1, limit);
    if (records_.size() > limit_) dropOldest(records_.size() - limit_);
}

// A record written in part would leave the file ending in half a line; the
// part goes (where the file can be cut: not a device) and so does every
// later record, which could only be torn the same way.
void Trace::fileFailed(int error) {
    fileError_ = std::strerror(error);
    if (ftruncate(fd_, static_cast<off_t>(fileBytes_)) != 0) {
        // A device or a pipe keeps what it took.
    }
    close(fd_);
    fd_ = -1;
}

bool Trace::openFile(const std::string& path, std::string* why) {
    closeFile();
    fileError_.clear();
    fileBytes_ = 0;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);  // as fopen: the umask decides
    if (fd_ < 0) {
        if (why) *why = std::strerror(errno);
        return false;
    }
    return true;
}

void Trace::closeFile() {
    // Records are written as they come (no buffer), so closing loses nothing.
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
}

std::vector<nlohmann::json> Trace::recordsOfType(const std::string& type) const {
    std::vector<nlohmann::json> out;
    for (const auto& r : records_)
        if (r.value("type", "") == type) out.push_back(r);
    return out;
}

}  // namespace engine
