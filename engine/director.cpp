#include "engine/director.h"

#include "engine/actions.h"
#include "engine/background_save.h"
#include "engine/input.h"
#include "engine/layers.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/trace.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

namespace engine {
namespace {

// Frame times are floats; 60 frames of 1/60 s must count as one second.
constexpr double kTimeEpsilon = 1e-6;

// "HelloWorld" for a HelloWorld, "Scene" for an engine::Scene.
std::string className(const Node& n) {
    const char* mangled = typeid(n).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    size_t args = name.find('<');
    size_t colons = name.rfind("::", args);
    if (colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace

struct Director::ActionEntry {
    Node* target;
    std::unique_ptr<Action> action;
    long long frame;  // scheduled in
    bool dead = false;
};

struct Director::TimerEntry {
    Node* target;
    TimerKey key;
    double delay;
    double elapsed = 0;
    std::function<void(float)> fn;
    long long frame;  // scheduled in
    bool dead = false;
};

Director& Director::instance() {
    // Never destroyed: nodes torn down at exit still unregister themselves.
    static Director* d = new Director();
    return *d;
}

// ---- view ----

void Director::createView(const std::string& name) {
    viewCreated_ = true;
    viewName_ = name;
}

void Director::setViewPixelSize(int w, int h) {
    if (w <= 0 || h <= 0) return;
    viewW_ = w;
    viewH_ = h;
}

void Director::setDesignResolution(float w, float h) {
    if (w <= 0 || h <= 0) return;
    design_ = {w, h};
}

Vec2 Director::viewToDesign(Vec2 p) const {
    return {p.x * design_.width / float(viewW_), (float(viewH_) - p.y) * design_.height / float(viewH_)};
}

Vec2 Director::designToView(Vec2 p) const {
    return {p.x * float(viewW_) / design_.width, float(viewH_) - p.y * float(viewH_) / design_.height};
}

// ---- scenes ----

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    if (running_ || pending_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    traceScene(*running_);
}

void Director::replaceScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    if (pending_) {
        // Superseded before it ever ran: stop it now, destroy it with the
        // other leftovers (we may be inside one of its own callbacks).
        pending_->cleanup();
        retire(std::move(pending_));
    }
    pending_ = std::move(scene);
}

// The screen is the scene's first child (in order of addition); an empty
// scene stands for itself.
void Director::traceScene(const Scene& scene) {
    const Node& screen = scene.children_.empty() ? static_cast<const Node&>(scene) : *scene.children_.front();
    trace().record("scene", {{"screen", className(screen)}});
}

void Director::applyPendingScene() {
    if (!pending_) return;
    std::unique_ptr<Scene> old = std::move(running_);
    running_ = std::move(pending_);
    old.reset();
    traceScene(*running_);
}

// ---- frame loop ----

void Director::destroyRetired() {
    // Destructors may retire more nodes; those go in the next round.
    for (int round = 0; round < 8 && !retired_.empty(); ++round) {
        std::vector<std::unique_ptr<Node>> doomed = std::move(retired_);
        retired_.clear();
        doomed.clear();
    }
}

void Director::purgeDead() {
    std::erase_if(actions_, [](const std::unique_ptr<ActionEntry>& e) { return e->dead; });
    std::erase_if(timers_, [](const std::unique_ptr<TimerEntry>& e) { return e->dead; });
    std::erase_if(updates_, [](const UpdateEntry& e) { return e.dead; });
}

void Director::beginFrame() {
    if (!animating_ || frameBegun_) return;
    frameBegun_ = true;
    ++frames_;
    trace().setClock(time_, frames_);
    // A save that ended since the last frame says so in this one.
    report_finished_saves();
    const bool replaced = pending_ != nullptr;
    applyPendingScene();
    destroyRetired();
    purgeDead();
    // Images only the old screen used stay within the cache's budget.
    if (replaced) texture_cache().trim();
    texture_cache().stepAhead();
}

void Director::tick(float dt) {
    if (!animating_) {
        // Stopped after this frame began: the next one after the restart
        // begins afresh.
        frameBegun_ = false;
        return;
    }
    if (!frameBegun_) beginFrame();
    // Callbacks may schedule, stop and remove anything: walk by index over
    // what existed when the frame began, skip what was scheduled this frame
    // or has died meanwhile, and free dead entries only at the end.
    for (size_t i = 0, n = timers_.size(); i < n; ++i) {
        TimerEntry& e = *timers_[i];
        if (e.dead || e.frame >= frames_) continue;
        e.elapsed += dt;
        if (e.elapsed + kTimeEpsilon < e.delay) continue;
        e.dead = true;
        std::function<void(float)> fn = std::move(e.fn);
        fn(float(e.elapsed));
    }
    for (size_t i = 0, n = updates_.size(); i < n; ++i) {
        if (updates_[i].dead || updates_[i].frame >= frames_) continue;
        updates_[i].node->update(dt);
    }
    for (size_t i = 0, n = actions_.size(); i < n; ++i) {
        ActionEntry& e = *actions_[i];
        if (e.dead || e.frame >= frames_) continue;
        e.action->step(dt);
        if (e.action->isDone()) e.dead = true;
    }
    purgeDead();
    time_ += dt;
    frameBegun_ = false;
    trace().setClock(time_, frames_);
}

void Director::drawFrame(Renderer& r) {
    if (running_) r.drawTree(*running_);
}

// ---- scheduler ----

void Director::addAction(Node* target, std::unique_ptr<Action> action, Action*& raw) {
    raw = nullptr;
    if (!target || !action) return;
    raw = action.get();
    action->start(target);
    actions_.push_back(std::make_unique<ActionEntry>(ActionEntry{target, std::move(action), frames_}));
}

void Director::removeActionsFor(Node* target) {
    for (auto& e : actions_) {
        if (e->target != target || e->dead) continue;
        e->dead = true;
        e->action->stop();
    }
}

size_t Director::actionCountFor(const Node* target) const {
    return size_t(std::count_if(actions_.begin(), actions_.end(), [target](const std::unique_ptr<ActionEntry>& e) {
        return !e->dead && e->target == target;
    }));
}

void Director::addTimer(Node* target, const TimerKey& key, float delay, std::function<void(float)> fn) {
    if (!target || !fn || hasTimer(target, key)) return;
    timers_.push_back(std::make_unique<TimerEntry>(TimerEntry{target, key, delay, 0, std::move(fn), frames_}));
}

bool Director::hasTimer(const Node* target, const TimerKey& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const std::unique_ptr<TimerEntry>& e) {
        return !e->dead && e->target == target && e->key == key;
    });
}

void Director::removeTimersFor(Node* target) {
    for (auto& e : timers_)
        if (e->target == target) e->dead = true;
}

void Director::addUpdate(Node* target) {
    if (!target) return;
    for (const UpdateEntry& e : updates_)
        if (!e.dead && e.node == target) return;
    updates_.push_back({target, frames_, false});
}

void Director::removeUpdate(Node* target) {
    for (UpdateEntry& e : updates_)
        if (e.node == target) e.dead = true;
}

void Director::retire(std::unique_ptr<Node> node) {
    if (node) retired_.push_back(std::move(node));
}

void Director::reset() {
    // Scenes first: their nodes unregister themselves as they go.
    std::unique_ptr<Scene> running = std::move(running_);
    std::unique_ptr<Scene> pending = std::move(pending_);
    running.reset();
    pending.reset();
    destroyRetired();
    actions_.clear();
    timers_.clear();
    updates_.clear();
    dispatcher().reset();
    animating_ = true;
    frameBegun_ = false;
    time_ = 0;
    frames_ = 0;
    trace().setClock(0, 0);
}

}  // namespace engine
