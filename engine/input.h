#pragma once
// Touch and key input. One touch at a time (the mouse's left button or a
// finger). Touch listeners are attached to nodes with scene-graph priority:
// the listener of the node drawn on top is asked first. A listener claims a
// touch by returning true from onBegan; it then gets moved/ended/cancelled
// for that touch; a swallowing listener that claims a touch hides it from the
// listeners below.
//
// Moves are batched per frame, as a phone batches a finger's: a move is held
// until the frame step delivers it (deliverPendingMove), and a later move in
// the same frame replaces it, so the claimers hear at most one move a frame,
// at the latest point, however fast the mouse reports. Downs, ups and cancels
// are delivered at once and never merged; a move still held when one of them
// arrives is delivered first, so the last point is heard as a move before the
// end. previousLocation is the location of the previous delivered move (the
// start before the first).
//
// The dispatcher has an application-wide switch: while it is off every touch
// and key event is discarded (not queued), and a move held when it goes off
// is dropped. A claimed touch that never gets its end (it arrives while off,
// or a new touch begins first) is cancelled for its claimers instead. A
// listener whose node has left the running scene by the time an event is
// delivered gets nothing.

#include "engine/geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;       // design units
    Vec2 startLocation;  // where it began
    Vec2 previousLocation;
    Vec2 viewLocation;   // view pixels, origin top-left
    Vec2 getLocation() const { return location; }
};

enum KeyCode : int {
    KEY_BACK = 6,  // Escape, Backspace and the Android back key
    KEY_OTHER = 1000,
};

class TouchListener {
public:
    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    std::function<void(Touch&)> onCancelled;
    bool swallowTouches = false;
    Node* node() const { return node_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;  // null once removed
};

class KeyListener {
public:
    std::function<void(int keyCode)> onReleased;
    Node* node() const { return node_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
};

// One of a listener's touch callbacks (moved, ended, cancelled).
using TouchHandler = std::function<void(Touch&)> TouchListener::*;

class EventDispatcher {
public:
    static EventDispatcher& instance();

    // Listeners belong to their node: they are removed when the node is
    // cleaned up (removed or destroyed).
    TouchListener* addTouchListener(std::unique_ptr<TouchListener> l, Node* node);
    KeyListener* addKeyListener(std::unique_ptr<KeyListener> l, Node* node);
    void removeListener(TouchListener* l);
    void removeListener(KeyListener* l);
    void removeListenersFor(Node* node);

    // Application-wide switch (traced as an "input" record when it changes).
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // The platform layer and the headless runner feed input here. Points are
    // view pixels; they are converted to design units by the director.
    void touchDown(Vec2 viewPixel);
    void touchMove(Vec2 viewPixel);
    void touchUp(Vec2 viewPixel);
    void touchCancel();
    void keyReleased(int keyCode);
    // The frame step: delivers the move held since the last frame, if any
    // (runtime::run_frame calls it once the frame's input is fed).
    void deliverPendingMove();

    void reset();  // drops every listener and re-enables (tests, scene teardown)

private:
    EventDispatcher() = default;
    template <class L>
    std::vector<L*> inDrawOrder(const std::vector<std::unique_ptr<L>>& listeners) const;
    template <class L>
    void drop(std::vector<std::unique_ptr<L>>& listeners, L* l);
    void endDispatch();
    void moveTouch(Vec2 viewPixel);
    void finishTouch(TouchHandler handler);
    void cutShort();
    bool enabled_ = true;
    std::vector<std::unique_ptr<TouchListener>> touch_;
    std::vector<std::unique_ptr<KeyListener>> keys_;
    // Listeners removed while an event is being delivered are kept alive
    // (their callback may be the one running) until the delivery ends.
    std::vector<std::unique_ptr<TouchListener>> deadTouch_;
    std::vector<std::unique_ptr<KeyListener>> deadKeys_;
    int dispatching_ = 0;
    bool touchActive_ = false;  // a touch that began while input was on
    std::vector<TouchListener*> claimers_;  // of the current touch, top first
    Touch current_;  // as last delivered
    bool movePending_ = false;  // a move of the current touch not yet delivered
    Vec2 pendingLocation_, pendingView_;
};

inline EventDispatcher& dispatcher() { return EventDispatcher::instance(); }

}  // namespace engine
