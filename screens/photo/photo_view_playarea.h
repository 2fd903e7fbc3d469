#pragma once
// The photo view: the finished character full-length in the outfit handed on
// by the dress-up screen (read once, at set-up, from the pass_* globals),
// in front of a background the player steps through, with a camera button
// that captures the screen into "Image_Save.png" and shows the picture framed
// in a phone inside a pop-up with share, menu and close buttons. It stores its
// settings panel in the global `Setting_Playarea1` (it folds the panel in and
// hides it around a capture). The back key goes to a new level screen.

#include "engine/render_target.h"
#include "frame/activity_frame.h"
#include "frame/dressed_figure.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class ButtonMenu;
class ImageButton;
class ParticleSystem;
}  // namespace engine

class photo_view_playarea : public ActivityScreen<photo_view_playarea, frame::ScreenId::PhotoView>,
                            public DressedFigure {
public:
    // Leaving the screen waits for its picture's save in flight.
    ~photo_view_playarea() override;
    // What building the screen loads and what it plays (its row of the screen table).
    static void list_assets(frame::ScreenAssets& out);
    bool init() override;

    // The image a worn sprite shows for the hand-off value `v`: the
    // category's worn-image pattern with v, except that with nothing chosen
    // (not `outfit_chosen`: the hub's way in) 10 gives its fixed image.
    struct Outfit {
        const std::int32_t* global;
        const char* fixed;
        const char* pattern;
    };
    static std::string worn_image(const Outfit& o, int v, bool outfit_chosen);

    // Takes the picture and builds the pop-up; a one-shot timer target, the
    // argument is ignored.
    void complete_popup(float);
    // The pop-up's buttons; each ignores the pressed button it is given.
    void complete_bg(engine::Node*);
    void level(engine::Node*);
    void facebook(engine::Node*);
    void Twitter(engine::Node*);
    void VideoAd(engine::Node*);
    void Cancle_popup(engine::Node*);

    // The background image shown last: 0 at set-up, then 1 to 5, back to 0
    // right after 5.
    int background_index = 0;

    engine::ParticleSystem* background_particle = nullptr;  // the latest background change's
    engine::Sprite* bg_change_button = nullptr;
    engine::Sprite* video_button = nullptr;
    engine::Sprite* camera_button = nullptr;
    engine::Sprite* capture_sprite = nullptr;
    engine::Sprite* phone_frame = nullptr;
    engine::Layer* popup_layer = nullptr;
    engine::ImageButton* backdrop_button = nullptr;
    engine::ButtonMenu* backdrop_menu = nullptr;
    engine::ImageButton* menu_button = nullptr;
    engine::ButtonMenu* menu_menu = nullptr;
    engine::ImageButton* facebook_button = nullptr;
    engine::ButtonMenu* facebook_menu = nullptr;
    engine::ImageButton* twitter_button = nullptr;
    engine::ButtonMenu* twitter_menu = nullptr;
    engine::ImageButton* popup_video_button = nullptr;
    engine::ButtonMenu* popup_video_menu = nullptr;
    engine::ImageButton* close_button = nullptr;
    engine::ButtonMenu* close_menu = nullptr;

protected:
    bool touch_began(engine::Touch& touch) override;

private:
    void change_background();
    void camera_pressed();
    // A share sends the picture the pop-up shows: its save is waited for first.
    void share(void (*host_share)());

    // Every picture is drawn into this one target, made with the screen (or
    // at the first picture, if there was no renderer then): its texture is
    // what the pop-up shows. Null when it cannot be made.
    std::unique_ptr<engine::RenderTarget> capture_target_;
};
