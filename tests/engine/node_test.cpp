/*
 * Checks the node tree: the order children draw in, boxes and coordinates under anchor, scale and
 * rotation, and what stops when a node leaves the tree or is destroyed. The geometry is compared
 * with boxes worked out by hand, with a small tolerance for float rounding. The removal tests
 * depend on the frame cycle: a removed node stops at once, is destroyed in the next frame, and may
 * be touched through a plain pointer until then.
 */
#include "engine_fixture.h"

#include "engine/actions.h"

#include <cmath>

using namespace engine;
using enginetest::EngineTest;
using enginetest::Probe;

namespace {

using NodeTest = EngineTest;

// Tags stand for the children here, so an order can be compared as a plain list of numbers.
std::vector<int> tagsInDrawOrder(const Node& parent) {
    std::vector<int> out;
    for (const Node* c : parent.sortedChildren()) out.push_back(c->tag());
    return out;
}

TEST_F(NodeTest, ChildrenDrawByZThenOrderOfAddition) {
    auto parent = Node::create();
    const int zs[] = {0, -1, 0, 2, -1};
    Node* kids[5];
    // The index is passed as the tag. With these z values, children 1 and 4 (z -1) come first,
    // then 0 and 2 (z 0), then 3 (z 2), and equals keep the order they were added in.
    for (int i = 0; i < 5; ++i) kids[i] = parent->addChild(Node::create(), zs[i], i);
    EXPECT_EQ(tagsInDrawOrder(*parent), (std::vector<int>{1, 4, 0, 2, 3}));
    EXPECT_EQ(parent->childByTag(3), kids[3]);
    EXPECT_EQ(parent->childByTag(9), nullptr);

    // A new z-order re-sorts; the node comes last among its new equals.
    kids[0]->setLocalZOrder(2);
    // Child 0 now shares z 2 with child 3 and follows it, although it was added to the parent
    // earlier.
    EXPECT_EQ(tagsInDrawOrder(*parent), (std::vector<int>{1, 4, 2, 3, 0}));
    kids[4]->setLocalZOrder(-1);  // unchanged: keeps its place
    EXPECT_EQ(tagsInDrawOrder(*parent), (std::vector<int>{1, 4, 2, 3, 0}));
}

TEST_F(NodeTest, BoundingBoxInParentSpace) {
    // The wanted box is its lowest corner and its size. With the anchor ignored, the position
    // places the unscaled corner while scaling still works about the anchor: squeezing 50 to 25
    // about the centre at y 25 gives y 12.5 to 37.5.
    struct Case {
        const char* name;
        Vec2 anchor, position;
        float sx, sy, rotation;
        bool ignoreAnchor;
        Rect want;
    } cases[] = {
        {"corner anchor", {0, 0}, {10, 20}, 1, 1, 0, false, {{10, 20}, {100, 50}}},
        {"centre anchor", {0.5f, 0.5f}, {100, 100}, 1, 1, 0, false, {{50, 75}, {100, 50}}},
        {"scaled about the anchor", {0.5f, 0.5f}, {100, 100}, 2, 2, 0, false, {{0, 50}, {200, 100}}},
        {"top-right anchor, uneven scale", {1, 1}, {100, 100}, 0.5f, 2, 0, false, {{50, 0}, {50, 100}}},
        {"scale 0 keeps its position", {0.5f, 0.5f}, {30, 40}, 0, 0, 0, false, {{30, 40}, {0, 0}}},
        {"flipped by a negative scale", {0.5f, 0.5f}, {100, 100}, -1, 1, 0, false, {{50, 75}, {100, 50}}},
        {"quarter turn", {0.5f, 0.5f}, {100, 100}, 1, 1, 90, false, {{75, 50}, {50, 100}}},
        {"placed by its corner", {0.5f, 0.5f}, {10, 20}, 1, 1, 0, true, {{10, 20}, {100, 50}}},
        {"squeezed about its centre", {0.5f, 0.5f}, {0, 0}, 1, 0.5f, 0, true, {{0, 12.5f}, {100, 25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = Node::create();
        n->setContentSize({100, 50});
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        n->setIgnoreAnchorForPosition(c.ignoreAnchor);
        Rect r = n->boundingBox();
        EXPECT_NEAR(r.minX(), c.want.minX(), 1e-4);
        EXPECT_NEAR(r.minY(), c.want.minY(), 1e-4);
        EXPECT_NEAR(r.size.width, c.want.size.width, 1e-4);
        EXPECT_NEAR(r.size.height, c.want.size.height, 1e-4);
    }

    // An eighth of a turn: the box holds the turned rectangle's corners.
    auto n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setRotation(45);
    Rect r = n->boundingBox();
    // Turned by 45 degrees, both sides add to each extent: (100 + 50) / sqrt(2), about 106.07, in
    // width and height alike.
    EXPECT_NEAR(r.size.width, 150 / std::sqrt(2.f), 1e-3);
    EXPECT_NEAR(r.size.height, 150 / std::sqrt(2.f), 1e-3);
    // The anchor is the centre and the position is still the origin, so the turned box stays
    // centred on 0.
    EXPECT_NEAR(r.minX() + r.size.width / 2, 0, 1e-4);
}

TEST_F(NodeTest, SqueezedLayerMapsAboutTheWindowCentre) {
    Scene* scene = runScene();
    auto* layer = scene->addChild(std::make_unique<Layer>());
    layer->setScaleY(0.85f);
    auto* child = layer->addChild(Node::create());
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(300, 900);

    // (5, 5) is the middle of the 10 x 10 child and also its anchor, so it lands where the layer
    // shows (300, 900), at y 841.8.
    Vec2 shown = child->convertToWorldSpace({5, 5});
    EXPECT_NEAR(shown.x, 300, 1e-3);
    EXPECT_NEAR(shown.y, 512 + 0.85f * (900 - 512), 1e-3);
    Vec2 back = child->convertToNodeSpace(shown);
    EXPECT_NEAR(back.x, 5, 1e-3);
    EXPECT_NEAR(back.y, 5, 1e-3);
    // The hit-test box stays in the layer's own (unsqueezed) space.
    EXPECT_NEAR(child->boundingBox().minY(), 895, 1e-4);
    // The child's lower edge is at 900 - 5 = 895 in the layer; in the window the squeeze brings it
    // to 512 + 0.85 * 383 = 837.55.
    EXPECT_NEAR(child->worldBoundingBox().minY(), 512 + 0.85f * (895 - 512), 1e-3);
}

TEST_F(NodeTest, RemovalStopsEverythingAtOnceAndDestroysNextFrame) {
    Scene* scene = runScene();
    bool parentGone = false, childGone = false;
    Probe* p = addProbe(scene, &parentGone);
    Probe* c = addProbe(p, &childGone);
    // The child gets an action, a timer, a frame update and a touch listener, since each is a
    // separate way for the engine to call back into a removed node.
    c->runAction(move_by(1, {10, 0}));
    c->scheduleOnce(&Probe::fire, 0.5f);
    c->scheduleUpdate();
    auto l = std::make_unique<TouchListener>();
    l->onBegan = [](Touch&) { return true; };
    dispatcher().addTouchListener(std::move(l), c);

    // Only the parent is removed; the checks on the child show that stopping reaches down the
    // whole subtree.
    p->removeFromParent();
    EXPECT_EQ(scene->childCount(), 0u);
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_FALSE(c->isRunning());
    EXPECT_EQ(c->runningActionCount(), 0u);
    EXPECT_FALSE(c->isScheduled(&Probe::fire));
    EXPECT_FALSE(parentGone);  // still safe to touch this frame

    // After this frame both pointers dangle, so from here on only the flags are read.
    frames(1);
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(childGone);
    // A second of frames takes in the half-second timer and the whole of the one-second action.
    frames(60);  // nothing of theirs runs any more (ASan would catch it)
}

TEST_F(NodeTest, DestroyingADetachedNodeCleansUp) {
    auto n = std::make_unique<Probe>();
    n->runAction(move_by(1, {10, 0}));
    n->scheduleOnce(&Probe::fire, 0.1f);
    n->scheduleUpdate();
    // The node was never in a scene, so there is no later frame to destroy it in: its destructor
    // alone has to withdraw the action, the timer and the update.
    n.reset();
    // Half a second passes the timer's 0.1 s, so a registration left behind would be called on
    // freed memory.
    frames(30);
}

}  // namespace
