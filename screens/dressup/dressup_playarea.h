#pragma once
// The dress-up activity: the character full-length in a default outfit over
// a fixed face, six category buttons sliding in down the left edge and the
// side panel of thumbnails (frame/category_panel.h) on which a tap puts an
// item on her. The next button hands the outfit she wears (what was applied
// on this visit, the defaults elsewhere) to the photo view through the
// pass_*_count globals; the back key goes to a new level screen. The touch
// point is raised by 30 here, as on the title screen.

#include "frame/activity_frame.h"
#include "frame/category_panel.h"
#include "frame/dressed_figure.h"

#include <span>

namespace engine {
class ParticleSystem;
}

class Dressup_playarea : public ActivityScreen<Dressup_playarea, frame::ScreenId::Dressup>,
                         public DressedFigure,
                         public category_panel::Host {
public:
    // What building the screen loads and what it plays (its row of the screen table).
    static void list_assets(frame::ScreenAssets& out);
    // The screen's category order: thumbnails are built and tested in it.
    enum Category { kHair, kDress, kEarring, kNecklace, kBracelet, kShoes, kCategories };
    static const category_panel::Config& panel_config();
    // The category buttons' slide from off the left edge as the screen opens:
    // each button and the design point it comes to rest at.
    struct SlideIn {
        engine::Sprite* Dressup_playarea::*button;
        engine::Vec2 rest;
    };
    static std::span<const SlideIn> slide_in();

    bool init() override;

    // The celebration after every applied item; the argument is ignored.
    void finel_particle(float) override;

    int item_index = 0;
    int hair_open = 0;
    int earring_open = 0;
    int necklace_open = 0;
    int dress_open = 0;
    int bracelet_open = 0;
    int shoes_open = 0;
    int side_page = 0;

    engine::Sprite* next_button = nullptr;
    engine::Sprite* hair_button = nullptr;
    engine::Sprite* earring_button = nullptr;
    engine::Sprite* necklace_button = nullptr;
    engine::Sprite* dress_button = nullptr;
    engine::Sprite* bracelet_button = nullptr;
    engine::Sprite* shoes_button = nullptr;
    engine::Sprite* side_panel = nullptr;
    engine::Sprite* side_next = nullptr;
    engine::Sprite* side_back = nullptr;

    // Entries 1 to 10: thumbnails 1 to 10; entry 0 is never set.
    engine::Sprite* hair_thumbs[11] = {};
    engine::Sprite* earring_thumbs[11] = {};
    engine::Sprite* necklace_thumbs[11] = {};
    engine::Sprite* dress_thumbs[11] = {};
    engine::Sprite* bracelet_thumbs[11] = {};
    engine::Sprite* shoes_thumbs[11] = {};

    engine::Sprite* video_button = nullptr;

    // Where the next celebration goes, in window units.
    int particle_x = 0;
    int particle_y = 0;
    engine::ParticleSystem* celebration_particle = nullptr;  // the latest celebration, while it lasts

    // The item last applied in each category on this visit (0: none yet),
    // and whether one was applied at all.
    int dress_item = 0;
    int hair_item = 0;
    int necklace_item = 0;
    int earring_item = 0;
    int bracelet_item = 0;
    int shoes_item = 0;
    int dress_picked = 0;
    int hair_picked = 0;
    int necklace_picked = 0;
    int earring_picked = 0;
    int bracelet_picked = 0;
    int shoes_picked = 0;

    // Per category, in the category order.
    int* open_flag(Category c);
    engine::Sprite* button(Category c) const;
    engine::Sprite** thumbs(Category c);
    engine::Sprite* worn(Category c) const;
    int* chosen(Category c);
    int* picked(Category c);

protected:
    bool touch_began(engine::Touch& touch) override;
    void suspend_input_for(float seconds) override { suspend_input(seconds); }
    void item_chosen(std::size_t category, int n) override;

private:
    // The next button: the outfit she wears goes on to the photo view.
    void hand_on_outfit();

    category_panel::Panel panel_;
};
