#include "engine/layers.h"

#include "engine/director.h"
#include "engine/input.h"

namespace engine {
namespace {

// Full-window nodes: window-sized, scaled about their centre, placed by their
// bottom-left corner.
void makeFullWindow(Node& n) {
    n.setContentSize(director().winSize());
    n.setAnchorPoint({0.5f, 0.5f});
    n.setIgnoreAnchorForPosition(true);
}

}  // namespace

Scene::Scene() { makeFullWindow(*this); }

Layer::Layer() { makeFullWindow(*this); }

Layer::~Layer() = default;

bool Layer::init() { return true; }

void Layer::setKeypadEnabled(bool on) {
    keypad_ = on;
    updateKeyListener();
}

void Layer::setKeyboardEnabled(bool on) {
    keyboard_ = on;
    updateKeyListener();
}

void Layer::updateKeyListener() {
    // Registered once, on the first switch-on; it checks the switches itself,
    // so turning them off and on again needs no bookkeeping. The listener
    // goes away with the layer.
    if (keyListener_ || !(keypad_ || keyboard_)) return;
    auto l = std::make_unique<KeyListener>();
    l->onReleased = [this](int key) {
        if (keypad_ || keyboard_) onKeyReleased(key);
    };
    keyListener_ = dispatcher().addKeyListener(std::move(l), this);
}

std::unique_ptr<ColorLayer> ColorLayer::create(Color4B color, float width, float height) {
    auto layer = std::make_unique<ColorLayer>();
    layer->setColor(color);
    layer->setContentSize({width, height});
    return layer;
}

std::unique_ptr<ColorLayer> ColorLayer::create(Color4B color) {
    Size win = director().winSize();
    return create(color, win.width, win.height);
}

}  // namespace engine
