#pragma once
// The monkey: a seeded player that drives the whole game through the
// headless runner (the same input path as the mouse) and checks, while it
// plays, what must always hold:
//
// - the back key leads back to the title screen within kBackBound presses
//   (checked every few hundred events: press back, wait, count, go on);
// - input is never off longer than the game's longest input suspension
//   (kLongestSuspension) plus a margin, read from the trace's input switches;
// - a node that the screens move or scale with actions stands, whenever no
//   action runs on it, at a rest point the screens' tables name for it
//   (rest.h), not somewhere in between;
// - the trace has no "missing" asset records, and the game never asks to quit;
// - every sound effect a screen plays is in its list of assets, so it was
//   decoded when the screen was built, not on the tap.
//
// What it does: taps (mostly on the nodes of the running screen, where the
// screen's hit test or a button menu finds them, sometimes anywhere, far off
// the frame too), drags and slides over the girl (so the spa's tools get
// dragged over her face and the side panels get used), presses that are held
// or left down until the next press, back keys, other keys, flurries of
// several of these in one frame, waits, and trips to the background and back.
// One event is one of these; the run is repeatable for a seed.

#include "engine/geometry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace engine {
class HeadlessRunner;
class Node;
struct ScriptCommand;
}  // namespace engine

namespace monkey {

// The longest input suspension any screen asks for, in seconds: the spa's
// locks (its unlock delay and its one-second locks after the tray's back
// button and the lotion) and the dress-up panel's suspensions after a
// category opens and after an item is applied. The others are shorter (the
// video-ad buttons and the photo view's background button 0.8, the makeup
// panel's 0.7). Monkey::start checks the panels' tables against it.
constexpr double kLongestSuspension = 1.0;
// Timers fire on frame boundaries: a suspension may last a frame or two
// longer than asked.
constexpr double kSuspensionMargin = 0.1;
// Every activity's back key goes to the hub, the hub's and the story
// screen's to the title: two presses at most, once nothing is on its way.
constexpr int kBackBound = 2;

struct Options {
    uint32_t seed = 1;
    long events = 20000;
    // A back-to-title check after every this many events, give or take half.
    long back_check_every = 400;
    // Progress lines to stderr every this many events (0: none).
    long progress_every = 0;
    // Emptied at every back-to-title check: each share copies the latest
    // picture into the pictures folder.
    std::string pictures_dir;
};

// One broken invariant.
struct Break {
    long event = 0;   // the event during or after which it was seen
    double t = 0;     // game time
    std::string screen;
    std::string what;
};

struct ScreenCoverage {
    long visits = 0;
    long events = 0;   // events that began on this screen
    long frames = 0;
    long panel_open_events = 0;  // events that began with its settings panel folded out
};

struct Report {
    long events = 0;
    long frames = 0;
    std::map<std::string, ScreenCoverage> screens;  // by short screen name (the game's screen table)
    std::map<std::string, long> kinds;              // events by kind
    long back_checks = 0;
    int most_back_presses = 0;
    double longest_input_off = 0;
    long popup_events = 0;     // events that began with the photo pop-up shown
    long pictures_saved = 0;   // "file" records
    long shares_exported = 0;
    int spa_furthest_step = 0;
    std::set<std::string> categories_opened;  // "makeup lens", "dress-up shoes"...
    long breaks_total = 0;
    std::vector<Break> breaks;  // the first kMaxKeptBreaks of them
};
constexpr size_t kMaxKeptBreaks = 50;

// A printable summary: events, frames, the coverage of every screen in the
// game's screen table (registered: the game has started), breaks.
std::string describe(const Report& r);

// Watches on the nodes of one screen that must come to rest where the
// screen's tables say (see rest.h).
struct RestWatch {
    const engine::Node* node = nullptr;
    std::string name;
    // "" when the node stands at one of its rest points, else what is wrong.
    std::function<std::string()> off_rest;
};

// The input switch as the trace records it: how long input stays off.
class InputWatch {
public:
    // An "input" record: the switch turned to `enabled` at game time t.
    // Returns a description of a break when an off period ended too late.
    std::string switched(bool enabled, double t);
    // At game time `now`: a break when input has been off too long and this
    // off period has not been reported yet.
    std::string check(double now);
    double longest() const { return longest_; }
    bool off() const { return off_; }

private:
    bool off_ = false;
    bool reported_ = false;
    double since_ = 0;
    double longest_ = 0;
};

class Monkey {
public:
    // `runner` has started the game (game_native_init).
    Monkey(engine::HeadlessRunner& runner, const Options& options);
    ~Monkey();

    // Plays options.events events; every invariant is checked as it goes.
    const Report& run();

    // ---- single steps, for tests ----
    // Presses back until the title screen runs; the presses it took, or -1
    // when kBackBound presses did not get there (a break is recorded).
    int back_to_title();
    // Checks every rest watch of the running screen now.
    void check_rest();
    // One frame, then the checks that run after every frame.
    void frame();
    void frames(int n);
    // The screen's watches, built afresh (done by itself on every scene change).
    const std::vector<RestWatch>& watches() const { return watches_; }
    const Report& report() const { return report_; }
    // The short name of the running screen in the game's screen table
    // ("title", "hub", "spa"...).
    std::string screen_name() const;

private:
    struct Target {
        engine::Rect box;  // where a touch finds the node, window design units
        bool in_frame;
    };

    void one_event();
    void queue_and_frame(const engine::ScriptCommand& c);
    void down(engine::Vec2 p);
    void move(engine::Vec2 p);
    void up(engine::Vec2 p);
    void slide(engine::Vec2 to, double seconds);
    void wait_seconds(double s);
    void lift();
    void tap_target();
    void tap_anywhere();
    void drag();
    void hold();
    void trip_to_background();
    void wait_event();
    void flurry();
    void settle();
    void note_event_start(const char* kind);

    std::vector<Target> targets() const;
    engine::Vec2 point_in(const engine::Rect& box);
    engine::Vec2 anywhere();
    engine::Vec2 over_the_girl();
    double uniform(double lo, double hi);
    bool chance(double p);

    void after_frame();
    void rebuild_watches();
    void add_break(const std::string& what);

    engine::HeadlessRunner& runner_;
    Options options_;
    std::mt19937 rng_;
    Report report_;
    InputWatch input_;
    std::vector<RestWatch> watches_;
    std::set<const engine::Node*> reported_rest_;  // one break per node and visit
    std::string screen_;  // short name of the running screen
    bool scene_changed_ = false;
    // The screen running as the trace's records are read (by class name):
    // every effect it plays must be in its list, decoded as it was built.
    std::string sound_screen_;
    std::string sound_not_listed(const std::string& file) const;
    bool touch_down_ = false;
    engine::Vec2 last_touch_;
    long event_ = 0;
};

}  // namespace monkey
