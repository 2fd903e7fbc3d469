#pragma once
// The game started headless in-process for the monkey, as a new process has
// it: the process-wide globals at their starting values, the writable
// storage and the pictures folder (XDG_PICTURES_DIR) inside `folder`, the
// log kept out of stderr (the trace still has every line).

#include "engine/headless.h"

#include <filesystem>
#include <memory>

namespace monkey {

class Session {
public:
    explicit Session(const std::filesystem::path& folder);
    ~Session();
    bool started() const { return started_; }
    engine::HeadlessRunner& runner() { return *runner_; }
    std::filesystem::path pictures() const { return folder_ / "pictures"; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::HeadlessRunner> runner_;
    bool started_ = false;
};

}  // namespace monkey
