#include "engine/trace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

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
    if (file_) {
        // Text from the outside world (file names, log lines) may not be
        // valid UTF-8; replace bad bytes rather than lose the record.
        std::string line = rec.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fflush(file_);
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

bool Trace::openFile(const std::string& path, std::string* why) {
    closeFile();
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        if (why) *why = std::strerror(errno);
        return false;
    }
    return true;
}

void Trace::closeFile() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

std::vector<nlohmann::json> Trace::recordsOfType(const std::string& type) const {
    std::vector<nlohmann::json> out;
    for (const auto& r : records_)
        if (r.value("type", "") == type) out.push_back(r);
    return out;
}

}  // namespace engine
