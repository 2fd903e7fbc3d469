#pragma once
// The category side panel of the makeup and dress-up screens, written once:
//
// - a category button slides that category's thumbnails 1-5 onto the side
//   panel (and the panel and its arrows in) and sends every other
//   category's thumbnails off the right edge;
// - the side arrows page between items 1-5 and 6-10 of the open category;
// - a tap on thumbnail n counts towards the next interstitial (the process
//   global FullScreen_ad, shared by both screens), plays a sound, pops the
//   thumbnail and puts worn image n on the character: the worn sprite gets
//   the new image through the texture cache and keeps its position, scale
//   and drawn rectangle;
// - every applied item is celebrated with one of three voice-and-particle
//   pairs, drawn from the game's seeded random source.
//
// What differs between the two screens is data: a table of the screen's
// categories (images, factors, parking points, slot heights, pops) and a
// table of the panel's moves, sounds and input suspensions. The screen keeps
// its own state (open flags, node pointers, thumbnail arrays, side_page,
// item_index, celebration_particle) and hands the panel pointers to it once
// its nodes are built; the panel never owns a node.

#include "frame/screen_frame.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
}

namespace category_panel {

// Design units and seconds every panel shares.
constexpr float kSlotX = 715;        // the thumbnails' column on the side panel
constexpr float kOffRight = 1500;    // where thumbnails wait, off the right edge
constexpr float kPanelMoveSeconds = 0.5f;
constexpr float kThumbMoveSeconds = 0.8f;
constexpr float kPopSeconds = 0.2f;  // each of the pop's two steps
constexpr int kItems = 10;           // items 1 to 10 in every category

using Column = std::array<float, 5>;   // y of slots 1-5, top to bottom
using PerItem = std::array<float, kItems>;  // one value for each item 1-10
using Exits = std::array<engine::Vec2, 5>;  // one point for each item leaving a page

// Where the five thumbnails of a page usually go when the panel turns it:
// off the right edge, each at a height of its own.
constexpr Exits kLeaveForward{{{kOffRight, 770}, {kOffRight, 605}, {kOffRight, 455}, {kOffRight, 295}, {kOffRight, 380}}};
constexpr Exits kLeaveBack{{{kOffRight, 280}, {kOffRight, 780}, {kOffRight, 680}, {kOffRight, 580}, {kOffRight, 480}}};

// One category, constant.
struct Category {
    const char* name;
    const char* thumb_pattern;  // printf pattern of the item number
    float thumb_factor;         // thumbnails are drawn at factor x the screen's scale
    const char* worn_pattern;   // the worn sprite's image for item n
    PerItem parking_y;          // at x kOffRight, where the screen builds them
    Column opened;              // page 0 as its button opens it
    Column back;                // page 0 as the side back arrow brings it
    Column page1;               // items 6-10
    PerItem away_y;             // at x kOffRight, when another category opens
    Exits leave_forward;        // items 1-5, when the panel pages to 6-10
    Exits leave_back;           // items 6-10, when the panel pages back
    float pop_a, pop_b;         // the tapped thumbnail pops to a x m, then to b x m
    engine::Vec2 next_arrow_opened;  // the side next arrow, once this category opens
    const char* open_sound;
    float button_pulse_seconds;  // > 0: its button pulses to 0.9 and back to 1, each step this long
};

// How the thumbnails of `leaving` go when `opened` opens. Without a rule
// they slide to their away points.
enum class Leave { Slide, ToParkingAtOnce, AwayAtOnce };
constexpr int kAnyOther = -1;
struct LeaveRule {
    int opened;  // a category's index, or kAnyOther (every category but `leaving`)
    int leaving;
    Leave how;
};

// The panel's own moves, sounds and suspensions on one screen.
struct Config {
    std::span<const Category> categories;  // in the screen's category order
    std::span<const LeaveRule> leave_rules;
    engine::Vec2 panel_shown;        // the side panel, once any category opens
    engine::Vec2 back_arrow_opened;  // the side back arrow when a category opens
    engine::Vec2 next_arrow_forward, back_arrow_forward;    // after the side next arrow
    engine::Vec2 next_arrow_backward, back_arrow_backward;  // after the side back arrow
    const char* forward_sound;
    const char* backward_sound;
    float open_suspension;         // input off after a category opens
    float celebration_suspension;  // input off after an item is applied
    int celebration_z;
};

// What the panel of `config` loads as its screen is built (every category's
// thumbnails) and plays and bursts on taps, for the screen's list.
struct Config;
void list_assets(const Config& config, frame::ScreenAssets& out);

// The voice and particle burst after an applied item, drawn at random.
struct Celebration {
    const char* log_line;
    const char* voice;
    const char* particles;
};
extern const Celebration kCelebrations[3];

// What the screen does for the panel.
class Host {
public:
    // Input off for `seconds`, back on through the screen's set_touch_enable.
    virtual void suspend_input_for(float seconds) = 0;
    // Called first when item n of a category is applied (the screen's own
    // bookkeeping); the default does nothing.
    virtual void item_chosen(std::size_t /*category*/, int /*n*/) {}
    // The screen's celebration; the panel calls it with 0.1 after every
    // applied item, and the screen calls celebrate() from it.
    virtual void finel_particle(float) = 0;

protected:
    ~Host() = default;
};

// The screen's own members for one category.
struct CategoryMembers {
    int* open;                 // its open flag, 0 or 1
    engine::Sprite* button;
    engine::Sprite** thumbs;   // 11 entries; 1 to 10 are filled by build_thumbnails
    engine::Sprite* worn;
};

struct Members {
    std::vector<CategoryMembers> categories;  // in the order of Config::categories
    int* side_page;
    int* item_index;  // the thumbnail loops' counter, left at 11
    engine::Sprite* side_panel;
    engine::Sprite* side_next;
    engine::Sprite* side_back;
    engine::ParticleSystem** celebration_particle;
};

// The members of a screen that names them the usual way: side_page,
// item_index, side_panel, side_next, side_back, celebration_particle, and
// per category (S::Category, 0 to S::kCategories - 1) open_flag, button,
// thumbs and worn.
template <class S>
Members members_of(S& screen) {
    Members m{{},
              &screen.side_page,
              &screen.item_index,
              screen.side_panel,
              screen.side_next,
              screen.side_back,
              &screen.celebration_particle};
    for (int c = 0; c < S::kCategories; ++c) {
        const auto cat = typename S::Category(c);
        m.categories.push_back({screen.open_flag(cat), screen.button(cat), screen.thumbs(cat), screen.worn(cat)});
    }
    return m;
}

// The shared interstitial counter: the 16th item tap of the process and
// every 15th after it ask the host for an interstitial.
void count_item_tap();


class Panel {
public:
    // Once the screen's nodes exist; `screen` is where thumbnails and
    // celebrations are added, `s` its window values.
    void bind(const Config& config, Members members, engine::Node& screen, const frame::Scale& s, Host& host);

    // Every category's ten thumbnails, in the category order, at their
    // factors and parking points.
    void build_thumbnails();

    // The panel's hit tests of one touch, in order, with no early exit: the
    // side next arrow, the side back arrow, the category buttons (each only
    // while its category is closed), then thumbnails 1 to 10 of every
    // category.
    void touch(engine::Vec2 point);

    void open(std::size_t category);
    // The side next arrow (forward: items 6-10 in, 1-5 out) or the side
    // back arrow (1-5 back in, 6-10 out).
    void turn_page(bool forward);
    void apply(std::size_t category, int n);
    // The burst and voice of a celebration; `at` in window units.
    void celebrate(engine::Vec2 at);

    std::size_t size() const { return members_.categories.size(); }

private:
    Leave leave_for(std::size_t opened, std::size_t leaving) const;
    void move(engine::Node* node, float seconds, engine::Vec2 design) const;
    // Placed now: a move still running on the node ends here, so it stays put.
    void place_at_once(engine::Node* node, engine::Vec2 design) const;

    const Config* config_ = nullptr;
    Members members_;
    engine::Node* screen_ = nullptr;
    frame::Scale scale_;
    Host* host_ = nullptr;
};

}  // namespace category_panel
