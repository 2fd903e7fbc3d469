#include "engine_fixture.h"

#include <string>

using namespace engine;
using enginetest::EngineTest;
using enginetest::Probe;

namespace {

// Records what each listener was told, in order ("a+" claimed began,
// "a?" declined, "a>" moved, "a." ended, "ax" cancelled).
struct Log {
    std::vector<std::string> events;
    std::vector<Vec2> locations;
};

TouchListener* listen(Node* node, const std::string& name, Log& log, bool claims, bool swallows = false) {
    auto l = std::make_unique<TouchListener>();
    l->swallowTouches = swallows;
    l->onBegan = [&log, name, claims](Touch& t) {
        log.events.push_back(name + (claims ? "+" : "?"));
        log.locations.push_back(t.getLocation());
        return claims;
    };
    l->onMoved = [&log, name](Touch&) { log.events.push_back(name + ">"); };
    l->onEnded = [&log, name](Touch& t) {
        log.events.push_back(name + ".");
        log.locations.push_back(t.getLocation());
    };
    l->onCancelled = [&log, name](Touch&) { log.events.push_back(name + "x"); };
    return dispatcher().addTouchListener(std::move(l), node);
}

// A tap at window design point p (the view is 768 x 1024 pixels here).
void tap(Vec2 p) {
    Vec2 v = director().designToView(p);
    dispatcher().touchDown(v);
    dispatcher().touchMove(v);
    dispatcher().touchUp(v);
}

using Strings = std::vector<std::string>;

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        // Drawn: c (below a), a, b.
        a = addProbe(scene, nullptr, 0);
        b = addProbe(scene, nullptr, 1);
        c = addProbe(a, nullptr, -1);
    }
    Scene* scene = nullptr;
    Probe *a = nullptr, *b = nullptr, *c = nullptr;
    Log log;
};

TEST_F(InputTest, TopmostIsAskedFirstAndClaimersGetTheRest) {
    struct Case {
        const char* name;
        bool aClaims, aSwallows, bClaims, bSwallows;
        Strings want;
    } cases[] = {
        {"nobody claims", false, false, false, false, {"b?", "a?", "c?"}},
        {"two claim", true, false, true, false, {"b+", "a+", "c?", "b>", "a>", "b.", "a."}},
        {"claim and swallow", true, true, false, false, {"b?", "a+", "a>", "a."}},
        {"swallow without a claim hides nothing", false, true, true, false, {"b+", "a?", "c?", "b>", "b."}},
        {"the top one swallows", true, false, true, true, {"b+", "b>", "b."}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        dispatcher().reset();
        log = {};
        listen(c, "c", log, false);
        listen(a, "a", log, k.aClaims, k.aSwallows);
        listen(b, "b", log, k.bClaims, k.bSwallows);
        tap({100, 200});
        EXPECT_EQ(log.events, k.want);
    }
}

TEST_F(InputTest, TouchesArriveInDesignUnits) {
    director().setViewPixelSize(384, 512);
    listen(a, "a", log, true);
    dispatcher().touchDown({96, 128});
    dispatcher().touchUp({192, 256});
    EXPECT_EQ(log.locations, (std::vector<Vec2>{{192, 768}, {384, 512}}));
}

TEST_F(InputTest, NodesOutsideTheRunningSceneGetNothing) {
    auto detached = std::make_unique<Probe>();
    auto pending = Scene::create();
    Probe* inPending = pending->addChild(std::make_unique<Probe>());
    listen(detached.get(), "detached", log, true);
    listen(inPending, "pending", log, true);
    listen(a, "a", log, true);
    director().replaceScene(std::move(pending));
    tap({1, 1});
    EXPECT_EQ(log.events, (Strings{"a+", "a>", "a."}));
}

TEST_F(InputTest, SwitchedOffEverythingIsDiscarded) {
    listen(a, "a", log, true);
    int keys = 0;
    auto k = std::make_unique<KeyListener>();
    k->onReleased = [&](int) { ++keys; };
    dispatcher().addKeyListener(std::move(k), a);

    dispatcher().setEnabled(false);
    dispatcher().setEnabled(false);
    tap({5, 5});
    dispatcher().keyReleased(KEY_BACK);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(keys, 0);

    // A touch that began while off stays discarded after input comes back.
    dispatcher().touchDown({5, 5});
    dispatcher().setEnabled(true);
    dispatcher().touchMove({6, 6});
    dispatcher().touchUp({6, 6});
    EXPECT_TRUE(log.events.empty());

    // One that began while on loses its end when input goes off meanwhile:
    // its claimer hears it was cancelled instead.
    dispatcher().touchDown({5, 5});
    dispatcher().setEnabled(false);
    dispatcher().touchUp({5, 5});
    dispatcher().setEnabled(true);
    tap({5, 5});
    dispatcher().keyReleased(KEY_BACK);
    EXPECT_EQ(log.events, (Strings{"a+", "ax", "a+", "a>", "a."}));
    EXPECT_EQ(keys, 1);

    Strings switches;
    for (const auto& r : trace().recordsOfType("input")) switches.push_back(r["enabled"] ? "on" : "off");
    EXPECT_EQ(switches, (Strings{"off", "on", "off", "on"}));
}

TEST_F(InputTest, ATouchCutShortIsCancelledForItsClaimers) {
    // Steps: d down, m move, u up, c cancel, 0 input off, 1 input on.
    struct Case {
        const char* name;
        const char* steps;
        Strings want;
    } cases[] = {
        {"cancelled while off", "d0c1", {"a+", "ax"}},
        {"a new touch begins first", "dmdu", {"a+", "a>", "ax", "a+", "a."}},
        {"a new touch begins while off", "d0d1mu", {"a+", "ax"}},
        {"nothing is left to cancel", "du0cdu", {"a+", "a."}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        dispatcher().reset();
        log = {};
        listen(a, "a", log, true);
        for (const char* p = k.steps; *p; ++p) {
            switch (*p) {
            case 'd': dispatcher().touchDown({5, 5}); break;
            case 'm': dispatcher().touchMove({6, 6}); break;
            case 'u': dispatcher().touchUp({6, 6}); break;
            case 'c': dispatcher().touchCancel(); break;
            default: dispatcher().setEnabled(*p == '1');
            }
        }
        EXPECT_EQ(log.events, k.want);
    }
}

TEST_F(InputTest, ListenersMayRemoveNodesWhileATouchIsDelivered) {
    bool topGone = false;
    Probe* top = addProbe(scene, &topGone, 5);
    auto l = std::make_unique<TouchListener>();
    l->onBegan = [&](Touch&) {
        top->removeFromParent();  // its own node
        a->removeFromParent();    // and the next one's
        return true;
    };
    dispatcher().addTouchListener(std::move(l), top);
    listen(a, "a", log, true);
    listen(b, "b", log, true);
    tap({1, 1});
    EXPECT_EQ(log.events, (Strings{"b+", "b>", "b."}));
    frames(1);
    EXPECT_TRUE(topGone);
    tap({1, 1});
}

// A screen layer handling the back key through its switches.
class KeyScreen : public Layer {
public:
    void onKeyReleased(int key) override { keys.push_back(key); }
    std::vector<int> keys;
};

TEST_F(InputTest, LayerKeySwitchesDeliverReleasedKeys) {
    auto* screen = scene->addChild(std::make_unique<KeyScreen>());
    dispatcher().keyReleased(KEY_BACK);
    screen->setKeypadEnabled(true);
    screen->setKeyboardEnabled(true);  // still one listener
    dispatcher().keyReleased(KEY_BACK);
    screen->setKeypadEnabled(false);
    dispatcher().keyReleased(KEY_OTHER);
    screen->setKeyboardEnabled(false);
    dispatcher().keyReleased(KEY_BACK);
    screen->setKeypadEnabled(true);
    dispatcher().keyReleased(KEY_BACK);
    EXPECT_EQ(screen->keys, (std::vector<int>{KEY_BACK, KEY_OTHER, KEY_BACK}));
    screen->removeFromParent();
    dispatcher().keyReleased(KEY_BACK);
    EXPECT_EQ(screen->keys.size(), 3u);
}

}  // namespace
