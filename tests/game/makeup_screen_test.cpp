// The makeup screen: its layout and default look, the paged strip of
// category buttons, the side panel of each category (opening, paging,
// applying an item, the pop), the celebration, the interstitial counter it
// shares with the dress-up screen, its input suspensions and the back key.
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/storage.h"
#include "game_fixture.h"
#include "screens/makeup/makeup_screen_playarea.h"
#include "screens/menu/level_screen.h"
#include "frame/settings_panel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <map>

namespace {

using namespace game_test;
using frame::numbered;
using M = Makeup_screen_playarea;
using engine::Vec2;
using Column = std::array<float, 5>;
using PerItem = std::array<float, 10>;

// Everything the screen promises about one category.
struct Cat {
    const char* name;
    int open_sequence;  // index in the screen's category order
    int M::*open;
    engine::Sprite* M::*button;
    engine::Sprite* (M::*thumbs)[11];
    engine::Sprite* M::*worn;
    int strip_page;
    const char* button_image;
    const char* thumb_pattern;
    float factor;
    const char* worn_pattern;
    const char* default_worn;
    PerItem parking;
    Column opened, back, page1;
    PerItem away;
    float pop_a, pop_b;
    float next_arrow_y;
    const char* open_sound;
};

constexpr Column kSlots{925, 810, 695, 580, 465};
constexpr PerItem kPark1{770, 605, 580, 480, 380, 280, 780, 680, 580, 580};
constexpr PerItem kPark2{780, 680, 580, 480, 380, 280, 780, 680, 580, 480};
constexpr PerItem kAway{810, 710, 610, 510, 410, 310, 810, 710, 610, 510};
constexpr PerItem kAway465{810, 710, 610, 510, 410, 310, 810, 710, 610, 465};

const Cat kCats[] = {
    {"lens", 0, &M::lens_open, &M::lens_button, &M::lens_thumbs, &M::eye_ball, 1, "Lence-Tool-Penal.png",
     "Lence %d_Penal.png", 1, "Lence %d_Use.png", "Eye-Ball.png", kPark1, kSlots, kSlots, kSlots,
     {810, 710, 610, 510, 510, 810, 710, 610, 510, 510}, 0.8f, 1, 370, "tap_sound.mp3"},
    {"hair", 1, &M::hair_open, &M::hair_button, &M::hair_thumbs, &M::worn_hair, 2, "Comb-Tool-penal.png",
     "Hair %d_Penal.png", 0.6f, "makeupHair %d_Use.png", "makeupHair 4_Use.png", kPark1, kSlots, kSlots,
     {915, 800, 685, 570, 455}, kAway, 0.5f, 0.6f, 375, "tap_sound.mp3"},
    {"eyelash", 2, &M::eyelash_open, &M::eyelash_button, &M::eyelash_thumbs, &M::worn_eyelash, 1,
     "Eye-Lash-Tool-Penal.png", "Eye Lash %d_Penal.png", 0.8f, "Eye Lash %d_Use.png", "Eye Lash 4_Use.png",
     {770, 605, 580, 480, 380, 280, 780, 680, 580, 480}, {915, 810, 695, 580, 465}, {915, 810, 695, 580, 465},
     {920, 810, 695, 580, 465}, kAway, 0.5f, 0.8f, 375, "tap_sound.mp3"},
    {"eye shadow", 3, &M::eyeshadow_open, &M::eyeshadow_button, &M::eyeshadow_thumbs, &M::worn_eyeshadow, 1,
     "Eye-Shadow-Tool.png", "Eye Shadow %d_Penal.png", 0.7f, "Eye Shadow %d_Use.png", "Eye Shadow 1_Use.png", kPark2,
     kSlots, kSlots, kSlots, kAway, 0.5f, 0.7f, 375, "tap_sound.mp3"},
    {"lipstick", 4, &M::lip_open, &M::lipstick_button, &M::lipstick_thumbs, &M::worn_lips, 2, "Lipstick-Penal.png",
     "Lip %d_Penal.png", 1, "Lips %d_Use.png", "Lips 1_Use.png", {780, 680, 580, 480, 380, 280, 780, 680, 580, 580},
     kSlots, kSlots, kSlots, kAway465, 0.5f, 1, 375, "tap_sound.mp3"},
    {"blusher", 5, &M::blusher_open, &M::blusher_button, &M::blusher_thumbs, &M::worn_blusher, 2,
     "Blusher-Tool-Penal.png", "Blusher %d_Penal.png", 1, "Blusher %d_Use.png", "Blusher 1_Use.png", kPark2, kSlots,
     kSlots, kSlots, kAway, 0.5f, 1, 375, "tap_sound.mp3"},
    {"earring", 6, &M::earring_open, &M::earring_button, &M::earring_thumbs, &M::worn_earring, 3,
     "Earing-Tool-Penal.png", "Earing %d_Penal.png", 1, "Earing %d_Use.png", "Earing 10_Use.png", kPark2, kSlots,
     kSlots, kSlots, kAway465, 0.5f, 0.7f, 375, "click.mp3"},
    {"necklace", 7, &M::necklace_open, &M::necklace_button, &M::necklace_thumbs, &M::worn_necklace, 3,
     "Neckless-Tool-Penal.png", "neckless_panel_%d.png", 0.5f, "Neckless %d_Use.png", "Neckless 3_Use.png", kPark2,
     kSlots, {920, 810, 695, 580, 465}, {915, 810, 695, 580, 450}, kAway465, 0.3f, 0.5f, 375, "tap_sound.mp3"},
};
const Cat& cat_named(const std::string& name) {
    for (const Cat& c : kCats)
        if (name == c.name) return c;
    throw std::runtime_error("no category " + name);
}

constexpr Vec2 kStripNext{735.422363f, 310.334534f};
constexpr Vec2 kSideBackOnPage1{716, 1000};

class MakeupTest : public GameTest {
public:
    M* s() { return screen<M>(); }
    engine::Sprite* thumb(const Cat& c, int n) { return (s()->*c.thumbs)[n]; }
    int& flag(const Cat& c) { return s()->*c.open; }

    // A tap where the layer's design point `p` is drawn.
    void press(Vec2 p) { play(tap(drawn_at(p))); }
    // A tap at the centre of the node as drawn.
    void press_node(const engine::Node* n) { play(tap(drawn_point(n))); }
    // Pages the strip forward from page 1 to `page`.
    void strip_to(int page) {
        while (s()->strip_page < page) press(kStripNext);
    }
    // A fresh screen's strip paged to the category, its button tapped and
    // the panel given time to slide in.
    void open_fresh(const Cat& c) {
        show<M>();
        strip_to(c.strip_page);
        open(c);
    }
    void open(const Cat& c) {
        press_node(s()->*c.button);
        seconds(1);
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
        seconds(0.8);
    }
    int open_count() {
        int n = 0;
        for (const Cat& c : kCats) n += flag(c);
        return n;
    }
};

// ---- layout ----

TEST_F(MakeupTest, RowsStandAtTheirDesignPointsInTableOrderAndWearTheDefaultLook) {
    show<M>();
    M* m = s();
    struct Row {
        engine::Sprite* node;
        const char* image;
        Vec2 at;
        float scale_y = 1;
    };
    const Row rows[] = {
        {m->background, "makeup_I-Pad-Size.png", {384, 512}, 1.3f},
        {m->eye_whites, "Eye-White-Part.png", {360.03894f, 674.726135f}},
        {m->eye_ball, "Eye-Ball.png", {362.035675f, 674.732727f}},
        {m->character, "makeup_Character.png", {365, 523}},
        {m->worn_eyeshadow, "Eye Shadow 1_Use.png", {362.035675f, 692.703186f}},
        {m->worn_eyelash, "Eye Lash 4_Use.png", {359.040588f, 673.736023f}},
        {m->worn_necklace, "Neckless 3_Use.png", {383.999573f, 217.483749f}},
        {m->worn_earring, "Earing 10_Use.png", {371.020905f, 516.991821f}},
        {m->worn_hair, "makeupHair 4_Use.png", {376.00943f, 504.011505f}},
        {m->worn_lips, "Lips 1_Use.png", {367.027466f, 524.978699f}},
        {m->worn_blusher, "Blusher 1_Use.png", {368.0242f, 556.92627f}},
        {m->strip_lower, "Bottom-Penall.png", {384, 20.578857f}},
        {m->strip_upper, "Bottom-Penall.png", {384, 159.578857f}},
        {m->strip_next, "down_panal_next_button.png", {735.422363f, 310.334534f}},
        {m->strip_back, "down_panal_back_button.png", {-30, 310.334534f}},
        {m->lens_button, "Lence-Tool-Penal.png", {150, 190}},
        {m->eyelash_button, "Eye-Lash-Tool-Penal.png", {370, 230}},
        {m->eyeshadow_button, "Eye-Shadow-Tool.png", {650, 200}},
        {m->hair_button, "Comb-Tool-penal.png", {1650, 200}},
        {m->lipstick_button, "Lipstick-Penal.png", {1500, 150}},
        {m->blusher_button, "Blusher-Tool-Penal.png", {1500, 150}},
        {m->earring_button, "Earing-Tool-Penal.png", {1500, 150}},
        {m->necklace_button, "Neckless-Tool-Penal.png", {1500, 150}},
        {m->side_panel, "Side-Penal.png", {1500, 520}, 0.8f},
        {m->side_next, "dress_up_next_button.png", {1500, 140}},
        {m->side_back, "dress_up_back_button.png", {1500, 905}},
    };
    const std::vector<engine::Node*>& children = m->sortedChildren();
    ASSERT_EQ(children.size(), 26u + 80u + 1u + 1u);
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(std::to_string(i + 1) + " " + r.image);
        ASSERT_NE(r.node, nullptr);
        EXPECT_EQ(children[i], r.node) << "built in table order";
        EXPECT_EQ(r.node->file(), r.image);
        EXPECT_EQ(r.node->position(), r.at);
        EXPECT_FLOAT_EQ(r.node->scaleX(), 1);
        EXPECT_FLOAT_EQ(r.node->scaleY(), r.scale_y);
        EXPECT_EQ(r.node->anchorPoint(), (Vec2{0.5f, 0.5f}));
        EXPECT_EQ(r.node->localZOrder(), 0);
        EXPECT_TRUE(r.node->isVisible());
        EXPECT_EQ(r.node->opacity(), 255);
    }
    // Thumbnails follow in the category order, then the video-ad button,
    // then the settings panel at z-order 5.
    size_t i = std::size(rows);
    for (const Cat& c : kCats)
        for (int n = 1; n <= 10; ++n) EXPECT_EQ(children[i++], (m->*c.thumbs)[n]) << c.name << " " << n;
    EXPECT_EQ(children[i], m->video_button);
    EXPECT_EQ(m->video_button->file(), "video_ads_button.png");
    EXPECT_EQ(m->video_button->position(), (Vec2{60.430603f, 870999999.25061f}));
    auto* panel = dynamic_cast<class Setting_Playarea*>(children[i + 1]);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->localZOrder(), 5);
    EXPECT_FLOAT_EQ(m->scaleY(), 0.85f);

    EXPECT_EQ(m->strip_page, 1);
    EXPECT_EQ(m->side_page, 0);
    EXPECT_EQ(m->item_index, 11);
    EXPECT_EQ(m->celebration_particle, nullptr);
    EXPECT_EQ(open_count(), 0);
    for (const Cat& c : kCats) {
        EXPECT_EQ((m->*c.button)->file(), c.button_image);
        EXPECT_EQ((m->*c.worn)->file(), c.default_worn);
        EXPECT_EQ((m->*c.thumbs)[0], nullptr);
    }
    // Built quietly: no sound, no host call, no action.
    EXPECT_EQ(records("sfx").size(), 0u);
    EXPECT_EQ(records("host").size(), 0u);
    for (engine::Node* n : children) EXPECT_EQ(n->runningActionCount(), 0u);
}

TEST_F(MakeupTest, ThumbnailsWaitOffTheRightEdgeAtTheirFactors) {
    show<M>();
    for (const Cat& c : kCats) {
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(n));
            engine::Sprite* t = thumb(c, n);
            EXPECT_EQ(t->file(), numbered(c.thumb_pattern, n));
            EXPECT_FLOAT_EQ(t->scaleX(), c.factor);
            EXPECT_FLOAT_EQ(t->scaleY(), c.factor);
            EXPECT_EQ(t->position(), (Vec2{1500, c.parking[size_t(n - 1)]}));
            EXPECT_EQ(t->localZOrder(), 0);
        }
    }
    // Of the screen's own touch targets only page 1 of the strip and its
    // next arrow stand in the frame.
    const engine::Rect frame{{0, 0}, {768, 1024}};
    auto inside = [&](const engine::Node* n) { return frame.contains(n->position()); };
    M* m = s();
    for (const Cat& c : kCats) {
        EXPECT_EQ(inside(m->*c.button), c.strip_page == 1) << c.name;
        for (int n = 1; n <= 10; ++n) EXPECT_FALSE(inside(thumb(c, n)));
    }
    EXPECT_TRUE(inside(m->strip_next));
    for (engine::Sprite* n : {m->strip_back, m->side_panel, m->side_next, m->side_back, m->video_button})
        EXPECT_FALSE(inside(n));
}

// ---- the strip ----

TEST_F(MakeupTest, StripArrowsPlaceTheButtonsOfEachPageAtOnce) {
    struct Step {
        const char* arrow;
        int page;
        std::vector<std::pair<engine::Sprite* M::*, Vec2>> placed;
    };
    const Step steps[] = {
        {"next", 2,
         {{&M::strip_back, {30, 310.334534f}},
          {&M::lens_button, {-1500, 200}},
          {&M::eyelash_button, {-370, 230}},
          {&M::eyeshadow_button, {-650, 200}},
          {&M::hair_button, {150, 200}},
          {&M::lipstick_button, {380, 230}},
          {&M::blusher_button, {650, 200}}}},
        {"next", 3,
         {{&M::strip_next, {7350.422363f, 310.334534f}},
          {&M::hair_button, {-1500, 200}},
          {&M::lipstick_button, {-3800, 230}},
          {&M::blusher_button, {-6500, 200}},
          {&M::earring_button, {150, 200}},
          {&M::necklace_button, {620, 200}}}},
        {"back", 2,
         {{&M::strip_next, {735.422363f, 310.334534f}},
          {&M::earring_button, {1500, 200}},
          {&M::necklace_button, {6500, 200}},
          {&M::hair_button, {150, 200}},
          {&M::lipstick_button, {370, 230}},
          {&M::blusher_button, {650, 200}}}},
        {"back", 1,
         {{&M::strip_back, {-30, 320.334534f}},
          {&M::hair_button, {1500, 200}},
          {&M::lipstick_button, {3700, 230}},
          {&M::blusher_button, {6500, 200}},
          {&M::lens_button, {150, 190}},
          {&M::eyelash_button, {370, 230}},
          {&M::eyeshadow_button, {650, 200}}}},
    };
    show<M>();
    M* m = s();
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.arrow) + " to page " + std::to_string(step.page));
        engine::Sprite* arrow = std::string(step.arrow) == "next" ? m->strip_next : m->strip_back;
        std::map<engine::Sprite*, Vec2> before;
        for (engine::Node* n : m->sortedChildren())
            if (auto* sp = dynamic_cast<engine::Sprite*>(n)) before[sp] = sp->position();
        mark();
        play("down " + std::to_string(drawn_point(arrow).x) + " " + std::to_string(drawn_point(arrow).y));
        EXPECT_EQ(m->strip_page, step.page);
        EXPECT_EQ(effects("click.mp3"), 1);
        EXPECT_TRUE(engine::dispatcher().isEnabled()) << "paging the strip does not suspend input";
        for (const auto& [member, at] : step.placed) {
            EXPECT_EQ((m->*member)->position(), at) << (m->*member)->file();
            before.erase(m->*member);
        }
        for (const auto& [sprite, at] : before) EXPECT_EQ(sprite->position(), at) << sprite->file() << " moved";
        play("up 0 0");
    }
}

// The back arrow's box reaches 15 units into the frame on page 1: a touch
// there takes the page to 0, and pages outside 1 to 3 place nothing.
TEST_F(MakeupTest, StripPagesOutsideOneToThreePlaceNothing) {
    show<M>();
    M* m = s();
    const Vec2 edge{10, 310.334534f};
    ASSERT_TRUE(frame::hit(m->strip_back, drawn_at(edge)));
    auto positions = [&] {
        std::vector<Vec2> out;
        for (engine::Node* n : m->sortedChildren()) out.push_back(n->position());
        return out;
    };
    const std::vector<Vec2> start = positions();
    press(edge);
    EXPECT_EQ(m->strip_page, 0);
    EXPECT_EQ(positions(), start);
    press(kStripNext);
    EXPECT_EQ(m->strip_page, 1);
    EXPECT_EQ(positions(), start) << "reaching page 1 with the next arrow places nothing";
    press(kStripNext);
    EXPECT_EQ(m->strip_page, 2);
    EXPECT_EQ(m->hair_button->position(), (Vec2{150, 200}));
}

// ---- opening a category ----

class EachCategory : public MakeupTest, public ::testing::WithParamInterface<Cat> {};

// Opened from another open category: exactly one stays open, its items 1-5
// slide into the slots, 6-10 stay where they are, and every other category
// leaves: hair at once back to its parking points, eyelash at once when hair
// opens, the rest slide away.
TEST_P(EachCategory, OpeningSlidesItsFirstFiveInAndSendsTheOthersAway) {
    const Cat& c = GetParam();
    // eyelash before hair (it leaves at once then) and before lens
    const std::string name = c.name;
    const Cat& before = cat_named(name == "hair" || name == "lens" ? "eyelash" : "lens");
    show<M>();
    open(before);
    strip_to(c.strip_page);

    M* m = s();
    mark();
    play("down " + std::to_string(drawn_point(m->*c.button).x) + " " + std::to_string(drawn_point(m->*c.button).y));
    EXPECT_EQ(flag(c), 1);
    EXPECT_EQ(open_count(), 1);
    EXPECT_EQ(m->side_page, 0);
    EXPECT_EQ(effects(c.open_sound), 1);
    EXPECT_EQ(records("sfx").size(), 1u);
    EXPECT_FALSE(engine::dispatcher().isEnabled());
    EXPECT_TRUE(m->isScheduled(&M::set_touch_enable));
    // At once: hair thumbnails back at their parking points (unless hair
    // opens), eyelash thumbnails away when it does.
    for (const Cat& k : kCats) {
        if (std::string(k.name) == c.name) continue;
        for (int n = 1; n <= 10; ++n) {
            const size_t i = size_t(n - 1);
            if (std::string(k.name) == "hair") {
                EXPECT_EQ(thumb(k, n)->position(), (Vec2{1500, k.parking[i]})) << "hair " << n;
            }
            if (std::string(k.name) == "eyelash" && std::string(c.name) == "hair") {
                EXPECT_EQ(thumb(k, n)->position(), (Vec2{1500, k.away[i]})) << "eyelash " << n;
            }
        }
    }
    std::vector<Vec2> own_later;
    for (int n = 6; n <= 10; ++n) own_later.push_back(thumb(c, n)->position());

    play("up 0 0\nwait 0.8");
    EXPECT_TRUE(engine::dispatcher().isEnabled());
    EXPECT_EQ(input_switches(), (std::vector<bool>{false, true}));
    EXPECT_EQ(m->side_panel->position(), (Vec2{700, 680}));
    EXPECT_EQ(m->side_next->position(), (Vec2{725.437134f, c.next_arrow_y}));
    EXPECT_EQ(m->side_back->position(), (Vec2{1500, 970}));
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(thumb(c, n)->position(), (Vec2{715, c.opened[size_t(n - 1)]})) << n;
    for (int n = 6; n <= 10; ++n) EXPECT_EQ(thumb(c, n)->position(), own_later[size_t(n - 6)]) << n;
    for (const Cat& k : kCats) {
        if (std::string(k.name) == c.name) continue;
        const bool parked = std::string(k.name) == "hair";
        for (int n = 1; n <= 10; ++n) {
            const size_t i = size_t(n - 1);
            EXPECT_EQ(thumb(k, n)->position(), (Vec2{1500, parked ? k.parking[i] : k.away[i]})) << k.name << " " << n;
        }
    }
}

// Forward: items 6-10 into the page-1 slots, 1-5 off the frame; back: 1-5
// into the slots once more, 6-10 off (lens 6-10 far to the right). Neither
// suspends input.
TEST_P(EachCategory, SidePagingBothWays) {
    const Cat& c = GetParam();
    open_fresh(c);
    M* m = s();
    mark();
    page_forward();
    EXPECT_EQ(m->side_page, 1);
    EXPECT_EQ(effects("click.mp3"), 1);
    EXPECT_TRUE(input_switches().empty());
    EXPECT_EQ(m->side_next->position(), (Vec2{1500, 170}));
    EXPECT_EQ(m->side_back->position(), kSideBackOnPage1);
    for (int n = 6; n <= 10; ++n) EXPECT_EQ(thumb(c, n)->position(), (Vec2{715, c.page1[size_t(n - 6)]})) << n;
    const engine::Rect frame{{0, 0}, {768, 1024}};
    for (int n = 1; n <= 5; ++n) {
        const Vec2 at = thumb(c, n)->position();
        EXPECT_EQ(at.x, 1500) << n;
        EXPECT_TRUE(at.y >= 240 && at.y <= 810) << n;
    }

    page_back();
    EXPECT_EQ(m->side_page, 0);
    EXPECT_EQ(effects("click.mp3"), 2);
    EXPECT_TRUE(input_switches().empty());
    EXPECT_EQ(m->side_back->position(), (Vec2{1500, 970}));
    EXPECT_EQ(m->side_next->position(), (Vec2{726.437134f, 370}));
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(thumb(c, n)->position(), (Vec2{715, c.back[size_t(n - 1)]})) << n;
    for (int n = 6; n <= 10; ++n) {
        const Vec2 at = thumb(c, n)->position();
        EXPECT_FALSE(frame.contains(at)) << n;
        if (std::string(c.name) == "lens") {
            const float lens_exit_y[] = {925, 810, 695, 580, 580};
            EXPECT_EQ(at, (Vec2{7150, lens_exit_y[n - 6]}));
        }
    }
    EXPECT_EQ(m->side_panel->position(), (Vec2{700, 680})) << "once shown the panel stays";
}

// Thumbnail n puts worn image n on, with no offset; the worn sprite keeps
// its place, scale and drawn rectangle; the thumbnail pops to a, then ends
// at b (earrings end smaller than they started).
TEST_P(EachCategory, EveryItemPutsItsOwnImageOnAndPops) {
    const Cat& c = GetParam();
    open_fresh(c);
    M* m = s();
    engine::Sprite* worn = m->*c.worn;
    const Vec2 at = worn->position();
    const engine::Size size = worn->contentSize();
    const engine::Rect box = worn->boundingBox();
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        if (n == 6) page_forward();
        mark();
        press_node(thumb(c, n));
        EXPECT_EQ(worn->file(), numbered(c.worn_pattern, n));
        EXPECT_EQ(effects("texture_change.mp3"), 1);
        EXPECT_EQ(worn->position(), at);
        EXPECT_FLOAT_EQ(worn->scaleX(), 1);
        EXPECT_FLOAT_EQ(worn->scaleY(), 1);
        EXPECT_EQ(worn->contentSize(), size);
        EXPECT_EQ(worn->boundingBox().origin, box.origin);
        const float smallest = smallest_scale_x(thumb(c, n), 27);
        EXPECT_NEAR(smallest, c.pop_a, 0.03);
        EXPECT_FLOAT_EQ(thumb(c, n)->scaleX(), c.pop_b);
        EXPECT_FLOAT_EQ(thumb(c, n)->scaleY(), c.pop_b);
        seconds(0.4);
    }
    EXPECT_EQ(m->item_index, 11);
}

INSTANTIATE_TEST_SUITE_P(Makeup, EachCategory, ::testing::ValuesIn(kCats), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
});

TEST_F(MakeupTest, TheOpenCategorysOwnButtonDoesNothingAtAll) {
    open_fresh(cat_named("lens"));
    M* m = s();
    std::vector<size_t> actions;
    for (engine::Node* n : m->sortedChildren()) actions.push_back(n->runningActionCount());
    mark();
    press_node(m->lens_button);
    EXPECT_TRUE(since_mark().size() == records("log").size()) << "only the touch's own log line";
    EXPECT_TRUE(engine::dispatcher().isEnabled());
    std::vector<size_t> after;
    for (engine::Node* n : m->sortedChildren()) after.push_back(n->runningActionCount());
    EXPECT_EQ(after, actions);
    // Another category opens at once, and the first one's button works again.
    press_node(m->eyelash_button);
    EXPECT_EQ(m->eyelash_open, 1);
    EXPECT_EQ(m->lens_open, 0);
    seconds(0.8);
    press_node(m->lens_button);
    EXPECT_EQ(m->lens_open, 1);
    EXPECT_EQ(open_count(), 1);
}

// Earrings and necklaces stand on the same strip page: switching between
// them leaves exactly one open, and paging moves only its thumbnails.
TEST_F(MakeupTest, SwitchingBetweenEarringAndNecklaceLeavesOneOpen) {
    const Cat& earring = cat_named("earring");
    const Cat& necklace = cat_named("necklace");
    open_fresh(earring);
    open(necklace);
    EXPECT_EQ(flag(necklace), 1);
    EXPECT_EQ(flag(earring), 0);
    open(earring);
    EXPECT_EQ(flag(earring), 1);
    EXPECT_EQ(flag(necklace), 0);
    open(necklace);
    EXPECT_EQ(open_count(), 1);
    std::vector<Vec2> earrings;
    for (int n = 1; n <= 10; ++n) earrings.push_back(thumb(earring, n)->position());
    page_forward();
    for (int n = 6; n <= 10; ++n) EXPECT_EQ(thumb(necklace, n)->position().x, 715);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(thumb(earring, n)->position(), earrings[size_t(n - 1)]);
}

// Hair thumbnails still sliding in when another category opens (input comes
// back 0.7 s after the opening, the slide takes 0.8 s) leave at once all
// the same: none of them stays in the frame.
TEST_F(MakeupTest, HairThumbnailsStillSlidingInVanishAtOnce) {
    const Cat& hair = cat_named("hair");
    show<M>();
    strip_to(2);
    press_node(s()->hair_button);
    seconds(0.72);
    ASSERT_TRUE(engine::dispatcher().isEnabled());
    ASSERT_GT(thumb(hair, 1)->runningActionCount(), 0u);
    press_node(s()->lipstick_button);
    seconds(1);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(thumb(hair, n)->position(), (Vec2{1500, hair.parking[size_t(n - 1)]}));
}

// A node placed at once by an earlier test of the same touch is tested at
// its new place, a node set moving where it still stands: with a category
// button put over slot 1, opening hair takes eyelash 1 away before its
// thumbnail test, while opening lens only starts eye shadow 1 moving.
TEST_F(MakeupTest, LaterTestsOfATouchSeeInstantPlacementsButNotNewMoves) {
    struct Case {
        const char* shown;
        const char* opened;
        int applied;  // texture_change sounds
    };
    const Case cases[] = {{"eyelash", "hair", 0}, {"eye shadow", "lens", 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.opened);
        const Cat& shown = cat_named(k.shown);
        const Cat& opened = cat_named(k.opened);
        open_fresh(shown);
        const Vec2 slot1 = thumb(shown, 1)->position();
        (s()->*opened.button)->setPosition(slot1);
        mark();
        press(slot1);
        EXPECT_EQ(flag(opened), 1);
        EXPECT_EQ(effects("texture_change.mp3"), k.applied);
        seconds(0.8);
    }
}

// Two quick touches on a side arrow drive side_page past 1; touches then
// move no thumbnail until it is back at 1 or 0.
TEST_F(MakeupTest, QuickTouchesOnASideArrowLeaveThePagesOutOfStep) {
    const Cat& lens = cat_named("lens");
    open_fresh(lens);
    M* m = s();
    press_node(m->side_next);
    press_node(m->side_next);  // the arrow is still sliding away
    EXPECT_EQ(m->side_page, 2);
    seconds(1);
    auto positions = [&] {
        std::vector<Vec2> out;
        for (int n = 1; n <= 10; ++n) out.push_back(thumb(lens, n)->position());
        return out;
    };
    const std::vector<Vec2> page1 = positions();
    for (int n = 6; n <= 10; ++n) EXPECT_EQ(thumb(lens, n)->position().x, 715);
    page_back();
    EXPECT_EQ(m->side_page, 1);
    EXPECT_EQ(positions(), page1) << "back at 1 without moving any";
    // The next arrow is shown again: a touch takes the page to 2, then two
    // quick touches on the back arrow to 0, which brings items 1-5 back.
    page_forward();
    EXPECT_EQ(m->side_page, 2);
    EXPECT_EQ(positions(), page1);
    press_node(m->side_back);
    EXPECT_EQ(m->side_page, 1);
    press_node(m->side_back);
    EXPECT_EQ(m->side_page, 0);
    seconds(1);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(thumb(lens, n)->position(), (Vec2{715, lens.back[size_t(n - 1)]}));
}

// ---- the interstitial counter ----

TEST_F(MakeupTest, TheSixteenthItemTapAndEveryFifteenthAfterAskForAnInterstitial) {
    const Cat& lips = cat_named("lipstick");
    open_fresh(lips);
    std::vector<int> asked_on;
    mark();
    for (int tap_no = 1; tap_no <= 61; ++tap_no) {
        const size_t before = records("host").size();
        apply(lips, 1 + tap_no % 5);
        for (size_t i = before; i < records("host").size(); ++i)
            if (records("host")[i].value("method", "") == "AppLovin_FullAd") asked_on.push_back(tap_no);
        if (tap_no == 16) {
            EXPECT_EQ(FullScreen_ad, 1);
        }
    }
    EXPECT_EQ(asked_on, (std::vector<int>{16, 31, 46, 61}));
    EXPECT_EQ(logs("AppLovin_FullAd CALLED"), 4);
    EXPECT_EQ(FullScreen_ad, 1);
}

// The counter is the process's, not the screen's: leaving and coming back
// shows the default look again and the count goes on (as it would after
// taps on the dress-up screen).
TEST_F(MakeupTest, LeavingAndComingBackShowsTheDefaultsAndKeepsTheCount) {
    const Cat& lens = cat_named("lens");
    open_fresh(lens);
    apply(lens, 3);
    apply(lens, 4);
    EXPECT_EQ(FullScreen_ad, 2);
    mark();
    play("key back\nwait 0.1");
    EXPECT_EQ(scenes(), std::vector<std::string>{"level_screen"});
    FullScreen_ad = 14;  // taps made elsewhere meanwhile
    open_fresh(lens);
    for (const Cat& c : kCats) EXPECT_EQ((s()->*c.worn)->file(), c.default_worn);
    mark();
    apply(lens, 1);
    EXPECT_EQ(host_calls("AppLovin_FullAd"), 0);
    apply(lens, 2);
    EXPECT_EQ(host_calls("AppLovin_FullAd"), 1);
    EXPECT_EQ(FullScreen_ad, 1);
}

// ---- the celebration ----

// r = a random 32-bit number mod 3, plus 1, from the game's seeded source.
TEST_F(MakeupTest, CelebrationPlaysTheSeededPairAtItsPlaceAboveThePanel) {
    struct Pair {
        const char* log;
        const char* voice;
        const char* particles;
    };
    const Pair pairs[] = {{"case1", "pretty.mp3", "like.plist"},
                          {"case2", "ohwow.mp3", "ToolCompleteParticle.plist"},
                          {"case3", "Perfect.mp3", "dress.plist"}};
    std::map<uint32_t, uint32_t> seed_for;  // r -> a seed whose first draw gives it
    for (uint32_t seed = 1; seed_for.size() < 3; ++seed) {
        engine::seed_random(seed);
        seed_for.emplace(engine::random_u32() % 3 + 1, seed);
    }
    const Cat& blusher = cat_named("blusher");
    for (const auto& [r, seed] : seed_for) {
        const Pair& p = pairs[r - 1];
        SCOPED_TRACE(p.log);
        open_fresh(blusher);
        M* m = s();
        mark();
        engine::seed_random(seed);
        play("down " + std::to_string(drawn_point(thumb(blusher, 2)).x) + " " +
             std::to_string(drawn_point(thumb(blusher, 2)).y));
        EXPECT_EQ(logs(p.log), 1);
        EXPECT_EQ(effects(p.voice), 1);
        EXPECT_FALSE(engine::dispatcher().isEnabled());
        ASSERT_NE(m->celebration_particle, nullptr);
        EXPECT_EQ(m->celebration_particle->file(), p.particles);
        EXPECT_EQ(m->celebration_particle->position(), (Vec2{358, 560}));
        EXPECT_FLOAT_EQ(m->celebration_particle->scaleX(), 1);
        EXPECT_FLOAT_EQ(m->celebration_particle->scaleY(), 1);
        EXPECT_EQ(m->celebration_particle->localZOrder(), 5);
        EXPECT_EQ(m->sortedChildren().back(), m->celebration_particle) << "drawn above the settings panel";
        play("up 0 0\nwait 0.8");
    }
}

// Every tap's burst plays to its end; once over, the earlier ones leave the
// screen and only the latest stays, where celebration_particle points, so a
// thousand taps do not leave a thousand spent bursts behind.
TEST_F(MakeupTest, SpentBurstsLeaveTheScreenButTheLatestStays) {
    const Cat& lens = cat_named("lens");
    open_fresh(lens);
    M* m = s();
    const size_t children = m->childCount();
    for (int n = 1; n <= 5; ++n) apply(lens, n);
    ASSERT_NE(m->celebration_particle, nullptr);
    EXPECT_GT(m->childCount(), children + 1);  // the latest ones still play
    EXPECT_EQ(m->sortedChildren().back(), m->celebration_particle);
    seconds(6);
    EXPECT_EQ(m->childCount(), children + 1);
    EXPECT_EQ(m->sortedChildren().back(), m->celebration_particle);
    EXPECT_TRUE(m->celebration_particle->isFinished());
    apply(lens, 6);  // the next celebration replaces the spent one
    seconds(6);
    EXPECT_EQ(m->childCount(), children + 1);
    EXPECT_EQ(m->sortedChildren().back(), m->celebration_particle);
}

// Without the particle files the celebration still logs and speaks, and
// adds nothing.
TEST_F(MakeupTest, AMissingBurstFileStillLogsAndPlaysTheVoice) {
    TempDir assets("assets-without-bursts");
    for (const auto& entry : std::filesystem::directory_iterator(assets_folder()))
        if (entry.path().extension() != ".plist")
            std::filesystem::create_symlink(entry.path(), assets.path() / entry.path().filename());
    engine::set_assets_dir(assets.path().string());
    const Cat& lens = cat_named("lens");
    open_fresh(lens);
    M* m = s();
    const size_t children = m->childCount();
    mark();
    apply(lens, 1);
    apply(lens, 2);
    EXPECT_EQ(m->celebration_particle, nullptr);
    EXPECT_EQ(m->childCount(), children);
    int cases = 0, voices = 0;
    for (const char* line : {"case1", "case2", "case3"}) cases += logs(line);
    for (const char* voice : {"pretty.mp3", "ohwow.mp3", "Perfect.mp3"}) voices += effects(voice);
    EXPECT_EQ(cases, 2);
    EXPECT_EQ(voices, 2);
    EXPECT_EQ(m->eye_ball->file(), "Lence 2_Use.png");
    engine::set_assets_dir(assets_folder());
}

// ---- input suspensions and the back key ----

// Each suspension switches the whole app's input off (the screen, the
// settings panel's gear, the back key) and ends through set_touch_enable.
TEST_F(MakeupTest, SuspensionsBlockTheWholeAppUntilSetTouchEnable) {
    struct Case {
        const char* what;
        std::function<void(MakeupTest&)> start;
        double seconds;
    };
    const Case cases[] = {
        {"a category opens", [](MakeupTest& t) { t.press_node(t.s()->lens_button); }, 0.7},
        {"an item is applied",
         [](MakeupTest& t) {
             t.open(cat_named("lens"));
             t.mark();
             t.press_node(t.thumb(cat_named("lens"), 1));
         },
         0.7},
        {"the video-ad button", [](MakeupTest& t) { t.press({60.430603f, 870999999.25061f}); }, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show<M>();
        M* m = s();
        SettingsPanel* panel = nullptr;
        for (engine::Node* n : m->sortedChildren())
            if (auto* p = dynamic_cast<SettingsPanel*>(n)) panel = p;
        ASSERT_NE(panel, nullptr);
        mark();
        c.start(*this);
        EXPECT_FALSE(engine::dispatcher().isEnabled());
        EXPECT_TRUE(m->isScheduled(&M::set_touch_enable));
        const int touches = screen_touches();
        play(tap(drawn_point(panel->setting_button)) + "key back\n" + tap({715, 810}));
        EXPECT_FALSE(panel->is_panel_open);
        EXPECT_EQ(logs("You pressed back button"), 0);
        EXPECT_EQ(screen_touches(), touches);
        seconds(c.seconds - 0.2);
        EXPECT_FALSE(engine::dispatcher().isEnabled());
        seconds(0.15);
        EXPECT_TRUE(engine::dispatcher().isEnabled());
        EXPECT_FALSE(m->isScheduled(&M::set_touch_enable));
    }
    EXPECT_EQ(host_calls("displayVideoAds"), 1);
}

TEST_F(MakeupTest, BackKeyGoesToANewLevelScreenOtherKeysDoNothing) {
    show<M>();
    mark();
    play("key other\nwait 0.1");
    EXPECT_TRUE(scenes().empty());
    EXPECT_EQ(logs("You pressed back button"), 0);
    play("key back\nwait 0.1");
    EXPECT_EQ(logs("You pressed back button"), 1);
    EXPECT_EQ(scenes(), std::vector<std::string>{"level_screen"});
    EXPECT_NE(screen<level_screen>(), nullptr);
}

}  // namespace
