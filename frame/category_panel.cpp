/*
 * Runs a side panel of item thumbnails, grouped in categories that show five at a time on two
 * pages. Panel::bind has to come first, because the other methods work on what it stores;
 * build_thumbnails then creates the sprites that touch tests and the page code moves. A tap goes
 * through touch, which turns the page, opens a category or applies an item. The open flags, the
 * page counter and the item counter are the screen's own members, reached through pointers, so
 * their values outlast each call.
 */
#include "frame/category_panel.h"

#include "app/globals.h"
#include "app/host_bridge/admob_helper.h"
#include "engine/actions.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "engine/random.h"

#include <stdexcept>

namespace category_panel {

constexpr const char* kItemSound = "texture_change.mp3";  // every applied item

const Celebration kCelebrations[3] = {
    {"case1", "pretty.mp3", "like.plist"},
    {"case2", "ohwow.mp3", "ToolCompleteParticle.plist"},
    {"case3", "Perfect.mp3", "dress.plist"},
};

// Worn images use the same 1 to kItems numbering that apply uses to build the texture name, so
// both must keep the same pattern.
void list_assets(const Config& config, frame::ScreenAssets& out) {
    for (const Category& cat : config.categories) {
        out.numbered_images(cat.thumb_pattern, kItems);
        // Worn once tapped: loaded in play, not with the screen.
        for (int n = 1; n <= kItems; ++n) out.file(frame::numbered(cat.worn_pattern, n));
        out.effect(cat.open_sound);
    }
    out.effect(config.forward_sound);
    out.effect(config.backward_sound);
    out.effect(kItemSound);
    for (const Celebration& c : kCelebrations) {
        out.effect(c.voice);
        out.particles(c.particles);
    }
}

// The tap that finds the counter at 15 resets it, asks for the ad and still counts itself, leaving
// 1. Fourteen more taps bring it back to 15 and the next one asks again, so requests come 15 taps
// apart.
void count_item_tap() {
    if (FullScreen_ad == 15) {
        FullScreen_ad = 0;
        AdmobHelper::AppLovin_FullAd();
    }
    FullScreen_ad++;
}

// Keeps pointers to config, screen and host, so all three must outlive the panel's use.
void Panel::bind(const Config& config, Members members, engine::Node& screen, const frame::Scale& s, Host& host) {
    // Checked before anything is stored: later loops use one index for both lists, and a mismatch
    // would read past the shorter one.
    if (members.categories.size() != config.categories.size())
        throw std::logic_error("category panel: the screen's members do not match its table of categories");
    config_ = &config;
    members_ = std::move(members);
    screen_ = &screen;
    scale_ = s;
    host_ = &host;
}

// Thumbnails are numbered from 1, so each thumbs array needs kItems + 1 entries; entry 0 is not
// touched here. The screen takes ownership of each sprite and the array keeps a plain pointer to
// it.
void Panel::build_thumbnails() {
    for (std::size_t c = 0; c < size(); ++c) {
        const Category& cat = config_->categories[c];
        engine::Sprite** thumbs = members_.categories[c].thumbs;
        for (*members_.item_index = 1; *members_.item_index <= kItems; ++*members_.item_index) {
            const int n = *members_.item_index;
            auto thumb = engine::Sprite::create(frame::numbered(cat.thumb_pattern, n));
            thumb->setScale(cat.thumb_factor * scale_.scale_x, cat.thumb_factor * scale_.scale_y);
            thumbs[n] = screen_->addChild(std::move(thumb), 0);
        }
        for (*members_.item_index = 1; *members_.item_index <= kItems; ++*members_.item_index) {
            const int n = *members_.item_index;
            frame::place_position(thumbs[n], {kOffRight, cat.parking_y[size_t(n - 1)]}, scale_);
        }
    }
}

// The tests are not exclusive: one tap is tried against the arrows, then the category buttons,
// then the thumbnails of every category, open or not. Closed categories rely on their thumbnails
// being parked off to the right.
void Panel::touch(engine::Vec2 p) {
    if (frame::hit(members_.side_next, p)) turn_page(true);
    if (frame::hit(members_.side_back, p)) turn_page(false);
    for (std::size_t c = 0; c < size(); ++c) {
        const CategoryMembers& m = members_.categories[c];
        if (*m.open == 0 && frame::hit(m.button, p)) open(c);
    }
    for (std::size_t c = 0; c < size(); ++c) {
        engine::Sprite** thumbs = members_.categories[c].thumbs;
        for (*members_.item_index = 1; *members_.item_index <= kItems; ++*members_.item_index)
            if (frame::hit(thumbs[*members_.item_index], p)) apply(c, *members_.item_index);
    }
}

// The first matching rule wins, so a rule for a particular opened category must stand before a
// kAnyOther rule for the same leaving one. With no match the thumbnails slide.
Leave Panel::leave_for(std::size_t opened, std::size_t leaving) const {
    for (const LeaveRule& r : config_->leave_rules) {
        if (size_t(r.leaving) != leaving) continue;
        if (r.opened == kAnyOther || size_t(r.opened) == opened) return r.how;
    }
    return Leave::Slide;
}

void Panel::move(engine::Node* node, float seconds, engine::Vec2 design) const {
    node->runAction(engine::move_to(seconds, {design.x * scale_.scale_x, design.y * scale_.scale_y}));
}

void Panel::place_at_once(engine::Node* node, engine::Vec2 design) const {
    // A slide still running would otherwise carry the node off again on the next frame.
    node->stopAllActions();
    frame::place_position(node, design, scale_);
}

// Leaves exactly one open flag at 1 and starts on page 0, which turn_page counts from.
void Panel::open(std::size_t c) {
    const Category& cat = config_->categories[c];
    for (std::size_t k = 0; k < size(); ++k) *members_.categories[k].open = k == c ? 1 : 0;
    *members_.side_page = 0;
    host_->suspend_input_for(config_->open_suspension);
    frame::play_effect(cat.open_sound);
    // Zero seconds means this category's button has no pulse.
    if (cat.button_pulse_seconds > 0)
        members_.categories[c].button->runAction(engine::sequence(engine::scale_to(cat.button_pulse_seconds, 0.9f),
                                                                  engine::scale_to(cat.button_pulse_seconds, 1.0f)));

    move(members_.side_panel, kPanelMoveSeconds, config_->panel_shown);
    move(members_.side_next, kPanelMoveSeconds, cat.next_arrow_opened);
    move(members_.side_back, kPanelMoveSeconds, config_->back_arrow_opened);

    engine::Sprite** thumbs = members_.categories[c].thumbs;
    // Slots 0 to 4 take thumbnails 1 to 5; the second page's thumbnails stay where they are until
    // turn_page brings them in.
    for (int slot = 0; slot < 5; ++slot) move(thumbs[slot + 1], kThumbMoveSeconds, {kSlotX, cat.opened[size_t(slot)]});

    for (std::size_t k = 0; k < size(); ++k) {
        if (k == c) continue;
        const Category& other = config_->categories[k];
        engine::Sprite** away = members_.categories[k].thumbs;
        const Leave how = leave_for(c, k);
        for (*members_.item_index = 1; *members_.item_index <= kItems; ++*members_.item_index) {
            const int n = *members_.item_index;
            const size_t i = size_t(n - 1);
            switch (how) {
                case Leave::Slide: move(away[n], kThumbMoveSeconds, {kOffRight, other.away_y[i]}); break;
                case Leave::ToParkingAtOnce: place_at_once(away[n], {kOffRight, other.parking_y[i]}); break;
                case Leave::AwayAtOnce: place_at_once(away[n], {kOffRight, other.away_y[i]}); break;
            }
        }
    }
}

// The arrows move and the sound plays on every call, even when the counter check below leaves the
// thumbnails alone. After open, the counter is 0, so a forward turn gives 1 and swaps the pages; a
// second one gives 2 and moves no thumbnails.
void Panel::turn_page(bool forward) {
    const Config& cfg = *config_;
    move(members_.side_next, kPanelMoveSeconds, forward ? cfg.next_arrow_forward : cfg.next_arrow_backward);
    move(members_.side_back, kPanelMoveSeconds, forward ? cfg.back_arrow_forward : cfg.back_arrow_backward);
    *members_.side_page += forward ? 1 : -1;
    frame::play_effect(forward ? cfg.forward_sound : cfg.backward_sound);
    // Only a counter that lands exactly on the other page moves thumbnails.
    if (*members_.side_page != (forward ? 1 : 0)) return;
    // First numbers of the incoming and outgoing groups of five. Going forward, slot 0 brings in
    // thumbnail 6 and sends out 1, and slot 4 brings in 10 and sends out 5.
    const int shown = forward ? 6 : 1, leaving = forward ? 1 : 6;
    for (std::size_t c = 0; c < size(); ++c) {
        if (*members_.categories[c].open != 1) continue;
        const Category& cat = cfg.categories[c];
        const Column& slots = forward ? cat.page1 : cat.back;
        const Exits& exits = forward ? cat.leave_forward : cat.leave_back;
        engine::Sprite** thumbs = members_.categories[c].thumbs;
        for (size_t slot = 0; slot < 5; ++slot) {
            move(thumbs[int(slot) + shown], kThumbMoveSeconds, {kSlotX, slots[slot]});
            move(thumbs[int(slot) + leaving], kThumbMoveSeconds, exits[slot]);
        }
    }
}

void Panel::apply(std::size_t c, int n) {
    const Category& cat = config_->categories[c];
    // The host hears of the choice before the worn sprite changes its texture.
    host_->item_chosen(c, n);
    count_item_tap();
    frame::play_effect(kItemSound);
    // The pop scales both axes alike, so it uses the mean of the screen's two factors, and the
    // thumbnail ends at pop_b times that mean.
    const float m = scale_.mean();
    members_.categories[c].thumbs[n]->runAction(
        engine::sequence(engine::scale_to(kPopSeconds, cat.pop_a * m), engine::scale_to(kPopSeconds, cat.pop_b * m)));
    members_.categories[c].worn->setTexture(frame::numbered(cat.worn_pattern, n));
    host_->finel_particle(0.1f);
}

void Panel::celebrate(engine::Vec2 at) {
    host_->suspend_input_for(config_->celebration_suspension);
    // Gives 1 to 3, so r - 1 is a valid index: a random 7 leaves remainder 1, r is 2 and the
    // "case2" entry is picked.
    const uint32_t r = engine::random_u32() % 3 + 1;
    const Celebration& pick = kCelebrations[r - 1];
    engine::debug_log("%s", pick.log_line);
    frame::play_effect(pick.voice);
    // Earlier bursts play to their end, then leave the screen (a thousand
    // taps must not leave a thousand spent bursts to walk every frame); the
    // latest stays, spent or not, where celebration_particle points, until
    // the next one replaces it.
    engine::ParticleSystem** latest = members_.celebration_particle;
    if (*latest && (*latest)->isFinished()) (*latest)->removeFromParent();
    auto burst = engine::ParticleSystem::create(pick.particles);
    *latest = burst.get();
    if (!burst) return;  // the engine has said why
    burst->setPosition(at);
    burst->setScale(scale_.scale_x, scale_.scale_y);
    // The pointer to the screen's member is captured, not its present value, so the test at the
    // end of the burst sees whichever burst is latest by then. If a later creation failed, the
    // member is null and the older burst still removes itself.
    burst->setOnFinished([latest](engine::ParticleSystem& done) {
        if (*latest != &done) done.removeFromParent();
    });
    screen_->addChild(std::move(burst), config_->celebration_z);
}

}  // namespace category_panel
