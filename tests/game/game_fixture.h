#pragma once
// The game started in-process through the headless runner, fresh for every
// test: process-wide state back at its starting values, storage and the
// pictures folder in a temporary folder, the trace cleared. Helpers read the
// trace and find where to touch a node.

#include "app/app_lifecycle.h"
#include "app/globals.h"
#include "app/host_bridge/admob_helper.h"
#include "app/host_bridge/host_lookup.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/layers.h"
#include "engine/storage.h"
#include "engine/trace.h"
#include "frame/settings_panel.h"
#include "tests/support/content_folder.h"
#include "tests/support/game_globals.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <memory>
#include <string>
#include <vector>

namespace game_test {

using json = nlohmann::json;

inline std::string assets_folder() { return test_content_folder(); }


// A temporary folder that goes away with the test; named after the test and
// the process, so that two runs of one test at once keep apart.
class TempDir {
public:
    explicit TempDir(const std::string& what) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("zorvane-") + what + "-" + (info ? info->name() : "x") + "-" +
                           std::to_string(getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A sprite worn by the character, found in a node dump by its design point.
struct WornSprite {
    const char* category;
    double x, y;
    const char* pattern;        // the image for item n
    const char* default_image;  // before any item is applied
};

class GameTest : public ::testing::Test {
protected:
    // Pure logic unless a test needs pixels.
    virtual bool wantRenderer() const { return false; }

    void SetUp() override {
        reset_globals();
        host::set_host_lookup(nullptr);
        engine::set_assets_dir(assets_folder());
        engine::set_writable_dir(storage_.path().string());
        setenv("XDG_PICTURES_DIR", pictures_.path().c_str(), 1);
        engine::trace().clear();
        engine::HeadlessOptions opts;
        opts.wantRenderer = wantRenderer();
        opts.shotsDir = (storage_.path() / "shots").string();
        runner_ = std::make_unique<engine::HeadlessRunner>(opts);
        ASSERT_TRUE(runner_->start(game_native_init));
    }

    void TearDown() override {
        runner_.reset();
        host::set_host_lookup(nullptr);
    }

public:  // helpers, also for the lambdas of case tables

    // Runs script lines (see engine/headless.h).
    void play(const std::string& script) {
        std::string error;
        ASSERT_TRUE(runner_->runScript(script, error)) << error;
    }
    void seconds(double s) { runner_->advanceSeconds(s); }
    void frames(int n) { runner_->advanceFrames(n); }

    // The smallest horizontal scale `node` shows over the next `n` frames
    // (the low point of a pop).
    float smallest_scale_x(const engine::Node* node, int n) {
        float smallest = node->scaleX();
        for (int f = 0; f < n; ++f) {
            frames(1);
            smallest = std::min(smallest, node->scaleX());
        }
        return smallest;
    }

    // Records from here on only.
    // (Counted from the trace's last clear, so records dropped from a full
    // buffer do not shift the mark.)
    void mark() { mark_ = engine::trace().dropped() + engine::trace().records().size(); }
    size_t first_since_mark() const {
        return mark_ > engine::trace().dropped() ? mark_ - engine::trace().dropped() : 0;
    }

    std::vector<json> since_mark() const {
        const auto& all = engine::trace().records();
        return {all.begin() + std::ptrdiff_t(first_since_mark()), all.end()};
    }
    std::vector<json> records(const std::string& type) const {
        std::vector<json> out;
        const auto& all = engine::trace().records();
        for (size_t i = first_since_mark(); i < all.size(); ++i)
            if (all[i].value("type", "") == type) out.push_back(all[i]);
        return out;
    }
    // Field `field` of every record of `type`, in order.
    std::vector<std::string> fields(const std::string& type, const std::string& field) const {
        std::vector<std::string> out;
        for (const json& r : records(type)) out.push_back(r.value(field, ""));
        return out;
    }
    int count(const std::string& type, const std::string& field, const std::string& value) const {
        int n = 0;
        for (const json& r : records(type)) n += r.value(field, "") == value;
        return n;
    }
    int logs(const std::string& text) const { return count("log", "text", text); }
    int effects(const std::string& file) const { return count("sfx", "file", file); }
    int host_calls(const std::string& method) const { return count("host", "method", method); }
    std::vector<std::string> scenes() const { return fields("scene", "screen"); }
    // Input switched off (false) and on (true), in order.
    std::vector<bool> input_switches() const {
        std::vector<bool> out;
        for (const json& r : records("input")) out.push_back(r.value("enabled", true));
        return out;
    }
    // "x= ...  y = ..." lines: touches that reached the screen's own handler.
    int screen_touches() const {
        int n = 0;
        for (const json& r : records("log")) n += r.value("text", "").rfind("x= ", 0) == 0;
        return n;
    }

    // The screen of the running scene, if it is a T.
    template <class T>
    T* screen() const {
        engine::Scene* scene = engine::director().runningScene();
        if (!scene || scene->sortedChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->sortedChildren().front());
    }
    // The settings panel a screen embeds, if any.
    static SettingsPanel* panel_of(const engine::Node* screen) {
        for (engine::Node* n : screen->sortedChildren())
            if (auto* p = dynamic_cast<SettingsPanel*>(n)) return p;
        return nullptr;
    }
    template <class T>
    void show() {
        engine::director().replaceScene(T::createScene());
        frames(1);
        ASSERT_NE(screen<T>(), nullptr);
    }

    // Script text for a tap at a point.
    static std::string tap(engine::Vec2 p) {
        return "tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    }
    // Where the player taps a node: the centre of its box as drawn, in
    // window design units (every screen's hit test finds it there).
    static engine::Vec2 drawn_point(const engine::Node* node) {
        const engine::Rect box = node->worldBoundingBox();
        return {box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
    }
    // Where a point of the running screen's own layer (a layout table's
    // design point) is drawn in the window: the layer is squeezed.
    engine::Vec2 drawn_at(engine::Vec2 layer_point) const {
        engine::Scene* scene = engine::director().runningScene();
        if (!scene || scene->sortedChildren().empty()) return layer_point;
        return scene->sortedChildren().front()->convertToWorldSpace(layer_point);
    }

    // A node dump the script wrote with `dump NAME`.
    json dump(const std::string& name) const {
        std::ifstream in(storage_.path() / "shots" / (name + ".json"));
        EXPECT_TRUE(in.good()) << "no dump " << name;
        json j;
        if (in) in >> j;
        return j;
    }
    // Category -> the image its worn sprite shows in a dump of a `kind` screen.
    static std::map<std::string, std::string> worn_images(const json& scene, const std::string& kind,
                                                          std::span<const WornSprite> worn) {
        std::map<std::string, std::string> out;
        const json& screen = scene.at("children").at(0);
        EXPECT_EQ(screen.value("kind", ""), kind);
        for (const WornSprite& w : worn)
            for (const json& node : screen.at("children"))
                if (std::abs(node.value("x", 0.0) - w.x) < 1e-3 && std::abs(node.value("y", 0.0) - w.y) < 1e-3 &&
                    node.value("kind", "") == "sprite")
                    out[w.category] = node.value("image", "");
        return out;
    }

    TempDir storage_{"storage"};
    TempDir pictures_{"pictures"};
    std::unique_ptr<engine::HeadlessRunner> runner_;
    size_t mark_ = 0;
};

}  // namespace game_test
