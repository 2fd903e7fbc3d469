/*
 * Feeds made-up touches and keys to the dispatcher and compares what the listeners heard, in
 * order, with expected lists. Listeners made by listen() append to the fixture's log, while tap()
 * and play() supply the input. A move is held by the dispatcher until the frame step, an up, a
 * cancel or a new touch brings it out, so many expectations turn on when that happens. Tests that
 * run several cases in one body reset the dispatcher and the log before each.
 */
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
    // Filled on began and ended only, so its indexes do not line up with those of events once a
    // move or a cancel is logged.
    std::vector<Vec2> locations;
};

// The callbacks keep a reference to log but their own copy of name. The log must therefore outlive
// the listener, and clearing it by assignment between cases keeps the reference good.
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
    // The dispatcher takes view pixels with y running down, so design (100, 200) goes in as (100,
    // 824).
    Vec2 v = director().designToView(p);
    dispatcher().touchDown(v);
    // No frame step follows, so this move is still held when the up arrives, and the up delivers
    // it first. That is why a tap logs "a>" before "a.", even though the point never changed.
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
        // The negative order puts c beneath its own parent. Touches are offered in the reverse of
        // drawing, so b is asked first, then a, then c.
        c = addProbe(a, nullptr, -1);
    }
    Scene* scene = nullptr;
    Probe *a = nullptr, *b = nullptr, *c = nullptr;
    Log log;
};

// Swallowing counts only together with a claim: in the fourth case a swallows but declines, so c
// is still asked. A listener that declines, like c throughout, hears neither the move nor the end.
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
        // Drops the previous case's listeners; otherwise each node would answer once more per
        // case.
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
    // Half the design size each way, so one pixel is two units and y is flipped: (96, 128) becomes
    // (192, 1024 - 256) = (192, 768).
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
    // No frame runs between this call and the tap, so a's scene is still the running one and the
    // incoming scene's probe must stay silent.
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
    // Repeating the current state must leave no trace record: the five setEnabled calls in this
    // test yield four "input" records.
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
    // Going off does not itself end the touch; the up arriving while off is what turns into the
    // cancel.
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

// Plays steps on the dispatcher: d down, m move, u up, c cancel, f the frame
// step, 0 input off, 1 input on.
void play(const char* steps) {
    for (const char* p = steps; *p; ++p) {
        switch (*p) {
        case 'd': dispatcher().touchDown({5, 5}); break;
        case 'm': dispatcher().touchMove({6, 6}); break;
        case 'u': dispatcher().touchUp({6, 6}); break;
        case 'c': dispatcher().touchCancel(); break;
        case 'f': dispatcher().deliverPendingMove(); break;
        // Any character not listed above lands here too, and everything but '1' switches input
        // off.
        default: dispatcher().setEnabled(*p == '1');
        }
    }
}

struct StepCase {
    const char* name;
    const char* steps;
    Strings want;
};

// Each case on a fresh dispatcher, with one swallowing listener "a".
class StepTest : public InputTest {
protected:
    // Taking the array by reference lets N be deduced from a plain braced table.
    template <size_t N>
    void expect_heard(const StepCase (&cases)[N]) {
        for (const StepCase& k : cases) {
            SCOPED_TRACE(k.name);
            // A case may end with its touch still down, as "dmdf" does, and none of that may reach
            // the next one.
            dispatcher().reset();
            log = {};
            listen(a, "a", log, true);
            play(k.steps);
            EXPECT_EQ(log.events, k.want);
        }
    }
};

TEST_F(StepTest, ATouchCutShortIsCancelledForItsClaimers) {
    // In "dmdu" the second down first delivers the held move, then cancels the old touch, then
    // begins the new one. In "d0d1mu" the second down cancels the first touch but is itself
    // discarded, so the later move and up reach nobody.
    const StepCase cases[] = {
        {"cancelled while off", "d0c1", {"a+", "ax"}},
        {"a new touch begins first", "dmdu", {"a+", "a>", "ax", "a+", "a."}},
        {"a new touch begins while off", "d0d1mu", {"a+", "ax"}},
        {"nothing is left to cancel", "du0cdu", {"a+", "a."}},
    };
    expect_heard(cases);
}

TEST_F(StepTest, MovesAreHeardOnceAFrameAndBeforeTheEnd) {
    // Switching off drops the held move at once but leaves the touch alive, so "dm01fu" still ends
    // with "a.". An up, a cancel or a new down while input is on delivers the held move before its
    // own event.
    const StepCase cases[] = {
        {"moves in frames of their own, one each", "dmfmfmfu", {"a+", "a>", "a>", "a>", "a."}},
        {"moves in one frame make one", "dmmmmfu", {"a+", "a>", "a."}},
        {"a frame without a move delivers none", "dffmfffu", {"a+", "a>", "a."}},
        {"a held move comes before the up", "dmu", {"a+", "a>", "a."}},
        {"before a cancel", "dmcf", {"a+", "a>", "ax"}},
        {"before a new touch", "dmdf", {"a+", "a>", "ax", "a+"}},
        {"a held move is dropped when input goes off", "dm0f1fu", {"a+", "a."}},
        {"even if input is back before the frame", "dm01fu", {"a+", "a."}},
        {"an up while off cancels without it", "dm0u1f", {"a+", "ax"}},
        {"a touch begun while off moves nothing", "0d1mfmu", {}},
        {"nothing moves once the touch is over", "dumf", {"a+", "a."}},
    };
    expect_heard(cases);
}

// A desktop mouse reports far more often than the frame rate; what the
// claimer hears is one move at the latest point, with the previous location
// being where the previous delivered move (or the start) was.
TEST_F(InputTest, AFastMouseIsHeardAsOneMoveAFrameAtItsLatestPoint) {
    struct Heard {
        std::string what;
        Vec2 at, previous, start;
        // Lets EXPECT_EQ compare whole vectors; coordinates must match exactly.
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    auto l = std::make_unique<TouchListener>();
    l->onBegan = [](Touch&) { return true; };
    l->onMoved = [&](Touch& t) { heard.push_back({"moved", t.location, t.previousLocation, t.startLocation}); };
    l->onEnded = [&](Touch& t) { heard.push_back({"ended", t.location, t.previousLocation, t.startLocation}); };
    dispatcher().addTouchListener(std::move(l), a);
    // The view is 768 x 1024 pixels: design (x, 1024 - y).
    dispatcher().touchDown({0, 1024});
    // The last of these is view (400, 224), design (400, 800). The 399 before it leave no mark,
    // not even as the previous location, which stays at the start (0, 0).
    for (int i = 1; i <= 400; ++i) dispatcher().touchMove({float(i), 1024 - float(2 * i)});
    dispatcher().deliverPendingMove();
    // Nothing is held any more, so this must add no entry.
    dispatcher().deliverPendingMove();
    dispatcher().touchMove({500, 24});
    dispatcher().deliverPendingMove();
    dispatcher().touchMove({600, 124});
    // Brings out the held move at design (600, 900) first, which then becomes the previous
    // location of the end at (700, 800).
    dispatcher().touchUp({700, 224});
    const std::vector<Heard> want = {
        {"moved", {400, 800}, {0, 0}, {0, 0}},
        {"moved", {500, 1000}, {400, 800}, {0, 0}},
        {"moved", {600, 900}, {500, 1000}, {0, 0}},
        {"ended", {700, 800}, {600, 900}, {0, 0}},
    };
    EXPECT_EQ(heard, want);
}

// A held move goes only to the claimers still in the running scene when it
// is delivered.
TEST_F(InputTest, AHeldMoveSkipsClaimersThatLeftTheScene) {
    listen(a, "a", log, true);
    listen(b, "b", log, true);
    dispatcher().touchDown({5, 5});
    dispatcher().touchMove({6, 6});
    // Although b claimed the touch, it hears no move, end or cancel after leaving; a carries on
    // undisturbed.
    b->removeFromParent();
    dispatcher().deliverPendingMove();
    dispatcher().touchUp({6, 6});
    EXPECT_EQ(log.events, (Strings{"b+", "a+", "a>", "a."}));
}

TEST_F(InputTest, ListenersMayRemoveNodesWhileATouchIsDelivered) {
    bool topGone = false;
    Probe* top = addProbe(scene, &topGone, 5);
    auto l = std::make_unique<TouchListener>();
    // The lambda goes on using its captures after removing its own node, so the dispatcher has to
    // keep the listener alive until the callback returns. Since a leaves before its turn, it is
    // never asked, while b still is because top does not swallow.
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
    // Has no expectation of its own: it checks that the dispatcher gets through a touch after the
    // removed node is destroyed.
    tap({1, 1});
}

// A screen layer handling the back key through its switches.
class KeyScreen : public Layer {
public:
    void onKeyReleased(int key) override { keys.push_back(key); }
    std::vector<int> keys;
};

// One listener serves both switches and stays while either is on. Of the first five releases, the
// first and the fourth come with both off, which leaves BACK, OTHER, BACK.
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
    // The keys are read through screen after this, so no frame may run in between: the node has to
    // outlive its removal.
    screen->removeFromParent();
    dispatcher().keyReleased(KEY_BACK);
    EXPECT_EQ(screen->keys.size(), 3u);
}

}  // namespace
