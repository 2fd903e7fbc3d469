/*
 * Runs actions on nodes and checks where each node ends up and in which frame the action is
 * dropped. Most tests start an action with runAction and let the fixture drive the director in
 * 1/60 s frames; one also steps a sequence by hand to see the time it hands back. The nodes work
 * without a scene, held by the test itself; only the self-removal test hangs one in a running
 * scene.
 */
#include "engine_fixture.h"

#include "engine/actions.h"

#include <algorithm>

using namespace engine;
using enginetest::EngineTest;
using enginetest::kFrame;
using enginetest::Probe;

namespace {

using ActionTest = EngineTest;

// The defaults are the start state of the table test below, so a case lists fields only up to the
// last one it changes: {{100, -50}} still expects scale 1, rotation 10 and opacity 255.
struct State {
    Vec2 position{10, 10};
    float scaleX = 1, scaleY = 1, rotation = 10;
    int opacity = 255;
};

State stateOf(const Node& n) { return {n.position(), n.scaleX(), n.scaleY(), n.rotation(), n.opacity()}; }

void expectState(const State& got, const State& want, float tolerance) {
    EXPECT_NEAR(got.position.x, want.position.x, tolerance);
    EXPECT_NEAR(got.position.y, want.position.y, tolerance);
    EXPECT_NEAR(got.scaleX, want.scaleX, tolerance);
    EXPECT_NEAR(got.scaleY, want.scaleY, tolerance);
    EXPECT_NEAR(got.rotation, want.rotation, tolerance);
    EXPECT_EQ(got.opacity, want.opacity);
}

TEST_F(ActionTest, ReachesItsExactTargetOnTheFrameItsTimeIsUp) {
    struct Case {
        const char* name;
        std::function<ActionPtr()> make;
        int frames;  // of 1/60 s until done
        State want;
        float tolerance;  // 0: exact
    } cases[] = {
        {"move_to", [] { return move_to(1, {100, -50}); }, 60, {{100, -50}}, 0},
        {"move_by", [] { return move_by(0.5f, {30, -20}); }, 30, {{40, -10}}, 1e-4f},
        {"scale_to both axes", [] { return scale_to(0.25f, 2); }, 15, {{10, 10}, 2, 2}, 0},
        {"scale_to each axis", [] { return scale_to(0.25f, 0.5f, 3); }, 15, {{10, 10}, 0.5f, 3}, 0},
        {"rotate_to", [] { return rotate_to(1, -90); }, 60, {{10, 10}, 1, 1, -90}, 0},
        {"rotate_by", [] { return rotate_by(1, 45); }, 60, {{10, 10}, 1, 1, 55}, 1e-4f},
        {"fade_out", [] { return fade_out(0.5f); }, 30, {{10, 10}, 1, 1, 10, 0}, 0},
        {"fade_to", [] { return fade_to(0.5f, 100); }, 30, {{10, 10}, 1, 1, 10, 100}, 0},
        {"back-out easing", [] { return ease_back_out(move_to(1, {70, 80})); }, 60, {{70, 80}}, 0},
        {"back-in-out easing", [] { return ease_back_in_out(scale_to(2, 3)); }, 120, {{10, 10}, 3, 3}, 0},
        {"sequence", [] { return sequence(delay(0.5f), move_to(0.5f, {0, 0}), scale_to(0.5f, 4)); }, 90,
         {{0, 0}, 4, 4}, 0},
        {"eased sequence", [] { return ease_back_out(sequence(move_by(0.5f, {5, 0}), move_by(0.5f, {0, 5}))); },
         60, {{15, 15}}, 1e-4f},
        {"zero delay", [] { return delay(0); }, 1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetEngine();
        auto n = Node::create();
        n->setPosition(10, 10);
        n->setRotation(10);
        n->runAction(c.make());
        // One frame short of the end the action must still be counted. For the zero delay this
        // runs no frame at all, so the count is taken straight after runAction.
        frames(c.frames - 1);
        EXPECT_EQ(n->runningActionCount(), 1u);
        frames(1);
        EXPECT_EQ(n->runningActionCount(), 0u);
        expectState(stateOf(*n), c.want, c.tolerance);
    }
}

TEST_F(ActionTest, BeginsOnTheFrameAfterRunAction) {
    auto n = Node::create();
    // frames() runs beginFrame and tick together; splitting them lets runAction fall inside a
    // frame that has already begun.
    director().beginFrame();
    n->runAction(move_to(2 * kFrame, {10, 0}));
    director().tick(kFrame);  // the frame it was started in: untouched
    EXPECT_EQ(n->position(), Vec2(0, 0));
    frames(1);
    EXPECT_NEAR(n->position().x, 5, 1e-4);
    frames(1);
    EXPECT_EQ(n->position(), Vec2(10, 0));
}

TEST_F(ActionTest, SequenceCarriesLeftoverTimeAndZeroDelaysCostNoFrame) {
    auto n = Node::create();
    n->setPosition(10, 0);
    auto seq = sequence(move_by(0.25f, {10, 0}), move_by(0.25f, {10, 0}));
    seq->start(n.get());
    // The first move takes 0.25 s and brings x to 20; the other 0.05 s is a fifth of the second
    // move and adds 2. That leaves 0.2 s to run, so the 0.5 s step below hands back 0.3 s.
    seq->step(0.3f);  // 0.05 s into the second step
    EXPECT_NEAR(n->position().x, 22, 1e-4);
    EXPECT_NEAR(seq->step(0.5f), 0.3f, 1e-5);  // returns what it did not use
    EXPECT_TRUE(seq->isDone());

    int calls = 0;
    auto m = Node::create();
    m->runAction(sequence(delay(0), call_func([&] { ++calls; }), delay(0), call_func([&] { ++calls; })));
    frames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(ActionTest, EasingCurvesOvershootAndEndExactly) {
    struct Case {
        const char* name;
        // Each easing name is overloaded, for an action and for a plain float; the casts below
        // pick the float one.
        float (*curve)(float);
        float lowest, highest;  // over the whole curve
    } cases[] = {
        {"back-out", static_cast<float (*)(float)>(&ease_back_out), 0, 1.1f},
        {"back-in-out", static_cast<float (*)(float)>(&ease_back_in_out), -0.1f, 1.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.curve(0), 0.f);
        EXPECT_EQ(c.curve(1), 1.f);
        float lo = 0, hi = 0;
        for (int i = 0; i <= 1000; ++i) {
            float v = c.curve(i / 1000.f);
            lo = std::min(lo, v), hi = std::max(hi, v);
        }
        EXPECT_NEAR(lo, c.lowest, 0.01f);
        EXPECT_NEAR(hi, c.highest, 0.01f);
    }
}

TEST_F(ActionTest, ConcurrentMoveBysAddUp) {
    // A panel opens, and closes again a second later while still settling.
    auto panel = Node::create();
    panel->setPosition(-200, 300);
    // This move ends at frame 90 and the second, started at frame 60, at frame 150, so both run at
    // frame 80 and neither at 180. They cancel out only if each adds its own change to the current
    // position instead of writing its start plus an offset.
    panel->runAction(ease_back_out(move_by(1.5f, {120, 0})));
    frames(60);
    panel->runAction(ease_back_out(move_by(1.5f, {-120, 0})));
    frames(20);
    EXPECT_EQ(panel->runningActionCount(), 2u);
    frames(100);
    EXPECT_EQ(panel->runningActionCount(), 0u);
    EXPECT_NEAR(panel->position().x, -200, 1e-3);
    EXPECT_NEAR(panel->position().y, 300, 1e-3);
}

TEST_F(ActionTest, RepeatForeverRestartsWithoutLosingTime) {
    auto n = Node::create();
    int rounds = 0;
    // Three rounds of 30 frames fill the 90 exactly. If each restart cost a frame, the rounds
    // would end at frames 30, 61 and 92, and only two would be counted.
    n->runAction(repeat_forever(sequence(rotate_by(0.5f, 90), call_func([&] { ++rounds; }))));
    frames(90);
    EXPECT_EQ(rounds, 3);
    EXPECT_NEAR(n->rotation(), 270, 1e-3);
    EXPECT_EQ(n->runningActionCount(), 1u);
    n->stopAllActions();
    frames(60);
    EXPECT_EQ(rounds, 3);

    // An instant body runs once a frame instead of spinning.
    int ticks = 0;
    // A callback uses up no time, so repeating until the frame's time is spent would never return.
    n->runAction(repeat_forever(call_func([&] { ++ticks; })));
    frames(5);
    EXPECT_EQ(ticks, 5);
}

TEST_F(ActionTest, NodeMayRemoveItselfFromItsOwnCallback) {
    Scene* scene = runScene();
    bool gone = false;
    Probe* p = addProbe(scene, &gone);
    int after = 0;
    p->runAction(sequence(delay(0.1f), call_func([p] {
                              p->stopAllActions();
                              p->removeFromParent();
                          }),
                          call_func([&] { ++after; }), move_by(1, {5, 0})));
    p->runAction(move_by(1, {0, 5}));
    frames(6);
    EXPECT_EQ(scene->childCount(), 0u);
    EXPECT_EQ(after, 0);  // a stopped sequence goes no further, not even this frame
    EXPECT_EQ(p->position().x, 0);
    // The node outlives the frame that removed it, which keeps p valid in the callback and in the
    // check above. Once the next frames have run, p must not be used.
    EXPECT_FALSE(gone);
    frames(60);
    EXPECT_TRUE(gone);
}

}  // namespace
