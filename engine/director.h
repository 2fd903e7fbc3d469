#pragma once
// The director: the running scene, the frame clock, the scheduler of actions,
// timers and per-frame updates, and the view (design resolution, window size,
// view-to-design conversion).
//
// replaceScene() takes effect at the start of the next frame: the old scene
// and everything in it (nodes, actions, timers, listeners) is destroyed then.
// When several replacements are asked for in one frame, the last wins and the
// others are destroyed unused.

#include "engine/geometry.h"
#include "engine/node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class Renderer;
class Action;

class Director {
public:
    static Director& instance();

    // ---- view ----
    // The drawing view: a name (the window title) and its size in pixels.
    bool hasView() const { return viewCreated_; }
    void createView(const std::string& name);
    const std::string& viewName() const { return viewName_; }
    void setViewPixelSize(int w, int h);  // the platform layer reports window resizes
    int viewPixelWidth() const { return viewW_; }
    int viewPixelHeight() const { return viewH_; }
    void setDesignResolution(float w, float h);  // exact fit: each axis stretched on its own
    Size designResolution() const { return design_; }
    // Window size in design units (the design resolution under exact fit).
    Size winSize() const { return design_; }
    // View pixels (origin top-left, y down) to design units (origin bottom-left, y up).
    Vec2 viewToDesign(Vec2 viewPixel) const;
    Vec2 designToView(Vec2 design) const;

    void setDisplayStats(bool on) { displayStats_ = on; }
    bool displayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }

    // ---- scenes ----
    void runWithScene(std::unique_ptr<Scene> scene);
    void replaceScene(std::unique_ptr<Scene> scene);
    Scene* runningScene() const { return running_.get(); }

    // ---- frame loop ----
    // Stopped: mainLoop() does nothing (no drawing, actions or timers advance).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // A frame runs: beginFrame() (apply a pending scene replacement, destroy
    // removed nodes), then the frame's input events, then tick(dt) (timers,
    // per-frame updates and actions advance by dt, then the clock). Drawing is
    // separate (drawFrame) so headless runs can skip it. tick() calls
    // beginFrame() itself when the caller did not. Whatever is scheduled
    // (actions, timers, updates) first advances on the frame after the one it
    // was scheduled in. frameCount() numbers the current frame (0 before the
    // first); drawFrame() only draws the running scene's tree: the caller
    // begins and ends the renderer's frame.
    void beginFrame();
    void tick(float dt);
    void drawFrame(Renderer& r);
    double gameTime() const { return time_; }
    long long frameCount() const { return frames_; }

    // ---- used by Node ----
    void addAction(Node* target, std::unique_ptr<Action> action, Action*& raw);
    void removeActionsFor(Node* target);
    size_t actionCountFor(const Node* target) const;
    void addTimer(Node* target, const TimerKey& key, float delay, std::function<void(float)> fn);
    bool hasTimer(const Node* target, const TimerKey& key) const;
    void removeTimersFor(Node* target);
    void addUpdate(Node* target);
    void removeUpdate(Node* target);
    void retire(std::unique_ptr<Node> node);  // destroyed at the start of the next frame
    // What a frame walks: the actions, timers and per-frame updates
    // scheduled (for benchmarks and the like).
    struct Scheduled {
        size_t actions = 0, timers = 0, updates = 0;
    };
    Scheduled scheduled() const { return {actions_.size(), timers_.size(), updates_.size()}; }

    // Drops every scene, action, timer and listener and resets the clock
    // (tests and shutdown).
    void reset();

private:
    Director() = default;
    struct ActionEntry;
    struct TimerEntry;
    void applyPendingScene();
    static void traceScene(const Scene& scene);

    bool viewCreated_ = false;
    std::string viewName_;
    int viewW_ = 768, viewH_ = 1024;
    Size design_{768, 1024};
    bool displayStats_ = false;
    double interval_ = 1.0 / 60;
    bool animating_ = true;
    double time_ = 0;
    long long frames_ = 0;

    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> pending_;
    std::vector<std::unique_ptr<Node>> retired_;
    std::vector<std::unique_ptr<ActionEntry>> actions_;
    std::vector<std::unique_ptr<TimerEntry>> timers_;
    struct UpdateEntry {
        Node* node = nullptr;
        long long frame = 0;  // the frame it was scheduled in
        bool dead = false;
    };
    std::vector<UpdateEntry> updates_;
    bool frameBegun_ = false;
    void destroyRetired();
    void purgeDead();
};

inline Director& director() { return Director::instance(); }

}  // namespace engine
