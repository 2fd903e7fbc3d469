// A small scene of the engine's own (no game code), runnable in a window or
// headless: a coloured backdrop, a spinning sprite, a label, a button and a
// touch listener that logs what it sees. The back key quits.
//
//   ./build/engine_demo --headless --script tests/scripts/engine_demo.script --shots shots/engine_demo
#include "engine/actions.h"
#include "engine/application.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/runtime.h"
#include "engine/sprite.h"

namespace {

using namespace engine;

class DemoLayer : public Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        addChild(ColorLayer::create({40, 20, 70, 255}), -1);

        Sprite* spinner = addChild(Sprite::create("engine_demo_spinner.png"));
        spinner->setPosition(384, 700);
        spinner->runAction(repeat_forever(rotate_by(2, 360)));

        Label* title = addChild(Label::createWithTTF("engine demo", "fonts/Marker Felt.ttf", 48));
        title->setPosition(384, 900);

        auto button = ImageButton::create("engine_demo_button.png", "engine_demo_button_pressed.png",
                                          [](Node*) { debug_log("demo button pressed"); });
        ButtonMenu* menu = addChild(ButtonMenu::createWithItem(std::move(button)), 1);
        menu->setPosition(384, 300);

        auto listener = std::make_unique<TouchListener>();
        listener->onBegan = [](Touch& t) {
            debug_log("demo touch began %.1f %.1f", t.location.x, t.location.y);
            return true;
        };
        listener->onMoved = [](Touch& t) { debug_log("demo touch moved %.1f %.1f", t.location.x, t.location.y); };
        listener->onEnded = [](Touch& t) { debug_log("demo touch ended %.1f %.1f", t.location.x, t.location.y); };
        dispatcher().addTouchListener(std::move(listener), this);
        setKeypadEnabled(true);
        return true;
    }

    void onKeyReleased(int key) override {
        debug_log("demo key %d", key);
        if (key == KEY_BACK) request_quit();
    }
};

class DemoApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director& d = director();
        if (!d.hasView()) d.createView("engine demo");
        d.setAnimationInterval(1.0 / 60);
        d.setDesignResolution(768, 1024);
        auto scene = Scene::create();
        auto layer = std::make_unique<DemoLayer>();
        if (!layer->init()) return false;
        scene->addChild(std::move(layer));
        d.runWithScene(std::move(scene));
        return true;
    }
    void applicationDidEnterBackground() override { director().stopAnimation(); }
    void applicationWillEnterForeground() override { director().startAnimation(); }
};

void start_demo() { new DemoApp; }

}  // namespace

int main(int argc, char** argv) { return engine::run_main(argc, argv, start_demo); }
