// A small scene of the engine's own (no game code), runnable in a window or
// headless: a coloured backdrop, a spinning sprite, a label, a button, a
// sprite whose image is missing (drawn as the placeholder) and a touch
// listener that logs what it sees. The back key quits.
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

#include <SDL.h>

namespace {

using namespace engine;

// A sprite drawn in code: a disc of `color` with a lighter quarter, so its
// turning shows.
std::unique_ptr<Sprite> disc(int size, Color4B color) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < size; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < size; ++x) {
            float dx = float(x) - size / 2.0f, dy = float(y) - size / 2.0f;
            bool inside = dx * dx + dy * dy <= size * size / 4.0f;
            bool light = dx > 0 && dy < 0;
            Uint8* p = row + x * 4;
            p[0] = light ? 255 : color.r;
            p[1] = light ? 255 : color.g;
            p[2] = light ? 255 : color.b;
            p[3] = inside ? color.a : 0;
        }
    }
    return Sprite::createWithTexture(Texture::fromSurface(s, "disc"));
}

class DemoLayer : public Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        addChild(ColorLayer::create({40, 20, 70, 255}), -1);

        Sprite* spinner = addChild(disc(200, {230, 120, 20, 255}));
        spinner->setPosition(384, 700);
        spinner->runAction(repeat_forever(rotate_by(2, 360)));

        Label* title = addChild(Label::createWithTTF("engine demo", "fonts/Marker Felt.ttf", 48));
        title->setPosition(384, 900);

        Sprite* missing = addChild(Sprite::create("engine_demo_missing.png"));
        missing->setPosition(620, 500);

        auto button = ImageButton::create(disc(120, {40, 160, 90, 255}), disc(120, {20, 90, 50, 255}),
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
