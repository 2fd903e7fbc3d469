// The dress-up screen: its layout and default outfit at two window sizes,
// the category buttons sliding in, the side panel of each category
// (opening, paging, applying an item, the pop and the celebration where the
// item is worn), the interstitial counter it shares with the makeup screen,
// its input suspensions, the hand-off of the outfit to the photo view and
// the back key.
#include "engine/director.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "game_fixture.h"
#include "screens/dressup/dressup_playarea.h"
#include "screens/menu/level_screen.h"
#include "frame/settings_panel.h"
#include "screens/photo/photo_view_playarea.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

using namespace game_test;
using frame::numbered;
using D = Dressup_playarea;
using engine::Vec2;
using Column = std::array<float, 5>;
using PerItem = std::array<float, 10>;


// Everything the screen promises about one category.
struct Cat {
    const char* name;
    int D::*open;
    engine::Sprite* D::*button;
    engine::Sprite* (D::*thumbs)[11];
    engine::Sprite* D::*worn;
    int D::*chosen;
    int D::*picked;
    const char* button_image;
    Vec2 button_start, button_rest;
    const char* thumb_pattern;
    const char* worn_pattern;
    const char* default_worn;
    PerItem parking;
    Column opened, back, page1;
    float pulse_seconds;
    float next_arrow_y;
};

constexpr PerItem kPark{780, 680, 580, 480, 380, 280, 780, 680, 580, 480};
constexpr PerItem kAway{810, 710, 610, 510, 410, 310, 810, 710, 610, 510};
constexpr Column kDress{750, 620, 495, 375, 255};
constexpr Column kEarring{750, 630, 515, 415, 300};
constexpr Column kNecklace{730, 630, 530, 420, 300};
constexpr Column kBracelet{730, 620, 500, 370, 260};

// In the screen's category order: hair, dress, earring, necklace, bracelet, shoes.
const Cat kCats[] = {
    {"hair", &D::hair_open, &D::hair_button, &D::hair_thumbs, &D::worn_hair, &D::hair_item, &D::hair_picked,
     "Hair Button.png", {-1500, 470}, {70, 560}, "Hair %d_Penal.png", "Hair-%d_Use.png", "Hair-8_Use.png",
     {770, 605, 580, 480, 380, 280, 780, 680, 580, 480}, {755, 650, 530, 400, 280}, {750, 650, 530, 400, 280},
     {740, 630, 540, 400, 280}, 0.5f, 171.559189f},
    {"dress", &D::dress_open, &D::dress_button, &D::dress_thumbs, &D::worn_dress, &D::dress_item, &D::dress_picked,
     "Dress button.png", {-1500, 750}, {70, 820}, "Dress %d_Penal.png", "Dress %d_Use.png", "Dress 4_Use.png", kPark,
     kDress, kDress, kDress, 0.2f, 170.559189f},
    {"earring", &D::earring_open, &D::earring_button, &D::earring_thumbs, &D::worn_earring, &D::earring_item,
     &D::earring_picked, "Earing Button.png", {-1500, 600}, {70, 690}, "Earing %d_Penal.png", "Earing-%d_Use.png",
     "Earing-4_Use.png", kPark, kEarring, kEarring, kEarring, 0.2f, 171.559189f},
    {"necklace", &D::necklace_open, &D::necklace_button, &D::necklace_thumbs, &D::worn_necklace, &D::necklace_item,
     &D::necklace_picked, "Neckless button.png", {-1500, 340}, {70, 430}, "neckless_panel_%d.png",
     "Neckless-%d_Use.png", "Neckless-8_Use.png", kPark, kNecklace, kNecklace, kNecklace, 0.2f, 171.559189f},
    {"bracelet", &D::bracelet_open, &D::bracelet_button, &D::bracelet_thumbs, &D::worn_bracelet, &D::bracelet_item,
     &D::bracelet_picked, "Braclate Button.png", {-1500, 210}, {70, 300}, "Braclate %d_Penal.png",
     "Braclate %d_Use.png", "Braclate 10_Use.png", kPark, kBracelet, kBracelet, kBracelet, 0.2f, 171.559189f},
    {"shoes", &D::shoes_open, &D::shoes_button, &D::shoes_thumbs, &D::worn_shoes, &D::shoes_item, &D::shoes_picked,
     "Shoe_Buttoon.png", {-1500, 80}, {70, 170}, "Shoe_panel_%d.png", "Shoe %d_use.png", "Shoe 3_use.png", kPark,
     {745, 610, 485, 365, 250}, {740, 610, 485, 365, 250}, {725, 610, 485, 365, 260}, 0.2f, 171.559189f},
};
const Cat& cat_named(const std::string& name) {
    for (const Cat& c : kCats)
        if (name == c.name) return c;
    throw std::runtime_error("no category " + name);
}

constexpr Vec2 kSideBackOnPage1{716, 839.46051f};

class DressupTest : public GameTest {
public:
    D* s() { return screen<D>(); }
    engine::Sprite* thumb(const Cat& c, int n) { return (s()->*c.thumbs)[n]; }
    int& flag(const Cat& c) { return s()->*c.open; }

    // A tap where the layer's design point `p` is drawn.
    void press(Vec2 p) { play(tap(drawn_at(p))); }
    void down_on(const engine::Node* n) {
        const Vec2 p = drawn_point(n);
        play("down " + std::to_string(p.x) + " " + std::to_string(p.y));
    }
    void press_node(const engine::Node* n) { play(tap(drawn_point(n))); }

    // A fresh screen, the buttons slid in, the category opened.
    void open_fresh(const Cat& c) {
        show<D>();
        seconds(0.6);
        open(c);
    }
    void open(const Cat& c) {
        press_node(s()->*c.button);
        seconds(1.05);
    }
    void page_forward() {
        press_node(s()->side_next);
        seconds(1);
    }
    void page_back() {
        press_node(s()->side_back);
        seconds(1);
    }
    // Taps thumbnail n where it stands and waits out the suspension.
    void apply(const Cat& c, int n) {
        press_node(thumb(c, n));
        seconds(1.05);
    }
    struct Applied {
        const char* category;
        int n;
    };
    // Each item in turn, its category opened and paged to it first.
    void put_on(const std::vector<Applied>& items) {
        for (const Applied& a : items) {
            const Cat& cat = cat_named(a.category);
            if (s()->*cat.open == 0) open(cat);
            if ((a.n > 5) != (s()->side_page == 1)) {
                if (a.n > 5) page_forward();
                else page_back();
            }
            apply(cat, a.n);
        }
    }
    // The images of her six worn sprites, in the category order.
    static std::array<std::string, 6> wearing(const DressedFigure& f) {
        return {f.worn_hair->file(),     f.worn_dress->file(),    f.worn_earring->file(),
                f.worn_necklace->file(), f.worn_bracelet->file(), f.worn_shoes->file()};
    }
    int open_count() {
        int n = 0;
        for (const Cat& c : kCats) n += flag(c);
        return n;
    }
    std::vector<std::string> hand_off_lines() const {
        std::vector<std::string> out;
        for (const json& r : records("log"))
            if (r.value("text", "").find(" for photoview=") != std::string::npos) out.push_back(r.value("text", ""));
        return out;
    }
};

// ---- layout ----

// The window in design units for one test; the game's own is 768 x 1024.
struct WindowSize {
    WindowSize(float w, float h) { engine::director().setDesignResolution(w, h); }
    ~WindowSize() { engine::director().setDesignResolution(768, 1024); }
};

// At 768 x 1024 every node stands at its design point; at 1536 x 2048 every
// point doubles and the thumbnails are drawn at 1.2.
TEST_F(DressupTest, RowsStandAtTheirDesignPointsAndSheWearsTheDefaultOutfit) {
    for (const float k : {1.0f, 2.0f}) {
        SCOPED_TRACE("window x" + std::to_string(k));
        WindowSize window(768 * k, 1024 * k);
        show<D>();
        D* d = s();
        struct Row {
            engine::Sprite* node;
            const char* image;
            Vec2 at;
            int z = 0;
            float scale_y = 1;
        };
        const Row rows[] = {
            {d->background, "Dress_I Pad Size.png", {384, 512}, 0, 1.3f},
            {d->character, "dress_Character.png", {384, 520}},
            {d->eye_shadow, "Eye-Shadow-8_Use.png", {395.979919f, 924.322815f}},
            {d->eye_whites, "dress_Eye-White-Part.png", {395.979919f, 919.330933f}},
            {d->eyelash, "Eye-Lash-1_Use.png", {396.978241f, 919.330933f}},
            {d->blusher, "Blusher-1_Use.png", {397.976654f, 890.378479f}},
            {d->left_eye_ball, "Left-Eye-Ball.png", {373.017639f, 918.332642f}},
            {d->right_eye_ball, "Right-Eye-Ball.png", {418.94223f, 918.332642f}},
            {d->lips, "Lips-1_Use.png", {396.978241f, 879.396606f}},
            {d->worn_shoes, "Shoe 3_use.png", {460.873352f, 146.600174f}},
            {d->worn_dress, "Dress 4_Use.png", {398.974976f, 445.109894f}, 5},
            {d->worn_necklace, "Neckless-8_Use.png", {399.974976f, 793.539185f}, 5},
            {d->worn_hair, "Hair-8_Use.png", {399.973328f, 875.403137f}, 6},
            {d->worn_earring, "Earing-4_Use.png", {396.978241f, 876.401489f}, 10},
            {d->worn_bracelet, "Braclate 10_Use.png", {533.753601f, 761.590088f}, 5},
            {d->dress_button, "Dress button.png", {-1500, 750}},
            {d->earring_button, "Earing Button.png", {-1500, 600}},
            {d->hair_button, "Hair Button.png", {-1500, 470}},
            {d->necklace_button, "Neckless button.png", {-1500, 340}},
            {d->bracelet_button, "Braclate Button.png", {-1500, 210}},
            {d->shoes_button, "Shoe_Buttoon.png", {-1500, 80}},
            {d->side_panel, "Side-Penal.png", {1500, 520}, 0, 0.9f},
            {d->side_next, "dress_up_next_button.png", {1500, 150}},
            {d->side_back, "dress_up_back_button.png", {1500, 905}},
        };
        // Nodes in the order they were added; z-orders sort them for drawing.
        std::vector<engine::Node*> added = d->sortedChildren();
        std::stable_sort(added.begin(), added.end(),
                         [](const engine::Node* a, const engine::Node* b) { return a->orderOfArrival() < b->orderOfArrival(); });
        ASSERT_EQ(added.size(), 24u + 60u + 2u + 1u);
        for (size_t i = 0; i < std::size(rows); ++i) {
            const Row& r = rows[i];
            SCOPED_TRACE(std::to_string(i + 1) + " " + r.image);
            ASSERT_NE(r.node, nullptr);
            EXPECT_EQ(added[i], r.node) << "built in table order";
            EXPECT_EQ(r.node->file(), r.image);
            const Vec2 want{r.at.x * k, r.at.y * k};
            if (i >= 15 && i <= 20) {
                // a category button, one frame into its slide
                EXPECT_NEAR(r.node->position().x, want.x, 60 * k);
                EXPECT_NEAR(r.node->position().y, want.y, 4 * k);
            } else {
                EXPECT_EQ(r.node->position(), want);
            }
            EXPECT_FLOAT_EQ(r.node->scaleX(), k);
            EXPECT_FLOAT_EQ(r.node->scaleY(), r.scale_y * k);
            EXPECT_EQ(r.node->localZOrder(), r.z);
            EXPECT_EQ(r.node->anchorPoint(), (Vec2{0.5f, 0.5f}));
            EXPECT_TRUE(r.node->isVisible());
            EXPECT_EQ(r.node->opacity(), 255);
        }
        // The thumbnails in the category order, at 0.6 and their parking
        // points; then the next and video-ad buttons; the settings panel last.
        size_t i = std::size(rows);
        for (const Cat& c : kCats) {
            for (int n = 1; n <= 10; ++n) {
                SCOPED_TRACE(std::string(c.name) + " " + std::to_string(n));
                engine::Sprite* t = thumb(c, n);
                EXPECT_EQ(added[i++], t);
                EXPECT_EQ(t->file(), numbered(c.thumb_pattern, n));
                EXPECT_FLOAT_EQ(t->scaleX(), 0.6f * k);
                EXPECT_FLOAT_EQ(t->scaleY(), 0.6f * k);
                EXPECT_EQ(t->position(), (Vec2{1500 * k, c.parking[size_t(n - 1)] * k}));
                EXPECT_EQ(t->localZOrder(), 0);
            }
            EXPECT_EQ((d->*c.thumbs)[0], nullptr);
            EXPECT_EQ((d->*c.button)->file(), c.button_image);
            EXPECT_EQ((d->*c.worn)->file(), c.default_worn);
        }
        EXPECT_EQ(added[i], d->next_button);
        EXPECT_EQ(d->next_button->file(), "Next-Button.png");
        EXPECT_EQ(d->next_button->position(), (Vec2{710 * k, 960 * k}));
        EXPECT_EQ(added[i + 1], d->video_button);
        EXPECT_EQ(d->video_button->file(), "video_ads_button.png");
        auto* panel = dynamic_cast<SettingsPanel*>(added[i + 2]);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->localZOrder(), 500);
        EXPECT_EQ(d->sortedChildren().back(), panel) << "drawn above everything the screen builds";
        EXPECT_FLOAT_EQ(d->scaleY(), 0.85f);
        EXPECT_FLOAT_EQ(d->scaleX(), 1);

        // Start state.
        EXPECT_EQ(open_count(), 0);
        EXPECT_EQ(d->side_page, 0);
        EXPECT_EQ(d->item_index, 11);
        EXPECT_EQ(d->particle_x, 0);
        EXPECT_EQ(d->particle_y, 0);
        EXPECT_EQ(d->celebration_particle, nullptr);
        for (const Cat& c : kCats) {
            EXPECT_EQ(d->*c.chosen, 0) << c.name;
            EXPECT_EQ(d->*c.picked, 0) << c.name;
        }
        EXPECT_TRUE(engine::dispatcher().isEnabled());
        // Built quietly; the only actions are the six buttons' slides.
        EXPECT_EQ(records("sfx").size(), 0u);
        EXPECT_EQ(records("host").size(), 0u);
        for (engine::Node* n : d->sortedChildren()) {
            const bool button = std::any_of(std::begin(kCats), std::end(kCats),
                                            [&](const Cat& c) { return d->*c.button == n; });
            EXPECT_EQ(n->runningActionCount(), button ? 1u : 0u);
        }
        // Nothing stands right of the frame's edge: the panel waits beyond it.
        for (engine::Sprite* n : {d->side_panel, d->side_next, d->side_back})
            EXPECT_GE(n->boundingBox().minX(), 768 * k);
        for (const Cat& c : kCats)
            for (int n = 1; n <= 10; ++n) EXPECT_GE(thumb(c, n)->boundingBox().minX(), 768 * k);
    }
}

// The buttons slide together from x = -1500 to their rest points in 0.5 s;
// a touch at a rest point finds a button only once it has got there.
TEST_F(DressupTest, CategoryButtonsSlideInAndAreHitWhereTheyAreAtTheTime) {
    show<D>();
    D* d = s();
    seconds(0.25 - 1.0 / 60);  // half way, with the frame show() ran
    for (const Cat& c : kCats) {
        EXPECT_NEAR((d->*c.button)->position().x, (c.button_start.x + c.button_rest.x) / 2, 1) << c.name;
        EXPECT_NEAR((d->*c.button)->position().y, (c.button_start.y + c.button_rest.y) / 2, 1) << c.name;
        EXPECT_FALSE(frame::hit(d->*c.button, drawn_at(c.button_rest))) << c.name;
    }
    press(cat_named("hair").button_rest);
    EXPECT_EQ(d->hair_open, 0) << "the hair button has not got there yet";
    seconds(0.3);
    for (const Cat& c : kCats) {
        EXPECT_EQ((d->*c.button)->position(), c.button_rest) << c.name;
        EXPECT_EQ((d->*c.button)->runningActionCount(), 0u) << c.name;
    }
    press(cat_named("hair").button_rest);
    EXPECT_EQ(d->hair_open, 1);
}

// ---- each category ----

void PrintTo(const Cat& c, std::ostream* os) { *os << c.name; }

class EachOutfitCategory : public DressupTest, public ::testing::WithParamInterface<Cat> {};

// Opened while another category is open: exactly one stays open, its button
// pulses, items 1-5 slide into the slots, 6-10 stay put and every other
// category's thumbnails slide away.
TEST_P(EachOutfitCategory, OpeningSlidesItsFirstFiveInAndSendsTheOthersAway) {
    const Cat& c = GetParam();
    const Cat& before = cat_named(std::string(c.name) == "hair" ? "shoes" : "hair");
    open_fresh(before);
    page_forward();  // the open category on its second page; opening starts over at 0
    D* d = s();
    std::vector<Vec2> own_later;
    for (int n = 6; n <= 10; ++n) own_later.push_back(thumb(c, n)->position());

    mark();
    down_on(d->*c.button);
    EXPECT_EQ(flag(c), 1);
    EXPECT_EQ(open_count(), 1);
    EXPECT_EQ(d->side_page, 0);
    EXPECT_EQ(fields("sfx", "file"), std::vector<std::string>{"tap_sound.mp3"});
    EXPECT_FALSE(engine::dispatcher().isEnabled());
    EXPECT_TRUE(d->isScheduled(&D::set_touch_enable));
    play("up 0 0");

    // The pulse: down to 0.9 over its first step, back to 1 over its second.
    seconds(c.pulse_seconds);
    EXPECT_NEAR((d->*c.button)->scaleX(), 0.9, 0.02);
    seconds(c.pulse_seconds + 0.02);
    EXPECT_FLOAT_EQ((d->*c.button)->scaleX(), 1);
    EXPECT_FLOAT_EQ((d->*c.button)->scaleY(), 1);

    seconds(1.05 - 2 * c.pulse_seconds - 0.02);
    EXPECT_TRUE(engine::dispatcher().isEnabled());
    EXPECT_EQ(input_switches(), (std::vector<bool>{false, true}));
    EXPECT_EQ(d->side_panel->position(), (Vec2{700, 500}));
    EXPECT_EQ(d->side_next->position(), (Vec2{726.437134f, c.next_arrow_y}));
    EXPECT_EQ(d->side_back->position(), (Vec2{1500, 820}));
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(thumb(c, n)->position(), (Vec2{715, c.opened[size_t(n - 1)]})) << n;
    for (int n = 6; n <= 10; ++n) EXPECT_EQ(thumb(c, n)->position(), own_later[size_t(n - 6)]) << n;
    for (const Cat& k : kCats) {
        if (std::string(k.name) == c.name) continue;
        for (int n = 1; n <= 10; ++n)
            EXPECT_EQ(thumb(k, n)->position(), (Vec2{1500, kAway[size_t(n - 1)]})) << k.name << " " << n;
    }
}

// Forward ("click.mp3"): items 6-10 into the page-1 slots, 1-5 off the frame;
// back ("tap_sound.mp3"): 1-5 into the slots once more, 6-10 off. Neither
// suspends input.
TEST_P(EachOutfitCategory, SidePagingBothWays) {
    const Cat& c = GetParam();
    open_fresh(c);
    D* d = s();
    const engine::Rect frame{{0, 0}, {768, 1024}};
    mark();
    page_forward();
    EXPECT_EQ(d->side_page, 1);
    EXPECT_EQ(fields("sfx", "file"), std::vector<std::string>{"click.mp3"});
    EXPECT_TRUE(input_switches().empty());
    EXPECT_EQ(d->side_next->position(), (Vec2{1500, 170}));
    EXPECT_EQ(d->side_back->position(), kSideBackOnPage1);
    for (int n = 6; n <= 10; ++n) EXPECT_EQ(thumb(c, n)->position(), (Vec2{715, c.page1[size_t(n - 6)]})) << n;
    for (int n = 1; n <= 5; ++n) {
        const Vec2 at = thumb(c, n)->position();
        EXPECT_EQ(at.x, 1500) << n;
        EXPECT_TRUE(at.y >= 240 && at.y <= 800) << n;
    }

    mark();
    page_back();
    EXPECT_EQ(d->side_page, 0);
    EXPECT_EQ(fields("sfx", "file"), std::vector<std::string>{"tap_sound.mp3"});
    EXPECT_TRUE(input_switches().empty());
    EXPECT_EQ(d->side_back->position(), (Vec2{1500, 820}));
    EXPECT_EQ(d->side_next->position(), (Vec2{726.437134f, 171.559189f}));
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(thumb(c, n)->position(), (Vec2{715, c.back[size_t(n - 1)]})) << n;
    for (int n = 6; n <= 10; ++n) {
        const Vec2 at = thumb(c, n)->position();
        EXPECT_FALSE(frame.contains(at)) << n;
        EXPECT_TRUE(at.y >= 240 && at.y <= 800) << n;
    }
    EXPECT_EQ(d->side_panel->position(), (Vec2{700, 500})) << "once shown the panel stays";
}

// Thumbnail n puts worn image n on, with no offset; the worn sprite keeps
// its place, scale and drawn rectangle; the thumbnail pops to 0.5 and ends
// at 0.6; the celebration bursts where the item is worn, at z-order 25,
// above every worn item and below the settings panel.
TEST_P(EachOutfitCategory, EveryItemPutsItsOwnImageOnAndIsCelebratedWhereItIsWorn) {
    const Cat& c = GetParam();
    open_fresh(c);
    D* d = s();
    engine::Sprite* worn = d->*c.worn;
    const Vec2 at = worn->position();
    const int z = worn->localZOrder();
    const engine::Size size = worn->contentSize();
    const engine::Rect box = worn->boundingBox();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        if (n == 6) page_forward();
        mark();
        down_on(thumb(c, n));
        EXPECT_EQ(worn->file(), numbered(c.worn_pattern, n));
        EXPECT_EQ(d->*c.chosen, n);
        EXPECT_EQ(d->*c.picked, 1);
        EXPECT_EQ(effects("texture_change.mp3"), 1);
        EXPECT_EQ(worn->position(), at);
        EXPECT_EQ(worn->localZOrder(), z);
        EXPECT_FLOAT_EQ(worn->scaleX(), 1);
        EXPECT_FLOAT_EQ(worn->scaleY(), 1);
        EXPECT_EQ(worn->contentSize(), size);
        EXPECT_EQ(worn->boundingBox().origin, box.origin);

        EXPECT_EQ(d->particle_x, int(std::trunc(at.x)));
        EXPECT_EQ(d->particle_y, int(std::trunc(at.y)));
        ASSERT_NE(d->celebration_particle, nullptr);
        EXPECT_EQ(d->celebration_particle->position(), (Vec2{float(d->particle_x), float(d->particle_y)}));
        EXPECT_EQ(d->celebration_particle->localZOrder(), 25);
        const auto& drawn = d->sortedChildren();
        const auto burst = std::find(drawn.begin(), drawn.end(), d->celebration_particle);
        EXPECT_TRUE(dynamic_cast<SettingsPanel*>(*(burst + 1)) != nullptr) << "just below the settings panel";
        EXPECT_FALSE(engine::dispatcher().isEnabled());
        play("up 0 0");

        const float smallest = smallest_scale_x(thumb(c, n), 27);
        EXPECT_NEAR(smallest, 0.5, 0.03);
        EXPECT_FLOAT_EQ(thumb(c, n)->scaleX(), 0.6f);
        EXPECT_FLOAT_EQ(thumb(c, n)->scaleY(), 0.6f);
        seconds(0.6);
    }
    EXPECT_EQ(d->item_index, 11);
}

INSTANTIATE_TEST_SUITE_P(Dressup, EachOutfitCategory, ::testing::ValuesIn(kCats),
                         [](const auto& info) { return std::string(info.param.name); });

// The burst's place is the worn sprite's position truncated to whole window
// units, not rounded: at twice the size hair stands at (799.946656, 1750.806274).
TEST_F(DressupTest, TheBurstStandsAtTheWornItemInWholeWindowUnits) {
    WindowSize window(1536, 2048);
    open_fresh(cat_named("hair"));
    D* d = s();
    press_node(d->hair_thumbs[2]);
    EXPECT_EQ(d->particle_x, 799);
    EXPECT_EQ(d->particle_y, 1750);
    ASSERT_NE(d->celebration_particle, nullptr);
    EXPECT_EQ(d->celebration_particle->position(), (Vec2{799, 1750}));
    EXPECT_FLOAT_EQ(d->celebration_particle->scaleX(), 2);
    EXPECT_FLOAT_EQ(d->celebration_particle->scaleY(), 2);
    seconds(1.05);
}

// The dress-up screen's bursts go the same way as the makeup screen's.
TEST_F(DressupTest, SpentBurstsLeaveTheScreenButTheLatestStays) {
    const Cat& dress = cat_named("dress");
    open_fresh(dress);
    D* d = s();
    const size_t children = d->childCount();
    for (int n = 1; n <= 5; ++n) apply(dress, n);
    seconds(6);
    EXPECT_EQ(d->childCount(), children + 1);
    ASSERT_NE(d->celebration_particle, nullptr);
    EXPECT_EQ(d->celebration_particle->parent(), d);
}

TEST_F(DressupTest, TheOpenCategorysOwnButtonDoesNothingAtAll) {
    open_fresh(cat_named("necklace"));
    D* d = s();
    std::vector<size_t> actions;
    for (engine::Node* n : d->sortedChildren()) actions.push_back(n->runningActionCount());
    mark();
    press_node(d->necklace_button);
    EXPECT_EQ(records("sfx").size(), 0u);
    EXPECT_TRUE(input_switches().empty());
    std::vector<size_t> after;
    for (engine::Node* n : d->sortedChildren()) after.push_back(n->runningActionCount());
    EXPECT_EQ(after, actions);
    EXPECT_EQ(d->necklace_open, 1);
}

// Paging does not suspend input, so two quick touches on the side next
// arrow (still sliding away) take side_page to 2; then nothing moves until
// it is back at 1 or 0, and opening a category sets it to 0.
TEST_F(DressupTest, QuickTouchesOnASideArrowLeaveThePagesOutOfStep) {
    const Cat& shoes = cat_named("shoes");
    open_fresh(shoes);
    D* d = s();
    press_node(d->side_next);
    press_node(d->side_next);
    EXPECT_EQ(d->side_page, 2);
    seconds(1);
    auto positions = [&] {
        std::vector<Vec2> out;
        for (int n = 1; n <= 10; ++n) out.push_back(thumb(shoes, n)->position());
        return out;
    };
    const std::vector<Vec2> page1 = positions();
    for (int n = 6; n <= 10; ++n) EXPECT_EQ(thumb(shoes, n)->position().x, 715);
    page_back();
    EXPECT_EQ(d->side_page, 1);
    EXPECT_EQ(positions(), page1) << "back at 1 without moving any";
    open(cat_named("bracelet"));
    EXPECT_EQ(d->side_page, 0);
}

// During a page change the thumbnails slide without an input suspension, so
// a child can catch one on its way in.
TEST_F(DressupTest, ASlidingThumbnailCanBeTouchedWhereItIs) {
    const Cat& earring = cat_named("earring");
    open_fresh(earring);
    D* d = s();
    press_node(d->side_next);
    seconds(0.4);
    engine::Sprite* sixth = thumb(earring, 6);
    ASSERT_GT(sixth->runningActionCount(), 0u);
    const Vec2 mid = sixth->position();
    ASSERT_GT(mid.x, 715);
    ASSERT_LT(mid.x, 1500);
    press_node(sixth);
    EXPECT_EQ(d->earring_item, 6);
    EXPECT_EQ(d->worn_earring->file(), "Earing-6_Use.png");
}

// ---- input suspensions ----

// Opening a category and applying an item switch the whole app's input off
// for 1 s (the screen, the settings panel's gear, the back key), the
// video-ad button for 0.8 s; each ends through set_touch_enable.
TEST_F(DressupTest, SuspensionsBlockTheWholeAppUntilSetTouchEnable) {
    struct Case {
        const char* what;
        std::function<void(DressupTest&)> start;
        double seconds;
    };
    const Case cases[] = {
        {"a category opens", [](DressupTest& t) { t.press_node(t.s()->dress_button); }, 1},
        {"an item is applied",
         [](DressupTest& t) {
             t.open(cat_named("dress"));
             t.mark();
             t.press_node(t.thumb(cat_named("dress"), 1));
         },
         1},
        {"the video-ad button", [](DressupTest& t) { t.press({20100000, 820}); }, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show<D>();
        seconds(0.6);
        D* d = s();
        SettingsPanel* panel = nullptr;
        for (engine::Node* n : d->sortedChildren())
            if (auto* p = dynamic_cast<SettingsPanel*>(n)) panel = p;
        ASSERT_NE(panel, nullptr);
        mark();
        c.start(*this);
        EXPECT_FALSE(engine::dispatcher().isEnabled());
        EXPECT_TRUE(d->isScheduled(&D::set_touch_enable));
        const int touches = screen_touches();
        // A second item tap, the gear and the back key are all ignored.
        play(tap(drawn_point(d->dress_thumbs[2])) + tap(drawn_point(panel->setting_button)) + "key back\n");
        EXPECT_NE(d->dress_item, 2);
        EXPECT_FALSE(panel->is_panel_open);
        EXPECT_EQ(logs("You pressed back button"), 0);
        EXPECT_EQ(screen_touches(), touches);
        seconds(c.seconds - 0.2);
        EXPECT_FALSE(engine::dispatcher().isEnabled());
        seconds(0.15);
        EXPECT_TRUE(engine::dispatcher().isEnabled());
        EXPECT_FALSE(d->isScheduled(&D::set_touch_enable));
    }
    EXPECT_EQ(host_calls("displayVideoAds"), 1);
}

// ---- the interstitial counter ----

// The count is the process's: taps on the makeup screen (here 14 of them)
// and on this one add up, the 16th asks for an interstitial, then every
// 15th; a new visit shows the defaults again and the count goes on.
TEST_F(DressupTest, ItemTapsCountOnFromTheMakeupScreensAndAcrossVisits) {
    FullScreen_ad = 14;
    const Cat& bracelet = cat_named("bracelet");
    open_fresh(bracelet);
    mark();
    apply(bracelet, 1);  // tap 15
    EXPECT_EQ(host_calls("AppLovin_FullAd"), 0);
    apply(bracelet, 2);  // tap 16
    EXPECT_EQ(host_calls("AppLovin_FullAd"), 1);
    EXPECT_EQ(logs("AppLovin_FullAd CALLED"), 1);
    EXPECT_EQ(FullScreen_ad, 1);

    play("key back\nwait 0.1");
    EXPECT_EQ(scenes(), std::vector<std::string>{"level_screen"});
    open_fresh(bracelet);
    for (const Cat& c : kCats) EXPECT_EQ((s()->*c.worn)->file(), c.default_worn) << c.name;
    mark();
    for (int tap_no = 17; tap_no <= 46; ++tap_no) {
        const size_t before = records("host").size();
        apply(bracelet, 1 + tap_no % 5);
        const bool asked = records("host").size() > before;
        EXPECT_EQ(asked, tap_no == 31 || tap_no == 46) << "tap " << tap_no;
    }
    EXPECT_EQ(FullScreen_ad, 1);
}

// ---- the hand-off ----

// Every category is handed on as she wears it, in the order dress, hair,
// earring, necklace, bracelet, shoes, each with its line: the item applied
// on this visit, else the screen's default (dress 4, hair 8, earring 4,
// necklace 8, bracelet 10, shoes 3), never what an earlier visit left. Then
// "well_done.mp3" and the photo view at once, without a suspension.
TEST_F(DressupTest, TheNextButtonHandsOnTheOutfitSheWears) {
    struct Case {
        const char* what;
        std::vector<Applied> applied;
        std::vector<std::string> lines;
        std::array<int, 6> globals;  // dress, hair, earring, necklace, bracelet, shoes
    };
    const Case cases[] = {
        {"nothing applied",
         {},
         {"dress for photoview=4", "hair for photoview=8", "earing for photoview=4", "neckless for photoview=8",
          "braclate for photoview=10", "shoes for photoview=3"},
         {4, 8, 4, 8, 10, 3}},
        {"hair 3, then hair 7",
         {{"hair", 3}, {"hair", 7}},
         {"dress for photoview=4", "hair for photoview=7", "earing for photoview=4", "neckless for photoview=8",
          "braclate for photoview=10", "shoes for photoview=3"},
         {4, 7, 4, 8, 10, 3}},
        {"dress 10",
         {{"dress", 10}},
         {"dress for photoview=10", "hair for photoview=8", "earing for photoview=4", "neckless for photoview=8",
          "braclate for photoview=10", "shoes for photoview=3"},
         {10, 8, 4, 8, 10, 3}},
        {"every category, in another order",
         {{"shoes", 2}, {"bracelet", 9}, {"necklace", 1}, {"earring", 6}, {"hair", 3}, {"dress", 5}},
         {"dress for photoview=5", "hair for photoview=3", "earing for photoview=6", "neckless for photoview=1",
          "braclate for photoview=9", "shoes for photoview=2"},
         {5, 3, 6, 1, 9, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What an earlier visit handed on.
        pass_dress_count = pass_earing_count = pass_neckles_count = pass_braclate_count = 10;
        pass_hair_count = 4;
        pass_shoes_count = 5;
        pass_outfit_chosen = false;
        show<D>();
        seconds(0.6);
        put_on(c.applied);
        mark();
        down_on(s()->next_button);
        EXPECT_EQ(hand_off_lines(), c.lines);
        const std::array<int, 6> globals{pass_dress_count,   pass_hair_count,     pass_earing_count,
                                         pass_neckles_count, pass_braclate_count, pass_shoes_count};
        EXPECT_EQ(globals, c.globals);
        EXPECT_TRUE(pass_outfit_chosen) << "a 10 among them is item 10";
        EXPECT_EQ(fields("sfx", "file"), std::vector<std::string>{"well_done.mp3"});
        EXPECT_TRUE(engine::dispatcher().isEnabled());
        play("up 0 0\nwait 0.05");
        EXPECT_EQ(scenes(), std::vector<std::string>{"photo_view_playarea"});
        EXPECT_NE(screen<photo_view_playarea>(), nullptr);
    }
}

// The photo view, reached by the next button, shows the six images she wore
// on the dress-up screen at that moment: untouched defaults and item 10
// (dress 10 too) included, whatever an earlier visit handed on. Reached
// from the hub's photo button after such a visit, it shows its fixed outfit
// for nothing chosen.
TEST_F(DressupTest, ThePhotoViewShowsWhatSheWoreAtTheNextButton) {
    using Images = std::array<std::string, 6>;  // in the category order
    const Images fixed{"Hair-10_Use.png",     "Dress 4_Use.png",     "Earing-10_Use.png",
                       "Neckless-10_Use.png", "Braclate 10_Use.png", "Shoe 10_use.png"};
    struct Case {
        const char* what;
        std::vector<Applied> applied;
        bool then_the_hub;  // back to the hub and its photo button after the photo view
    };
    const Case cases[] = {
        {"nothing touched", {}, false},
        {"some touched", {{"hair", 3}, {"dress", 7}, {"shoes", 10}}, false},
        {"every category at item 10",
         {{"hair", 10}, {"dress", 10}, {"earring", 10}, {"necklace", 10}, {"bracelet", 10}, {"shoes", 10}},
         false},
        {"the hub's photo button after a visit", {{"dress", 10}, {"earring", 2}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // What an earlier visit handed on.
        pass_dress_count = pass_earing_count = pass_hair_count = 2;
        pass_neckles_count = pass_braclate_count = pass_shoes_count = 2;
        pass_outfit_chosen = true;
        show<D>();
        seconds(0.6);
        put_on(c.applied);
        // What the dress-up screen shows: the last item put on, else the default.
        Images shown;
        for (size_t i = 0; i < std::size(kCats); ++i) {
            shown[i] = kCats[i].default_worn;
            for (const Applied& a : c.applied)
                if (a.category == std::string(kCats[i].name)) shown[i] = numbered(kCats[i].worn_pattern, a.n);
        }
        ASSERT_EQ(wearing(*s()), shown);

        down_on(s()->next_button);
        play("up 0 0\nwait 0.05");
        ASSERT_NE(screen<photo_view_playarea>(), nullptr);
        EXPECT_EQ(wearing(*screen<photo_view_playarea>()), shown);
        if (!c.then_the_hub) continue;

        play("key back\nwait 0.1");
        ASSERT_NE(screen<level_screen>(), nullptr);
        press_node(screen<level_screen>()->photoview_button);
        seconds(1.1);
        ASSERT_NE(screen<photo_view_playarea>(), nullptr);
        EXPECT_EQ(wearing(*screen<photo_view_playarea>()), fixed);
    }
}

TEST_F(DressupTest, BackKeyGoesToANewLevelScreenOtherKeysDoNothing) {
    show<D>();
    mark();
    play("key other\nwait 0.1");
    EXPECT_TRUE(scenes().empty());
    play("key back\nwait 0.1");
    EXPECT_EQ(logs("You pressed back button"), 1);
    EXPECT_EQ(scenes(), std::vector<std::string>{"level_screen"});
    EXPECT_NE(screen<level_screen>(), nullptr);
}

}  // namespace
