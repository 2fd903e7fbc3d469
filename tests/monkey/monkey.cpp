/*
 * Plays the running game with random input drawn from a seed and records whatever breaks its
 * rules. run() picks the events; their input goes through the headless runner, and after the frame
 * after_frame() reads the engine's trace and clears it, so no record is counted twice. Input
 * records feed InputWatch, which limits how long input may stay off, and scene records move the
 * coverage and the rest watches to the new screen. Between events check_rest() looks for nodes
 * left out of place, and from time to time back_to_title() checks that the back key still leads
 * home. The findings gather in a Report, which describe() turns into text.
 */
#include "tests/monkey/monkey.h"

#include "frame/screen_frame.h"
#include "engine/director.h"
#include "engine/headless.h"
#include "engine/input.h"
#include "engine/layers.h"
#include "engine/random.h"
#include "engine/runtime_internal.h"
#include "engine/script.h"
#include "engine/sprite.h"
#include "engine/trace.h"
#include "screens/dressup/dressup_playarea.h"
#include "screens/makeup/makeup_screen_playarea.h"
#include "frame/settings_panel.h"
#include "screens/photo/photo_view_playarea.h"
#include "screens/spa/spa_screen_playarea.h"
#include "tests/monkey/rest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace monkey {
namespace {

using engine::Vec2;

// The screen layer of the running scene: its first child.
engine::Node* running_screen() {
    engine::Scene* scene = engine::director().runningScene();
    // Null is an ordinary answer here, for no scene or an empty one, and callers have to allow for
    // it.
    if (!scene || scene->sortedChildren().empty()) return nullptr;
    return scene->sortedChildren().front();
}

// The screen's short name in the game's screen table.
std::string short_name(const engine::Node* screen) {
    // A screen missing from the table goes by its class name, so its events are still kept apart
    // from those of other screens.
    if (!screen) return "none";
    for (const frame::ScreenTraits& row : frame::screens())
        if (std::strcmp(row.class_name, screen->kind()) == 0) return row.name;
    return screen->kind();
}

std::string seconds_text(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f s", s);
    return buf;
}

// Key commands carry no point, so they leave the position at its default.
engine::ScriptCommand command(engine::ScriptCommand::Kind kind, Vec2 at = {}) {
    engine::ScriptCommand c;
    c.kind = kind;
    c.a = at;
    return c;
}

// Searches the whole tree below the node, depth first, and stops at the first open panel, since a
// panel may sit at any depth.
bool any_panel_open(const engine::Node& n) {
    if (const auto* panel = dynamic_cast<const SettingsPanel*>(&n); panel && panel->is_panel_open) return true;
    for (const engine::Node* child : n.sortedChildren())
        if (any_panel_open(*child)) return true;
    return false;
}

// Adds the categories open right now to a set, so one that stays open over many events counts
// once. The screen's name goes in front to keep categories of the same name on two screens apart.
template <class S>
void note_open_categories(S& screen, const char* name, std::set<std::string>& out) {
    const category_panel::Config& cfg = S::panel_config();
    for (int c = 0; c < S::kCategories; ++c)
        if (*screen.open_flag(typename S::Category(c)) == 1)
            out.insert(std::string(name) + " " + cfg.categories[size_t(c)].name);
}

// Comparisons use this bound with its margin, while the messages quote the bare
// kLongestSuspension.
double suspension_bound() { return kLongestSuspension + kSuspensionMargin; }

}  // namespace

// ---- the input switch ----

std::string InputWatch::switched(bool enabled, double t) {
    // A second switch-off while input is already off keeps the first start time, so overlapping
    // suspensions are measured as one stretch. Off at 2.0 s, off again at 2.5 s and on at 3.0 s
    // counts as 1.0 s.
    if (!enabled) {
        if (!off_) {
            off_ = true;
            reported_ = false;
            since_ = t;
        }
        return "";
    }
    if (!off_) return "";
    off_ = false;
    const double lasted = t - since_;
    // Updated before the early return, so the longest time covers stretches within the bound as
    // well.
    longest_ = std::max(longest_, lasted);
    // A stretch that check() has already reported while it lasted is not reported again when it
    // ends.
    if (lasted <= suspension_bound() || reported_) return "";
    return "input was off for " + seconds_text(lasted) + " (from t = " + seconds_text(since_) + "), longer than " +
           seconds_text(kLongestSuspension) + ", the longest suspension the game asks for";
}

// Catches input that never comes back on, for which switched() would wait for ever. It is called
// after each frame, so reported_ holds it to one report per stretch; the next switch-off clears
// the flag.
std::string InputWatch::check(double now) {
    if (!off_ || reported_ || now - since_ <= suspension_bound()) return "";
    reported_ = true;
    longest_ = std::max(longest_, now - since_);
    return "input has been off for " + seconds_text(now - since_) + " since t = " + seconds_text(since_) +
           ", longer than " + seconds_text(kLongestSuspension) + ", the longest suspension the game asks for";
}

// ---- the monkey ----

Monkey::Monkey(engine::HeadlessRunner& runner, const Options& options)
    : runner_(runner), options_(options), rng_(options.seed) {
    // The game's own random draws start from the same seed as the monkey's, so a run can be
    // repeated from its options.
    engine::seed_random(options.seed);
    // after_frame() reads the kept records, so without this it would see none. Clearing them drops
    // what was logged before the monkey began.
    engine::trace().keepRecords(true);
    engine::trace().clear();
    // The bound must cover every suspension the panels' tables ask for.
    for (const category_panel::Config* cfg :
         {&Makeup_screen_playarea::panel_config(), &Dressup_playarea::panel_config()})
        if (std::max(cfg->open_suspension, cfg->celebration_suspension) > kLongestSuspension)
            add_break("a side panel suspends input longer than kLongestSuspension");
    // The trace was just cleared, so no scene record will announce the screen already showing. Its
    // name, first visit and watches are set up here by hand.
    screen_ = screen_name();
    if (engine::Node* screen = running_screen()) sound_screen_ = screen->kind();
    report_.screens[screen_].visits++;
    rebuild_watches();
}

// Returns the complaint, or an empty string when the effect is listed. A screen that is not in the
// table has no list to compare with and gives no complaint either.
std::string Monkey::sound_not_listed(const std::string& file) const {
    for (const frame::ScreenTraits& row : frame::screens()) {
        if (sound_screen_ != row.class_name) continue;
        const frame::ScreenAssets assets = frame::assets_of(row.id);
        if (std::find(assets.effects.begin(), assets.effects.end(), file) != assets.effects.end()) return "";
        return "the effect \"" + file + "\" is not in the list of " + row.name +
               ", so it was decoded on its first play";
    }
    return "";
}

Monkey::~Monkey() = default;

std::string Monkey::screen_name() const { return short_name(running_screen()); }

void Monkey::add_break(const std::string& what) {
    // Every break is counted, but only the first kMaxKeptBreaks are kept, so one fault repeated on
    // each frame cannot grow the report without limit.
    ++report_.breaks_total;
    if (report_.breaks.size() < kMaxKeptBreaks)
        report_.breaks.push_back({event_, engine::director().gameTime(), screen_, what});
}

// The watches point at nodes of the screen that was showing, so they must be replaced whenever it
// changes. The set of reported nodes goes too: a new node may get an old one's address and would
// then pass as already reported.
void Monkey::rebuild_watches() {
    watches_.clear();
    reported_rest_.clear();
    if (engine::Node* screen = running_screen()) watches_ = rest_watches(*screen);
}

void Monkey::after_frame() {
    // While the game is in the background its frame loop is stopped, so frames asked for then are
    // not counted as played.
    const bool animating = engine::director().isAnimating();
    if (animating) {
        ++report_.frames;
        ++report_.screens[screen_].frames;
    }
    // Records are taken in the order they were written, which matters for a sound and a scene
    // change in the same frame.
    for (const nlohmann::json& r : engine::trace().records()) {
        const std::string type = r.value("type", "");
        if (type == "input") {
            if (std::string why = input_.switched(r.value("enabled", true), r.value("t", 0.0)); !why.empty())
                add_break(why);
        } else if (type == "missing") {
            add_break("the asset \"" + r.value("path", "") + "\" is missing");
        } else if (type == "sfx") {
            if (std::string why = sound_not_listed(r.value("file", "")); !why.empty()) add_break(why);
        } else if (type == "scene") {
            scene_changed_ = true;
            // Changes at once, while screen_ waits until the loop is over: a sound logged after
            // this record belongs to the new screen and is checked against that screen's list.
            sound_screen_ = r.value("screen", "");
        } else if (type == "file") {
            ++report_.pictures_saved;
        } else if (type == "desktop_host" && r.value("effect", "") == "share") {
            // The key is tested first because indexing a const json object with a key it lacks is
            // undefined. Only a share that names an exported file counts.
            if (r.contains("exported") && r["exported"].is_string()) ++report_.shares_exported;
        }
    }
    engine::trace().clear();
    // Runs after the records are read, so a switch-on in this very frame ends the stretch before
    // its length is judged.
    if (std::string why = input_.check(engine::director().gameTime()); !why.empty()) add_break(why);
    // Left until the end so that breaks found above are filed under the screen on which the frame
    // began.
    if (scene_changed_) {
        scene_changed_ = false;
        screen_ = screen_name();
        ++report_.screens[screen_].visits;
        rebuild_watches();
    }
}

// A node may be away from its rest only while an action is moving it. One that stands still out of
// place is reported once and then left out until the watches are rebuilt, or the same fault would
// come back after every event.
void Monkey::check_rest() {
    for (const RestWatch& w : watches_) {
        if (w.node->runningActionCount() != 0) continue;
        std::string why = w.off_rest();
        if (why.empty() || !reported_rest_.insert(w.node).second) continue;
        add_break(w.name + " " + why + ", with no action running on it");
    }
}

void Monkey::frame() {
    runner_.advanceFrames(1);
    after_frame();
}

void Monkey::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

// The runner plays the frame itself here, so calling frame() as well would add a second one to
// each input.
void Monkey::queue_and_frame(const engine::ScriptCommand& c) {
    std::string error;
    runner_.runCommands({c}, error);  // queues the event and runs the frame that delivers it
    after_frame();
}

// ---- input primitives ----

void Monkey::down(Vec2 p) {
    // One finger at a time, as the game takes touches: a finger left down is
    // lifted where it was before the next press, which would otherwise be a
    // second finger, ignored.
    if (touch_down_) up(last_touch_);
    queue_and_frame(command(engine::ScriptCommand::Down, p));
    touch_down_ = true;
    last_touch_ = p;
}

void Monkey::move(Vec2 p) {
    queue_and_frame(command(engine::ScriptCommand::Move, p));
    last_touch_ = p;
}

// The position is kept after the lift, because slide() starts from it and lift() uses it.
void Monkey::up(Vec2 p) {
    queue_and_frame(command(engine::ScriptCommand::Up, p));
    touch_down_ = false;
    last_touch_ = p;
}

void Monkey::slide(Vec2 to, double seconds) {
    // Copied first, since each move() overwrites last_touch_ and the line would otherwise bend as
    // it went.
    const Vec2 from = last_touch_;
    const int n = engine::frames_for_seconds(seconds);
    // Starts at 1, since the finger is already at the start, and the last step lands on the end
    // point. With n = 4 the moves are at 1/4, 1/2, 3/4 and 1 of the way; with n = 0 there is no
    // move and no division.
    for (int i = 1; i <= n; ++i) move(from + (to - from) * (float(i) / float(n)));
}

void Monkey::wait_seconds(double s) { frames(engine::frames_for_seconds(s)); }

void Monkey::lift() {
    if (touch_down_) up(last_touch_);
}

// ---- where to touch ----

std::vector<Monkey::Target> Monkey::targets() const {
    std::vector<Target> out;
    engine::Node* screen = running_screen();
    if (!screen) return out;
    const engine::Size win = engine::director().winSize();
    // The centre of the box decides: a box from x = -20 to 60 has its centre at 20 and counts as
    // in the frame, although part of it is cut off.
    auto in_frame = [&](const engine::Rect& r) {
        const Vec2 c{r.minX() + r.size.width / 2, r.minY() + r.size.height / 2};
        return c.x >= 0 && c.x <= win.width && c.y >= 0 && c.y <= win.height;
    };
    // Every sprite and button where it is drawn: every screen finds it there.
    auto walk = [&](auto&& self, const engine::Node& n) -> void {
        // The lambda has no name to call itself by, so it is handed to itself as self.
        for (const engine::Node* child : n.sortedChildren()) {
            const char* kind = child->kind();
            if (std::strcmp(kind, "sprite") == 0 || std::strcmp(kind, "image_button") == 0) {
                const engine::Rect drawn = child->worldBoundingBox();
                out.push_back({drawn, in_frame(drawn)});
            }
            // Nothing below a particle node is offered as a target.
            if (std::strcmp(kind, "particles") != 0) self(self, *child);
        }
    };
    walk(walk, *screen);
    return out;
}

// Draws come from rng_ in a fixed order, so one draw added or removed changes everything the same
// seed plays after it. The standard leaves the distributions' method open, so another standard
// library may also play a seed differently.
double Monkey::uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

bool Monkey::chance(double p) { return uniform(0, 1) < p; }

Vec2 Monkey::point_in(const engine::Rect& box) {
    // Inside the middle 80 % of the box, so rounding never lands on its edge.
    return {float(box.minX() + box.size.width * uniform(0.1, 0.9)),
            float(box.minY() + box.size.height * uniform(0.1, 0.9))};
}

Vec2 Monkey::anywhere() {
    const engine::Size win = engine::director().winSize();
    // Of all points, 60 % fall in the frame, 20 % in the frame widened by 300 units on each side,
    // and the remaining 20 % far away.
    if (chance(0.6)) return {float(uniform(0, win.width)), float(uniform(0, win.height))};
    if (chance(0.5)) return {float(uniform(-300, win.width + 300)), float(uniform(-300, win.height + 300))};
    // Far off the frame, in any direction, up to ten million units away
    // (now and then very much further).
    auto far = [&] { return float((chance(0.5) ? -1 : 1) * std::pow(10.0, chance(0.02) ? uniform(7, 30) : uniform(3, 7))); };
    // Braces evaluate from left to right, so x is always drawn before y and a seed gives the same
    // point each time.
    return {far(), far()};
}

Vec2 Monkey::over_the_girl() {
    // The girl stands in the middle of every activity; her face is in its
    // upper half.
    const engine::Size win = engine::director().winSize();
    // In a frame of 768 by 1024 this gives x from about 154 to 614 and y from about 410 to 922,
    // with y growing upwards.
    return {float(uniform(0.2, 0.8) * win.width), float(uniform(0.4, 0.9) * win.height)};
}

// ---- events ----

void Monkey::note_event_start(const char* kind) {
    // Called first in each kind of event, so what is counted is the state the event met. An event
    // that leads to another screen is credited to the one it started on.
    ++report_.events;
    ++report_.kinds[kind];
    ScreenCoverage& cov = report_.screens[screen_];
    ++cov.events;
    engine::Node* screen = running_screen();
    if (!screen) return;
    if (any_panel_open(*screen)) ++cov.panel_open_events;
    // The pop-up counts as showing as soon as its scale is above 0, so the frames in which it
    // grows are included.
    if (auto* photo = dynamic_cast<photo_view_playarea*>(screen); photo && photo->popup_layer->scaleX() > 0)
        ++report_.popup_events;
    if (auto* spa = dynamic_cast<spa_screen_playarea*>(screen))
        report_.spa_furthest_step = std::max(report_.spa_furthest_step, spa->tool_needto_use);
    if (auto* makeup = dynamic_cast<Makeup_screen_playarea*>(screen))
        note_open_categories(*makeup, "makeup", report_.categories_opened);
    if (auto* dressup = dynamic_cast<Dressup_playarea*>(screen))
        note_open_categories(*dressup, "dress-up", report_.categories_opened);
}

// Nine taps in ten aim at something inside the frame, the tenth at something parked outside it,
// such as the title's far-off buttons.
void Monkey::tap_target() {
    note_event_start("tap");
    std::vector<Target> all = targets();
    const bool in_frame = chance(0.9);
    std::vector<const Target*> pool;
    for (const Target& t : all)
        if (t.in_frame == in_frame) pool.push_back(&t);
    // The pool is empty when no target is on the chosen side of the frame. It must be handled
    // before the draw below, where size() - 1 would wrap round to a huge index.
    if (pool.empty()) {
        const Vec2 p = anywhere();
        down(p);
        up(p);
        return;
    }
    const Target& t = *pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(rng_)];
    const Vec2 p = point_in(t.box);
    down(p);
    up(p);
}

void Monkey::tap_anywhere() {
    note_event_start("tap anywhere");
    const Vec2 p = anywhere();
    down(p);
    up(p);
}

void Monkey::drag() {
    note_event_start("drag");
    // On the spa most drags pick up the due step's tool from its
    // tray icon and work
    // it over her face, so the treatment gets on.
    if (auto* spa = dynamic_cast<spa_screen_playarea*>(running_screen()); spa && chance(0.6)) {
        // With no icon for the current step this falls through to an ordinary drag.
        if (engine::Sprite* icon = spa->icon_of(spa->tool_needto_use)) {
            down(point_in(icon->worldBoundingBox()));
            const int segments = std::uniform_int_distribution<int>(3, 8)(rng_);
            // Three to eight strokes of 0.2 to 0.8 s each keep the tool in hand for 0.6 to 6.4 s.
            // Unlike the ordinary drag below, this one always lifts the finger at the end.
            for (int i = 0; i < segments; ++i) slide(over_the_girl(), uniform(0.2, 0.8));
            up(last_touch_);
            return;
        }
    }
    Vec2 start = anywhere();
    // Three drags in four start on a target in the frame; the others keep the point drawn above.
    if (chance(0.75)) {
        std::vector<Target> all = targets();
        std::erase_if(all, [](const Target& t) { return !t.in_frame; });
        if (!all.empty()) start = point_in(all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng_)].box);
    }
    down(start);
    const int segments = std::uniform_int_distribution<int>(1, 5)(rng_);
    for (int i = 0; i < segments; ++i) {
        const double r = uniform(0, 1);
        // The limits are running totals: 55 % of the strokes go over the girl, 40 % to a point in
        // the frame and 5 % anywhere at all.
        const Vec2 to = r < 0.55 ? over_the_girl() : r < 0.95 ? Vec2{float(uniform(0, 768)), float(uniform(0, 1024))}
                                                              : anywhere();
        slide(to, uniform(0.05, 0.7));
        if (chance(0.02)) {
            // Sent to the background with the finger down, and back.
            runner_.enterBackground();
            frames(std::uniform_int_distribution<int>(0, 5)(rng_));
            runner_.enterForeground();
        }
    }
    if (chance(0.9)) up(last_touch_);  // else left down until the next press lifts it
}

void Monkey::hold() {
    note_event_start("hold");
    std::vector<Target> all = targets();
    std::erase_if(all, [](const Target& t) { return !t.in_frame; });
    const Vec2 p = all.empty() ? anywhere() : point_in(all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng_)].box);
    down(p);
    wait_seconds(uniform(0.1, 1.5));
    // In 80 % of holds the finger lifts where it pressed and in 10 % somewhere else. In the last
    // 10 % it stays down, and the next down() or lift() raises it.
    if (chance(0.8))
        up(p);
    else if (chance(0.5))
        up(anywhere());  // lifted somewhere else, with no move between
}

void Monkey::wait_event() {
    note_event_start("wait");
    const double r = uniform(0, 1);
    // Most waits last under a third of a second, so the next event often meets actions still
    // running; the rarer long ones let them finish.
    if (r < 0.7)
        frames(std::uniform_int_distribution<int>(1, 20)(rng_));
    else if (r < 0.95)
        wait_seconds(uniform(0.3, 1.5));
    else
        wait_seconds(uniform(2, 5));
}

void Monkey::trip_to_background() {
    note_event_start("background");
    runner_.enterBackground();
    // What happens meanwhile is dropped: the frame loop is stopped.
    const int n = std::uniform_int_distribution<int>(0, 3)(rng_);
    for (int i = 0; i < n; ++i) {
        if (chance(0.5)) {
            const Vec2 p = anywhere();
            down(p);
            up(p);
        } else {
            frames(std::uniform_int_distribution<int>(1, 30)(rng_));
        }
    }
    if (chance(0.1)) queue_and_frame(command(engine::ScriptCommand::KeyBack));
    // The trip ends in the foreground in every case, or the events after it would be dropped as
    // well.
    runner_.enterForeground();
}

void Monkey::flurry() {
    note_event_start("flurry");
    // Several events delivered in one frame, in the order queued: presses on
    // two buttons at once (the second press, with the first finger still down,
    // is ignored as a second finger is), a back key with a tap, a press and
    // its lift.
    std::vector<engine::ScriptCommand> queued;
    // Read once for the whole flurry: no frame runs until everything is queued, so the boxes
    // cannot move in between.
    std::vector<Target> all = targets();
    std::erase_if(all, [](const Target& t) { return !t.in_frame; });
    const int n = std::uniform_int_distribution<int>(2, 6)(rng_);
    for (int i = 0; i < n; ++i) {
        const Vec2 p = all.empty() || chance(0.2) ? anywhere()
                                                  : point_in(all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng_)].box);
        const double r = uniform(0, 1);
        using K = engine::ScriptCommand::Kind;
        const K kind = r < 0.35 ? K::Down : r < 0.7 ? K::Up : r < 0.85 ? K::Move : r < 0.95 ? K::KeyBack : K::KeyOther;
        queued.push_back(command(kind, p));
        // The flurry bypasses down(), move() and up(), so the finger's state is kept by hand here.
        // Without it a later down() would not know that a finger has to be lifted first.
        if (kind == K::Down) touch_down_ = true;
        if (kind == K::Up) touch_down_ = false;
        if (kind == K::Down || kind == K::Up || kind == K::Move) last_touch_ = p;
    }
    std::string error;
    runner_.runCommands(queued, error);
    after_frame();
}

// The limits are running totals of one draw: 44 % taps on a target, 5 % taps anywhere, 22 % drags,
// 4 % holds, 2 % each for the back key and the other key, 16 % waits, and 2.5 % each for flurries
// and trips to the background.
void Monkey::one_event() {
    ++event_;
    const double r = uniform(0, 1);
    if (r < 0.44) {
        tap_target();
    } else if (r < 0.49) {
        tap_anywhere();
    } else if (r < 0.71) {
        drag();
    } else if (r < 0.75) {
        hold();
    } else if (r < 0.77) {
        note_event_start("back key");
        queue_and_frame(command(engine::ScriptCommand::KeyBack));
    } else if (r < 0.79) {
        note_event_start("other key");
        queue_and_frame(command(engine::ScriptCommand::KeyOther));
    } else if (r < 0.95) {
        wait_event();
    } else if (r < 0.975) {
        flurry();
    } else {
        trip_to_background();
    }
}

void Monkey::settle() {
    // Long enough for every navigation on its way (the hub's second, the
    // settings panel's half second) and every suspension to end.
    wait_seconds(kLongestSuspension + 0.2);
}

// Returns the number of presses it took, 0 if the title was already showing, or -1 after recording
// a break. The presses here do not count as events, so a break found on the way carries the number
// of the last event played.
int Monkey::back_to_title() {
    // A finger left down by a drag or hold is raised first, so that the walk back is made with
    // keys alone.
    lift();
    settle();
    ++report_.back_checks;
    int presses = 0;
    while (screen_ != "title") {
        // Tested before pressing, so exactly kBackBound presses are tried before giving up.
        if (presses == kBackBound) {
            add_break("the back key did not lead back to the title screen in " + std::to_string(kBackBound) +
                      " presses; still on the " + screen_ + " screen");
            return -1;
        }
        // A press while input is off is dropped, as it should be: wait for
        // the end of any suspension first.
        for (int f = 0; f < 90 && !engine::dispatcher().isEnabled(); ++f) frame();
        queue_and_frame(command(engine::ScriptCommand::KeyBack));
        ++presses;
        frame();  // a replacement takes effect at the start of the next frame
    }
    report_.most_back_presses = std::max(report_.most_back_presses, presses);
    return presses;
}

const Report& Monkey::run() {
    auto spacing = [&] {
        // Checks are spread around the wanted spacing: 100 gives 51 to 150 events between them. A
        // setting of 0 or less is treated as 1, which gives a check after every event.
        const long every = std::max(1L, options_.back_check_every);
        return std::uniform_int_distribution<long>(every / 2 + 1, every + every / 2)(rng_);
    };
    long next_check = report_.events + spacing();
    // Each event raises the count by one through note_event_start(), which is what brings this
    // loop to its end.
    while (report_.events < options_.events) {
        if (engine::runtime::quit_requested()) {
            add_break("the game asked to quit");
            break;
        }
        one_event();
        check_rest();
        if (report_.events >= next_check) {
            if (!options_.pictures_dir.empty()) {
                std::error_code ec;
                // Empties the folder at each check so that saved pictures do not pile up over a
                // long run. The report counts them from the trace, so the deletion does not change
                // its figure. With the error code, a folder that does not exist is skipped and
                // does not throw.
                for (const auto& f : std::filesystem::directory_iterator(options_.pictures_dir, ec))
                    std::filesystem::remove_all(f.path(), ec);
            }
            back_to_title();
            check_rest();
            next_check = report_.events + spacing();
        }
        if (options_.progress_every > 0 && report_.events % options_.progress_every == 0)
            std::fprintf(stderr, "monkey: %ld events, %ld frames, %ld breaks\n", report_.events, report_.frames,
                         report_.breaks_total);
    }
    // Also reached after a quit request, so a run always ends with a walk back to the title and a
    // last look at the nodes.
    back_to_title();
    check_rest();
    report_.longest_input_off = input_.longest();
    return report_;
}

// ---- the summary ----

std::string describe(const Report& r) {
    std::ostringstream out;
    char buf[256];
    // At 60 frames a second 3600 frames make a minute, so 9000 frames print as 2.5 minutes.
    std::snprintf(buf, sizeof buf, "%ld events, %ld frames (%.1f minutes of game time), %ld breaks\n", r.events,
                  r.frames, double(r.frames) / 3600.0, r.breaks_total);
    out << buf;
    out << "events by kind:";
    for (const auto& [kind, n] : r.kinds) out << "  " << kind << " " << n;
    out << "\n";
    std::snprintf(buf, sizeof buf, "%-10s %8s %10s %12s %14s\n", "screen", "visits", "events", "frames",
                  "panel open");
    out << buf;
    // Goes through the game's table and not the report, so a screen the monkey never reached still
    // gets a row, with zeros.
    for (const frame::ScreenTraits& row : frame::screens()) {
        const char* name = row.name;
        auto it = r.screens.find(name);
        const ScreenCoverage c = it == r.screens.end() ? ScreenCoverage{} : it->second;
        std::snprintf(buf, sizeof buf, "%-10s %8ld %10ld %12ld %14ld\n", name, c.visits, c.events, c.frames,
                      c.panel_open_events);
        out << buf;
    }
    std::snprintf(buf, sizeof buf,
                  "photo pop-up shown at %ld events; %ld pictures saved; %ld shares exported\n"
                  "spa: furthest step %d of 17\n",
                  r.popup_events, r.pictures_saved, r.shares_exported, r.spa_furthest_step);
    out << buf;
    // The 14 here, like the 17 above, is plain text and is not worked out from the panels, so it
    // has to be changed by hand along with them.
    out << "categories opened (" << r.categories_opened.size() << " of 14):";
    for (const std::string& c : r.categories_opened) out << " [" << c << "]";
    out << "\n";
    std::snprintf(buf, sizeof buf, "back-to-title checks: %ld, most presses needed %d (bound %d)\n", r.back_checks,
                  r.most_back_presses, kBackBound);
    out << buf;
    std::snprintf(buf, sizeof buf, "longest time with input off: %.3f s (bound %.3f s)\n", r.longest_input_off,
                  suspension_bound());
    out << buf;
    for (const Break& b : r.breaks) {
        std::snprintf(buf, sizeof buf, "BREAK at event %ld, t = %.3f s, on the %s screen: ", b.event, b.t,
                      b.screen.c_str());
        // The description is written straight to the stream, since it may be longer than buf,
        // where snprintf would cut it short.
        out << buf << b.what << "\n";
    }
    // With 250 breaks in total and 100 kept, this line reports 150 more.
    if (r.breaks_total > long(r.breaks.size()))
        out << "... and " << (r.breaks_total - long(r.breaks.size())) << " more breaks\n";
    return out.str();
}

}  // namespace monkey
