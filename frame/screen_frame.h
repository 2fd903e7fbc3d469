#pragma once
// The frame every screen of the game follows:
//
// - factory and scene factory: a screen is built, set up (null when the base
//   layer's set-up fails) and, for showing, put alone into a new scene;
// - placement rule: a node placed at design (X, Y) stands at
//   (X * scale_x, Y * scale_y) with scale (scale_x, scale_y);
// - layout tables: one row per node, built in the table's order, each row
//   naming the screen's member that receives its node;
// - tall-screen adjustment: the screen layer is squeezed vertically about its
//   centre and its background stretched to cover the gap;
// - touch wiring: one touch listener per screen (scene-graph priority, no
//   swallowing); the end of every touch logs "x= %f  y = %f" once the
//   screen's own handler has run;
// - touch point and hit test: a touch answers what is drawn under it. The
//   touch point is where the player touched, in design units; a hit test
//   takes it through every transform above the tested node (the squeezed
//   screen layer, a container such as the hub's house) into the node's
//   parent's space and checks the node's box there, edges included; handlers
//   run every test, with no early exit. A dragged node is placed the same
//   way, so it stays under the finger;
// - input suspension: the app-wide dispatcher off, then on again from the
//   screen's one-shot `set_touch_enable`; every screen switches input on at
//   the start of its set-up, so a suspension cut short by a scene change
//   never leaves input off; and a screen that has asked to be replaced
//   (whose successor is set up already) suspends nothing, since its timer
//   would die with it;
// - back key: logs "You pressed back button"; other keys are ignored;
// - navigation: by id. Going to screen X replaces the running scene at once,
//   without a transition, with a new scene from the scene factory in X's row
//   of the screen table; the frame includes no screen, and the table is
//   registered by the game at start-up (app/screens.cpp).

#include "app/host_bridge/admob_helper.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/sprite.h"

#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace frame {

// ---- window values ----

// The window size in design units and the factors width / 768, height / 1024.
struct Scale {
    engine::Size win_size{768, 1024};
    float scale_x = 1, scale_y = 1;
    float mean() const { return (scale_x + scale_y) / 2; }
};
// Asks the director for the window size now.
Scale window_scale();

// For the screens that take the window values once, at set-up, and keep them.
struct WindowValues {
    engine::Size win_size;
    float scale_x = 0, scale_y = 0;
    void take_window_values();
    Scale scale() const { return {win_size, scale_x, scale_y}; }
};

// ---- the screens and what the frame knows about each ----

// A screen is known by its id; its row in the game's table (app/screens.cpp)
// says the rest.
enum class ScreenId { Title, Description, Level, Spa, Makeup, Dressup, PhotoView };
// How many screens there are: one more than the last id (a new last id
// moves it).
inline constexpr size_t kScreenCount = size_t(ScreenId::PhotoView) + 1;

template <class S>
struct NodeRow;

// What a screen's build loads, gathered by the screen from its own tables
// (layout rows, categories, steps) so the list follows them: the image files
// (decoded ahead, on a worker, before the screen is first shown), the sound
// effects it plays (decoded as it is built, not on the first tap), and the
// screens it leads to at once, with no designed wait (their images are
// decoded ahead, or kept from the cache's budget, as it is built). `files`
// names every other file the screen can open while it shows (the particle
// files, a font, the images a tap brings in: worn items, backgrounds), so
// that images, effects and files together are everything it can load, in
// play too: what the web page's content packages hold for it.
struct ScreenAssets {
    std::vector<std::string> images, effects, files;
    std::vector<ScreenId> ahead;
    void image(std::string name);  // each name once
    void effect(std::string name);
    void file(std::string name);
    void leads_to(ScreenId id);
    // Every image item 1 to kItems of a printf pattern has ("Dress %d_Use.png").
    void numbered_images(const char* pattern, int items);
    // The image, the particle file and its image, and the font of every row.
    template <class S>
    void layout(std::span<const NodeRow<S>> rows);
    // The particle file, and the image it draws with when it names one.
    void particles(const char* file);
};

// One row of the screen table: everything the frame knows about a screen.
struct ScreenTraits {
    ScreenId id;
    const char* name;        // short name: "title", "hub", "dress-up"... (tests, benches, reports)
    const char* class_name;  // what the screen layer's kind() says
    float layer_scale_y;     // tall-screen squeeze of the screen layer
    const char* background;  // the background sprite the adjustment stretches
    // A new scene holding a new screen; null when its set-up fails.
    std::unique_ptr<engine::Scene> (*make_scene)();
    // What the screen's build loads (its static list_assets).
    void (*assets)(ScreenAssets&);
};

// The screen's assets list, as its row gives it now (the photo view's depends
// on the outfit handed on), with what the screen base itself plays.
ScreenAssets assets_of(ScreenId id);
// Starts decoding screen `id`'s images and effects on the workers (a designed
// wait before it is shown: the hub's door); images already cached are kept
// from the budget for it. Where its content is still to come (a web page's
// package), it is asked for first and the decodes start once it is in.
void prepare(ScreenId id);
// What building screen `id` does first: asks for its own listed images ahead
// (those the build does not load itself, such as the photo view's pop-up,
// are then decoded on the worker while the screen shows), has its sound
// effects decoded (taken from the worker when prepared), and prepares the
// screens it leads to at once. Every scene factory runs it.
void screen_building(ScreenId id);

// Hands the frame the table of screens (kept, not copied: a static table).
// It must hold one row per id, in the ids' order, with every field given;
// a table that does not stops the program with a message on stderr.
void register_screens(std::span<const ScreenTraits> table);
// The registered table, and one row of it. Asked for before any table was
// registered, they stop the program with a message on stderr.
std::span<const ScreenTraits> screens();
const ScreenTraits& traits(ScreenId id);

// ---- placement and layout ----

// Position (X * scale_x, Y * scale_y) and scale k * (scale_x, scale_y).
void place(engine::Node* node, engine::Vec2 design, const Scale& s, float k = 1);
// Position only.
void place_position(engine::Node* node, engine::Vec2 design, const Scale& s);

// An action a layout row runs forever from set-up: two timed steps to
// absolute targets, `first` then `second`, each over `seconds`.
enum class LoopKind { None, ScaleTo, RotateTo };
struct Forever {
    LoopKind kind = LoopKind::None;
    float first = 0, second = 0, seconds = 0;
};
constexpr Forever pulse(float first, float second, float seconds) { return {LoopKind::ScaleTo, first, second, seconds}; }
constexpr Forever swing(float first, float second, float seconds) { return {LoopKind::RotateTo, first, second, seconds}; }
engine::ActionPtr make_forever(const Forever& f);

// ---- member slots ----

// What a table row keeps of the member of screen S it names: a function that
// stores a built node there, false when the node is not of the member's type.
template <class S>
using Slot = bool (*)(S&, engine::Node*);
// The same member read and written as itself (the spa's tray rows).
template <class S, class T>
using MemberRef = T*& (*)(S&);

namespace detail {
template <class Array>
constexpr size_t array_size() {
    if constexpr (std::is_array_v<Array>)
        return std::extent_v<Array>;
    else
        return std::tuple_size_v<Array>;
}
}  // namespace detail

// A member a table row names: slot<&S::play_button>, or slot<&S::hairs, 2>
// for an element of an array member (an index past the array's end does not
// build). It serves any screen S that has the member, so a table over a
// shared base's members (frame/dressed_figure) works for every screen built
// on that base, while a member of another screen does not build.
template <auto Member, int Index = -1>
struct MemberSlot {
    template <class S>
    static auto& member_of(S& screen) {
        if constexpr (Index < 0) {
            return screen.*Member;
        } else {
            static_assert(size_t(Index) < detail::array_size<std::remove_reference_t<decltype(screen.*Member)>>(),
                          "the slot's index is past the end of its array");
            return (screen.*Member)[Index];
        }
    }
    template <class S>
    constexpr operator Slot<S>() const {
        return [](S& screen, engine::Node* node) {
            auto& member = member_of(screen);
            auto* typed = dynamic_cast<std::remove_reference_t<decltype(member)>>(node);
            if (typed) member = typed;
            return typed != nullptr;
        };
    }
    template <class S, class T>
    constexpr operator MemberRef<S, T>() const {
        return [](S& screen) -> T*& { return member_of(screen); };
    }
};
template <auto Member, int Index = -1>
inline constexpr MemberSlot<Member, Index> slot{};

// ---- layout tables ----

// One node of a layout table of screen S: a sprite from `image`, a particle
// system from the `particles` file, or a white text label from `text` in
// `font` at `font_size`, stored in the screen's `member` (none: the node is
// only drawn). Sprites and particle systems are placed by the placement rule
// with scale `scale` * (scale_x, scale_y); labels are placed the same way but
// keep the fixed scale `scale`. A particle file that cannot be used gives an
// empty, finished system, so the row's node is always there.
template <class S>
struct NodeRow {
    Slot<S> member = nullptr;
    const char* image = nullptr;
    const char* text = nullptr;
    const char* font = nullptr;
    float font_size = 0;
    engine::Vec2 at;
    int z = 0;
    float scale = 1;
    float scale_y = 1;  // sprites: a further factor on the vertical scale only
    engine::Vec2 anchor{0.5f, 0.5f};
    int parent = -1;  // index of an earlier row; -1 = the screen layer
    Forever action;
    const char* particles = nullptr;
    bool hidden = false;      // made invisible at build
    uint8_t opacity = 255;
    float rotation = 0;       // degrees, clockwise
};

namespace detail {
// The system of a particle file, or an empty, finished one.
std::unique_ptr<engine::Node> make_particles(const char* file);
// A row that cannot be built as written (a parent that is not an earlier
// row, a node that is not of its member's type) throws std::logic_error, in
// every build.
[[noreturn]] void bad_row(size_t index, const char* image, const char* what);
}  // namespace detail

// Builds the rows in the table's order, each on `layer` (or on the node of
// an earlier row), and stores each node in the member of `owner` its row
// names.
template <class S>
void build_layout(S& owner, engine::Node& layer, std::type_identity_t<std::span<const NodeRow<S>>> rows,
                  const Scale& s) {
    std::vector<engine::Node*> built;
    built.reserve(rows.size());
    for (const NodeRow<S>& row : rows) {
        if (row.parent >= int(built.size()))
            detail::bad_row(built.size(), row.image, "its parent is not an earlier row");
        std::unique_ptr<engine::Node> node;
        if (row.text) {
            auto label = engine::Label::createWithTTF(row.text, row.font, row.font_size);
            label->setTextColor({255, 255, 255, 255});
            place_position(label.get(), row.at, s);
            label->setScale(row.scale);
            node = std::move(label);
        } else if (row.particles) {
            node = detail::make_particles(row.particles);
            place(node.get(), row.at, s, row.scale);
        } else {
            node = engine::Sprite::create(row.image);
            place(node.get(), row.at, s, row.scale);
            if (row.scale_y != 1) node->setScaleY(row.scale * row.scale_y * s.scale_y);
        }
        node->setAnchorPoint(row.anchor);
        if (row.hidden) node->setVisible(false);
        node->setOpacity(row.opacity);
        node->setRotation(row.rotation);
        if (row.action.kind != LoopKind::None) node->runAction(make_forever(row.action));
        engine::Node& parent = row.parent < 0 ? layer : *built[size_t(row.parent)];
        engine::Node* added = parent.addChild(std::move(node), row.z);
        if (row.member && !row.member(owner, added))
            detail::bad_row(built.size(), row.image, "its node is not of its member's type");
        built.push_back(added);
    }
}
// The usual case: the screen's own rows, on the screen.
template <class S>
    requires std::derived_from<S, engine::Node>
void build_layout(S& screen, std::type_identity_t<std::span<const NodeRow<S>>> rows, const Scale& s) {
    build_layout(screen, screen, rows, s);
}

template <class S>
void ScreenAssets::layout(std::span<const NodeRow<S>> rows) {
    for (const NodeRow<S>& row : rows) {
        if (row.image && !row.text && !row.particles) image(row.image);
        if (row.particles) particles(row.particles);
        if (row.text && row.font) file(row.font);
    }
}

// An image name from a printf-style `pattern` with the number n
// ("Dress %d_Use.png" with 4 gives "Dress 4_Use.png").
std::string numbered(const char* pattern, int n);

// ---- tall-screen adjustment ----

void apply_tall_screen(engine::Layer& layer, engine::Node* background, ScreenId id, const Scale& s);

// ---- touches ----

// Where the player touched, in design units of the window.
engine::Vec2 touch_point(const engine::Touch& t);
// The touch point taken into `space`'s own coordinates through every
// transform above it: where a node added to `space` stands under the finger.
engine::Vec2 point_in(const engine::Node& space, engine::Vec2 touch);
// The touch lands on N: N's box, in N's parent's space, contains the touch
// point taken into that space, edges included. A node inside a flattened
// parent (scale 0) is drawn nowhere and is never hit.
bool hit(const engine::Node* node, engine::Vec2 touch);
void wire_touches(engine::Node& layer, std::function<bool(engine::Touch&)> began,
                  std::function<void(engine::Touch&)> moved, std::function<void(engine::Touch&)> ended);

// ---- input, sound, navigation ----

void set_input_enabled(bool on);
// Once, no loop, pitch 1, pan 0, gain 1.
void play_effect(const char* file);

// The scene screens are shown in. A scene that has already asked to be
// replaced ignores later requests until the replacement takes effect, so the
// first navigation wins even when two land in the same frame.
class ScreenScene : public engine::Scene {
public:
    bool leaving = false;
};

// Builds a layer and sets it up; null when its set-up fails.
template <class T>
std::unique_ptr<T> create_layer() {
    auto layer = std::make_unique<T>();
    if (!layer->init()) return nullptr;
    return layer;
}

// A new scene holding `screen` as its only child; null without a screen.
std::unique_ptr<engine::Scene> scene_with(std::unique_ptr<engine::Node> screen);

bool may_navigate();  // false once the running scene has asked to be replaced
void replace_running_scene(std::unique_ptr<engine::Scene> scene);

// Replaces the running scene with a new scene of screen `id` (see may_navigate).
void go_to(ScreenId id);

// ---- the screen base ----

// The video-ad button's sound, the same on every screen (in every screen's
// assets, through assets_of).
inline constexpr const char* kVideoAdSound = "click.mp3";

template <class Self, ScreenId Id>
class Screen : public engine::Layer {
public:
    static constexpr ScreenId kScreenId = Id;

    static std::unique_ptr<Self> create() { return create_layer<Self>(); }
    static std::unique_ptr<engine::Scene> createScene() {
        screen_building(Id);
        return scene_with(create());
    }

    const char* kind() const override { return traits(Id).class_name; }

    // One-shot timer target: ends an input suspension.
    void set_touch_enable(float) { set_input_enabled(true); }

    void onKeyReleased(int keyCode) final {
        if (keyCode != engine::KEY_BACK) return;
        engine::debug_log("You pressed back button");
        back_key();
    }

protected:
    // The screen's handlers. Touch began claims every touch unless a screen
    // says otherwise; moved only works out the touch point.
    virtual bool touch_began(engine::Touch&) { return true; }
    virtual void touch_moved(engine::Touch& t) { (void)touch_point(t); }
    virtual void touch_ended(engine::Touch&) {}
    virtual void back_key() {}

    // The base layer's set-up, then input on (see the input suspension above).
    bool set_up_base() {
        if (!engine::Layer::init()) return false;
        set_input_enabled(true);
        return true;
    }
    void enable_keys() {
        setKeypadEnabled(true);
        setKeyboardEnabled(true);
    }
    void apply_tall_screen(engine::Node* background, const Scale& s) {
        frame::apply_tall_screen(*this, background, Id, s);
    }
    void wire_touches() {
        frame::wire_touches(
            *this, [this](engine::Touch& t) { return touch_began(t); }, [this](engine::Touch& t) { touch_moved(t); },
            [this](engine::Touch& t) { touch_ended(t); });
    }
    engine::Vec2 touch_point(const engine::Touch& t) const { return frame::touch_point(t); }
    // Input off for `delay` seconds, switched back on by the screen's one-shot
    // timer `target`: set_touch_enable, unless the screen names its own.
    void suspend_input(float delay) { suspend_input(delay, &Screen::set_touch_enable); }
    template <class T>
    void suspend_input(float delay, void (T::*target)(float)) {
        // On the way out: the next screen switched input on at its set-up,
        // and the timer that would end this suspension dies with this screen.
        if (!may_navigate()) return;
        set_input_enabled(false);
        this->scheduleOnce(target, delay);
    }
    // The video-ad button every screen hides far off the frame: a click, a
    // video ad asked of the host, input off for 0.8 s.
    void video_ad_pressed() {
        play_effect(kVideoAdSound);
        AdmobHelper::showVideo();
        suspend_input(0.8f);
    }
};

}  // namespace frame
