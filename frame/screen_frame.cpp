#include "frame/screen_frame.h"

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/content.h"
#include "engine/particles.h"
#include "engine/particles_config.h"
#include "engine/storage.h"
#include "engine/texture.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace frame {

namespace {
// A screen change held until the new screen's content is in (a web page's
// package still on its way): the running screen plays on underneath.
std::optional<ScreenId> g_waiting_for;
}  // namespace

Scale window_scale() {
    const engine::Size win = engine::director().winSize();
    return {win, win.width / 768.0f, win.height / 1024.0f};
}

void WindowValues::take_window_values() {
    const Scale s = window_scale();
    win_size = s.win_size;
    scale_x = s.scale_x;
    scale_y = s.scale_y;
}

namespace {

// The game's table of screens, once registered.
std::span<const ScreenTraits> g_screens;

[[noreturn]] void screen_table_fault(const std::string& what) {
    std::fprintf(stderr, "screen table: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace

void register_screens(std::span<const ScreenTraits> table) {
    if (table.size() != kScreenCount)
        screen_table_fault("the table has " + std::to_string(table.size()) + " rows for " +
                           std::to_string(kScreenCount) + " screen ids");
    for (size_t i = 0; i < table.size(); ++i) {
        const ScreenTraits& row = table[i];
        const std::string where = "row " + std::to_string(i);
        if (row.id != static_cast<ScreenId>(i))
            screen_table_fault(where + " is for screen id " + std::to_string(static_cast<int>(row.id)) +
                               ": one row per id, in the ids' order");
        if (!row.name || !row.class_name || !row.background || !row.make_scene || !row.assets)
            screen_table_fault(where + " lacks its short name, class name, background, scene factory or assets");
    }
    g_screens = table;
    g_waiting_for.reset();  // a new run waits for nothing yet
}

std::span<const ScreenTraits> screens() {
    if (g_screens.empty()) screen_table_fault("no screen table is registered (frame::register_screens)");
    return g_screens;
}

const ScreenTraits& traits(ScreenId id) {
    const std::span<const ScreenTraits> table = screens();
    const auto i = static_cast<size_t>(id);
    if (i >= table.size()) screen_table_fault("no row for screen id " + std::to_string(i));
    return table[i];
}

// ---- what a screen loads ----

namespace {
template <class T>
void add_once(std::vector<T>& list, T value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(std::move(value));
}
}  // namespace

void ScreenAssets::image(std::string name) { add_once(images, std::move(name)); }
void ScreenAssets::effect(std::string name) { add_once(effects, std::move(name)); }
void ScreenAssets::file(std::string name) { add_once(files, std::move(name)); }
void ScreenAssets::leads_to(ScreenId id) { add_once(ahead, id); }

void ScreenAssets::numbered_images(const char* pattern, int items) {
    for (int n = 1; n <= items; ++n) image(numbered(pattern, n));
}

void ScreenAssets::particles(const char* plist) {
    file(plist);
    // Lists are made on every build, for the screen and those it leads to:
    // each file is read and parsed once a run ("" when it names no image).
    static std::unordered_map<std::string, std::string> image_of;
    const std::string path = engine::asset_path(plist);
    auto [it, fresh] = image_of.try_emplace(path);
    if (fresh) {
        std::string text;
        engine::ParticleConfig config;
        std::string error;
        // Unreadable (or past its bound): the build gives an empty system, no image.
        if (engine::read_file(path, text, engine::kMaxParticleFileBytes) &&
            engine::parse_particle_config(text, config, error))
            it->second = config.textureFileName;
    }
    if (!it->second.empty()) image(it->second);
}

ScreenAssets assets_of(ScreenId id) {
    ScreenAssets out;
    traits(id).assets(out);
    out.effect(kVideoAdSound);
    return out;
}

void prepare(ScreenId id) {
    // Its list is made once its content is in: a particle file it names may
    // come with it.
    engine::when_content_ready(traits(id).name, [id] {
        const ScreenAssets assets = assets_of(id);
        engine::texture_cache().prefetch(assets.images);
        engine::audio().prefetchEffects(assets.effects);
    });
}

void screen_building(ScreenId id) {
    const ScreenAssets assets = assets_of(id);
    engine::texture_cache().prefetch(assets.images);
    for (const std::string& effect : assets.effects) engine::audio().preloadEffect(effect);
    for (ScreenId next : assets.ahead) prepare(next);
}

// ---- placement and layout ----

void place(engine::Node* node, engine::Vec2 design, const Scale& s, float k) {
    place_position(node, design, s);
    node->setScale(k * s.scale_x, k * s.scale_y);
}

void place_position(engine::Node* node, engine::Vec2 design, const Scale& s) {
    node->setPosition(design.x * s.scale_x, design.y * s.scale_y);
}

engine::ActionPtr make_forever(const Forever& f) {
    using namespace engine;
    switch (f.kind) {
        case LoopKind::ScaleTo:
            return repeat_forever(sequence(scale_to(f.seconds, f.first), scale_to(f.seconds, f.second)));
        case LoopKind::RotateTo:
            return repeat_forever(sequence(rotate_to(f.seconds, f.first), rotate_to(f.seconds, f.second)));
        case LoopKind::None:
            break;
    }
    return nullptr;
}

std::string numbered(const char* pattern, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

namespace detail {

std::unique_ptr<engine::Node> make_particles(const char* file) {
    auto system = engine::ParticleSystem::create(file);
    if (system) return system;
    return std::make_unique<engine::ParticleSystem>();
}

void bad_row(size_t index, const char* image, const char* what) {
    throw std::logic_error("layout row " + std::to_string(index) + " (" + (image ? image : "no image") +
                           "): " + what);
}

}  // namespace detail

// ---- tall-screen adjustment ----

void apply_tall_screen(engine::Layer& layer, engine::Node* background, ScreenId id, const Scale& s) {
    layer.setScaleY(traits(id).layer_scale_y);
    if (background) background->setScaleY(1.3f * s.mean());
}

// ---- touches ----

engine::Vec2 touch_point(const engine::Touch& t) { return t.getLocation(); }

engine::Vec2 point_in(const engine::Node& space, engine::Vec2 touch) { return space.convertToNodeSpace(touch); }

bool hit(const engine::Node* node, engine::Vec2 touch) {
    if (!node) return false;
    const engine::Node* parent = node->parent();
    return node->boundingBox().contains(parent ? point_in(*parent, touch) : touch);
}

void wire_touches(engine::Node& layer, std::function<bool(engine::Touch&)> began,
                  std::function<void(engine::Touch&)> moved, std::function<void(engine::Touch&)> ended) {
    auto listener = std::make_unique<engine::TouchListener>();
    listener->swallowTouches = false;
    listener->onBegan = std::move(began);
    listener->onMoved = std::move(moved);
    listener->onEnded = [ended = std::move(ended)](engine::Touch& t) {
        ended(t);
        const engine::Vec2 at = t.getLocation();
        engine::debug_log("x= %f  y = %f", at.x, at.y);
    };
    engine::dispatcher().addTouchListener(std::move(listener), &layer);
}

// ---- input, sound, navigation ----

void set_input_enabled(bool on) { engine::dispatcher().setEnabled(on); }

void play_effect(const char* file) { engine::audio().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

std::unique_ptr<engine::Scene> scene_with(std::unique_ptr<engine::Node> screen) {
    if (!screen) return nullptr;
    auto scene = std::make_unique<ScreenScene>();
    scene->addChild(std::move(screen));
    return scene;
}

bool may_navigate() {
    auto* running = dynamic_cast<ScreenScene*>(engine::director().runningScene());
    return !running || !running->leaving;
}

namespace {
// The held change becomes one to `id` (none: nothing held): the wait shown
// for the screen held before ends, one for `id` begins.
void hold_for(std::optional<ScreenId> id) {
    if (g_waiting_for == id) return;
    if (g_waiting_for) engine::content_wait(traits(*g_waiting_for).name, false);
    g_waiting_for = id;
    if (id) engine::content_wait(traits(*id).name, true);
}
}  // namespace

void go_to(ScreenId id) {
    if (!may_navigate()) return;
    const char* name = traits(id).name;
    if (!engine::content_ready(name)) {
        // A later change, to another screen, takes the wait's place: a child
        // on the hub whose door's package does not come can still go elsewhere.
        hold_for(id);
        engine::when_content_ready(name, [id] {
            if (g_waiting_for == id) go_to(id);
        });
        return;
    }
    hold_for(std::nullopt);
    replace_running_scene(traits(id).make_scene());
}

void replace_running_scene(std::unique_ptr<engine::Scene> scene) {
    if (!scene) return;
    if (auto* running = dynamic_cast<ScreenScene*>(engine::director().runningScene())) running->leaving = true;
    engine::director().replaceScene(std::move(scene));
}

}  // namespace frame
