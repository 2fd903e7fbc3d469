/*
 * Keeps the scene tree, turns each node's placement into matrices and walks the tree to draw it.
 * Ownership sits in children_, while sorted_ is a cache of raw pointers in drawing order: adding,
 * removing or re-ordering a child only marks it dirty, and the next sortedChildren() call rebuilds
 * it. Actions, timers and updates are held by the director and listeners by the dispatcher,
 * registered under the node's address, so they have to be withdrawn before that address goes
 * stale.
 */
#include "engine/node.h"

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/layers.h"

#include <algorithm>

namespace engine {

Node::Node() = default;

Node::~Node() {
    // Only this node's own registrations: the children clean up after
    // themselves as they are destroyed with us.
    Director& d = director();
    d.removeActionsFor(this);
    d.removeTimersFor(this);
    d.removeUpdate(this);
    dispatcher().removeListenersFor(this);
}

// ---- tree ----

void Node::addChildNode(std::unique_ptr<Node> child, int z, int tag) {
    if (!child) return;
    Node* raw = child.get();
    raw->parent_ = this;
    raw->z_ = z;
    // A tag of -1 means none was given, so the child keeps the tag it already has.
    if (tag != -1) raw->tag_ = tag;
    raw->arrival_ = nextArrival_++;
    children_.push_back(std::move(child));
    sortDirty_ = true;
}

void Node::removeFromParent() {
    Node* p = parent_;
    if (!p) return;
    auto it = std::find_if(p->children_.begin(), p->children_.end(),
                           [this](const std::unique_ptr<Node>& c) { return c.get() == this; });
    if (it == p->children_.end()) return;
    cleanup();
    // Ownership moves out before the erase; otherwise erasing the slot would destroy this node
    // while its own method is still running.
    std::unique_ptr<Node> self = std::move(*it);
    p->children_.erase(it);
    p->sortDirty_ = true;
    parent_ = nullptr;
    director().retire(std::move(self));
}

void Node::sortChildrenIfNeeded() const {
    if (!sortDirty_ && sorted_.size() == children_.size()) return;
    sorted_.clear();
    sorted_.reserve(children_.size());
    for (const auto& c : children_) sorted_.push_back(c.get());
    // Arrival numbers break ties, since std::sort alone does not keep equal elements in order.
    std::sort(sorted_.begin(), sorted_.end(), [](const Node* l, const Node* r) {
        return l->z_ != r->z_ ? l->z_ < r->z_ : l->arrival_ < r->arrival_;
    });
    sortDirty_ = false;
}

const std::vector<Node*>& Node::sortedChildren() const {
    sortChildrenIfNeeded();
    return sorted_;
}

// Looks at direct children only, in order of addition and not of z, so the earliest added wins
// when tags repeat.
Node* Node::childByTag(int tag) const {
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

bool Node::isRunning() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return root == director().runningScene();
}

void Node::setLocalZOrder(int z) {
    if (z == z_) return;
    z_ = z;
    if (parent_) {
        // A node given a new z-order comes last among its new equals.
        arrival_ = parent_->nextArrival_++;
        parent_->sortDirty_ = true;
    }
}

// ---- geometry ----

Affine Node::nodeToParentTransform() const {
    Vec2 anchorPts{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // With anchor (0.5, 0.5), size 100x40 and position (10, 10), ignoring the anchor gives pos
    // (60, 30): at scale 1 the corner lands on (10, 10), at scale 2 on (-40, -10), as the centre
    // stays put.
    Vec2 pos = ignoreAnchor_ ? position_ + anchorPts : position_;
    // Unturned (most nodes): the same product, written out.
    if (rotation_ == 0) return {scaleX_, 0, 0, scaleY_, pos.x - scaleX_ * anchorPts.x, pos.y - scaleY_ * anchorPts.y};
    return Affine::translation(pos.x, pos.y) * Affine::rotation(rotation_) * Affine::scaling(scaleX_, scaleY_) *
           Affine::translation(-anchorPts.x, -anchorPts.y);
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so the innermost transform applies first.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::boundingBox() const { return nodeToParentTransform().applyToRect({{0, 0}, contentSize_}); }

Rect Node::worldBoundingBox() const { return nodeToWorldTransform().applyToRect({{0, 0}, contentSize_}); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

// ---- actions, timers, updates ----

Action* Node::runAction(std::unique_ptr<Action> action) {
    Action* raw = nullptr;
    if (action) director().addAction(this, std::move(action), raw);
    return raw;
}

void Node::stopAllActions() { director().removeActionsFor(this); }

size_t Node::runningActionCount() const { return director().actionCountFor(this); }

void Node::scheduleOnceKeyed(const TimerKey& key, float delay, std::function<void(float)> fn) {
    director().addTimer(this, key, delay, std::move(fn));
}

bool Node::isScheduledKeyed(const TimerKey& key) const { return director().hasTimer(this, key); }

void Node::scheduleUpdate() { director().addUpdate(this); }

void Node::unscheduleUpdate() { director().removeUpdate(this); }

void Node::cleanup() {
    Director& d = director();
    d.removeActionsFor(this);
    d.removeTimersFor(this);
    d.removeUpdate(this);
    dispatcher().removeListenersFor(this);
    // Descendants are silenced too, because a removed subtree outlives this call and their
    // callbacks could otherwise still fire.
    for (const auto& c : children_) c->cleanup();
}

// ---- drawing ----

void Node::visit(Renderer& r, const Affine& parentWorld) {
    if (!visible_) return;
    if (children_.empty() && drawsNothing()) return;
    Affine world = parentWorld * nodeToParentTransform();
    const std::vector<Node*>& kids = sortedChildren();
    size_t i = 0;
    // The index carries over between the loops: children at z -1, 0 and 2 draw as -1, this node,
    // 0, 2.
    for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visit(r, world);
    if (!drawsNothing()) draw(r, world);
    for (; i < kids.size(); ++i) kids[i]->visit(r, world);
}

}  // namespace engine
