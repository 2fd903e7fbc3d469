#include "engine/trace.h"

#include <cerrno>
#include <cstring>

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
    if (keep_) records_.push_back(std::move(rec));
}

bool Trace::openFile(const std::string& path) {
    closeFile();
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        std::fprintf(stderr, "cannot write the trace to %s: %s\n", path.c_str(), std::strerror(errno));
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
