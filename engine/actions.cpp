/*
 * Changes a node's position, scale, rotation or opacity over time, and builds sequences, easings
 * and endless loops out of such changes. An interval action's step() adds up frame time and turns
 * it into a progress p, and update(p) applies that progress to the node. start() has to come
 * first: it takes the target and the starting values and resets the progress, which also lets one
 * object be played again. step() returns the time it did not need, so a wrapper can pass it on to
 * what follows. Wrappers own their inner actions and forward start and stop to them.
 */
#include "engine/actions.h"

#include "engine/node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Frame times are floats; 60 steps of 1/60 s must count as one second.
constexpr double kTimeEpsilon = 1e-6;

constexpr double kBackOvershoot = 1.70158;

// p is not clamped: a back easing passes values below 0 or above 1, and the result then runs past
// an end.
Vec2 lerp(Vec2 a, Vec2 b, float p) { return a + (b - a) * p; }
float lerp(float a, float b, float p) { return a + (b - a) * p; }

class MoveTo : public IntervalAction {
public:
    MoveTo(float d, Vec2 to) : IntervalAction(d), to_(to) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        from_ = t->position();
    }
    // At p = 1 the target is set as given, because a + (b - a) can miss b by a rounding error.
    void update(float p) override { target_->setPosition(p == 1 ? to_ : lerp(from_, to_, p)); }

private:
    Vec2 from_, to_;
};

// Relative actions apply only the change since their previous update, so
// several of them on one node add up; at p = 1 they have applied exactly
// their whole amount.
class MoveBy : public IntervalAction {
public:
    MoveBy(float d, Vec2 by) : IntervalAction(d), by_(by) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        // Without this reset, a second run would begin by taking back what the first one had
        // moved.
        applied_ = {};
    }
    // For a move of 10, p = 0.25 and then 0.5 want 2.5 and 5, so each call adds 2.5. If an easing
    // makes p fall, the difference turns negative and the node moves back.
    void update(float p) override {
        Vec2 want = p == 1 ? by_ : by_ * p;
        target_->setPosition(target_->position() + (want - applied_));
        applied_ = want;
    }

private:
    Vec2 by_, applied_;
};

class ScaleTo : public IntervalAction {
public:
    ScaleTo(float d, float sx, float sy) : IntervalAction(d), toX_(sx), toY_(sy) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        fromX_ = t->scaleX(), fromY_ = t->scaleY();
    }
    void update(float p) override {
        if (p == 1)
            target_->setScale(toX_, toY_);
        else
            target_->setScale(lerp(fromX_, toX_, p), lerp(fromY_, toY_, p));
    }

private:
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Goes through the plain numbers, not the shorter way round: 350 to 10 turns back through 340
// degrees.
class RotateTo : public IntervalAction {
public:
    RotateTo(float d, float deg) : IntervalAction(d), to_(deg) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        from_ = t->rotation();
    }
    void update(float p) override { target_->setRotation(p == 1 ? to_ : lerp(from_, to_, p)); }

private:
    float from_ = 0, to_;
};

class RotateBy : public IntervalAction {
public:
    RotateBy(float d, float deg) : IntervalAction(d), by_(deg) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        applied_ = 0;
    }
    void update(float p) override {
        float want = p == 1 ? by_ : by_ * p;
        target_->setRotation(target_->rotation() + (want - applied_));
        applied_ = want;
    }

private:
    float by_, applied_ = 0;
};

class FadeTo : public IntervalAction {
public:
    FadeTo(float d, uint8_t to) : IntervalAction(d), to_(to) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        from_ = t->opacity();
    }
    void update(float p) override {
        // An eased p can pass 1: from 0 to 255, p = 1.1 gives 280.5, which would not fit in a
        // uint8_t.
        float v = std::clamp(lerp(float(from_), float(to_), p), 0.f, 255.f);
        target_->setOpacity(p == 1 ? to_ : uint8_t(std::lround(v)));
    }

private:
    uint8_t from_ = 255, to_;
};

class Delay : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    // Nothing to apply; the base class's step() counts the time.
    void update(float) override {}
};

class CallFunc : public IntervalAction {
public:
    explicit CallFunc(std::function<void()> fn) : IntervalAction(0), fn_(std::move(fn)) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        called_ = false;
    }
    void update(float p) override {
        // Runs once per start, and only at the end. The flag matters inside an eased sequence,
        // where an instant last step can get update(1) on several frames.
        if (p < 1 || called_ || !fn_) return;
        called_ = true;
        // The call may stop this very action; keep the function alive.
        std::function<void()> fn = fn_;
        fn();
    }

private:
    std::function<void()> fn_;
    bool called_ = false;
};

class Ease : public IntervalAction {
public:
    // The base is initialised before inner_, so the duration is read while inner still holds the
    // action.
    Ease(IntervalPtr inner, float (*curve)(float))
        : IntervalAction(inner ? inner->duration() : 0), inner_(std::move(inner)), curve_(curve) {}
    void start(Node* t) override {
        IntervalAction::start(t);
        if (inner_) inner_->start(t);
    }
    void update(float p) override {
        // The inner action is driven by update() alone, so its own clock stands still and this
        // one's counts. The curve must give exactly 1 at p = 1 for the inner action to land on its
        // exact end value.
        if (inner_) inner_->update(curve_(p));
    }
    void stop() override {
        IntervalAction::stop();
        if (inner_) inner_->stop();
    }

private:
    IntervalPtr inner_;
    float (*curve_)(float);
};

// Steps run one after another; the time an ending step does not use goes to
// the next one, so instant steps and zero delays cost no frame.
class Sequence : public IntervalAction {
public:
    explicit Sequence(std::vector<IntervalPtr> steps) : IntervalAction(0) {
        // Null steps are dropped here, so the code below can use every step unchecked.
        for (auto& s : steps)
            if (s) steps_.push_back(std::move(s));
        double total = 0;
        for (auto& s : steps_) total += s->duration();
        duration_ = float(total);
    }
    void start(Node* t) override {
        IntervalAction::start(t);
        current_ = 0;
        // Later steps start only when their turn comes, so they take their starting values from
        // where the step before left the node.
        if (!steps_.empty()) steps_[0]->start(t);
    }
    float step(float dt) override {
        if (done_) return dt;
        float left = dt;
        while (current_ < steps_.size()) {
            IntervalAction& s = *steps_[current_];
            left = s.step(left);
            // With steps of 0.1 s and 0.5 s, a first dt of 0.15 ends one step and gives the other
            // 0.05. A callback may have stopped the sequence, in which case the next step must not
            // start.
            if (!s.isDone() || stopped_) return 0;
            if (++current_ < steps_.size()) steps_[current_]->start(target_);
        }
        done_ = true;
        return left;
    }
    void stop() override {
        IntervalAction::stop();
        for (auto& s : steps_) s->stop();
    }
    // Driven by progress (inside an easing): steps before the point in time
    // are finished, the step at it gets its own progress. Plays forward only.
    void update(float p) override {
        double at = double(p) * duration_;
        double begin = 0;
        while (current_ < steps_.size() && !stopped_) {
            IntervalAction& s = *steps_[current_];
            double d = s.duration();
            bool last = current_ + 1 == steps_.size();
            if (!last && at + kTimeEpsilon >= begin + d) {
                s.update(1);
                begin += d;
                steps_[++current_]->start(target_);
                continue;
            }
            // A step without length gets 1, which avoids dividing by zero.
            s.update(p == 1 || d <= 0 ? 1.f : float((at - begin) / d));
            return;
        }
    }

private:
    std::vector<IntervalPtr> steps_;
    size_t current_ = 0;
};

// Never reports itself done, even with no inner action, so it ends only by being stopped.
class RepeatForever : public Action {
public:
    explicit RepeatForever(IntervalPtr inner) : inner_(std::move(inner)) {}
    void start(Node* t) override {
        Action::start(t);
        if (inner_) inner_->start(t);
    }
    float step(float dt) override {
        if (!inner_) return 0;
        float left = inner_->step(dt);
        // Each round that ends restarts at once with the time left over; an
        // instant inner action runs once per frame.
        for (int rounds = 0; inner_->isDone() && !stopped_ && rounds < kMaxRoundsPerStep; ++rounds) {
            inner_->start(target_);
            if (inner_->duration() <= 0 || left <= 0) break;
            // With a 0.5 s inner action, a dt of 1.2 finishes two rounds and puts 0.2 into the
            // third.
            left = inner_->step(left);
        }
        return 0;
    }
    bool isDone() const override { return false; }
    float duration() const override { return inner_ ? inner_->duration() : 0; }
    void stop() override {
        Action::stop();
        if (inner_) inner_->stop();
    }

private:
    // Keeps a very short inner action from holding up a long frame; time left after this many
    // rounds is dropped.
    static constexpr int kMaxRoundsPerStep = 1000;
    IntervalPtr inner_;
};

}  // namespace

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

float IntervalAction::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // A zero duration always ends here, so the division below never sees it. done_ is set before
    // update(1), so a callback run from there already finds the action finished.
    if (elapsed_ + kTimeEpsilon >= duration_) {
        done_ = true;
        update(1);
        return float(std::max(0.0, elapsed_ - duration_));
    }
    update(float(elapsed_ / duration_));
    return 0;
}

// Rises past 1 to about 1.1 near p = 0.58, then settles back. The ends are returned as they are,
// so rounding cannot spoil the exact 1 that actions test for.
float ease_back_out(float p) {
    if (p == 0 || p == 1) return p;
    double s = kBackOvershoot, q = double(p) - 1;
    return float(q * q * ((s + 1) * q + s) + 1);
}

// Each half of p has its own curve: the first dips below 0, the second passes 1. p = 0.25 gives
// about -0.1, and 0.75 about 1.1.
float ease_back_in_out(float p) {
    if (p == 0 || p == 1) return p;
    double s = kBackOvershoot * 1.525, q = double(p) * 2;
    if (q < 1) return float(q * q * ((s + 1) * q - s) / 2);
    q -= 2;
    return float(q * q * ((s + 1) * q + s) / 2 + 1);
}

IntervalPtr move_to(float d, Vec2 to) { return std::make_unique<MoveTo>(d, to); }
IntervalPtr move_by(float d, Vec2 by) { return std::make_unique<MoveBy>(d, by); }
IntervalPtr scale_to(float d, float s) { return std::make_unique<ScaleTo>(d, s, s); }
IntervalPtr scale_to(float d, float sx, float sy) { return std::make_unique<ScaleTo>(d, sx, sy); }
IntervalPtr rotate_to(float d, float degrees) { return std::make_unique<RotateTo>(d, degrees); }
IntervalPtr rotate_by(float d, float degrees) { return std::make_unique<RotateBy>(d, degrees); }
IntervalPtr fade_out(float d) { return std::make_unique<FadeTo>(d, 0); }
IntervalPtr fade_to(float d, uint8_t opacity) { return std::make_unique<FadeTo>(d, opacity); }
IntervalPtr delay(float d) { return std::make_unique<Delay>(d); }
IntervalPtr call_func(std::function<void()> fn) { return std::make_unique<CallFunc>(std::move(fn)); }
IntervalPtr ease_back_out(IntervalPtr inner) {
    // The name is overloaded, so the cast picks the float curve rather than this function.
    return std::make_unique<Ease>(std::move(inner), static_cast<float (*)(float)>(&ease_back_out));
}
IntervalPtr ease_back_in_out(IntervalPtr inner) {
    return std::make_unique<Ease>(std::move(inner), static_cast<float (*)(float)>(&ease_back_in_out));
}
IntervalPtr sequence(std::vector<IntervalPtr> steps) { return std::make_unique<Sequence>(std::move(steps)); }
// Returns an ActionPtr because a loop has no end, so it cannot be a step of a sequence or go
// inside an easing.
ActionPtr repeat_forever(IntervalPtr inner) { return std::make_unique<RepeatForever>(std::move(inner)); }

}  // namespace engine
