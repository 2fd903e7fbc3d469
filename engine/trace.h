#pragma once
// The trace: one JSON Lines record for everything the game does for the
// outside world (log lines, sounds, volumes, host calls, scene changes,
// input switches, files written, missing assets). Tests read the records in
// memory; the runner can also stream them to a file. Windowed play keeps no
// records in memory (it would only grow), only the file if one is open.
//
// Every record carries "t" (game seconds since start-up), "frame" and "type".

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace engine {

class Trace {
public:
    static Trace& instance();

    // Adds a record of `type` with the given extra fields (an object).
    void record(const std::string& type, nlohmann::json fields = nlohmann::json::object());

    // Streams every later record to `path` (truncating it). Returns false and
    // logs to stderr when the file cannot be opened.
    bool openFile(const std::string& path);
    void closeFile();

    // Whether later records are also kept in memory (on unless switched off).
    void keepRecords(bool on) { keep_ = on; }
    bool keepsRecords() const { return keep_; }

    // In-memory copy of every record kept since the last clear().
    const std::vector<nlohmann::json>& records() const { return records_; }
    std::vector<nlohmann::json> recordsOfType(const std::string& type) const;
    void clear() { records_.clear(); }

    // Game clock, advanced by the director once per frame.
    void setClock(double seconds, long long frame) { t_ = seconds; frame_ = frame; }
    double time() const { return t_; }
    long long frame() const { return frame_; }

private:
    Trace() = default;
    std::vector<nlohmann::json> records_;
    std::FILE* file_ = nullptr;
    bool keep_ = true;
    double t_ = 0;
    long long frame_ = 0;
};

inline Trace& trace() { return Trace::instance(); }

}  // namespace engine
