#pragma once
// The scene graph. A node owns its children (std::unique_ptr); everyone else
// keeps plain, non-owning pointers. removeFromParent() stops the node's
// actions, timers and listeners at once and destroys it at the start of the
// next frame, so a node may safely remove itself from inside its own callback.
//
// Transform of a node in its parent's space:
//   translate(position) * rotate(rotation) * scale(scale_x, scale_y) * translate(-anchor_in_points)
// (nodes that ignore the anchor for position, such as layers, are positioned by
// their bottom-left corner but still scale and rotate about the anchor).

#include "engine/geometry.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Action;
class Renderer;

// Identifies a one-shot timer target: the node plus the method it calls.
struct TimerKey {
    std::type_index type{typeid(void)};
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool operator==(const TimerKey& o) const { return type == o.type && bytes == o.bytes; }
};

class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // Kind name used by the runner's node dump ("node", "sprite", "label", ...).
    virtual const char* kind() const { return "node"; }

    // ---- tree ----
    // Takes ownership and returns the raw pointer for the caller to keep.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0, int tag = -1) {
        T* raw = child.get();
        if (raw) addChildNode(std::unique_ptr<Node>(child.release()), z, tag);
        return raw;
    }
    void addChildNode(std::unique_ptr<Node> child, int z, int tag);
    void removeFromParent();
    Node* parent() const { return parent_; }
    // Children sorted for drawing: by z-order, then by order of addition.
    const std::vector<Node*>& sortedChildren() const;
    size_t childCount() const { return children_.size(); }
    // Among siblings: a node added later has a greater number.
    unsigned long long orderOfArrival() const { return arrival_; }
    Node* childByTag(int tag) const;
    bool isRunning() const;  // in the director's running scene

    // ---- properties ----
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    void setIgnoreAnchorForPosition(bool on) { ignoreAnchor_ = on; }
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Degrees, positive clockwise.
    void setRotation(float deg) { rotation_ = deg; }
    float rotation() const { return rotation_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // 0-255; applies to this node's own drawing (not cascaded to children).
    void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t opacity() const { return opacity_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    // Changing the z-order re-sorts the node among its siblings.
    void setLocalZOrder(int z);
    int localZOrder() const { return z_; }
    void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }

    // ---- geometry ----
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;  // world = the running scene's space (design frame)
    // Axis-aligned box of the content rectangle in the parent's space. A node
    // scaled to 0 keeps a zero-size box at its position.
    Rect boundingBox() const;
    // Box as drawn, in world (window design) coordinates.
    Rect worldBoundingBox() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;

    // ---- actions (see engine/actions.h) ----
    // Starts `action` on this node; the node keeps it until it finishes or the
    // node dies. Returns the raw pointer (valid while the action runs).
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    size_t runningActionCount() const;

    // ---- one-shot timers ----
    // Calls (this->*method)(delay) once, `delay` seconds from now. If the same
    // method is already pending on this node the call changes nothing.
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        TimerKey key{typeid(T), {}};
        static_assert(sizeof(method) <= sizeof(key.bytes));
        std::memcpy(key.bytes.data(), &method, sizeof(method));
        T* self = static_cast<T*>(this);
        scheduleOnceKeyed(key, delay, [self, method](float dt) { (self->*method)(dt); });
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        TimerKey key{typeid(T), {}};
        std::memcpy(key.bytes.data(), &method, sizeof(method));
        return isScheduledKeyed(key);
    }
    void scheduleOnceKeyed(const TimerKey& key, float delay, std::function<void(float)> fn);
    bool isScheduledKeyed(const TimerKey& key) const;
    // Called every frame with dt while enabled (particle systems use it).
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // Stops actions, timers, per-frame updates and input listeners of this
    // node and its subtree (done by removeFromParent and destruction).
    void cleanup();

    // ---- drawing ----
    // Draws this node and its children. `parentWorld` maps the parent's space
    // to the design frame.
    virtual void visit(Renderer& r, const Affine& parentWorld);
    virtual void draw(Renderer& /*r*/, const Affine& /*world*/) {}
    // True when drawing this node (not its children) would draw nothing;
    // visit() skips such leaves entirely.
    virtual bool drawsNothing() const { return true; }

    // For the runner's dump: extra fields of this kind.
    virtual void describe(std::string& /*imageFile*/, std::string& /*text*/) const {}

private:
    friend class Director;
    void sortChildrenIfNeeded() const;

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    mutable std::vector<Node*> sorted_;
    mutable bool sortDirty_ = false;
    unsigned long long arrival_ = 0;  // order of addition among siblings
    unsigned long long nextArrival_ = 0;

    Vec2 position_;
    Vec2 anchor_{0, 0};
    bool ignoreAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    int tag_ = -1;
    int z_ = 0;
    Size contentSize_;
};

}  // namespace engine
