#pragma once
// The makeup activity: the character's face already wearing a default look,
// a strip of eight category buttons along the bottom in three pages, and the
// side panel of thumbnails (frame/category_panel.h) on which a tap puts an
// item on her. Leaves by the back key to a new level screen, or through the
// settings panel. Nothing chosen here outlives the screen; only the shared
// interstitial counter FullScreen_ad keeps counting.

#include "frame/activity_frame.h"
#include "frame/category_panel.h"

namespace engine {
class ParticleSystem;
}

class Makeup_screen_playarea : public ActivityScreen<Makeup_screen_playarea, frame::ScreenId::Makeup>,
                               public category_panel::Host {
public:
    // What building the screen loads and what it plays (its row of the screen table).
    static void list_assets(frame::ScreenAssets& out);
    // The screen's category order: thumbnails are built and tested in it.
    enum Category { kLens, kHair, kEyelash, kEyeShadow, kLipstick, kBlusher, kEarring, kNecklace, kCategories };
    static const category_panel::Config& panel_config();

    bool init() override;

    // The celebration after every applied item; the argument is ignored.
    void finel_particle(float) override;

    int item_index = 0;
    int lens_open = 0;
    int eyelash_open = 0;
    int eyeshadow_open = 0;
    int hair_open = 0;
    int lip_open = 0;
    int blusher_open = 0;
    int earring_open = 0;
    int necklace_open = 0;
    int side_page = 0;
    int strip_page = 0;

    engine::Sprite* background = nullptr;
    engine::Sprite* strip_lower = nullptr;
    engine::Sprite* strip_upper = nullptr;
    engine::Sprite* lens_button = nullptr;
    engine::Sprite* eyelash_button = nullptr;
    engine::Sprite* eyeshadow_button = nullptr;
    engine::Sprite* hair_button = nullptr;
    engine::Sprite* necklace_button = nullptr;
    engine::Sprite* earring_button = nullptr;
    engine::Sprite* lipstick_button = nullptr;
    engine::Sprite* blusher_button = nullptr;
    engine::Sprite* strip_next = nullptr;
    engine::Sprite* strip_back = nullptr;
    engine::Sprite* worn_lips = nullptr;
    engine::Sprite* worn_eyeshadow = nullptr;
    engine::Sprite* worn_blusher = nullptr;
    engine::Sprite* eye_whites = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* eye_ball = nullptr;  // the worn lens
    engine::Sprite* worn_eyelash = nullptr;
    engine::Sprite* worn_hair = nullptr;
    engine::Sprite* worn_earring = nullptr;
    engine::Sprite* worn_necklace = nullptr;
    engine::Sprite* side_panel = nullptr;
    engine::Sprite* side_next = nullptr;
    engine::Sprite* side_back = nullptr;

    // Entries 1 to 10: thumbnails 1 to 10; entry 0 is never set.
    engine::Sprite* lens_thumbs[11] = {};
    engine::Sprite* eyelash_thumbs[11] = {};
    engine::Sprite* eyeshadow_thumbs[11] = {};
    engine::Sprite* hair_thumbs[11] = {};
    engine::Sprite* earring_thumbs[11] = {};
    engine::Sprite* necklace_thumbs[11] = {};
    engine::Sprite* lipstick_thumbs[11] = {};
    engine::Sprite* blusher_thumbs[11] = {};

    engine::Sprite* video_button = nullptr;
    engine::ParticleSystem* celebration_particle = nullptr;  // the latest celebration, while it lasts

    // Per category, in the category order: its open flag, button, thumbnails
    // and worn sprite.
    int* open_flag(Category c);
    engine::Sprite* button(Category c) const;
    engine::Sprite** thumbs(Category c);
    engine::Sprite* worn(Category c) const;

protected:
    bool touch_began(engine::Touch& touch) override;
    void suspend_input_for(float seconds) override { suspend_input(seconds); }

private:
    void page_strip(int step);

    category_panel::Panel panel_;
};
