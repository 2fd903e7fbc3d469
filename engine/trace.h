#pragma once
// The trace: one JSON Lines record for everything the game does for the
// outside world (log lines, sounds, volumes, host calls, scene changes,
// input switches, files written, missing assets). The runner streams them to
// a file; records are kept in memory only for a caller that asks (tests), and
// then only the newest `limit` of them, so a long run never piles them up.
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

    // Streams every later record to `path` (truncating it), making its
    // folder first when there is none. False, with the reason in `why`, when
    // the file cannot be opened.
    bool openFile(const std::string& path, std::string* why = nullptr);
    void closeFile();
    // Why the file stopped taking records (a full disk, say), or "" while
    // every record has gone into it. The first record that cannot be written
    // whole is cut back off, so the file ends with the last whole record,
    // and no later record is written. Cleared by openFile.
    const std::string& fileError() const { return fileError_; }

    // Whether later records are also kept in memory (off until asked). At
    // most `limit` are kept: past it the oldest quarter is dropped.
    static constexpr size_t kDefaultLimit = 50000;
    void keepRecords(bool on, size_t limit = kDefaultLimit);
    bool keepsRecords() const { return keep_; }
    size_t limit() const { return limit_; }

    // In-memory copy of the records kept since the last clear(), oldest first.
    const std::vector<nlohmann::json>& records() const { return records_; }
    std::vector<nlohmann::json> recordsOfType(const std::string& type) const;
    // Records dropped from the front since the last clear(): record number
    // `n` (counting from the clear) is records()[n - dropped()] while kept.
    size_t dropped() const { return dropped_; }
    void clear() { records_.clear(); dropped_ = 0; }

    // Game clock, advanced by the director once per frame.
    void setClock(double seconds, long long frame) { t_ = seconds; frame_ = frame; }
    double time() const { return t_; }
    long long frame() const { return frame_; }

private:
    Trace() = default;
    void dropOldest(size_t n);
    std::vector<nlohmann::json> records_;
    void fileFailed(int error);
    int fd_ = -1;
    long long fileBytes_ = 0;  // the whole records in the file
    std::string fileError_;
    bool keep_ = false;
    size_t limit_ = kDefaultLimit;
    size_t dropped_ = 0;
    double t_ = 0;
    long long frame_ = 0;
};

inline Trace& trace() { return Trace::instance(); }

}  // namespace engine
