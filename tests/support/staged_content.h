#pragma once
// The web page's content packages, played natively: a content source that
// has only the packages a test has let in (the title's from the start, as
// the page has it), keeps what the game asks for until the test lets it in,
// and a watch on every asset the game opens that notes each one outside the
// packages let in so far.

#include "app/content_packages.h"
#include "engine/content.h"
#include "engine/storage.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace game_test {

class StagedContent : public engine::ContentSource {
public:
    StagedContent() {
        for (const auto& [name, packages] : content_names()) needs_[name] = packages;
        for (const ContentPackage& p : content_packages()) files_[p.name] = p.files;
        let_in_package("title");
        engine::set_content_source(this);
        engine::set_asset_watch([this](const std::string& name) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!in_.count(name) && std::find(outside_.begin(), outside_.end(), name) == outside_.end())
                outside_.push_back(name);
        });
    }
    ~StagedContent() override {
        engine::set_asset_watch(nullptr);
        engine::set_content_source(nullptr);
    }
    StagedContent(const StagedContent&) = delete;
    StagedContent& operator=(const StagedContent&) = delete;

    bool ready(const std::string& screen) override {
        for (const std::string& p : needs_.at(screen))
            if (!let_in_.count(p)) return false;
        return true;
    }
    void request(const std::string& screen) override { asked_.insert(screen); }
    void waiting(const std::string& screen, bool on) override { waits_.push_back(screen + (on ? " on" : " off")); }

    // Every package screen `id` needs is in (without telling the game).
    void let_in(frame::ScreenId id) {
        for (const std::string& p : needs_.at(frame::traits(id).name)) let_in_package(p);
    }
    // The same, and the game is told, as the page tells it.
    void arrive(frame::ScreenId id) {
        let_in(id);
        engine::content_arrived();
    }

    // What the game asked for (screens' short names), and the waits it showed.
    const std::set<std::string>& asked() const { return asked_; }
    const std::vector<std::string>& waits() const { return waits_; }
    // The assets opened that no package let in holds, in the order first opened.
    std::vector<std::string> outside() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return outside_;
    }

private:
    void let_in_package(const std::string& p) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!let_in_.insert(p).second) return;
        for (const std::string& f : files_.at(p)) in_.insert(f);
    }

    std::map<std::string, std::vector<std::string>> needs_, files_;
    std::set<std::string> let_in_, asked_;
    std::vector<std::string> waits_;
    mutable std::mutex mutex_;
    std::set<std::string> in_;
    std::vector<std::string> outside_;
};

}  // namespace game_test
