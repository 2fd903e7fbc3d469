/*
 * Builds for one screen a list of watches, each a node, a name and a closure that returns an empty
 * string when the node is at rest and otherwise a text telling how it stands. rest_watches picks a
 * helper by the screen's dynamic type, then searches the node tree for settings panels. Built
 * positions and scales are copied while the list is made, but the node is read again on each call.
 * The closures hold raw node pointers, so they must not be called after the screen is gone. They
 * do not look at running actions; the caller has to ask only about nodes that have none.
 */
#include "tests/monkey/rest.h"

#include "frame/screen_frame.h"
#include "engine/director.h"
#include "engine/node.h"
#include "frame/category_panel.h"
#include "screens/dressup/dressup_playarea.h"
#include "screens/makeup/makeup_screen_playarea.h"
#include "frame/settings_panel.h"
#include "screens/photo/photo_view_playarea.h"
#include "screens/spa/spa_screen_playarea.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace monkey {
namespace {

using engine::Node;
using engine::Vec2;

// An action ends exactly on its target, so only the float noise of relative
// moves adding up is allowed for: a hundredth of a design unit, a thousandth
// of a scale, a hundredth of a degree.
constexpr float kTolerance = 0.01f;
constexpr float kScaleTolerance = 0.001f;

// The tolerance is inclusive, and a NaN on either side compares as not near, so a broken
// coordinate is reported rather than passed.
bool near(float a, float b, float tolerance = kTolerance) { return std::fabs(a - b) <= tolerance; }
bool near(Vec2 a, Vec2 b) { return near(a.x, b.x) && near(a.y, b.y); }
bool near_scale(Vec2 a, Vec2 b) { return near(a.x, b.x, kScaleTolerance) && near(a.y, b.y, kScaleTolerance); }

// Three decimals, one finer than kTolerance, so a node that just misses its rest point does not
// print as standing on it.
std::string point_text(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f)", double(p.x), double(p.y));
    return buf;
}

// Four decimals here, because scales are compared to a thousandth.
std::string scale_text(const Node& n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f x %.4f", double(n.scaleX()), double(n.scaleY()));
    return buf;
}

// A point at the window's scale, as the placement rule puts a design point.
Vec2 placed(Vec2 design, const frame::Scale& s) { return {design.x * s.scale_x, design.y * s.scale_y}; }

// Returns an empty string as soon as one of the rest points matches; otherwise the text lists
// every candidate, so a failure shows what was expected.
std::string not_at(const Node& n, const std::vector<Vec2>& rest) {
    for (Vec2 p : rest)
        if (near(n.position(), p)) return "";
    std::string list;
    for (Vec2 p : rest) list += (list.empty() ? "" : ", ") + point_text(p);
    return "stands at " + point_text(n.position()) + ", none of its rest points " + list;
}

// The scale counterpart of not_at. Both axes must match the same entry: 1 x 0 matches neither {0,
// 0} nor {1, 1}.
std::string not_scaled(const Node& n, const std::vector<Vec2>& rest) {
    for (Vec2 s : rest)
        if (near_scale({n.scaleX(), n.scaleY()}, s)) return "";
    std::string list;
    for (Vec2 s : rest) list += (list.empty() ? "" : ", ") + point_text(s);
    return "is drawn at scale " + scale_text(n) + ", none of its rest scales " + list;
}

// Both a position and a scale check on one node.
RestWatch at_rest(const Node* n, std::string name, std::vector<Vec2> points, std::vector<Vec2> scales = {}) {
    // An empty list means that side is not checked, so callers pass {} for the points of nodes
    // that only change scale. Position is tested first, and a node wrong in both reports only its
    // position. Each return gives a std::string because the lambda's return type is deduced and
    // has to agree.
    return {n, std::move(name), [n, points = std::move(points), scales = std::move(scales)] {
                if (!points.empty())
                    if (std::string why = not_at(*n, points); !why.empty()) return why;
                if (!scales.empty()) return not_scaled(*n, scales);
                return std::string();
            }};
}

Vec2 scale_of(const Node* n) { return {n->scaleX(), n->scaleY()}; }

// ---- settings panels ----

Vec2 slide_unit(int direction, const frame::Scale& s) {
    switch (direction) {  // 1 down, 2 up, 3 right, 4 left
        case 1: return {0, -s.scale_y};
        case 2: return {0, s.scale_y};
        case 3: return {s.scale_x, 0};
        case 4: return {-s.scale_x, 0};
    }
    // Any other direction gives a zero step, so the folded-out rest point is then the gear's own
    // position.
    return {};
}

void panel_watches(const SettingsPanel* panel, const std::string& screen, std::vector<RestWatch>& out) {
    const frame::Scale s = frame::window_scale();
    const Node* gear = panel->button_menus[SettingsPanel::kGear];
    const std::string prefix = screen + " settings panel ";
    for (int tag = 1; tag <= panel->button_count; ++tag) {
        const Node* menu = panel->button_menus[tag];
        // Tag 1 gets no offset. With direction 3, scale_x 0.5 and tag 4, the menu rests 0.5 * 3 =
        // 1.5 slide steps to the right of the gear.
        const Vec2 out_by = slide_unit(panel->slide_direction, s) * (SettingsPanel::kSlideStep * float(tag - 1));
        // The gear's position and is_panel_open are read when the watch is asked, so one watch
        // serves both states. Only the point for the current state is accepted: a menu still
        // folded out while the panel says it is closed is reported.
        out.push_back({menu, prefix + "menu " + std::to_string(tag), [panel, gear, menu, out_by] {
                           const Vec2 folded = gear->position();
                           const Vec2 want = panel->is_panel_open ? folded + out_by : folded;
                           if (near(menu->position(), want)) return std::string();
                           return "stands at " + point_text(menu->position()) + "; with the panel " +
                                  (panel->is_panel_open ? "folded out" : "folded in") + " it rests at " +
                                  point_text(want);
                       }});
    }
    if (const auto* turning = dynamic_cast<const class Setting_Playarea*>(panel)) {
        const Node* button = turning->setting_button;
        // The angle is compared as rotation() gives it, without wrapping, so 360 does not count as
        // 0.
        out.push_back({button, prefix + "gear", [panel, button] {
                           const float want = panel->is_panel_open ? 180.0f : 0.0f;
                           if (near(button->rotation(), want)) return std::string();
                           char buf[96];
                           std::snprintf(buf, sizeof buf, "is turned %.3f degrees; with the panel %s it rests at %.0f",
                                         double(button->rotation()), panel->is_panel_open ? "folded out" : "folded in",
                                         double(want));
                           return std::string(buf);
                       }});
    }
}

// Tests the node itself and then its whole subtree, so a panel is found at whatever depth the
// screen holds it.
void find_panels(const Node& n, const std::string& screen, std::vector<RestWatch>& out) {
    if (const auto* panel = dynamic_cast<const SettingsPanel*>(&n)) panel_watches(panel, screen, out);
    for (const Node* child : n.sortedChildren()) find_panels(*child, screen, out);
}

// ---- the category side panel (makeup, dress-up) ----

template <class S>
void side_panel_watches(S& screen, const std::string& name, std::vector<RestWatch>& out) {
    const frame::Scale s = frame::window_scale();
    const float m = s.mean();
    const category_panel::Config& cfg = S::panel_config();
    using category_panel::kOffRight;
    using category_panel::kSlotX;

    // The first point is read now, before a touch can slide the panel, and the second comes from
    // the config in design units and so goes through placed().
    out.push_back(at_rest(screen.side_panel, name + " side panel",
                          {screen.side_panel->position(), placed(cfg.panel_shown, s)}));
    std::vector<Vec2> next{screen.side_next->position(), placed(cfg.next_arrow_forward, s),
                           placed(cfg.next_arrow_backward, s)};
    // Opening a category can leave the next arrow at that category's own point, so every category
    // adds one.
    for (const category_panel::Category& cat : cfg.categories) next.push_back(placed(cat.next_arrow_opened, s));
    out.push_back(at_rest(screen.side_next, name + " side next arrow", next));
    out.push_back(at_rest(screen.side_back, name + " side back arrow",
                          {screen.side_back->position(), placed(cfg.back_arrow_opened, s),
                           placed(cfg.back_arrow_forward, s), placed(cfg.back_arrow_backward, s)}));

    for (int c = 0; c < S::kCategories; ++c) {
        const category_panel::Category& cat = cfg.categories[size_t(c)];
        engine::Sprite** thumbs = screen.thumbs(typename S::Category(c));
        for (int n = 1; n <= category_panel::kItems; ++n) {
            // Thumbnails count from 1 and the table rows from 0, with five slots to a page: n = 7
            // gives i = 6 and slot 1, the second place on its page. The first five take the
            // opened, back and leave_forward points, the others page1 and leave_back.
            const size_t i = size_t(n - 1), slot = i % 5;
            std::vector<Vec2> points{placed({kOffRight, cat.parking_y[i]}, s), placed({kOffRight, cat.away_y[i]}, s)};
            if (n <= 5) {
                points.push_back(placed({kSlotX, cat.opened[slot]}, s));
                points.push_back(placed({kSlotX, cat.back[slot]}, s));
                points.push_back(placed(cat.leave_forward[slot], s));
            } else {
                points.push_back(placed({kSlotX, cat.page1[slot]}, s));
                points.push_back(placed(cat.leave_back[slot], s));
            }
            // The resting factor follows the window's two scales separately, while the pop ends on
            // their mean for both axes, so the two entries have different proportions in a
            // stretched window.
            const std::vector<Vec2> scales{{cat.thumb_factor * s.scale_x, cat.thumb_factor * s.scale_y},
                                           {cat.pop_b * m, cat.pop_b * m}};
            out.push_back(at_rest(thumbs[n], name + " " + cat.name + " thumbnail " + std::to_string(n),
                                  std::move(points), scales));
        }
    }
}

// ---- the spa ----

void spa_watches(spa_screen_playarea& spa, std::vector<RestWatch>& out) {
    const frame::Scale s = frame::window_scale();
    const float m = s.mean();
    const Node* tray = spa.tool_tray;
    const Vec2 home = tray->position();
    const float page = engine::director().designResolution().width;
    out.push_back({tray, "spa tool tray", [tray, home, page] {
                       const Vec2 p = tray->position();
                       // The distance from home is rounded to whole pages and compared in design
                       // units, so the usual tolerance applies. With a page of 1000, 1999.995 is
                       // 0.005 from two pages and passes; 1500 rounds to 2000 and is reported. The
                       // number of pages is not limited.
                       const float pages = (p.x - home.x) / page;
                       if (near(p.y, home.y) && near(pages * page, std::round(pages) * page)) return std::string();
                       return "stands at " + point_text(p) + ", not whole pages of " + std::to_string(int(page)) +
                              " from where it was built " + point_text(home);
                   }});
    // A drop is shown by the showers and the steamer (to m; the shower's
    // finish sets 1) and dried by the towels.
    for (size_t i = 0; i < spa.water_drop.size(); ++i)
        out.push_back(at_rest(spa.water_drop[i], "spa water drop " + std::to_string(i + 1), {},
                              {{0, 0}, {m, m}, {1, 1}}));
    // The dots are indexed by the pimples' count, so pimple_dot needs at least as many entries as
    // pimple.
    for (size_t i = 0; i < spa.pimple.size(); ++i) {
        out.push_back(at_rest(spa.pimple[i], "spa pimple " + std::to_string(i + 1), {},
                              {scale_of(spa.pimple[i]), {0, 0}}));
        out.push_back(at_rest(spa.pimple_dot[i], "spa pimple dot " + std::to_string(i + 1), {},
                              {scale_of(spa.pimple_dot[i]), {0, 0}}));
    }
    for (const Node* circle : {static_cast<const Node*>(spa.left_dark_circle), static_cast<const Node*>(spa.right_dark_circle)}) {
        const Vec2 built = scale_of(circle);
        const uint8_t opacity = circle->opacity();
        out.push_back({circle, circle == spa.left_dark_circle ? "spa left dark circle" : "spa right dark circle",
                       [circle, built, opacity] {
                           // Scale and opacity have to agree on one state. A circle shrunk to 0
                           // but still at its built opacity is neither, which two separate lists
                           // of allowed values would let through.
                           const bool as_built = near_scale(scale_of(circle), built) && circle->opacity() == opacity;
                           const bool gone = near_scale(scale_of(circle), {0, 0}) && circle->opacity() == 0;
                           if (as_built || gone) return std::string();
                           return "is drawn at scale " + scale_text(*circle) + " and opacity " +
                                  std::to_string(circle->opacity()) + ", neither as built nor faded out and gone";
                       }});
    }
}

// ---- the dress-up buttons ----

void dressup_button_watches(Dressup_playarea& d, std::vector<RestWatch>& out) {
    const frame::Scale s = frame::window_scale();
    for (const Dressup_playarea::SlideIn& row : Dressup_playarea::slide_in()) {
        // Each table row holds a pointer to member, which picks the button out of this screen. The
        // watch's name shows the row's unscaled design point, while the check uses the placed one.
        const Node* button = d.*row.button;
        // The category's pulse runs to 0.9 and back to 1.
        out.push_back(at_rest(button, "dress-up category button at " + point_text(row.rest), {placed(row.rest, s)},
                              {scale_of(button), {1, 1}}));
    }
}

}  // namespace

std::vector<RestWatch> rest_watches(Node& screen) {
    std::vector<RestWatch> out;
    // Screens that match no branch below keep their kind() as the name and get only the settings
    // panel watches, or an empty list if they hold no panel.
    std::string name = screen.kind();
    if (auto* spa = dynamic_cast<spa_screen_playarea*>(&screen)) {
        name = "spa";
        spa_watches(*spa, out);
    } else if (auto* makeup = dynamic_cast<Makeup_screen_playarea*>(&screen)) {
        name = "makeup";
        side_panel_watches(*makeup, name, out);
    } else if (auto* dressup = dynamic_cast<Dressup_playarea*>(&screen)) {
        name = "dress-up";
        side_panel_watches(*dressup, name, out);
        dressup_button_watches(*dressup, out);
    } else if (auto* photo = dynamic_cast<photo_view_playarea*>(&screen)) {
        name = "photo";
        const Node* popup = photo->popup_layer;
        out.push_back(at_rest(popup, "photo pop-up", {}, {{0, 0}, {1, 1}}));
    }
    // Runs after the branches because the panel watches take the final name as their prefix.
    find_panels(screen, name, out);
    return out;
}

}  // namespace monkey
