/*
 * Checks when the director swaps scenes, how stopping the loop affects frames and timers, what
 * time and frame number the trace records, and how view pixels map to design units. The scene
 * tests hand a scene to the director, run frames and watch flags that a Probe sets when it is
 * destroyed. A replacement only takes effect when the next frame begins, so the order of
 * replaceScene and frames matters throughout.
 */
#include "engine_fixture.h"

#include "engine/actions.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::kFrame;
using enginetest::Probe;

namespace game {
// Screen classes live in the game's namespaces; the trace names them bare.
class TitleScreen : public Layer {};
}  // namespace game

namespace {

using DirectorTest = EngineTest;

// The probe is owned by the scene, so the pointer stays good after the scene is moved into the
// director, but only until that scene is destroyed.
struct Built {
    std::unique_ptr<Scene> scene;
    Probe* probe;
};

// A scene whose probe has pending timers, a running action and a listener.
Built buildScene(bool* gone, int* timerCalls = nullptr) {
    auto scene = Scene::create();
    Probe* p = scene->addChild(std::make_unique<Probe>(gone));
    p->scheduleOnce(&Probe::fire, 0.5f);
    // This count lives outside the probe, so a test can still read it once the probe is gone.
    if (timerCalls) p->scheduleOnceKeyed(TimerKey{}, 0.5f, [timerCalls](float) { ++*timerCalls; });
    p->runAction(move_by(1, {100, 0}));
    auto l = std::make_unique<TouchListener>();
    l->onBegan = [](Touch&) { return true; };
    dispatcher().addTouchListener(std::move(l), p);
    return {std::move(scene), p};
}

std::vector<std::string> screensTraced() {
    std::vector<std::string> out;
    for (const auto& r : trace().recordsOfType("scene")) out.push_back(r["screen"]);
    return out;
}

TEST_F(DirectorTest, ReplacementWaitsForTheNextFrameThenDestroysTheOldScene) {
    bool oldGone = false, newGone = false;
    int oldTimerCalls = 0;
    Built a = buildScene(&oldGone, &oldTimerCalls);
    director().runWithScene(std::move(a.scene));
    Scene* first = director().runningScene();
    // Twenty frames are about 0.33 s, so the old scene's 0.5 s timers are still pending when it is
    // replaced.
    frames(20);

    Built b = buildScene(&newGone);
    Scene* second = b.scene.get();
    director().replaceScene(std::move(b.scene));
    EXPECT_EQ(director().runningScene(), first);  // the rest of this frame is the old scene's
    EXPECT_FALSE(oldGone);

    frames(1);
    EXPECT_EQ(director().runningScene(), second);
    EXPECT_TRUE(oldGone);
    EXPECT_FALSE(newGone);
    // Long enough for the old timers to have come due had they survived, and for the new probe's
    // timer to fire at its own 0.5 s.
    frames(60);
    EXPECT_EQ(oldTimerCalls, 0);
    EXPECT_EQ(b.probe->fired, 1);
}

TEST_F(DirectorTest, LastOfSeveralReplacementsWins) {
    auto title = Scene::create();
    title->addChild(std::make_unique<game::TitleScreen>());
    director().runWithScene(std::move(title));
    bool gone[3] = {};
    Scene* last = nullptr;
    Probe* lastProbe = nullptr;
    for (bool& g : gone) {
        Built b = buildScene(&g);
        last = b.scene.get();
        lastProbe = b.probe;
        director().replaceScene(std::move(b.scene));
    }
    // One frame begins, and only the scene set last is swapped in. The two before it are destroyed
    // without having run, so they leave no scene record.
    frames(1);
    EXPECT_EQ(director().runningScene(), last);
    EXPECT_TRUE(gone[0]);
    EXPECT_TRUE(gone[1]);
    EXPECT_FALSE(gone[2]);
    frames(30);
    EXPECT_EQ(lastProbe->fired, 1);
    // One record per scene that ran: named after the screen, else the scene.
    EXPECT_EQ(screensTraced(), (std::vector<std::string>{"TitleScreen", "Probe"}));
    auto records = trace().recordsOfType("scene");
    EXPECT_EQ(records[1]["frame"], 1);
}

TEST_F(DirectorTest, ReplacingFromInsideTheOldScenesCallbacksIsSafe) {
    bool gone = false;
    Built a = buildScene(&gone);
    Probe* p = a.probe;
    director().runWithScene(std::move(a.scene));
    // The timer fires in frame 30, while the old scene is still being run, so that scene has to
    // survive until frame 31 begins. The second replacement wins; it has no child to be named
    // after and is traced as "Scene".
    p->onFire = [] {
        director().replaceScene(Scene::create());
        director().replaceScene(Scene::create());
    };
    frames(31);
    EXPECT_TRUE(gone);
    EXPECT_EQ(screensTraced(), (std::vector<std::string>{"Probe", "Scene"}));
}

TEST_F(DirectorTest, StoppedLoopAdvancesNothing) {
    auto p = std::make_unique<Probe>();
    p->scheduleOnce(&Probe::fire, 0.1f);
    director().stopAnimation();
    frames(60);
    EXPECT_EQ(p->fired, 0);
    EXPECT_EQ(director().frameCount(), 0);
    director().startAnimation();
    frames(6);
    EXPECT_EQ(p->fired, 1);

    // Stopped by an event of a frame that had begun (the window minimised):
    // the first frame after the restart still begins, a pending scene with it.
    director().beginFrame();
    director().stopAnimation();
    director().tick(kFrame);
    director().startAnimation();
    auto next = Scene::create();
    Scene* nextScene = next.get();
    director().replaceScene(std::move(next));
    frames(1);
    // Six full frames, the one that began and was cut short, and this last one make 8.
    EXPECT_EQ(director().frameCount(), 8);
    EXPECT_EQ(director().runningScene(), nextScene);
}

TEST_F(DirectorTest, ClockAndTraceFollowTheFrames) {
    frames(60);
    EXPECT_EQ(director().frameCount(), 60);
    EXPECT_NEAR(director().gameTime(), 1.0, 1e-5);
    // The record is made between beginFrame and tick: the frame number is already 61, but the
    // clock still shows the 1.0 s reached by the 60 finished frames.
    director().beginFrame();
    trace().record("probe");
    const auto& r = trace().records().back();
    EXPECT_EQ(r["frame"], 61);
    EXPECT_NEAR(double(r["t"]), 1.0, 1e-5);
    director().tick(kFrame);
}

TEST_F(DirectorTest, ViewPixelsToDesignUnits) {
    director().setViewPixelSize(384, 512);  // half size: exact fit stretches both axes
    struct Case {
        Vec2 view, design;
    } cases[] = {{{0, 0}, {0, 1024}}, {{384, 512}, {768, 0}}, {{192, 128}, {384, 768}}, {{-10, 600}, {-20, -176}}};
    // View y runs down from the top and design y runs up from the bottom. At half size (192, 128)
    // becomes x = 192 * 2 = 384 and y = 1024 - 128 * 2 = 768. Points outside the view are
    // converted too, not clamped.
    for (const Case& c : cases) {
        EXPECT_EQ(director().viewToDesign(c.view), c.design);
        EXPECT_EQ(director().designToView(c.design), c.view);
    }
    director().setViewPixelSize(1000, 1000);
    EXPECT_EQ(director().viewToDesign({500, 250}), Vec2(384, 768));
}

}  // namespace
