/*
 * Runs the dress-up screen from constant tables: sprites to build, six item categories, and the
 * globals that carry the outfit to the photo view. init() builds the figure, the layout and the
 * thumbnails, and binds a shared category panel to this screen. Touches go to that panel, while
 * small accessors map a category to this screen's own members. item_chosen records each choice,
 * and the next button writes the outfit out before it changes the screen. The accessor arrays and
 * kCategories must all keep the order of D::Category.
 */
#include "screens/dressup/dressup_playarea.h"

#include "app/globals.h"
#include "engine/particles.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace {

using category_panel::Category;
using category_panel::Column;
using category_panel::kLeaveBack;
using category_panel::kLeaveForward;
using category_panel::PerItem;
using frame::slot;
using D = Dressup_playarea;

// Rows 10 to 24, in the order they are built, after the figure (rows 1 to
// 9). The category buttons start off the left edge and slide to their rest
// points (kSlideIn); the side panel and its arrows wait off the right edge.
constexpr frame::NodeRow<D> kLayout[] = {
    {.member = slot<&D::worn_shoes>, .image = "Shoe 3_use.png", .at = {460.873352f, 146.600174f}},
    {.member = slot<&D::worn_dress>, .image = "Dress 4_Use.png", .at = {398.974976f, 445.109894f}, .z = 5},
    {.member = slot<&D::worn_necklace>, .image = "Neckless-8_Use.png", .at = {399.974976f, 793.539185f}, .z = 5},
    {.member = slot<&D::worn_hair>, .image = "Hair-8_Use.png", .at = {399.973328f, 875.403137f}, .z = 6},
    {.member = slot<&D::worn_earring>, .image = "Earing-4_Use.png", .at = {396.978241f, 876.401489f}, .z = 10},
    {.member = slot<&D::worn_bracelet>, .image = "Braclate 10_Use.png", .at = {533.753601f, 761.590088f}, .z = 5},
    {.member = slot<&D::dress_button>, .image = "Dress button.png", .at = {-1500, 750}},
    {.member = slot<&D::earring_button>, .image = "Earing Button.png", .at = {-1500, 600}},
    {.member = slot<&D::hair_button>, .image = "Hair Button.png", .at = {-1500, 470}},
    {.member = slot<&D::necklace_button>, .image = "Neckless button.png", .at = {-1500, 340}},
    {.member = slot<&D::bracelet_button>, .image = "Braclate Button.png", .at = {-1500, 210}},
    {.member = slot<&D::shoes_button>, .image = "Shoe_Buttoon.png", .at = {-1500, 80}},
    {.member = slot<&D::side_panel>, .image = "Side-Penal.png", .at = {1500, 520}, .scale_y = 0.9f},
    {.member = slot<&D::side_next>, .image = "dress_up_next_button.png", .at = {1500, 150}},
    {.member = slot<&D::side_back>, .image = "dress_up_back_button.png", .at = {1500, 905}},
};

// The category buttons' slide from their start points above, together, as
// the screen opens.
constexpr float kSlideInSeconds = 0.5f;
// Rest points are in design units, 130 apart in height, and init() scales them. The dress button,
// for one, goes from (-1500, 750) to (70, 820). Member pointers let one constant table serve any
// instance of the screen.
constexpr D::SlideIn kSlideIn[] = {
    {&D::dress_button, {70, 820}},    {&D::earring_button, {70, 690}},  {&D::hair_button, {70, 560}},
    {&D::necklace_button, {70, 430}}, {&D::bracelet_button, {70, 300}}, {&D::shoes_button, {70, 170}},
};

// Rows 85 and 86, after the thumbnails. The video-ad button stands far to
// the right of the frame, never seen or touched.
constexpr frame::NodeRow<D> kAfterThumbnails[] = {
    {.member = slot<&D::next_button>, .image = "Next-Button.png", .at = {710, 960}},
    {.member = slot<&D::video_button>, .image = "video_ads_button.png", .at = {20100000, 820}},
};

// ---- the categories ----

constexpr PerItem kParkHair{770, 605, 580, 480, 380, 280, 780, 680, 580, 480};
// Same as kParkHair but for the first two heights, 780 and 680 here against 770 and 605 there.
constexpr PerItem kPark{780, 680, 580, 480, 380, 280, 780, 680, 580, 480};
// Each height is the one in kPark plus 30.
constexpr PerItem kAway{810, 710, 610, 510, 410, 310, 810, 710, 610, 510};

constexpr engine::Vec2 kNextArrow{726.437134f, 171.559189f};
// One unit lower than kNextArrow, and used only when the dress category opens.
constexpr engine::Vec2 kNextArrowDress{726.437134f, 170.559189f};

// These four categories use one column for all three cases (opened, back and page1), so their
// slots stay at the same heights. Hair and shoes spell out three columns, because theirs differ by
// a few units.
constexpr Column kDressSlots{750, 620, 495, 375, 255};
constexpr Column kEarringSlots{750, 630, 515, 415, 300};
constexpr Column kNecklaceSlots{730, 630, 530, 420, 300};
constexpr Column kBraceletSlots{730, 620, 500, 370, 260};

// In the screen's category order (D::Category). Every thumbnail is drawn at
// 0.6 and pops to 0.5, then back to 0.6; hair's button pulses slower.
constexpr Category kCategories[] = {
    {.name = "hair", .thumb_pattern = "Hair %d_Penal.png", .thumb_factor = 0.6f, .worn_pattern = "Hair-%d_Use.png",
     .parking_y = kParkHair, .opened = {755, 650, 530, 400, 280}, .back = {750, 650, 530, 400, 280},
     .page1 = {740, 630, 540, 400, 280}, .away_y = kAway,
     .leave_forward = kLeaveForward, .leave_back = kLeaveBack, .pop_a = 0.5f, .pop_b = 0.6f,
     .next_arrow_opened = kNextArrow, .open_sound = "tap_sound.mp3", .button_pulse_seconds = 0.5f},
    {.name = "dress", .thumb_pattern = "Dress %d_Penal.png", .thumb_factor = 0.6f, .worn_pattern = "Dress %d_Use.png",
     .parking_y = kPark, .opened = kDressSlots, .back = kDressSlots, .page1 = kDressSlots, .away_y = kAway,
     .leave_forward = kLeaveForward, .leave_back = kLeaveBack, .pop_a = 0.5f, .pop_b = 0.6f,
     .next_arrow_opened = kNextArrowDress, .open_sound = "tap_sound.mp3", .button_pulse_seconds = 0.2f},
    {.name = "earring", .thumb_pattern = "Earing %d_Penal.png", .thumb_factor = 0.6f,
     .worn_pattern = "Earing-%d_Use.png",
     .parking_y = kPark, .opened = kEarringSlots, .back = kEarringSlots, .page1 = kEarringSlots, .away_y = kAway,
     .leave_forward = kLeaveForward, .leave_back = kLeaveBack, .pop_a = 0.5f, .pop_b = 0.6f,
     .next_arrow_opened = kNextArrow, .open_sound = "tap_sound.mp3", .button_pulse_seconds = 0.2f},
    {.name = "necklace", .thumb_pattern = "neckless_panel_%d.png", .thumb_factor = 0.6f,
     .worn_pattern = "Neckless-%d_Use.png",
     .parking_y = kPark, .opened = kNecklaceSlots, .back = kNecklaceSlots, .page1 = kNecklaceSlots, .away_y = kAway,
     .leave_forward = kLeaveForward, .leave_back = kLeaveBack, .pop_a = 0.5f, .pop_b = 0.6f,
     .next_arrow_opened = kNextArrow, .open_sound = "tap_sound.mp3", .button_pulse_seconds = 0.2f},
    {.name = "bracelet", .thumb_pattern = "Braclate %d_Penal.png", .thumb_factor = 0.6f,
     .worn_pattern = "Braclate %d_Use.png",
     .parking_y = kPark, .opened = kBraceletSlots, .back = kBraceletSlots, .page1 = kBraceletSlots, .away_y = kAway,
     .leave_forward = kLeaveForward, .leave_back = kLeaveBack, .pop_a = 0.5f, .pop_b = 0.6f,
     .next_arrow_opened = kNextArrow, .open_sound = "tap_sound.mp3", .button_pulse_seconds = 0.2f},
    {.name = "shoes", .thumb_pattern = "Shoe_panel_%d.png", .thumb_factor = 0.6f, .worn_pattern = "Shoe %d_use.png",
     .parking_y = kPark, .opened = {745, 610, 485, 365, 250}, .back = {740, 610, 485, 365, 250},
     .page1 = {725, 610, 485, 365, 260}, .away_y = kAway,
     .leave_forward = kLeaveForward, .leave_back = kLeaveBack, .pop_a = 0.5f, .pop_b = 0.6f,
     .next_arrow_opened = kNextArrow, .open_sound = "tap_sound.mp3", .button_pulse_seconds = 0.2f},
};
// Checks the number of entries, not their order. Two swapped entries would still compile, but
// would pair one category's images with another's sprites and flags.
static_assert(std::size(kCategories) == D::kCategories);

// An x of 1500 lies off the right edge, so one arrow is in view at a time: next after opening,
// back after paging forward, and next again after paging backward. Moving one arrow's points means
// checking the other's as well.
constexpr category_panel::Config kPanel{
    .categories = kCategories,
    .leave_rules = {},
    .panel_shown = {700, 500},
    .back_arrow_opened = {1500, 820},
    .next_arrow_forward = {1500, 170},
    .back_arrow_forward = {716, 839.46051f},
    .next_arrow_backward = kNextArrow,
    .back_arrow_backward = {1500, 820},
    .forward_sound = "click.mp3",
    .backward_sound = "tap_sound.mp3",
    .open_suspension = 1,
    .celebration_suspension = 1,
    .celebration_z = 25,
};

// ---- the hand-off ----

constexpr const char* kNextSound = "well_done.mp3";

// In the order the next button writes them. Every category is handed on as
// she wears it: the item applied on this visit, else the one she wore when
// the screen opened (the worn images of rows 10 to 15), so the photo view
// never shows what an earlier visit left in a global.
struct HandOff {
    // Rows are matched by this value, so the table may keep an order of its own, dress before
    // hair.
    D::Category category;
    std::int32_t* global;
    // Needs exactly one %d, filled with the value just written to the global.
    const char* log_line;
    // The number in the category's starting image in kLayout, such as 10 for "Braclate
    // 10_Use.png". Change the two together, or the photo view will show an item she did not wear
    // here.
    int default_item;
};
// A new category needs a row here too; without one, its global would keep whatever value it had
// before.
constexpr HandOff kHandOff[] = {
    {D::kDress, &pass_dress_count, "dress for photoview=%d", 4},
    {D::kHair, &pass_hair_count, "hair for photoview=%d", 8},
    {D::kEarring, &pass_earing_count, "earing for photoview=%d", 4},
    {D::kNecklace, &pass_neckles_count, "neckless for photoview=%d", 8},
    {D::kBracelet, &pass_braclate_count, "braclate for photoview=%d", 10},
    {D::kShoes, &pass_shoes_count, "shoes for photoview=%d", 3},
};

}  // namespace

const category_panel::Config& Dressup_playarea::panel_config() { return kPanel; }

// Reads the same tables that init() builds from, so a new layout row is listed without a change
// here. The next button's sound and the two target screens are used from code and have to be added
// by hand.
void Dressup_playarea::list_assets(frame::ScreenAssets& out) {
    DressedFigure::list_assets(out);
    out.layout<D>(kLayout);
    category_panel::list_assets(kPanel, out);
    out.layout<D>(kAfterThumbnails);
    Setting_Playarea::list_assets(out);
    out.effect(kNextSound);
    out.leads_to(frame::ScreenId::Level);      // the back key
    out.leads_to(frame::ScreenId::PhotoView);  // the next button
}
std::span<const Dressup_playarea::SlideIn> Dressup_playarea::slide_in() { return kSlideIn; }

bool Dressup_playarea::init() {
    auto* settings = set_up_activity_frame(500, [this] {
        // Comes first because it makes rows 1 to 9, on which the later row numbers count, and
        // because it sets `background`, which this builder returns.
        build_figure(*this, scale());
        frame::build_layout(*this, kLayout, scale());
        // Needs the buttons that build_layout has just made. The action takes window units, so the
        // rest point is scaled here: {70, 820} at a scale of 0.5 becomes {35, 410}.
        for (const SlideIn& s : kSlideIn)
            (this->*s.button)->runAction(engine::move_to(kSlideInSeconds, {s.rest.x * scale_x, s.rest.y * scale_y}));

        // bind comes before build_thumbnails, which takes no arguments and works from what bind
        // stored. Six categories of ten items fill rows 25 to 84, which is why the next table
        // starts at 85.
        panel_.bind(kPanel, category_panel::members_of(*this), *this, scale(), *this);
        panel_.build_thumbnails();
        frame::build_layout(*this, kAfterThumbnails, scale());
        return background;
    });
    // Without a settings panel the whole screen counts as failed.
    return settings != nullptr;
}

// The array is local, but the pointer handed back is to a member, so it stays good after the call
// and lets the caller change the flag.
int* Dressup_playarea::open_flag(Category c) {
    int* flags[] = {&hair_open, &dress_open, &earring_open, &necklace_open, &bracelet_open, &shoes_open};
    static_assert(std::extent_v<decltype(flags)> == kCategories);
    return flags[c];
}

engine::Sprite* Dressup_playarea::button(Category c) const {
    engine::Sprite* buttons[] = {hair_button,     dress_button,    earring_button,
                                 necklace_button, bracelet_button, shoes_button};
    static_assert(std::extent_v<decltype(buttons)> == kCategories);
    return buttons[c];
}

// Gives the start of the category's own thumbnail array, so a caller can fill the slots as well as
// read them.
engine::Sprite** Dressup_playarea::thumbs(Category c) {
    engine::Sprite** arrays[] = {hair_thumbs,     dress_thumbs,    earring_thumbs,
                                 necklace_thumbs, bracelet_thumbs, shoes_thumbs};
    static_assert(std::extent_v<decltype(arrays)> == kCategories);
    return arrays[c];
}

engine::Sprite* Dressup_playarea::worn(Category c) const {
    engine::Sprite* sprites[] = {worn_hair, worn_dress, worn_earring, worn_necklace, worn_bracelet, worn_shoes};
    // As in the other accessors, this catches a category added to the enum but not to the array;
    // the order is up to whoever edits it.
    static_assert(std::extent_v<decltype(sprites)> == kCategories);
    return sprites[c];
}

// The number counts as a choice only while picked() for the same category is 1; hand_on_outfit
// ignores it otherwise.
int* Dressup_playarea::chosen(Category c) {
    int* items[] = {&hair_item, &dress_item, &earring_item, &necklace_item, &bracelet_item, &shoes_item};
    static_assert(std::extent_v<decltype(items)> == kCategories);
    return items[c];
}

int* Dressup_playarea::picked(Category c) {
    int* flags[] = {&hair_picked, &dress_picked, &earring_picked, &necklace_picked, &bracelet_picked, &shoes_picked};
    static_assert(std::extent_v<decltype(flags)> == kCategories);
    return flags[c];
}

// The checks do not exclude one another: a touch on the next button is passed on to the panel as
// well, and the result is true whatever was hit.
bool Dressup_playarea::touch_began(engine::Touch& touch) {
    const engine::Vec2 p = touch_point(touch);
    if (frame::hit(video_button, p)) video_ad_pressed();
    if (frame::hit(next_button, p)) hand_on_outfit();
    panel_.touch(p);
    return true;
}

// `category` must be below kCategories, since it indexes the accessor arrays without a range
// check. Choosing again in the same category overwrites the earlier item, so the last choice
// counts.
void Dressup_playarea::item_chosen(std::size_t category, int n) {
    const auto c = Category(category);
    *chosen(c) = n;
    *picked(c) = 1;
    // The celebration bursts where the changed item is worn, in whole window units.
    const engine::Vec2 at = worn(c)->position();
    // Truncation drops the fraction, so 199.99 becomes 199. The point is kept in members because
    // finel_particle gets no position passed in; a later choice replaces it.
    particle_x = int(std::trunc(at.x));
    particle_y = int(std::trunc(at.y));
}

void Dressup_playarea::finel_particle(float) {
    panel_.celebrate({float(particle_x), float(particle_y)});
}

void Dressup_playarea::hand_on_outfit() {
    // If she picked only dress 7, this writes dress 7, hair 8, earring 4, necklace 8, bracelet 10
    // and shoes 3. All six globals are written on every pass, so none keeps an older value.
    for (const HandOff& h : kHandOff) {
        *h.global = *picked(h.category) == 1 ? *chosen(h.category) : h.default_item;
        engine::debug_log(h.log_line, *h.global);
    }
    // Set after the loop, so the six values are already in place once the flag is true.
    pass_outfit_chosen = true;
    frame::play_effect(kNextSound);
    // Goes last, so the new screen finds the outfit complete.
    frame::go_to(frame::ScreenId::PhotoView);
}
