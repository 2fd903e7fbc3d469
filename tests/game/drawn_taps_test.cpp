// A child taps what she sees: on every activity screen, every button, arrow
// and thumbnail found drawn in the dumped node tree answers a tap at its
// drawn centre and 15 % inside each of its drawn edges, and does what that
// item does and nothing another item does. A dragged spa tool stays under
// the finger. (The title, hub and story screens' buttons are tapped the
// same way in their own tests.)
#include "app/globals.h"
#include "engine/director.h"
#include "game_fixture.h"
#include "screens/dressup/dressup_playarea.h"
#include "screens/makeup/makeup_screen_playarea.h"
#include "frame/settings_panel.h"
#include "screens/photo/photo_view_playarea.h"
#include "screens/spa/spa_screen_playarea.h"

#include <functional>
#include <sstream>

namespace {

using namespace game_test;
using engine::Vec2;

struct Spot {
    const char* name;
    float fx, fy;  // of the drawn box, from its left and bottom
};
constexpr Spot kSpots[] = {
    {"its drawn centre", 0.5f, 0.5f},         {"15 % inside its left edge", 0.15f, 0.5f},
    {"15 % inside its right edge", 0.85f, 0.5f}, {"15 % inside its bottom edge", 0.5f, 0.15f},
    {"15 % inside its top edge", 0.5f, 0.85f},
};

// A node as the dump shows it drawn: its image and its box in the window.
struct Drawn {
    std::string kind, image;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Vec2 at(const Spot& s) const { return {x0 + s.fx * (x1 - x0), y0 + s.fy * (y1 - y0)}; }
};

class DrawnTapsTest : public GameTest {
public:  // also for the screen helpers below
    // Every sprite and button the dump shows drawn: visible with all its
    // parents, not transparent, with an area, and its centre in the frame.
    std::vector<Drawn> drawn_nodes(const std::string& name) {
        play("dump " + name);
        std::vector<Drawn> out;
        auto walk = [&](auto&& self, const json& n) -> void {
            if (!n.value("visible", true)) return;
            const std::string kind = n.value("kind", "");
            if ((kind == "sprite" || kind == "image_button") && n.value("opacity", 255) > 0 && n.contains("world")) {
                const json& w = n.at("world");
                Drawn d{kind, n.value("image", ""), w[0].get<float>(), w[1].get<float>(), w[2].get<float>(),
                        w[3].get<float>()};
                const Vec2 c = d.at(kSpots[0]);
                if (d.x1 > d.x0 && d.y1 > d.y0 && c.x >= 0 && c.x <= 768 && c.y >= 0 && c.y <= 1024)
                    out.push_back(d);
            }
            if (n.contains("children"))
                for (const json& c : n.at("children")) self(self, c);
        };
        walk(walk, dump(name));
        return out;
    }
    // The one drawn node showing `image`; fails the test when there is none
    // or more than one.
    Drawn drawn(const std::vector<Drawn>& all, const std::string& image, const std::string& kind = "sprite") {
        std::vector<Drawn> found;
        for (const Drawn& d : all)
            if (d.image == image && d.kind == kind) found.push_back(d);
        EXPECT_EQ(found.size(), 1u) << image << " is drawn " << found.size() << " times";
        return found.empty() ? Drawn{} : found.front();
    }
    // A finger reaches the spot: it lies inside the frame.
    static bool reaches(const Drawn& d, const Spot& s) {
        const Vec2 p = d.at(s);
        return p.x >= 0 && p.x <= 768 && p.y >= 0 && p.y <= 1024;
    }
    static std::vector<Spot> reachable(const Drawn& d) {
        std::vector<Spot> out;
        for (const Spot& s : kSpots)
            if (reaches(d, s)) out.push_back(s);
        return out;
    }
    void tap_at(Vec2 p) { play(tap(p)); }
};

// ---- makeup and dress-up: category buttons, side arrows, thumbnails ----

// How a child gets a category's button onto the frame.
template <class S>
void bring_buttons_in(DrawnTapsTest& t, S* s, engine::Sprite* button);

template <>
void bring_buttons_in<Makeup_screen_playarea>(DrawnTapsTest& t, Makeup_screen_playarea* s, engine::Sprite* button) {
    // The strip pages until the button stands on it, by its drawn next arrow.
    for (int i = 0; i < 4 && !t.drawn_nodes("strip").empty(); ++i) {
        const engine::Rect b = button->worldBoundingBox();
        if (b.minX() >= 0 && b.maxX() <= 768) return;
        t.play(GameTest::tap(GameTest::drawn_point(s->strip_next)));
    }
}

template <>
void bring_buttons_in<Dressup_playarea>(DrawnTapsTest& t, Dressup_playarea*, engine::Sprite*) {
    t.play("wait 0.6");  // the buttons slide in
}

template <class S>
class PanelScreen {
public:
    using C = typename S::Category;
    explicit PanelScreen(DrawnTapsTest& t) : t_(t) {}

    S* fresh() {
        t_.template show<S>();
        return t_.template screen<S>();
    }
    // A fresh screen with category c open on page `page`, as a child gets there.
    S* opened(int c, int page) {
        S* s = fresh();
        bring_buttons_in<S>(t_, s, s->button(C(c)));
        t_.play(GameTest::tap(GameTest::drawn_point(s->button(C(c)))) + "wait 1.5");
        EXPECT_EQ(*s->open_flag(C(c)), 1) << "the category opens at its button's drawn centre";
        if (page == 1) t_.play(GameTest::tap(GameTest::drawn_point(s->side_next)) + "wait 1.5");
        EXPECT_EQ(s->side_page, page);
        return s;
    }

    void every_category_button() {
        for (int c = 0; c < S::kCategories; ++c) {
            S* s = fresh();
            bring_buttons_in<S>(t_, s, s->button(C(c)));
            const Drawn button = t_.drawn(t_.drawn_nodes("buttons"), s->button(C(c))->file());
            for (const Spot& spot : DrawnTapsTest::reachable(button)) {
                SCOPED_TRACE(button.image + " at " + spot.name);
                s = fresh();
                bring_buttons_in<S>(t_, s, s->button(C(c)));
                t_.tap_at(button.at(spot));
                for (int o = 0; o < S::kCategories; ++o)
                    EXPECT_EQ(*s->open_flag(C(o)), o == c ? 1 : 0) << S::panel_config().categories[size_t(o)].name;
            }
        }
    }

    void every_side_arrow() {
        for (int c = 0; c < S::kCategories; ++c) {
            S* s = opened(c, 0);
            for (const Spot& spot : kSpots) {
                SCOPED_TRACE(std::string(S::panel_config().categories[size_t(c)].name) + ", arrows at " + spot.name);
                const Drawn next = t_.drawn(t_.drawn_nodes("side"), s->side_next->file());
                const int applied = FullScreen_ad;
                t_.tap_at(next.at(spot));
                t_.play("wait 1.5");
                EXPECT_EQ(s->side_page, 1) << "the next arrow pages";
                const Drawn back = t_.drawn(t_.drawn_nodes("side"), s->side_back->file());
                t_.tap_at(back.at(spot));
                t_.play("wait 1.5");
                EXPECT_EQ(s->side_page, 0) << "the back arrow pages back";
                EXPECT_EQ(FullScreen_ad, applied) << "an arrow puts nothing on";
            }
        }
    }

    void every_thumbnail() {
        for (int c = 0; c < S::kCategories; ++c) {
            const category_panel::Category& cat = S::panel_config().categories[size_t(c)];
            for (int page : {0, 1}) {
                S* s = opened(c, page);
                for (int n = 1 + 5 * page; n <= 5 + 5 * page; ++n) {
                    const std::string image = frame::numbered(cat.thumb_pattern, n);
                    for (const Spot& spot : kSpots) {
                        SCOPED_TRACE(image + " at " + spot.name);
                        // Drawn afresh each time: a tapped thumbnail ends its
                        // pop at another size.
                        const Drawn thumb = t_.drawn(t_.drawn_nodes("thumbs"), image);
                        if (!DrawnTapsTest::reaches(thumb, spot)) continue;
                        FullScreen_ad = 0;
                        t_.tap_at(thumb.at(spot));
                        EXPECT_EQ(FullScreen_ad, 1) << "one item goes on";
                        EXPECT_EQ(s->worn(C(c))->file(), frame::numbered(cat.worn_pattern, n));
                        t_.play("wait 1.2");  // the celebration's suspension and the pop
                    }
                }
            }
        }
    }

private:
    DrawnTapsTest& t_;
};

TEST_F(DrawnTapsTest, MakeupCategoryButtonsOpenTheirCategory) {
    PanelScreen<Makeup_screen_playarea>(*this).every_category_button();
}
TEST_F(DrawnTapsTest, MakeupSideArrowsPage) { PanelScreen<Makeup_screen_playarea>(*this).every_side_arrow(); }
TEST_F(DrawnTapsTest, MakeupThumbnailsPutOnTheirItem) { PanelScreen<Makeup_screen_playarea>(*this).every_thumbnail(); }
TEST_F(DrawnTapsTest, DressupCategoryButtonsOpenTheirCategory) {
    PanelScreen<Dressup_playarea>(*this).every_category_button();
}
TEST_F(DrawnTapsTest, DressupSideArrowsPage) { PanelScreen<Dressup_playarea>(*this).every_side_arrow(); }
TEST_F(DrawnTapsTest, DressupThumbnailsPutOnTheirItem) { PanelScreen<Dressup_playarea>(*this).every_thumbnail(); }

// The makeup strip's arrows page it both ways wherever they are drawn.
TEST_F(DrawnTapsTest, MakeupStripArrowsPage) {
    show<Makeup_screen_playarea>();
    auto* s = screen<Makeup_screen_playarea>();
    const int first = s->strip_page;
    for (const Spot& spot : kSpots) {
        SCOPED_TRACE(spot.name);
        const Drawn next = drawn(drawn_nodes("strip"), s->strip_next->file());
        ASSERT_TRUE(reaches(next, spot));
        tap_at(next.at(spot));
        EXPECT_EQ(s->strip_page, first + 1);
        // The back arrow stands partly off the frame's left edge.
        const Drawn back = drawn(drawn_nodes("strip"), s->strip_back->file());
        ASSERT_TRUE(reaches(back, kSpots[0]));
        tap_at(back.at(reaches(back, spot) ? spot : kSpots[0]));
        EXPECT_EQ(s->strip_page, first);
    }
}

// The dress-up screen's next button takes the outfit to the photo view.
TEST_F(DrawnTapsTest, DressupNextButtonOpensThePhotoView) {
    show<Dressup_playarea>();
    const Drawn next = drawn(drawn_nodes("next"), screen<Dressup_playarea>()->next_button->file());
    for (const Spot& spot : reachable(next)) {
        SCOPED_TRACE(spot.name);
        show<Dressup_playarea>();
        play("wait 0.6");
        mark();
        tap_at(next.at(spot));
        play("wait 0.1");
        EXPECT_EQ(scenes(), std::vector<std::string>{"photo_view_playarea"});
    }
}

// ---- the photo view ----

class DrawnPhotoTapsTest : public DrawnTapsTest {
protected:
    bool wantRenderer() const override { return true; }  // the camera captures
};

TEST_F(DrawnPhotoTapsTest, BackgroundButtonAndCameraDoTheirOwnThing) {
    struct Case {
        const char* what;
        engine::Sprite* photo_view_playarea::*button;
        int background_steps;  // how far the background moves on
        int camera_clicks;
    };
    const Case cases[] = {
        {"the background button", &photo_view_playarea::bg_change_button, 1, 0},
        {"the camera", &photo_view_playarea::camera_button, 0, 1},
    };
    for (const Case& c : cases) {
        show<photo_view_playarea>();
        const Drawn button = drawn(drawn_nodes("photo"), (screen<photo_view_playarea>()->*c.button)->file());
        for (const Spot& spot : reachable(button)) {
            SCOPED_TRACE(std::string(c.what) + " at " + spot.name);
            show<photo_view_playarea>();
            auto* s = screen<photo_view_playarea>();
            const int before = s->background_index;
            mark();
            tap_at(button.at(spot));
            play("wait 0.1");
            EXPECT_EQ(s->background_index, before + c.background_steps);
            EXPECT_EQ(effects("camera_Click.wav"), c.camera_clicks);
            EXPECT_EQ(effects("texture_change.mp3"), c.background_steps);
        }
    }
}

// ---- the spa: the due tool's icon and the held tool ----
// (Its page buttons stand off the frame: the tray turns by itself.)

TEST_F(DrawnTapsTest, SpaDueIconPicksItsToolAndTheToolStaysUnderTheFinger) {
    show<spa_screen_playarea>();
    const Drawn icon = drawn(drawn_nodes("tray"), screen<spa_screen_playarea>()->icon_of(1)->file());
    for (const Spot& spot : reachable(icon)) {
        SCOPED_TRACE(spot.name);
        show<spa_screen_playarea>();
        auto* s = screen<spa_screen_playarea>();
        std::ostringstream down;
        const Vec2 p = icon.at(spot);
        down << "down " << p.x << " " << p.y;
        play(down.str());
        EXPECT_EQ(s->tool_using, 1) << "the first step's tool is picked";
        // Anywhere the finger goes, the tool is drawn under it.
        for (Vec2 finger : {Vec2{384, 800}, Vec2{200, 300}, Vec2{600, 950}}) {
            std::ostringstream move;
            move << "move " << finger.x << " " << finger.y;
            play(move.str());
            const Vec2 drawn_at = s->convertToWorldSpace(s->cream_applier->position());
            EXPECT_NEAR(drawn_at.x, finger.x, 0.01) << "at y " << finger.y;
            EXPECT_NEAR(drawn_at.y, finger.y, 0.01) << "at y " << finger.y;
        }
        play("up 600 950");
    }
}

// ---- the settings panel's gear, on every activity ----

TEST_F(DrawnTapsTest, EveryActivitysGearFoldsItsPanelOut) {
    struct Case {
        const char* name;
        std::function<void(GameTest&)> show;
    };
    const Case cases[] = {
        {"spa", [](GameTest& t) { t.show<spa_screen_playarea>(); }},
        {"makeup", [](GameTest& t) { t.show<Makeup_screen_playarea>(); }},
        {"dress-up", [](GameTest& t) { t.show<Dressup_playarea>(); }},
        {"photo view", [](GameTest& t) { t.show<photo_view_playarea>(); }},
    };
    for (const Case& c : cases) {
        c.show(*this);
        auto running_panel = [] { return panel_of(engine::director().runningScene()->sortedChildren().front()); };
        SettingsPanel* panel = running_panel();
        ASSERT_NE(panel, nullptr) << c.name;
        const Drawn gear = drawn(drawn_nodes("gear"), panel->setting_button->normalImage()->file(), "image_button");
        for (const Spot& spot : reachable(gear)) {
            SCOPED_TRACE(std::string(c.name) + ", the gear at " + spot.name);
            c.show(*this);
            panel = running_panel();
            tap_at(gear.at(spot));
            EXPECT_TRUE(panel->is_panel_open);
        }
    }
}

}  // namespace
