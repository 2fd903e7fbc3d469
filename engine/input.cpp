#include "engine/input.h"

#include "engine/director.h"
#include "engine/layers.h"
#include "engine/trace.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

using DrawOrder = std::unordered_map<const Node*, size_t>;

// Numbers every node of a tree in the order it is drawn (as Node::visit
// does: children below zero, the node, the other children).
void numberInDrawOrder(const Node& n, DrawOrder& order) {
    const std::vector<Node*>& kids = n.sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) numberInDrawOrder(*kids[i], order);
    order.emplace(&n, order.size());
    for (; i < kids.size(); ++i) numberInDrawOrder(*kids[i], order);
}

bool inRunningScene(const Node* n) { return n && n->isRunning(); }

}  // namespace

EventDispatcher& EventDispatcher::instance() {
    // Never destroyed: nodes torn down at exit still unregister themselves.
    static EventDispatcher* d = new EventDispatcher();
    return *d;
}

// Listeners of the running scene's nodes, the one drawn on top first;
// several listeners of one node keep their order of addition.
template <class L>
std::vector<L*> EventDispatcher::inDrawOrder(const std::vector<std::unique_ptr<L>>& listeners) const {
    std::vector<L*> out;
    const Scene* scene = director().runningScene();
    if (!scene || listeners.empty()) return out;
    DrawOrder order;
    numberInDrawOrder(*scene, order);
    std::vector<std::pair<size_t, L*>> ranked;
    for (const auto& l : listeners) {
        auto it = l->node_ ? order.find(l->node_) : order.end();
        if (it != order.end()) ranked.emplace_back(it->second, l.get());
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    out.reserve(ranked.size());
    for (const auto& r : ranked) out.push_back(r.second);
    return out;
}

template <class L>
void EventDispatcher::drop(std::vector<std::unique_ptr<L>>& listeners, L* l) {
    auto it = std::find_if(listeners.begin(), listeners.end(), [l](const std::unique_ptr<L>& p) { return p.get() == l; });
    if (it == listeners.end()) return;
    l->node_ = nullptr;
    std::unique_ptr<L> owned = std::move(*it);
    listeners.erase(it);
    if constexpr (std::is_same_v<L, TouchListener>) {
        std::erase(claimers_, l);
        if (dispatching_ > 0) deadTouch_.push_back(std::move(owned));
    } else {
        if (dispatching_ > 0) deadKeys_.push_back(std::move(owned));
    }
}

void EventDispatcher::endDispatch() {
    if (--dispatching_ > 0) return;
    deadTouch_.clear();
    deadKeys_.clear();
}

TouchListener* EventDispatcher::addTouchListener(std::unique_ptr<TouchListener> l, Node* node) {
    if (!l) return nullptr;
    l->node_ = node;
    touch_.push_back(std::move(l));
    return touch_.back().get();
}

KeyListener* EventDispatcher::addKeyListener(std::unique_ptr<KeyListener> l, Node* node) {
    if (!l) return nullptr;
    l->node_ = node;
    keys_.push_back(std::move(l));
    return keys_.back().get();
}

void EventDispatcher::removeListener(TouchListener* l) { drop(touch_, l); }

void EventDispatcher::removeListener(KeyListener* l) { drop(keys_, l); }

void EventDispatcher::removeListenersFor(Node* node) {
    if (!node) return;
    std::vector<TouchListener*> touches;
    for (const auto& l : touch_)
        if (l->node_ == node) touches.push_back(l.get());
    for (TouchListener* l : touches) drop(touch_, l);
    std::vector<KeyListener*> keys;
    for (const auto& l : keys_)
        if (l->node_ == node) keys.push_back(l.get());
    for (KeyListener* l : keys) drop(keys_, l);
}

void EventDispatcher::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // A move made before input went off is not heard once it is back on.
    if (!on) movePending_ = false;
    trace().record("input", {{"enabled", on}});
}

// ---- events ----

void EventDispatcher::touchDown(Vec2 viewPixel) {
    // One touch at a time: whatever was going on before is over.
    cutShort();
    if (!enabled_) return;
    Vec2 at = director().viewToDesign(viewPixel);
    current_ = Touch{0, at, at, at, viewPixel};
    touchActive_ = true;
    ++dispatching_;
    for (TouchListener* l : inDrawOrder(touch_)) {
        if (!inRunningScene(l->node_) || !l->onBegan) continue;
        Touch t = current_;
        if (!l->onBegan(t)) continue;
        if (l->node_) claimers_.push_back(l);  // unless it removed itself
        if (l->swallowTouches) break;
    }
    endDispatch();
}

void EventDispatcher::moveTouch(Vec2 viewPixel) {
    current_.previousLocation = current_.location;
    current_.location = director().viewToDesign(viewPixel);
    current_.viewLocation = viewPixel;
}

namespace {

// Delivers one touch event to the listeners that claimed the touch.
void deliver(const std::vector<TouchListener*>& claimers, TouchHandler handler, const Touch& touch) {
    for (TouchListener* l : claimers) {
        if (!inRunningScene(l->node()) || !(l->*handler)) continue;
        Touch t = touch;
        (l->*handler)(t);
    }
}

}  // namespace

// Held for the frame step; the point is taken in design units now, with the
// view as it is when the move happens.
void EventDispatcher::touchMove(Vec2 viewPixel) {
    if (!enabled_ || !touchActive_) return;
    movePending_ = true;
    pendingView_ = viewPixel;
    pendingLocation_ = director().viewToDesign(viewPixel);
}

void EventDispatcher::deliverPendingMove() {
    if (!movePending_) return;
    movePending_ = false;
    if (!enabled_ || !touchActive_) return;
    current_.previousLocation = current_.location;
    current_.location = pendingLocation_;
    current_.viewLocation = pendingView_;
    ++dispatching_;
    deliver(std::vector<TouchListener*>(claimers_), &TouchListener::onMoved, current_);
    endDispatch();
}

// Ends the current touch, telling its claimers through `handler`. A touch
// dropped while input is off still tells them it was cancelled, so nothing
// stays pressed or dragged; its end itself is discarded like the rest.
void EventDispatcher::finishTouch(TouchHandler handler) {
    touchActive_ = false;
    movePending_ = false;
    std::vector<TouchListener*> claimers = std::move(claimers_);
    claimers_.clear();
    ++dispatching_;
    deliver(claimers, handler, current_);
    endDispatch();
}

// Cancels the current touch, if any, after the move it still holds.
void EventDispatcher::cutShort() {
    deliverPendingMove();
    if (touchActive_) finishTouch(&TouchListener::onCancelled);
}

void EventDispatcher::touchUp(Vec2 viewPixel) {
    // The move comes first; what its claimers do (input off, say) counts for
    // the end.
    deliverPendingMove();
    if (!touchActive_) return;
    if (!enabled_) {
        finishTouch(&TouchListener::onCancelled);
        return;
    }
    moveTouch(viewPixel);
    finishTouch(&TouchListener::onEnded);
}

void EventDispatcher::touchCancel() { cutShort(); }

void EventDispatcher::keyReleased(int keyCode) {
    if (!enabled_) return;
    ++dispatching_;
    for (KeyListener* l : inDrawOrder(keys_))
        if (inRunningScene(l->node_) && l->onReleased) l->onReleased(keyCode);
    endDispatch();
}

void EventDispatcher::reset() {
    claimers_.clear();
    touchActive_ = false;
    movePending_ = false;
    enabled_ = true;
    for (auto& l : touch_) l->node_ = nullptr;
    for (auto& l : keys_) l->node_ = nullptr;
    if (dispatching_ > 0) {
        for (auto& l : touch_) deadTouch_.push_back(std::move(l));
        for (auto& l : keys_) deadKeys_.push_back(std::move(l));
    }
    touch_.clear();
    keys_.clear();
}

}  // namespace engine
