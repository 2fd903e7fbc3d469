#include "screens/photo/photo_view_playarea.h"

#include "app/globals.h"
#include "app/host_bridge/admob_helper.h"
#include "engine/actions.h"
#include "engine/background_save.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/render_target.h"
#include "engine/renderer.h"
#include "engine/storage.h"
#include "frame/category_panel.h"

#include <algorithm>
#include <iterator>
#include <system_error>

namespace {

using frame::slot;
using P = photo_view_playarea;

// The picture every capture rewrites, in the writable storage.
constexpr const char* kPictureFile = "Image_Save.png";
constexpr int kCaptureWidth = 768, kCaptureHeight = 1024;

constexpr const char* kBackgroundSound = "texture_change.mp3";
constexpr const char* kCameraSound = "camera_Click.wav";
constexpr const char* kPopupSound = "click.mp3";  // every pop-up button

// Rows 10 to 18, in the order they are built, after the figure (rows 1 to
// 9): the six worn sprites, whose images come from the outfit (kOutfit),
// then the three buttons (the video-ad button far above the frame, never
// seen or touched).
constexpr frame::NodeRow<P> kLayout[] = {
    {.member = slot<&P::worn_shoes>, .at = {460.873352f, 146.600174f}},
    {.member = slot<&P::worn_dress>, .at = {401.970062f, 445.103302f}, .z = 5},
    {.member = slot<&P::worn_necklace>, .at = {399.974976f, 793.539185f}, .z = 5},
    {.member = slot<&P::worn_hair>, .at = {399.973328f, 875.403137f}, .z = 6},
    {.member = slot<&P::worn_earring>, .at = {396.978241f, 876.401489f}, .z = 10},
    {.member = slot<&P::worn_bracelet>, .at = {533.753601f, 761.590088f}, .z = 5},
    {.member = slot<&P::camera_button>, .image = "Camera-Button.png", .at = {85, 750}},
    {.member = slot<&P::bg_change_button>, .image = "Bg-Change-Button.png", .at = {85, 600}},
    {.member = slot<&P::video_button>, .image = "video_ads_button.png", .at = {720.430603f, 96899999.25061f}},
};

// The worn sprites of rows 10 to 15, in the same order: the hand-off global,
// the image for nothing chosen, the worn-image pattern.
constexpr P::Outfit kOutfit[] = {
    {&pass_shoes_count, "Shoe 10_use.png", "Shoe %d_use.png"},
    {&pass_dress_count, "Dress 4_Use.png", "Dress %d_Use.png"},
    {&pass_neckles_count, "Neckless-10_Use.png", "Neckless-%d_Use.png"},
    {&pass_hair_count, "Hair-10_Use.png", "Hair-%d_Use.png"},
    {&pass_earing_count, "Earing-10_Use.png", "Earing-%d_Use.png"},
    {&pass_braclate_count, "Braclate 10_Use.png", "Braclate %d_Use.png"},
};
static_assert(std::size(kOutfit) + 3 == std::size(kLayout));

// Every background change leaves a burst of stars over the screen.
// The button shows the backgrounds 1 to kBackgrounds in turn, then the first again.
constexpr const char* kBackgroundPattern = "Background-%d.png";
constexpr int kBackgrounds = 5;

constexpr frame::NodeRow<P> kBackgroundBurst[] = {
    {.member = slot<&P::background_particle>, .at = {384, 512}, .z = 5,
     .particles = "Complete_Star_Blue_Particle.plist"},
};

// The pop-up, in the order it is made (z-orders inside the pop-up layer).
// The capture and the phone stand at window points; the six buttons, each
// alone in its menu, by the placement rule. Scales are times (scale_x, scale_y).
struct PopupRow {
    const char* image;  // null: the captured picture
    engine::Vec2 at;
    bool window_units = false;
    float scale_x = 1, scale_y = 1;
    int z = 0;
    uint8_t opacity = 255;
    engine::Sprite* P::*sprite = nullptr;
    engine::ImageButton* P::*button = nullptr;
    engine::ButtonMenu* P::*menu = nullptr;
    void (P::*action)(engine::Node*) = nullptr;
};
constexpr PopupRow kPopupPicture[] = {
    {.image = nullptr, .at = {384, 540}, .window_units = true, .scale_x = 0.5f, .scale_y = 0.68f, .z = 500,
     .sprite = &P::capture_sprite},
    {.image = "IPhone_6S_Rose_Gold.png", .at = {384, 550}, .window_units = true, .scale_x = 0.55f,
     .scale_y = 0.55f, .z = 500, .sprite = &P::phone_frame},
};
constexpr PopupRow kPopupButtons[] = {
    {.image = "black_bg.png", .at = {384, 512}, .scale_x = 10, .scale_y = 10, .z = 0, .opacity = 150,
     .button = &P::backdrop_button, .menu = &P::backdrop_menu, .action = &P::complete_bg},
    {.image = "Menu-Button.png", .at = {100, 900}, .scale_x = 0.8f, .scale_y = 0.8f, .z = 0,
     .button = &P::menu_button, .menu = &P::menu_menu, .action = &P::level},
    {.image = "FaceBook_sharing.png", .at = {260, 280}, .scale_x = 0.8f, .scale_y = 0.8f, .z = 500,
     .button = &P::facebook_button, .menu = &P::facebook_menu, .action = &P::facebook},
    {.image = "video_ads_button.png", .at = {390000000, 280}, .scale_x = 0.8f, .scale_y = 0.8f, .z = 500,
     .button = &P::popup_video_button, .menu = &P::popup_video_menu, .action = &P::VideoAd},
    {.image = "Twitter_sharing.png", .at = {510, 280}, .scale_x = 0.8f, .scale_y = 0.8f, .z = 500,
     .button = &P::twitter_button, .menu = &P::twitter_menu, .action = &P::Twitter},
    {.image = "Setting_close.png", .at = {610, 950}, .scale_x = 0.5f, .scale_y = 0.5f, .z = 0,
     .button = &P::close_button, .menu = &P::close_menu, .action = &P::Cancle_popup},
};

void place_row(engine::Node* node, const PopupRow& row, const frame::Scale& s) {
    if (row.window_units)
        node->setPosition(row.at);
    else
        frame::place_position(node, row.at, s);
}

}  // namespace

std::string photo_view_playarea::worn_image(const Outfit& o, int v, bool outfit_chosen) {
    return v == 10 && !outfit_chosen ? std::string(o.fixed) : frame::numbered(o.pattern, v);
}

photo_view_playarea::~photo_view_playarea() { engine::finish_background_saves(); }

// The outfit's images as handed on now, and the pop-up's, which the camera
// brings in: decoded ahead with the screen, so the first picture does not
// wait for them. The backgrounds come with their button, one at a time.
void photo_view_playarea::list_assets(frame::ScreenAssets& out) {
    DressedFigure::list_assets(out);
    for (const Outfit& o : kOutfit) out.image(worn_image(o, *o.global, pass_outfit_chosen));
    out.layout<P>(kLayout);
    for (std::span<const PopupRow> rows : {std::span<const PopupRow>(kPopupPicture), std::span<const PopupRow>(kPopupButtons)})
        for (const PopupRow& row : rows)
            if (row.image) out.image(row.image);
    Setting_Playarea::list_assets(out);
    for (const char* effect : {kBackgroundSound, kCameraSound, kPopupSound}) out.effect(effect);
    // In play: every background the button brings, its burst, and each
    // outfit another visit may hand on.
    for (int n = 1; n <= kBackgrounds; ++n) out.file(frame::numbered(kBackgroundPattern, n));
    for (const frame::NodeRow<P>& row : kBackgroundBurst) out.particles(row.particles);
    for (const Outfit& o : kOutfit) {
        out.file(o.fixed);
        for (int n = 1; n <= category_panel::kItems; ++n) out.file(frame::numbered(o.pattern, n));
    }
    out.leads_to(frame::ScreenId::Level);
}

bool photo_view_playarea::init() {
    auto* panel = set_up_activity_frame(
        10,
        [this] {
            // The outfit as handed on now; nothing changes it afterwards.
            std::string worn[std::size(kOutfit)];
            frame::NodeRow<P> rows[std::size(kLayout)];
            std::copy(std::begin(kLayout), std::end(kLayout), rows);
            for (size_t i = 0; i < std::size(kOutfit); ++i) {
                worn[i] = worn_image(kOutfit[i], *kOutfit[i].global, pass_outfit_chosen);
                rows[i].image = worn[i].c_str();
            }
            build_figure(*this, scale());
            frame::build_layout(*this, rows, scale());
            return background;
        },
        [this](class Setting_Playarea* settings) {
            Setting_Playarea1 = settings;
            // Empty and shrunk to nothing until the camera is used; drawn
            // above the panel (same z-order, added later).
            auto layer = std::make_unique<engine::Layer>();
            layer->init();
            layer->setScale(0);
            popup_layer = addChild(std::move(layer), 10);
            // Made with the screen, where there is something to draw with:
            // made at the first picture, it would hold that tap up twice as
            // long as any later one.
            if (engine::current_renderer())
                capture_target_ = engine::RenderTarget::create(kCaptureWidth, kCaptureHeight);
        });
    return panel != nullptr;
}

bool photo_view_playarea::touch_began(engine::Touch& touch) {
    const engine::Vec2 p = touch_point(touch);
    if (frame::hit(video_button, p)) video_ad_pressed();
    if (frame::hit(bg_change_button, p)) change_background();
    if (frame::hit(camera_button, p)) camera_pressed();
    return true;
}

void photo_view_playarea::change_background() {
    suspend_input(0.8f);
    frame::play_effect(kBackgroundSound);
    bg_change_button->setScale(0.9f);
    ++background_index;
    background->setTexture(frame::numbered(kBackgroundPattern, background_index));
    frame::build_layout(*this, kBackgroundBurst, scale());
    if (background_index >= kBackgrounds) background_index = 0;
}

void photo_view_playarea::camera_pressed() {
    // An open panel folds in first, as a press on its gear would.
    if (Setting_Playarea1 && Setting_Playarea1->is_panel_open)
        Setting_Playarea1->panel_clicked(Setting_Playarea1->setting_button);
    frame::play_effect(kCameraSound);
    scheduleOnce(&photo_view_playarea::complete_popup, 0);
}

void photo_view_playarea::complete_popup(float) {
    if (!capture_target_) capture_target_ = engine::RenderTarget::create(kCaptureWidth, kCaptureHeight);
    engine::RenderTarget* target = capture_target_.get();

    // The picture shows neither the camera, nor the background button, nor the panel.
    engine::Node* hidden[] = {camera_button, bg_change_button, Setting_Playarea1};
    for (engine::Node* n : hidden)
        if (n) n->setVisible(false);
    if (target) {
        target->begin();
        target->visit(*this);
        target->end();
    }
    for (engine::Node* n : hidden)
        if (n) n->setVisible(true);

    // Read back now, encoded and written on a worker: a save that fails says
    // why in the log and leaves an earlier picture whole; the pop-up shows
    // this one from the target either way.
    if (target) target->saveInBackground(kPictureFile);

    const frame::Scale s = scale();
    for (const PopupRow& row : kPopupPicture) {
        auto sprite = row.image ? engine::Sprite::create(row.image)
                                : engine::Sprite::createWithTexture(target ? target->texture() : nullptr);
        // The target's rows run bottom-up: flipped, the capture stands upright.
        if (!row.image) sprite->setFlippedY(true);
        place_row(sprite.get(), row, s);
        sprite->setScale(row.scale_x * s.scale_x, row.scale_y * s.scale_y);
        this->*row.sprite = popup_layer->addChild(std::move(sprite), row.z);
    }

    popup_layer->runAction(engine::sequence(engine::delay(0.5f), engine::scale_to(0.2f, 1.1f),
                                            engine::scale_to(0.2f, 0.9f), engine::scale_to(0.2f, 1.0f)));

    for (const PopupRow& row : kPopupButtons) {
        auto button = engine::ImageButton::create(row.image, row.image,
                                                  [this, action = row.action](engine::Node* b) { (this->*action)(b); });
        button->setScale(row.scale_x * s.scale_x, row.scale_y * s.scale_y);
        button->setImagesOpacity(row.opacity);
        this->*row.button = button.get();
        auto menu = engine::ButtonMenu::createWithItem(std::move(button));
        place_row(menu.get(), row, s);
        this->*row.menu = popup_layer->addChild(std::move(menu), row.z);
    }
}

// ---- the pop-up's buttons ----

void photo_view_playarea::complete_bg(engine::Node*) {}

void photo_view_playarea::level(engine::Node*) {
    frame::play_effect(kPopupSound);
    frame::go_to(frame::ScreenId::Level);
}

void photo_view_playarea::share(void (*host_share)()) {
    frame::play_effect(kPopupSound);
    engine::finish_background_saves();
    host_share();
}

void photo_view_playarea::facebook(engine::Node*) { share(AdmobHelper::ShareFb); }

void photo_view_playarea::Twitter(engine::Node*) { share(AdmobHelper::shareTwitter); }

void photo_view_playarea::VideoAd(engine::Node*) {
    frame::play_effect(kPopupSound);
    AdmobHelper::showVideo();
}

void photo_view_playarea::Cancle_popup(engine::Node*) {
    popup_layer->runAction(engine::sequence(engine::delay(0), engine::scale_to(0.2f, 1.1f),
                                            engine::scale_to(0.2f, 0.9f), engine::scale_to(0.2f, 0.0f)));
    // Taken out at once; forgotten too, so a second tap on close while the
    // pop-up shrinks finds nothing left to take out.
    for (engine::Sprite** picture : {&phone_frame, &capture_sprite}) {
        if (*picture) (*picture)->removeFromParent();
        *picture = nullptr;
    }
    if (backdrop_button) backdrop_button->setImagesOpacity(0);
}
