#pragma once
// Timed actions. An action of duration d started at game time t has reached
// its exact target on the first frame whose time is >= t + d. An action starts
// on the frame after runAction (its first step advances it by that frame's
// dt). Sequences carry leftover time over to the next step, so a zero delay
// costs no frame. A node's actions die with it.
//
// Relative actions (move-by, rotate-by) apply only the change since their
// previous step, so several of them on one node add up; the last step applies
// exactly what is left, so the total is the action's vector.

#include "engine/geometry.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;
    // Called once, when the action begins on `target`.
    virtual void start(Node* target) { target_ = target; }
    // Advances by dt seconds; returns the unused part of dt once done.
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    virtual float duration() const = 0;
    Node* target() const { return target_; }
    // Called when the action is stopped before it is done (stopAllActions,
    // its node removed): a sequence stops at once, even mid-step.
    virtual void stop() { stopped_ = true; }

protected:
    Node* target_ = nullptr;
    bool stopped_ = false;
};

// An action whose progress runs 0..1 over its duration.
class IntervalAction : public Action {
public:
    explicit IntervalAction(float d) : duration_(d < 0 ? 0 : d) {}
    void start(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done_; }
    float duration() const override { return duration_; }
    // Sets the state for progress p in [0, 1] (1 = exact target).
    virtual void update(float p) = 0;

protected:
    float duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

// Easing curves, mapping progress 0..1 to eased progress (ends at exactly 0 and 1).
float ease_back_out(float p);
float ease_back_in_out(float p);

using ActionPtr = std::unique_ptr<Action>;
using IntervalPtr = std::unique_ptr<IntervalAction>;

IntervalPtr move_to(float d, Vec2 to);
IntervalPtr move_by(float d, Vec2 by);
IntervalPtr scale_to(float d, float s);              // both axes
IntervalPtr scale_to(float d, float sx, float sy);
IntervalPtr rotate_to(float d, float degrees);
IntervalPtr rotate_by(float d, float degrees);
IntervalPtr fade_out(float d);                       // opacity to 0
IntervalPtr fade_to(float d, uint8_t opacity);
IntervalPtr delay(float d);
IntervalPtr call_func(std::function<void()> fn);     // instant
IntervalPtr ease_back_out(IntervalPtr inner);
IntervalPtr ease_back_in_out(IntervalPtr inner);
IntervalPtr sequence(std::vector<IntervalPtr> steps);
// Convenience: sequence(a, b, c...)
template <class... A>
IntervalPtr sequence(IntervalPtr first, A&&... rest) {
    std::vector<IntervalPtr> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<A>(rest)), ...);
    return sequence(std::move(v));
}
// Repeats `inner` forever; never done.
ActionPtr repeat_forever(IntervalPtr inner);

}  // namespace engine
