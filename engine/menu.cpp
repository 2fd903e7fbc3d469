#include "engine/menu.h"

#include "engine/input.h"

namespace engine {

// ---- ImageButton ----

ImageButton::ImageButton() { setAnchorPoint({0.5f, 0.5f}); }

std::unique_ptr<ImageButton> ImageButton::create(const std::string& normalImage, const std::string& pressedImage,
                                                 Callback cb) {
    return create(Sprite::create(normalImage), Sprite::create(pressedImage), std::move(cb));
}

std::unique_ptr<ImageButton> ImageButton::create(std::unique_ptr<Sprite> normal, std::unique_ptr<Sprite> pressed,
                                                 Callback cb) {
    auto b = std::make_unique<ImageButton>();
    b->setNormalImage(std::move(normal));
    b->setPressedImage(std::move(pressed));
    b->setCallback(std::move(cb));
    return b;
}

namespace {

// The images cover the button's content rectangle from its corner.
Sprite* replaceImage(Node& button, Sprite* old, std::unique_ptr<Sprite> s) {
    if (old) old->removeFromParent();
    if (!s) return nullptr;
    s->setAnchorPoint({0, 0});
    s->setPosition(0, 0);
    return button.addChild(std::move(s));
}

}  // namespace

void ImageButton::setNormalImage(std::unique_ptr<Sprite> s) {
    normal_ = replaceImage(*this, normal_, std::move(s));
    setContentSize(normal_ ? normal_->contentSize() : Size{});
    setHighlighted(highlighted_);
}

void ImageButton::setPressedImage(std::unique_ptr<Sprite> s) {
    pressed_ = replaceImage(*this, pressed_, std::move(s));
    setHighlighted(highlighted_);
}

void ImageButton::setHighlighted(bool on) {
    highlighted_ = on;
    // Without a pressed image the normal one stays up while held.
    bool showPressed = on && pressed_;
    if (normal_) normal_->setVisible(!showPressed);
    if (pressed_) pressed_->setVisible(showPressed);
}

void ImageButton::setImagesOpacity(uint8_t o) {
    if (normal_) normal_->setOpacity(o);
    if (pressed_) pressed_->setOpacity(o);
}

void ImageButton::activate() {
    if (!enabled_ || !cb_) return;
    // The callback may replace itself; keep this copy alive while it runs.
    Callback cb = cb_;
    cb(this);
}

void ImageButton::describe(std::string& imageFile, std::string& /*text*/) const {
    const Sprite* shown = highlighted_ && pressed_ ? pressed_ : normal_;
    if (shown) imageFile = shown->file();
}

// ---- ButtonMenu ----

namespace {

// A button pointer kept across events is only trusted while the button is
// still a child of the menu: it may have been taken out (and destroyed) since.
ImageButton* ifChildOf(const Node& menu, ImageButton* b) {
    if (!b) return nullptr;
    for (const Node* c : menu.sortedChildren())
        if (c == b) return b;
    return nullptr;
}

// A menu takes touches while it is enabled and shown with all its parents.
bool acceptsTouches(const ButtonMenu& menu) {
    if (!menu.isEnabled()) return false;
    for (const Node* n = &menu; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace

ButtonMenu::ButtonMenu() {
    auto l = std::make_unique<TouchListener>();
    l->swallowTouches = true;
    l->onBegan = [this](Touch& t) {
        tracking_ = acceptsTouches(*this) ? itemAt(t.getLocation()) : nullptr;
        if (!tracking_) return false;
        tracking_->setHighlighted(true);
        return true;
    };
    l->onMoved = [this](Touch& t) {
        if (ImageButton* b = ifChildOf(*this, tracking_)) b->setHighlighted(itemAt(t.getLocation()) == b);
    };
    l->onEnded = [this](Touch& t) {
        ImageButton* b = ifChildOf(*this, tracking_);
        tracking_ = nullptr;
        if (!b) return;
        b->setHighlighted(false);
        // Disabled or hidden while held: the press is over, nothing fires.
        if (acceptsTouches(*this) && itemAt(t.getLocation()) == b) b->activate();
    };
    l->onCancelled = [this](Touch&) {
        if (ImageButton* b = ifChildOf(*this, tracking_)) b->setHighlighted(false);
        tracking_ = nullptr;
    };
    listener_ = dispatcher().addTouchListener(std::move(l), this);
}

ButtonMenu::~ButtonMenu() = default;

std::unique_ptr<ButtonMenu> ButtonMenu::createWithItem(std::unique_ptr<ImageButton> button) {
    auto menu = std::make_unique<ButtonMenu>();
    if (button) {
        button->setPosition(0, 0);
        menu->item_ = menu->addChild(std::move(button));
    }
    return menu;
}

// The button under a window point, if it is still ours, shown, enabled and
// drawn at a size: a button shrunk to nothing (by its own scale, a parent's,
// or for want of an image) answers no touch, not even one landing on the very
// point it has shrunk to. Under one design unit across is nothing anyone
// could see, let alone aim at.
ImageButton* ButtonMenu::itemAt(Vec2 world) const {
    ImageButton* b = ifChildOf(*this, item_);
    if (!b || !b->isVisible() || !b->isEnabled()) return nullptr;
    const Rect drawn = b->worldBoundingBox();
    if (!(drawn.size.width >= 1 && drawn.size.height >= 1)) return nullptr;
    return b->boundingBox().contains(convertToNodeSpace(world)) ? b : nullptr;
}

}  // namespace engine
