// One-shot timers and per-frame updates.
#include "engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::kFrame;
using enginetest::Probe;

namespace {

using TimerTest = EngineTest;

TEST_F(TimerTest, FiresOnceWhenItsDelayIsUp) {
    struct Case {
        float delay;
        int frames;  // after the frame it was scheduled in
    } cases[] = {{1.0f, 60}, {0.5f, 30}, {0, 1}, {1.0f / 60, 1}, {2.5f, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay);
        resetEngine();
        auto p = std::make_unique<Probe>();
        frames(5);
        p->scheduleOnce(&Probe::fire, c.delay);
        EXPECT_TRUE(p->isScheduled(&Probe::fire));
        frames(c.frames - 1);
        EXPECT_EQ(p->fired, 0);
        frames(1);
        EXPECT_EQ(p->fired, 1);
        EXPECT_EQ(director().frameCount(), 5 + c.frames);
        EXPECT_FALSE(p->isScheduled(&Probe::fire));
        frames(200);
        EXPECT_EQ(p->fired, 1);
    }
}

TEST_F(TimerTest, SchedulingAPendingMethodAgainChangesNothing) {
    auto p = std::make_unique<Probe>();
    auto q = std::make_unique<Probe>();
    p->scheduleOnce(&Probe::fire, 1.0f);
    frames(30);
    p->scheduleOnce(&Probe::fire, 1.0f);   // not restarted, not doubled
    p->scheduleOnce(&Probe::fire, 0.1f);   // not shortened either
    p->scheduleOnce(&Probe::other, 0.1f);  // another method is another timer
    q->scheduleOnce(&Probe::fire, 0.1f);   // and so is another node
    frames(6);
    EXPECT_EQ(p->fired, 0);
    EXPECT_EQ(p->otherFired, 1);
    EXPECT_EQ(q->fired, 1);
    frames(24);
    EXPECT_EQ(p->fired, 1);
    frames(60);
    EXPECT_EQ(p->fired, 1);

    // Once it has fired it can be scheduled again, even from its own call.
    p->onFire = [&] { p->scheduleOnce(&Probe::fire, 0.5f); };
    p->scheduleOnce(&Probe::fire, 0.5f);
    frames(60);
    EXPECT_EQ(p->fired, 3);
    EXPECT_TRUE(p->isScheduled(&Probe::fire));
}

TEST_F(TimerTest, PendingTimersDieWithTheirNode) {
    Scene* scene = runScene();
    bool gone = false;
    Probe* p = addProbe(scene, &gone);
    Probe* child = addProbe(p);
    int fired = 0;
    p->scheduleOnceKeyed(TimerKey{}, 0.5f, [&](float) { ++fired; });
    child->scheduleOnceKeyed(TimerKey{}, 0.5f, [&](float) { ++fired; });
    frames(10);
    p->removeFromParent();
    frames(60);
    EXPECT_TRUE(gone);
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, TimerMayRemoveItsOwnNode) {
    Scene* scene = runScene();
    bool gone = false;
    Probe* p = addProbe(scene, &gone);
    Probe* other = addProbe(scene);
    p->onFire = [&] {
        p->removeFromParent();
        other->removeFromParent();  // and a node whose timer is also due
    };
    p->scheduleOnce(&Probe::fire, 0.2f);
    other->scheduleOnce(&Probe::fire, 0.2f);
    frames(12);
    EXPECT_EQ(p->fired, 1);
    EXPECT_EQ(other->fired, 0);
    frames(1);
    EXPECT_TRUE(gone);
}

TEST_F(TimerTest, UpdatesRunEveryFrameFromTheNextOneUntilStopped) {
    Scene* scene = runScene();
    Probe* p = addProbe(scene);
    director().beginFrame();
    p->scheduleUpdate();
    p->scheduleUpdate();  // once is enough
    director().tick(kFrame);
    EXPECT_EQ(p->updates, 0);
    frames(3);
    EXPECT_EQ(p->updates, 3);
    EXPECT_FLOAT_EQ(p->lastDt, kFrame);
    p->unscheduleUpdate();
    frames(3);
    EXPECT_EQ(p->updates, 3);

    // A node may leave the tree from its own update.
    bool gone = false;
    Probe* q = addProbe(scene, &gone);
    int qUpdates = 0;
    q->onUpdate = [q, &qUpdates] {
        ++qUpdates;
        q->removeFromParent();
    };
    q->scheduleUpdate();
    frames(3);
    EXPECT_EQ(qUpdates, 1);
    EXPECT_TRUE(gone);
}

}  // namespace
