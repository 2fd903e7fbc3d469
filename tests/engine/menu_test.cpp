/*
 * Drives button menus with made-up touches and checks who receives each one. The fixture puts a
 * layer behind the menus that counts the touches reaching it, so a touch on a live button should
 * raise that button's press count and leave screenTouches at 0, and a touch that misses should do
 * the reverse. Points are given in design space and converted on the way to the dispatcher. A
 * press runs from touchDown through any moves to touchUp, and the tests change the menu, the tree
 * or the input between those steps.
 */
#include "engine_fixture.h"

#include "engine/menu.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// The sprite has a size and no picture, which is enough here: the button's own size, and so its
// hit box, follows from its normal image.
std::unique_ptr<Sprite> image(Size s) {
    auto sp = std::make_unique<Sprite>();
    sp->setContentSize(s);
    return sp;
}

// Design point to view pixels (the view matches the design frame here).
Vec2 view(Vec2 p) { return director().designToView(p); }

class MenuTest : public EngineTest {
protected:
    // The base set-up comes first because the scene is run, and the listener registered, on what
    // it prepares.
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        // A screen layer that claims every touch without swallowing, like
        // the game's screens do.
        screen = scene->addChild(std::make_unique<Layer>());
        auto l = std::make_unique<TouchListener>();
        // The menus stand inside the screen layer and so are drawn above it and asked first; the
        // count rises when no menu has swallowed the touch.
        l->onBegan = [this](Touch&) {
            ++screenTouches;
            return true;
        };
        dispatcher().addTouchListener(std::move(l), screen);
    }
    // A menu at `at` with an 80 x 40 button counting its presses.
    ButtonMenu* addMenu(Node* parent, Vec2 at, int* presses, int z = 0) {
        // The counter is captured by pointer and has to outlive any press. Tests that declare it
        // inside a loop therefore remove the menu before the loop body ends.
        auto button = ImageButton::create(image({80, 40}), image({80, 40}), [presses](Node* sender) {
            ++*presses;
            EXPECT_EQ(sender->kind(), std::string("image_button"));
        });
        auto* menu = parent->addChild(ButtonMenu::createWithItem(std::move(button)), z);
        // The button is centred on the menu's position, so a menu at (200, 300) has its button
        // from x 160 to 240 and y 280 to 320.
        menu->setPosition(at);
        return menu;
    }
    // No frame runs between the two halves, so whatever the press causes has to happen inside
    // touchDown and touchUp themselves.
    void tap(Vec2 p) {
        dispatcher().touchDown(view(p));
        dispatcher().touchUp(view(p));
    }
    // A move in a frame of its own.
    static void move(Vec2 p) {
        // The pending move is delivered at once, so sliding off a button and back on in two calls
        // reaches the menu as two separate moves.
        dispatcher().touchMove(view(p));
        dispatcher().deliverPendingMove();
    }
    Scene* scene = nullptr;
    Layer* screen = nullptr;
    int screenTouches = 0;
};

TEST_F(MenuTest, ButtonSwallowsTouchesThatStartOnIt) {
    int presses = 0;
    addMenu(screen, {200, 300}, &presses);
    // The box runs from (160, 280) to (240, 320) and its edges count as inside: both corners press
    // the button, while x 241 or y 321, one point further, go through to the screen.
    struct Case {
        Vec2 at;
        bool onButton;
    } cases[] = {{{200, 300}, true}, {{160, 280}, true},  {{240, 320}, true},
                 {{241, 300}, false}, {{200, 321}, false}, {{100, 100}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        // One menu serves all the points, so both counters start afresh for each.
        presses = screenTouches = 0;
        tap(c.at);
        EXPECT_EQ(presses, c.onButton ? 1 : 0);
        EXPECT_EQ(screenTouches, c.onButton ? 0 : 1);
    }
}

TEST_F(MenuTest, PressedImageShowsWhileHeldAndOnlyAReleaseOnTheButtonFires) {
    int presses = 0;
    ButtonMenu* menu = addMenu(screen, {200, 300}, &presses);
    ImageButton* b = menu->item();
    EXPECT_EQ(b->contentSize(), (Size{80, 40}));

    dispatcher().touchDown(view({200, 300}));
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_FALSE(b->normalImage()->isVisible());
    EXPECT_TRUE(b->pressedImage()->isVisible());
    move({400, 300});  // slid off: back to normal
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_TRUE(b->normalImage()->isVisible());
    // The release happens away from the button, so the press ends without a callback even though
    // it began on the button.
    dispatcher().touchUp(view({400, 300}));
    EXPECT_EQ(presses, 0);

    dispatcher().touchDown(view({200, 300}));
    move({400, 300});
    move({210, 310});  // and back on
    EXPECT_TRUE(b->isHighlighted());
    // (210, 310) is not where the press began, but it lies within the box; the place of release
    // decides, not the distance moved.
    dispatcher().touchUp(view({210, 310}));
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_FALSE(b->pressedImage()->isVisible());
    // Both presses began on the button and were swallowed there, so the screen saw neither, not
    // even the one that slid off.
    EXPECT_EQ(screenTouches, 0);
}

TEST_F(MenuTest, DisabledOrHiddenMenusLetTheTouchThrough) {
    struct Case {
        const char* name;
        // The change gets the panel as well as the menu, because hiding a parent must switch off
        // the button just as hiding the menu does.
        std::function<void(ButtonMenu*, Node* panel)> change;
    } cases[] = {
        {"menu disabled", [](ButtonMenu* m, Node*) { m->setEnabled(false); }},
        {"menu hidden", [](ButtonMenu* m, Node*) { m->setVisible(false); }},
        {"panel hidden", [](ButtonMenu*, Node* panel) { panel->setVisible(false); }},
        {"button hidden", [](ButtonMenu* m, Node*) { m->item()->setVisible(false); }},
        {"button disabled", [](ButtonMenu* m, Node*) { m->item()->setEnabled(false); }},
        {"menu removed", [](ButtonMenu* m, Node*) { m->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int presses = 0;
        // Each case has a panel of its own, so a change made to one cannot carry over into the
        // next.
        Node* panel = screen->addChild(Node::create(), 3);
        ButtonMenu* menu = addMenu(panel, {200, 300}, &presses);
        c.change(menu, panel);
        screenTouches = 0;
        tap({200, 300});
        EXPECT_EQ(presses, 0);
        // The touch has to arrive exactly once: a menu that is off neither presses its button nor
        // swallows the touch.
        EXPECT_EQ(screenTouches, 1);
        panel->removeFromParent();
    }
}

// The three buttons overlap. They cover x 160 to 240 (upper), 180 to 260 (lower) and 170 to 250
// (in the panel), so x 210 hits all of them and x 255 just the lower one.
TEST_F(MenuTest, TheMenuDrawnOnTopWins) {
    int lower = 0, upper = 0, panelPresses = 0;
    addMenu(screen, {200, 300}, &upper, 2);
    addMenu(screen, {220, 300}, &lower, 1);
    // Draw order is settled among siblings first: the panel's z of 0 puts everything in it beneath
    // the menus at 1 and 2, whatever z its own child has.
    Node* panel = screen->addChild(Node::create(), 0);
    addMenu(panel, {210, 300}, &panelPresses, 9);  // high z, but inside a lower parent
    tap({210, 300});
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower + panelPresses + screenTouches, 0);
    tap({255, 300});  // only the lower menu's button is here
    EXPECT_EQ(lower, 1);
}

TEST_F(MenuTest, HitTestFollowsTheMenusTransform) {
    int presses = 0;
    screen->setScaleY(0.85f);  // the screens' vertical squeeze
    ButtonMenu* menu = addMenu(screen, {200, 900}, &presses);
    menu->setScale(2);
    // The squeeze works about the window's centre at y 512, so the menu at 900 is shown at 512 +
    // 0.85 * 388 = 841.8.
    float shownY = 512 + 0.85f * (900 - 512);
    // Doubling makes the button 160 wide, so it reaches 80 to each side of x 200 and a touch at
    // 270 is still on it.
    tap({270, shownY});  // 70 right of the centre: inside the doubled button
    EXPECT_EQ(presses, 1);
    // The doubled button is 80 high and 68 after the squeeze, so it ends near y 875.8 and a touch
    // at 900 misses it.
    tap({200, 900});  // where the unsqueezed box would be
    EXPECT_EQ(presses, 1);
    menu->setScale(0);  // flattened: hit by nothing
    tap({200, shownY});
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuTest, AButtonDrawnAtNoSizeTakesNoTouchEvenOnThePointItShrankTo) {
    // The touch lands on the menu's own point, which is where a shrunk
    // button's box has collapsed to.
    struct Case {
        const char* name;
        // The layer and the menu are both passed because the size can vanish at either level. The
        // speck is 0.08 by 0.04 points and takes no touch, while the layer at 0.05 leaves a button
        // of 4 by 2 points that still does.
        std::function<void(Node* layer, ButtonMenu* menu)> shrink;
        bool pressed;
    } cases[] = {
        {"layer scaled to 0", [](Node* l, ButtonMenu*) { l->setScale(0); }, false},
        {"layer flattened on one axis", [](Node* l, ButtonMenu*) { l->setScale(0, 1); }, false},
        {"layer all but gone", [](Node* l, ButtonMenu*) { l->setScale(1e-20f); }, false},
        {"button a tiny speck", [](Node*, ButtonMenu* m) { m->item()->setScale(0.001f); }, false},
        {"button with no image", [](Node*, ButtonMenu* m) { m->item()->setNormalImage(image({0, 0})); }, false},
        {"layer small but there", [](Node* l, ButtonMenu*) { l->setScale(0.05f); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A full-window layer shrinks about the window's centre; its menu stands there.
        Node* layer = screen->addChild(std::make_unique<Layer>(), 3);
        int presses = 0;
        ButtonMenu* menu = addMenu(layer, {384, 512}, &presses);
        c.shrink(layer, menu);
        screenTouches = 0;
        tap({384, 512});
        EXPECT_EQ(presses, c.pressed ? 1 : 0);
        EXPECT_EQ(screenTouches, c.pressed ? 0 : 1) << "the touch goes on to the screen";
        layer->removeFromParent();
        // A removed node is destroyed in the next frame, so running one clears the old layer away
        // before the next case.
        frames(1);
    }
}

TEST_F(MenuTest, CallbackMayTearDownItsOwnScreen) {
    int presses = 0;
    ButtonMenu* menu = addMenu(screen, {200, 300}, &presses);
    // The counting callback is replaced, so presses stays 0 and screenTouches tells whether this
    // one ran. The callback belongs to the button it removes; it can finish because removed nodes
    // live on until the next frame.
    menu->item()->setCallback([this, menu](Node*) {
        ++screenTouches;
        menu->removeFromParent();
        director().replaceScene(Scene::create());
    });
    tap({200, 300});
    EXPECT_EQ(screenTouches, 1);
    frames(1);
    // By now the old scene is gone, and a touch where its button stood must not reach any of its
    // nodes.
    tap({200, 300});
}

TEST_F(MenuTest, APressCutShortLeavesNoPressedButtonAndFiresNothing) {
    struct Case {
        const char* name;
        // A press is cut short in two steps: something changes while the finger is down, then the
        // touch ends in the way the case names. A second touchDown without a touchUp counts as
        // such an end too.
        std::function<void(ButtonMenu*)> whileHeld;
        std::function<void()> release;
    } cases[] = {
        {"input off when released",
         [](ButtonMenu*) { dispatcher().setEnabled(false); },
         [] {
             dispatcher().touchUp(view({200, 300}));
             // Input is switched on again so that the next case's press can begin.
             dispatcher().setEnabled(true);
         }},
        {"a new touch elsewhere", [](ButtonMenu*) {}, [] { dispatcher().touchDown(view({500, 500})); }},
        {"menu disabled", [](ButtonMenu* m) { m->setEnabled(false); },
         [] { dispatcher().touchUp(view({200, 300})); }},
        {"menu hidden", [](ButtonMenu* m) { m->setVisible(false); },
         [] { dispatcher().touchUp(view({200, 300})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int presses = 0;
        ButtonMenu* menu = addMenu(screen, {200, 300}, &presses);
        dispatcher().touchDown(view({200, 300}));
        // Without a pressed button to start from, the checks below would pass for the wrong
        // reason.
        ASSERT_TRUE(menu->item()->isHighlighted());
        c.whileHeld(menu);
        c.release();
        EXPECT_FALSE(menu->item()->isHighlighted());
        EXPECT_EQ(presses, 0);
        // The case with a second touch leaves that touch down; cancelling it lets the next case
        // begin with none held.
        dispatcher().touchCancel();
        menu->removeFromParent();
    }
}

}  // namespace
