/*
 * Builds the makeup activity from constant tables and leaves the work on thumbnails to panel_,
 * which is bound to kPanel while the screen is set up. The layout rows fill the sprite members,
 * and the four accessors give the flag, button, thumbnails or worn sprite for a category index. A
 * touch is tried on the video button and the two strip arrows, then passed to the panel. An arrow
 * changes strip_page, and the matching kStripSteps row says which sprites move. The category table
 * and the accessor arrays must keep the order of the Category enum.
 */
#include "screens/makeup/makeup_screen_playarea.h"

#include "engine/particles.h"

#include <span>
#include <type_traits>

namespace {

using category_panel::Category;
using category_panel::Column;
using category_panel::Exits;
using category_panel::kLeaveBack;
using category_panel::kLeaveForward;
using category_panel::Leave;
using category_panel::LeaveRule;
using category_panel::PerItem;
using frame::slot;
using M = Makeup_screen_playarea;

// Rows 1 to 26, in the order they are built; each draws above the ones
// before it. Everything but the first strip page waits off the frame.
constexpr frame::NodeRow<M> kLayout[] = {
    {.member = slot<&M::background>, .image = "makeup_I-Pad-Size.png", .at = {384, 512}},
    {.member = slot<&M::eye_whites>, .image = "Eye-White-Part.png", .at = {360.03894f, 674.726135f}},
    {.member = slot<&M::eye_ball>, .image = "Eye-Ball.png", .at = {362.035675f, 674.732727f}},
    {.member = slot<&M::character>, .image = "makeup_Character.png", .at = {365, 523}},
    {.member = slot<&M::worn_eyeshadow>, .image = "Eye Shadow 1_Use.png", .at = {362.035675f, 692.703186f}},
    {.member = slot<&M::worn_eyelash>, .image = "Eye Lash 4_Use.png", .at = {359.040588f, 673.736023f}},
    {.member = slot<&M::worn_necklace>, .image = "Neckless 3_Use.png", .at = {383.999573f, 217.483749f}},
    {.member = slot<&M::worn_earring>, .image = "Earing 10_Use.png", .at = {371.020905f, 516.991821f}},
    {.member = slot<&M::worn_hair>, .image = "makeupHair 4_Use.png", .at = {376.00943f, 504.011505f}},
    {.member = slot<&M::worn_lips>, .image = "Lips 1_Use.png", .at = {367.027466f, 524.978699f}},
    {.member = slot<&M::worn_blusher>, .image = "Blusher 1_Use.png", .at = {368.0242f, 556.92627f}},
    {.member = slot<&M::strip_lower>, .image = "Bottom-Penall.png", .at = {384, 20.578857f}},
    {.member = slot<&M::strip_upper>, .image = "Bottom-Penall.png", .at = {384, 159.578857f}},
    {.member = slot<&M::strip_next>, .image = "down_panal_next_button.png", .at = {735.422363f, 310.334534f}},
    {.member = slot<&M::strip_back>, .image = "down_panal_back_button.png", .at = {-30, 310.334534f}},
    {.member = slot<&M::lens_button>, .image = "Lence-Tool-Penal.png", .at = {150, 190}},
    {.member = slot<&M::eyelash_button>, .image = "Eye-Lash-Tool-Penal.png", .at = {370, 230}},
    {.member = slot<&M::eyeshadow_button>, .image = "Eye-Shadow-Tool.png", .at = {650, 200}},
    {.member = slot<&M::hair_button>, .image = "Comb-Tool-penal.png", .at = {1650, 200}},
    {.member = slot<&M::lipstick_button>, .image = "Lipstick-Penal.png", .at = {1500, 150}},
    {.member = slot<&M::blusher_button>, .image = "Blusher-Tool-Penal.png", .at = {1500, 150}},
    {.member = slot<&M::earring_button>, .image = "Earing-Tool-Penal.png", .at = {1500, 150}},
    {.member = slot<&M::necklace_button>, .image = "Neckless-Tool-Penal.png", .at = {1500, 150}},
    {.member = slot<&M::side_panel>, .image = "Side-Penal.png", .at = {1500, 520}, .scale_y = 0.8f},
    {.member = slot<&M::side_next>, .image = "dress_up_next_button.png", .at = {1500, 140}},
    {.member = slot<&M::side_back>, .image = "dress_up_back_button.png", .at = {1500, 905}},
};

// Built after the thumbnails; far above the frame, so never seen or touched.
constexpr frame::NodeRow<M> kVideoButton[] = {
    {.member = slot<&M::video_button>, .image = "video_ads_button.png", .at = {60.430603f, 870999999.25061f}},
};

// ---- the categories ----

constexpr Column kSlots{925, 810, 695, 580, 465};

// The four parking rows agree from the third value to the ninth. They differ in the first two, 770
// and 605 or 780 and 680, and in the last, 580 or 480. Where the last is 580 the ninth and tenth
// thumbnails share a height.
constexpr PerItem kParkLensHair{770, 605, 580, 480, 380, 280, 780, 680, 580, 580};
constexpr PerItem kParkEyelash{770, 605, 580, 480, 380, 280, 780, 680, 580, 480};
constexpr PerItem kParkLipstick{780, 680, 580, 480, 380, 280, 780, 680, 580, 580};
constexpr PerItem kParkOthers{780, 680, 580, 480, 380, 280, 780, 680, 580, 480};

// Six heights fall by 100 from 810 to 310, then the last four start again at 810 and end at 510.
constexpr PerItem kAway{810, 710, 610, 510, 410, 310, 810, 710, 610, 510};
// As kAway but for the tenth value, 465, which is also the lowest height in kSlots.
constexpr PerItem kAwayLastLow{810, 710, 610, 510, 410, 310, 810, 710, 610, 465};
// Split five and five, unlike the six and four of kAway: each half runs 810, 710, 610, 510 and
// repeats 510.
constexpr PerItem kAwayLens{810, 710, 610, 510, 510, 810, 710, 610, 510, 510};

// The lens thumbnails 6-10 leave the panel far to the right.
constexpr Exits kLeaveBackLens{{{7150, 925}, {7150, 810}, {7150, 695}, {7150, 580}, {7150, 580}}};

// Used by the lens row alone; the other seven categories take kNextArrow, 5 units higher.
constexpr engine::Vec2 kNextArrowLens{725.437134f, 370};
constexpr engine::Vec2 kNextArrow{725.437134f, 375};

// In the screen's category order (M::Category).
constexpr Category kCategories[] = {
    {.name = "lens", .thumb_pattern = "Lence %d_Penal.png", .thumb_factor = 1, .worn_pattern = "Lence %d_Use.png",
     .parking_y = kParkLensHair, .opened = kSlots, .back = kSlots, .page1 = kSlots, .away_y = kAwayLens,
     .leave_forward = kLeaveForward, .leave_back = kLeaveBackLens, .pop_a = 0.8f, .pop_b = 1,
     .next_arrow_opened = kNextArrowLens, .open_sound = "tap_sound.mp3", .button_pulse_seconds = 0},
    {.name = "hair", .thumb_pattern = "Hair %d_Penal.png", .thumb_factor = 0.6f,
     .worn_pattern = "makeupHair %d_Use.png",
     .parking_y = kParkLensHair, .opened = kSlots, .back = kSlots, .page1 = {915, 800, 685, 570, 455}, .away_y = kAway,
     .leave_forward = kLeaveForward, .leave_back = kLeaveBack, .pop_a = 0.5f, .pop_b = 0.6f,
     .next_arrow_opened = kNextArrow, .open_sound = "tap_sound.mp3", .button_pulse_seconds = 0},
    {.name = "eyelash", .thumb_pattern = "Eye Lash %d_Penal.png", .thumb_factor = 0.8f,
     .worn_pattern = "Eye Lash %d_Use.png",
     .parking_y = kParkEyelash, .opened = {915, 810, 695, 580, 465}, .back = {915, 810, 695, 580, 465},
     .page1 = {920, 810, 695, 580, 465}, .away_y = kAway,
     .leave_forward = kLeaveForward, .leave_back = kLeaveBack, .pop_a = 0.5f, .pop_b = 0.8f,
     .next_arrow_opened = kNextArrow, .open_sound = "tap_sound.mp3", .button_pulse_seconds = 0},
    {.name = "eye shadow", .thumb_pattern = "Eye Shadow %d_Penal.png", .thumb_factor = 0.7f,
     .worn_pattern = "Eye Shadow %d_Use.png",
     .parking_y = kParkOthers, .opened = kSlots, .back = kSlots, .page1 = kSlots, .away_y = kAway,
     .leave_forward = kLeaveForward, .leave_back = kLeaveBack, .pop_a = 0.5f, .pop_b = 0.7f,
     .next_arrow_opened = kNextArrow, .open_sound = "tap_sound.mp3", .button_pulse_seconds = 0},
    {.name = "lipstick", .thumb_pattern = "Lip %d_Penal.png", .thumb_factor = 1, .worn_pattern = "Lips %d_Use.png",
     .parking_y = kParkLipstick, .opened = kSlots, .back = kSlots, .page1 = kSlots, .away_y = kAwayLastLow,
     .leave_forward = kLeaveForward, .leave_back = kLeaveBack, .pop_a = 0.5f, .pop_b = 1,
     .next_arrow_opened = kNextArrow, .open_sound = "tap_sound.mp3", .button_pulse_seconds = 0},
    {.name = "blusher", .thumb_pattern = "Blusher %d_Penal.png", .thumb_factor = 1,
     .worn_pattern = "Blusher %d_Use.png",
     .parking_y = kParkOthers, .opened = kSlots, .back = kSlots, .page1 = kSlots, .away_y = kAway,
     .leave_forward = kLeaveForward, .leave_back = kLeaveBack, .pop_a = 0.5f, .pop_b = 1,
     .next_arrow_opened = kNextArrow, .open_sound = "tap_sound.mp3", .button_pulse_seconds = 0},
    {.name = "earring", .thumb_pattern = "Earing %d_Penal.png", .thumb_factor = 1, .worn_pattern = "Earing %d_Use.png",
     .parking_y = kParkOthers, .opened = kSlots, .back = kSlots, .page1 = kSlots, .away_y = kAwayLastLow,
     .leave_forward = kLeaveForward, .leave_back = kLeaveBack, .pop_a = 0.5f, .pop_b = 0.7f,
     .next_arrow_opened = kNextArrow, .open_sound = "click.mp3", .button_pulse_seconds = 0},
    {.name = "necklace", .thumb_pattern = "neckless_panel_%d.png", .thumb_factor = 0.5f,
     .worn_pattern = "Neckless %d_Use.png",
     .parking_y = kParkOthers, .opened = kSlots, .back = {920, 810, 695, 580, 465}, .page1 = {915, 810, 695, 580, 450},
     .away_y = kAwayLastLow,
     .leave_forward = kLeaveForward, .leave_back = kLeaveBack, .pop_a = 0.3f, .pop_b = 0.5f,
     .next_arrow_opened = kNextArrow, .open_sound = "tap_sound.mp3", .button_pulse_seconds = 0},
};
// Checks the number of rows, not their order. Two swapped rows would still compile, and one
// category's images would then be paired with another's button, flag and worn sprite.
static_assert(std::size(kCategories) == M::kCategories);

// Hair thumbnails leave at once, straight back to where they were built;
// opening hair takes the eyelash thumbnails away at once.
constexpr LeaveRule kLeaveRules[] = {
    {category_panel::kAnyOther, M::kHair, Leave::ToParkingAtOnce},
    {M::kHair, M::kEyelash, Leave::AwayAtOnce},
};

// The arrow points work in pairs, with x 1500 as the place off the frame. Opening a category and
// paging backward both put the back arrow there and the next arrow near x 726; paging forward puts
// the next arrow at 1500 and brings the back arrow in to 716. A change to one point of a pair
// needs a look at the other.
constexpr category_panel::Config kPanel{
    .categories = kCategories,
    .leave_rules = kLeaveRules,
    .panel_shown = {700, 680},
    .back_arrow_opened = {1500, 970},
    .next_arrow_forward = {1500, 170},
    .back_arrow_forward = {716, 1000},
    .next_arrow_backward = {726.437134f, 370},
    .back_arrow_backward = {1500, 970},
    .forward_sound = "click.mp3",
    .backward_sound = "click.mp3",
    .open_suspension = 0.7f,
    .celebration_suspension = 0.7f,
    .celebration_z = 5,
};

// A design point, not window units: finel_particle multiplies it by the window scale before use.
constexpr engine::Vec2 kCelebrationAt{358, 560};
constexpr const char* kStripSound = "click.mp3";  // both strip arrows

// ---- the strip ----

// What each strip arrow places at once, by the page it leads to. Pages not
// listed place nothing.
struct Placement {
    // A pointer to member rather than to a sprite, so the tables can be constants built before a
    // screen exists; page_strip applies it to its own object.
    engine::Sprite* M::*node;
    engine::Vec2 at;
};
// The three buttons of page 1 go past the left edge and those of page 2 take their places at x
// 150, 380 and 650. The next arrow isn't listed because it stays where it is, with page 3 still to
// come.
constexpr Placement kNextTo2[] = {
    {&M::strip_back, {30, 310.334534f}},     {&M::lens_button, {-1500, 200}},  {&M::eyelash_button, {-370, 230}},
    {&M::eyeshadow_button, {-650, 200}},     {&M::hair_button, {150, 200}},    {&M::lipstick_button, {380, 230}},
    {&M::blusher_button, {650, 200}},
};
// The last page has two buttons, earring at x 150 and necklace at 620. The next arrow goes out to
// x 7350, since no page follows, and the back arrow keeps the place kNextTo2 gave it.
constexpr Placement kNextTo3[] = {
    {&M::strip_next, {7350.422363f, 310.334534f}}, {&M::hair_button, {-1500, 200}},   {&M::lipstick_button, {-3800, 230}},
    {&M::blusher_button, {-6500, 200}},            {&M::earring_button, {150, 200}},  {&M::necklace_button, {620, 200}},
};
// Undoes kNextTo3: the next arrow returns to its point in kLayout, and earring and necklace go off
// to the right. Hair, lipstick and blusher come back from the left.
constexpr Placement kBackTo2[] = {
    {&M::strip_next, {735.422363f, 310.334534f}}, {&M::earring_button, {1500, 200}}, {&M::necklace_button, {6500, 200}},
    {&M::hair_button, {150, 200}},                {&M::lipstick_button, {370, 230}}, {&M::blusher_button, {650, 200}},
};
// Puts lens, eyelash and eye shadow back at the points kLayout gives them, so page 1 looks as it
// did when built. The buttons of page 2 leave to the right, and the back arrow's centre goes to x
// -30, left of the edge.
constexpr Placement kBackTo1[] = {
    {&M::strip_back, {-30, 320.334534f}},   {&M::hair_button, {1500, 200}},    {&M::lipstick_button, {3700, 230}},
    {&M::blusher_button, {6500, 200}},      {&M::lens_button, {150, 190}},     {&M::eyelash_button, {370, 230}},
    {&M::eyeshadow_button, {650, 200}},
};
// Both step and page are needed to pick a row, because page 2 is reached from either side and
// needs different sprites moved each time.
struct StripStep {
    int step;  // +1 next arrow, -1 back arrow
    int page;  // strip_page after the step
    std::span<const Placement> placed;
};
// A new page needs a row for each direction in which it can be reached, and the arrow placements
// at the old last page must change with it.
constexpr StripStep kStripSteps[] = {
    {+1, 2, kNextTo2},
    {+1, 3, kNextTo3},
    {-1, 2, kBackTo2},
    {-1, 1, kBackTo1},
};

}  // namespace

// kPanel lasts as long as the program, so the reference can be kept beyond the life of a screen.
const category_panel::Config& Makeup_screen_playarea::panel_config() { return kPanel; }

// Reads the same tables that init builds from, so a row added to kLayout or kCategories is listed
// without a change here. The strip sound is named separately because page_strip plays it directly.
void Makeup_screen_playarea::list_assets(frame::ScreenAssets& out) {
    out.layout<M>(kLayout);
    category_panel::list_assets(kPanel, out);
    out.layout<M>(kVideoButton);
    Setting_Playarea::list_assets(out);
    out.effect(kStripSound);
    out.leads_to(frame::ScreenId::Level);  // the back key
}

// The lambda builds in drawing order: the layout, then the thumbnails above it, then the video
// button. The panel must be bound before build_thumbnails, as bind is what gives it the categories
// and the scale. A null settings pointer makes init report failure.
bool Makeup_screen_playarea::init() {
    auto* settings = set_up_activity_frame(5, [this] {
        // The member starts at 0 but pages count from 1. Without this the first next step would
        // give page 1, which has no row for step +1, and nothing would move.
        strip_page = 1;
        frame::build_layout(*this, kLayout, scale());
        panel_.bind(kPanel, category_panel::members_of(*this), *this, scale(), *this);
        panel_.build_thumbnails();
        frame::build_layout(*this, kVideoButton, scale());
        return background;
    });
    return settings != nullptr;
}

// Returns the address of the member itself, so a caller can both read and set the flag. The local
// array holds only addresses of members, so the result stays valid after the return. The index
// must be below kCategories.
int* Makeup_screen_playarea::open_flag(Category c) {
    int* flags[] = {&lens_open, &hair_open, &eyelash_open, &eyeshadow_open,
                    &lip_open,  &blusher_open, &earring_open, &necklace_open};
    // Fails to compile if a category is added to the enum and not here; the order still has to be
    // checked by eye.
    static_assert(std::extent_v<decltype(flags)> == kCategories);
    return flags[c];
}

// The entries follow the enum, not the order in which the header declares the buttons.
engine::Sprite* Makeup_screen_playarea::button(Category c) const {
    engine::Sprite* buttons[] = {lens_button,     hair_button,    eyelash_button, eyeshadow_button,
                                 lipstick_button, blusher_button, earring_button, necklace_button};
    static_assert(std::extent_v<decltype(buttons)> == kCategories);
    return buttons[c];
}

// The result points to 11 entries and is indexed by item number: thumbnail 3 is entry 3, and entry
// 0 stays null.
engine::Sprite** Makeup_screen_playarea::thumbs(Category c) {
    engine::Sprite** arrays[] = {lens_thumbs,     hair_thumbs,    eyelash_thumbs, eyeshadow_thumbs,
                                 lipstick_thumbs, blusher_thumbs, earring_thumbs, necklace_thumbs};
    static_assert(std::extent_v<decltype(arrays)> == kCategories);
    return arrays[c];
}

// The lens category maps to eye_ball. Its layout row comes before the character's, so a lens is
// drawn beneath the face, while the other seven worn sprites are drawn above it.
engine::Sprite* Makeup_screen_playarea::worn(Category c) const {
    engine::Sprite* sprites[] = {eye_ball,  worn_hair,    worn_eyelash, worn_eyeshadow,
                                 worn_lips, worn_blusher, worn_earring, worn_necklace};
    static_assert(std::extent_v<decltype(sprites)> == kCategories);
    return sprites[c];
}

// The tests are independent, with no early return, so one touch can act on more than one
// overlapping sprite. The panel comes last and sees the strip as page_strip has just left it. The
// result is true whether or not something was hit.
bool Makeup_screen_playarea::touch_began(engine::Touch& touch) {
    const engine::Vec2 p = touch_point(touch);
    if (frame::hit(video_button, p)) video_ad_pressed();
    if (frame::hit(strip_next, p)) page_strip(+1);
    if (frame::hit(strip_back, p)) page_strip(-1);
    panel_.touch(p);
    return true;
}

// The page changes before the search because the rows name the page arrived at. Going back from
// page 3 gives 3 - 1 = 2, which skips the {+1, 2} row and matches {-1, 2}, so kBackTo2 is placed.
void Makeup_screen_playarea::page_strip(int step) {
    frame::play_effect(kStripSound);
    strip_page += step;
    for (const StripStep& s : kStripSteps) {
        if (s.step != step || s.page != strip_page) continue;
        for (const Placement& placed : s.placed) frame::place_position(this->*placed.node, placed.at, scale());
    }
}

// The panel is given a point already in window units, each axis scaled by its own factor: with
// scale_x at 2, x becomes 716.
void Makeup_screen_playarea::finel_particle(float) {
    panel_.celebrate({kCelebrationAt.x * scale_x, kCelebrationAt.y * scale_y});
}
