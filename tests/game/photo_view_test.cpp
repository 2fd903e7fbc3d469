// The photo view: how it is built and dressed from the hand-off, the
// background changes, the camera and its pop-up (its nodes, its buttons, the
// backdrop that covers the screen, closing it, a second picture), the back
// key, and the saved picture itself: decoded and held against the frame
// shown, replaced whole, exported by the shares, waited for while in flight,
// and what a failed save does (to the file and to a share).
#include "engine/background_save.h"
#include "engine/input.h"
#include "engine/layers.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/prompt.h"
#include "engine/storage.h"
#include "decoded_picture.h"
#include "game_fixture.h"
#include "screens/menu/level_screen.h"
#include "frame/settings_panel.h"
#include "screens/photo/photo_view_playarea.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

using namespace game_test;
using engine::Vec2;
using P = photo_view_playarea;
namespace fs = std::filesystem;

class PhotoTest : public GameTest {
public:
    P* s() const { return screen<P>(); }
    P* open() {
        show<P>();
        mark();
        return s();
    }
    void press(Vec2 p) { play(tap(p)); }
    // The screen's own buttons are found where its hit test looks: their
    // boxes in the (unsqueezed) layer's space.
    void change_background() { press(drawn_point(s()->bg_change_button)); }
    void camera() { press(drawn_point(s()->camera_button)); }
    // The pop-up's buttons are menus: touched where they are drawn.
    void press_button(const engine::ImageButton* b) { press(drawn_point(b)); }
    // A picture taken and the pop-up grown to full size.
    void take_picture() {
        camera();
        seconds(1.2);
    }
    // The picture's save in flight waited for, as a share or leaving the
    // screen does; what it did is in the trace after this.
    void saved() { engine::finish_background_saves(); }
    void close_popup() {
        press_button(s()->close_button);
        seconds(0.7);
    }
    std::vector<engine::ParticleSystem*> bursts() const {
        std::vector<engine::ParticleSystem*> out;
        for (engine::Node* c : s()->sortedChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(c)) out.push_back(p);
        return out;
    }
    fs::path picture_file() const { return storage_.path() / "Image_Save.png"; }
};

// ---- how it is built ----

TEST_F(PhotoTest, BuildsRowsOneToEighteenInTableOrderThenThePanelThenTheShrunkPopupLayer) {
    P* p = open();
    struct Row {
        engine::Sprite* node;
        const char* image;
        Vec2 at;
        int z;
    };
    const Row rows[] = {
        {p->background, "Dress_I Pad Size.png", {384, 512}, 0},
        {p->character, "dress_Character.png", {384, 520}, 0},
        {p->eye_shadow, "Eye-Shadow-8_Use.png", {395.979919f, 924.322815f}, 0},
        {p->eye_whites, "dress_Eye-White-Part.png", {395.979919f, 919.330933f}, 0},
        {p->eyelash, "Eye-Lash-1_Use.png", {396.978241f, 919.330933f}, 0},
        {p->blusher, "Blusher-1_Use.png", {397.976654f, 890.378479f}, 0},
        {p->left_eye_ball, "Left-Eye-Ball.png", {373.017639f, 918.332642f}, 0},
        {p->right_eye_ball, "Right-Eye-Ball.png", {418.94223f, 918.332642f}, 0},
        {p->lips, "Lips-1_Use.png", {396.978241f, 879.396606f}, 0},
        {p->worn_shoes, "Shoe 10_use.png", {460.873352f, 146.600174f}, 0},
        {p->worn_dress, "Dress 4_Use.png", {401.970062f, 445.103302f}, 5},
        {p->worn_necklace, "Neckless-10_Use.png", {399.974976f, 793.539185f}, 5},
        {p->worn_hair, "Hair-10_Use.png", {399.973328f, 875.403137f}, 6},
        {p->worn_earring, "Earing-10_Use.png", {396.978241f, 876.401489f}, 10},
        {p->worn_bracelet, "Braclate 10_Use.png", {533.753601f, 761.590088f}, 5},
        {p->camera_button, "Camera-Button.png", {85, 750}, 0},
        {p->bg_change_button, "Bg-Change-Button.png", {85, 600}, 0},
        {p->video_button, "video_ads_button.png", {720.430603f, 96899999.25061f}, 0},
    };
    ASSERT_EQ(p->childCount(), std::size(rows) + 2);
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(std::to_string(i + 1) + " " + r.image);
        ASSERT_NE(r.node, nullptr);
        EXPECT_EQ(r.node->parent(), p);
        EXPECT_EQ(r.node->file(), r.image);
        EXPECT_EQ(r.node->position(), r.at);
        EXPECT_EQ(r.node->localZOrder(), r.z);
        EXPECT_FLOAT_EQ(r.node->scaleX(), 1);
        // the tall-screen stretch of the background only
        EXPECT_FLOAT_EQ(r.node->scaleY(), r.node == p->background ? 1.3f : 1.0f);
        EXPECT_EQ(r.node->anchorPoint(), (Vec2{0.5f, 0.5f}));
        EXPECT_TRUE(r.node->isVisible());
        EXPECT_EQ(r.node->opacity(), 255);
    }
    // Draw order: equal z-orders in the order of the table.
    std::vector<engine::Node*> z0;
    for (engine::Node* c : p->sortedChildren())
        if (c->localZOrder() == 0) z0.push_back(c);
    EXPECT_EQ(z0, (std::vector<engine::Node*>{p->background, p->character, p->eye_shadow, p->eye_whites,
                                              p->eyelash, p->blusher, p->left_eye_ball, p->right_eye_ball, p->lips,
                                              p->worn_shoes, p->camera_button, p->bg_change_button,
                                              p->video_button}));
    // z 10: the earring, then the panel, then the pop-up layer on top.
    const auto& order = p->sortedChildren();
    ASSERT_EQ(order.size(), 20u);
    EXPECT_EQ(order[17], p->worn_earring);
    EXPECT_EQ(order[18], Setting_Playarea1);
    EXPECT_EQ(order[19], p->popup_layer);
    EXPECT_EQ(Setting_Playarea1->localZOrder(), 10);
    EXPECT_FALSE(Setting_Playarea1->is_panel_open);
    EXPECT_EQ(p->popup_layer->localZOrder(), 10);
    EXPECT_EQ(p->popup_layer->childCount(), 0u);
    EXPECT_FLOAT_EQ(p->popup_layer->scaleX(), 0);
    EXPECT_FLOAT_EQ(p->popup_layer->scaleY(), 0);
    EXPECT_FLOAT_EQ(p->scaleY(), 0.85f);
    EXPECT_FLOAT_EQ(p->scaleX(), 1);
    EXPECT_EQ(p->background_index, 0);
    EXPECT_TRUE(p->isKeypadEnabled());
    // Built in silence: no animation, no sound, no host call.
    for (const Row& r : rows) EXPECT_EQ(r.node->runningActionCount(), 0u) << r.image;
    EXPECT_TRUE(records("sfx").empty());
    EXPECT_TRUE(records("host").empty());
}

// With nothing chosen (a new process, the hub's photo button) 10 is the
// fixed image; in an outfit the dress-up screen handed on, 10 is item 10
// like any other number, for the dress too.
TEST_F(PhotoTest, SheWearsWhatTheHandOffSaysAndTenMeansTheFixedImageOnlyWithNothingChosen) {
    using Worn = engine::Sprite* P::*;
    const Worn worn[] = {&P::worn_dress, &P::worn_earring, &P::worn_hair,
                         &P::worn_necklace, &P::worn_bracelet, &P::worn_shoes};
    struct Case {
        const char* name;
        bool chosen;  // pass_outfit_chosen
        int dress, earring, hair, necklace, bracelet, shoes;
        std::vector<std::string> images;  // in the order of `worn`
    };
    const Case cases[] = {
        {"nothing chosen", false, 10, 10, 10, 10, 10, 10,
         {"Dress 4_Use.png", "Earing-10_Use.png", "Hair-10_Use.png", "Neckless-10_Use.png", "Braclate 10_Use.png",
          "Shoe 10_use.png"}},
        {"hair 3 handed on", false, 10, 10, 3, 10, 10, 10,
         {"Dress 4_Use.png", "Earing-10_Use.png", "Hair-3_Use.png", "Neckless-10_Use.png", "Braclate 10_Use.png",
          "Shoe 10_use.png"}},
        {"a whole outfit", true, 7, 2, 9, 1, 5, 6,
         {"Dress 7_Use.png", "Earing-2_Use.png", "Hair-9_Use.png", "Neckless-1_Use.png", "Braclate 5_Use.png",
          "Shoe 6_use.png"}},
        {"dress 4 itself", true, 4, 1, 1, 1, 1, 1,
         {"Dress 4_Use.png", "Earing-1_Use.png", "Hair-1_Use.png", "Neckless-1_Use.png", "Braclate 1_Use.png",
          "Shoe 1_use.png"}},
        {"item 10 everywhere, chosen", true, 10, 10, 10, 10, 10, 10,
         {"Dress 10_Use.png", "Earing-10_Use.png", "Hair-10_Use.png", "Neckless-10_Use.png", "Braclate 10_Use.png",
          "Shoe 10_use.png"}},
        {"dress 10 and the dress-up screen's defaults", true, 10, 4, 8, 8, 10, 3,
         {"Dress 10_Use.png", "Earing-4_Use.png", "Hair-8_Use.png", "Neckless-8_Use.png", "Braclate 10_Use.png",
          "Shoe 3_use.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pass_outfit_chosen = c.chosen;
        pass_dress_count = c.dress, pass_earing_count = c.earring, pass_hair_count = c.hair;
        pass_neckles_count = c.necklace, pass_braclate_count = c.bracelet, pass_shoes_count = c.shoes;
        P* p = open();
        for (size_t i = 0; i < std::size(worn); ++i) EXPECT_EQ((p->*worn[i])->file(), c.images[i]) << i;
        // Read once: a later change of the globals leaves her as she is.
        pass_hair_count = 2;
        frames(1);
        EXPECT_EQ(p->worn_hair->file(), c.images[2]);
    }
}

TEST_F(PhotoTest, FromTheHubSheWearsTheFixedOutfitWhateverWasHandedOnBefore) {
    // An earlier dress-up visit handed these on; the hub's photo button
    // clears them, and with them the mark that they were chosen.
    pass_dress_count = 3, pass_hair_count = 5, pass_shoes_count = 2;
    pass_outfit_chosen = true;
    show<level_screen>();
    press(drawn_point(screen<level_screen>()->photoview_button));
    seconds(1.1);
    P* p = s();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->worn_dress->file(), "Dress 4_Use.png");
    EXPECT_EQ(p->worn_hair->file(), "Hair-10_Use.png");
    EXPECT_EQ(p->worn_shoes->file(), "Shoe 10_use.png");
    EXPECT_FALSE(pass_outfit_chosen);
}

// ---- background changes ----

TEST_F(PhotoTest, SixChangesStepThroughOneToFiveThenOneWithABurstAndASuspensionEach) {
    P* p = open();
    const engine::Size drawn = p->background->contentSize();
    struct Step {
        const char* image;
        int index_after;
    };
    const Step steps[] = {{"Background-1.png", 1}, {"Background-2.png", 2}, {"Background-3.png", 3},
                          {"Background-4.png", 4}, {"Background-5.png", 0}, {"Background-1.png", 1}};
    int n = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.image);
        ++n;
        change_background();
        EXPECT_EQ(p->background->file(), st.image);
        EXPECT_EQ(p->background_index, st.index_after);
        // only the image changes
        EXPECT_EQ(p->background->position(), (Vec2{384, 512}));
        EXPECT_FLOAT_EQ(p->background->scaleX(), 1);
        EXPECT_FLOAT_EQ(p->background->scaleY(), 1.3f);
        EXPECT_EQ(p->background->contentSize(), drawn);
        // the button stays at 0.9
        EXPECT_FLOAT_EQ(p->bg_change_button->scaleX(), 0.9f);
        EXPECT_FLOAT_EQ(p->bg_change_button->scaleY(), 0.9f);
        // a new burst each time; the earlier ones stay
        const auto all = bursts();
        ASSERT_EQ(all.size(), size_t(n));
        EXPECT_EQ(p->background_particle, all.back());
        EXPECT_EQ(all.back()->file(), "Complete_Star_Blue_Particle.plist");
        EXPECT_EQ(all.back()->position(), (Vec2{384, 512}));
        EXPECT_EQ(all.back()->localZOrder(), 5);
        EXPECT_FALSE(engine::dispatcher().isEnabled());
        seconds(0.8);
        EXPECT_TRUE(engine::dispatcher().isEnabled());
    }
    EXPECT_EQ(effects("texture_change.mp3"), 6);
    EXPECT_EQ(input_switches(), (std::vector<bool>{false, true, false, true, false, true, false, true, false, true,
                                                   false, true}));
    // The burst draws above the dress, necklace and bracelet, below the hair and earring.
    const auto& order = p->sortedChildren();
    auto at = [&](const engine::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_GT(at(p->background_particle), at(p->worn_bracelet));
    EXPECT_LT(at(p->background_particle), at(p->worn_hair));
}

TEST_F(PhotoTest, ASecondChangeWithinTheSuspensionIsIgnoredAndTheBackKeyToo) {
    P* p = open();
    change_background();
    seconds(0.5);
    change_background();
    play("key back\n");
    EXPECT_EQ(p->background->file(), "Background-1.png");
    EXPECT_EQ(effects("texture_change.mp3"), 1);
    EXPECT_EQ(logs("You pressed back button"), 0);
    seconds(0.3);
    change_background();
    EXPECT_EQ(p->background->file(), "Background-2.png");
}

// ---- the camera and the pop-up ----

TEST_F(PhotoTest, CameraClicksAndBuildsThePopupAtTheNextFrameWithoutSuspendingInput) {
    P* p = open();
    const Vec2 at = drawn_point(p->camera_button);
    std::ostringstream down;
    down << "down " << at.x << ' ' << at.y << '\n';
    play(down.str());  // the touch begins in this frame
    EXPECT_EQ(effects("camera_Click.wav"), 1);
    EXPECT_EQ(p->popup_layer->childCount(), 0u);
    frames(1);
    EXPECT_EQ(p->popup_layer->childCount(), 8u);
    EXPECT_TRUE(records("input").empty());
    EXPECT_EQ(effects("tap_sound.mp3"), 0) << "a closed panel is left alone";
    // The three hidden for the capture are shown again.
    EXPECT_TRUE(p->camera_button->isVisible());
    EXPECT_TRUE(p->bg_change_button->isVisible());
    EXPECT_TRUE(Setting_Playarea1->isVisible());
}

TEST_F(PhotoTest, CameraFoldsAnOpenPanelInFirstThroughItsGear) {
    P* p = open();
    press(drawn_point(Setting_Playarea1->setting_button));
    seconds(1.5);
    ASSERT_TRUE(Setting_Playarea1->is_panel_open);
    mark();
    camera();
    EXPECT_FALSE(Setting_Playarea1->is_panel_open);
    EXPECT_EQ(fields("sfx", "file"), (std::vector<std::string>{"tap_sound.mp3", "camera_Click.wav"}));
    EXPECT_FALSE(Setting_Playarea1->button_menus[1]->isEnabled()) << "the panel's own one-second lock";
    seconds(1.5);
    for (int tag = 1; tag <= 5; ++tag)
        EXPECT_NEAR(Setting_Playarea1->button_menus[tag]->position().x, 60, 0.01) << "folded in: " << tag;
    EXPECT_EQ(p->popup_layer->childCount(), 8u);
}

TEST_F(PhotoTest, PopupNodesStandWhereTheirTableSaysAndPopIn) {
    P* p = open();
    camera();
    engine::Layer* layer = p->popup_layer;
    // The capture and the phone first, then the six buttons, each alone in its menu.
    const auto& kids = layer->sortedChildren();
    ASSERT_EQ(kids.size(), 8u);
    EXPECT_EQ(kids[0], p->backdrop_menu);
    EXPECT_EQ(kids[1], p->menu_menu);
    EXPECT_EQ(kids[2], p->close_menu);
    EXPECT_EQ(kids[3], p->capture_sprite);
    EXPECT_EQ(kids[4], p->phone_frame);
    EXPECT_EQ(kids[5], p->facebook_menu);
    EXPECT_EQ(kids[6], p->popup_video_menu);
    EXPECT_EQ(kids[7], p->twitter_menu);

    EXPECT_EQ(p->capture_sprite->position(), (Vec2{384, 540}));
    EXPECT_FLOAT_EQ(p->capture_sprite->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(p->capture_sprite->scaleY(), 0.68f);
    EXPECT_TRUE(p->capture_sprite->isFlippedY());
    EXPECT_EQ(p->capture_sprite->localZOrder(), 500);
    EXPECT_EQ(p->phone_frame->file(), "IPhone_6S_Rose_Gold.png");
    EXPECT_EQ(p->phone_frame->position(), (Vec2{384, 550}));
    EXPECT_FLOAT_EQ(p->phone_frame->scaleX(), 0.55f);
    EXPECT_FLOAT_EQ(p->phone_frame->scaleY(), 0.55f);

    struct Button {
        engine::ImageButton* button;
        engine::ButtonMenu* menu;
        const char* image;
        Vec2 at;
        float scale;
        int z;
        uint8_t opacity;
    };
    const Button buttons[] = {
        {p->backdrop_button, p->backdrop_menu, "black_bg.png", {384, 512}, 10, 0, 150},
        {p->menu_button, p->menu_menu, "Menu-Button.png", {100, 900}, 0.8f, 0, 255},
        {p->facebook_button, p->facebook_menu, "FaceBook_sharing.png", {260, 280}, 0.8f, 500, 255},
        {p->popup_video_button, p->popup_video_menu, "video_ads_button.png", {390000000, 280}, 0.8f, 500, 255},
        {p->twitter_button, p->twitter_menu, "Twitter_sharing.png", {510, 280}, 0.8f, 500, 255},
        {p->close_button, p->close_menu, "Setting_close.png", {610, 950}, 0.5f, 0, 255},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.image);
        EXPECT_EQ(b.menu->item(), b.button);
        EXPECT_EQ(b.menu->childCount(), 1u);
        EXPECT_EQ(b.menu->position(), b.at);
        EXPECT_EQ(b.menu->localZOrder(), b.z);
        EXPECT_EQ(b.button->position(), (Vec2{0, 0}));
        EXPECT_FLOAT_EQ(b.button->scaleX(), b.scale);
        EXPECT_FLOAT_EQ(b.button->scaleY(), b.scale);
        EXPECT_EQ(b.button->normalImage()->file(), b.image);
        EXPECT_EQ(b.button->pressedImage()->file(), b.image);
        EXPECT_EQ(b.button->normalImage()->opacity(), b.opacity);
        EXPECT_EQ(b.button->pressedImage()->opacity(), b.opacity);
    }

    // A 0.5 s pause, then 1.1, 0.9 and 1 in 0.2 s each, counted from the
    // frame the pop-up was made in.
    struct Moment {
        double at;
        float scale;
    };
    const Moment moments[] = {{0.45, 0}, {0.7, 1.1f}, {0.9, 0.9f}, {1.2, 1}};
    double now = 0;
    for (const Moment& m : moments) {
        seconds(m.at - now);
        now = m.at;
        EXPECT_NEAR(layer->scaleX(), m.scale, 0.04) << m.at;
        EXPECT_NEAR(layer->scaleY(), m.scale, 0.04) << m.at;
    }
}

TEST_F(PhotoTest, TheBackdropCoversTheScreenButtonsAndThePanelWhileThePopupIsUp) {
    P* p = open();
    take_picture();
    mark();
    change_background();
    camera();
    press(drawn_point(Setting_Playarea1->setting_button));
    seconds(1);
    EXPECT_EQ(p->background->file(), "Dress_I Pad Size.png");
    EXPECT_TRUE(records("sfx").empty());
    EXPECT_FALSE(Setting_Playarea1->is_panel_open);
    EXPECT_EQ(screen_touches(), 0);
    EXPECT_EQ(p->popup_layer->childCount(), 8u);
}

TEST_F(PhotoTest, PopupButtonsDoWhatTheySay) {
    struct Case {
        const char* name;
        engine::ImageButton* P::*button;
        std::vector<std::string> host;  // host methods asked
        std::vector<std::string> scenes;
    };
    const Case cases[] = {
        {"menu", &P::menu_button, {"showFullAd", "showFullAd"}, {"level_screen"}},
        {"facebook", &P::facebook_button, {"shareFb"}, {}},
        {"twitter", &P::twitter_button, {"shareTwitter"}, {}},
        {"backdrop", &P::backdrop_button, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        take_picture();
        mark();
        if (c.button == &P::backdrop_button)
            press({700, 600});  // open backdrop, clear of every other button
        else
            press_button(s()->*c.button);
        frames(1);
        EXPECT_EQ(fields("host", "method"), c.host);
        EXPECT_EQ(scenes(), c.scenes);
        EXPECT_EQ(effects("click.mp3"), c.button == &P::backdrop_button ? 0 : 1);
        EXPECT_EQ(screen_touches(), 0) << "the pop-up's menus swallow their touches";
    }
    // The pop-up's video-ad button lies far off the frame; pressed anyway:
    open();
    take_picture();
    mark();
    s()->popup_video_button->activate();
    EXPECT_EQ(effects("click.mp3"), 1);
    EXPECT_EQ(host_calls("displayVideoAds"), 1);
}

TEST_F(PhotoTest, TheBackKeyWithThePopupUpGoesToTheHub) {
    open();
    take_picture();
    play("key back\nwait 0.1\n");
    EXPECT_EQ(logs("You pressed back button"), 1);
    EXPECT_EQ(scenes(), (std::vector<std::string>{"level_screen"}));
    EXPECT_NE(screen<level_screen>(), nullptr);
}

TEST_F(PhotoTest, ClosingShrinksThePopupAndItsLeftoverButtonsTakeNoTouch) {
    P* p = open();
    take_picture();
    // (The menu button stands over the settings gear, which answers there
    // once the pop-up is gone.)
    const engine::ImageButton* leftovers[] = {p->facebook_button, p->twitter_button, p->close_button};
    std::vector<Vec2> were_at;
    for (const auto* b : leftovers) were_at.push_back(drawn_point(b));
    press_button(p->close_button);
    EXPECT_EQ(p->capture_sprite, nullptr);
    EXPECT_EQ(p->phone_frame, nullptr);
    EXPECT_EQ(p->popup_layer->childCount(), 6u) << "the six menus stay";
    EXPECT_EQ(p->backdrop_button->normalImage()->opacity(), 0);
    seconds(0.7);
    EXPECT_FLOAT_EQ(p->popup_layer->scaleX(), 0);
    EXPECT_FLOAT_EQ(p->popup_layer->scaleY(), 0);

    // Where the buttons were, and on the point they shrank to, nothing answers.
    mark();
    for (Vec2 at : were_at) press(at);
    press(drawn_point(p->menu_button));
    seconds(0.1);
    EXPECT_TRUE(records("sfx").empty());
    EXPECT_TRUE(records("host").empty());
    EXPECT_TRUE(scenes().empty());
    EXPECT_EQ(screen_touches(), int(were_at.size()) + 1) << "the touches reach the screen";
    // And the screen's own buttons work again.
    change_background();
    EXPECT_EQ(p->background->file(), "Background-1.png");
}

TEST_F(PhotoTest, CloseTappedAgainWhileThePopupShrinksIsHarmless) {
    P* p = open();
    take_picture();
    press_button(p->close_button);
    seconds(0.1);  // the removed frame and capture are gone by now
    press_button(p->close_button);
    seconds(0.7);
    EXPECT_FLOAT_EQ(p->popup_layer->scaleX(), 0);
    EXPECT_EQ(p->popup_layer->childCount(), 6u);
    take_picture();
    EXPECT_EQ(p->popup_layer->childCount(), 6u + 8u);
}

TEST_F(PhotoTest, ASecondPictureBringsAFreshCaptureInAFreshFrameOnTopOfTheLeftovers) {
    P* p = open();
    take_picture();
    // Nodes are told apart by when they joined the pop-up (a new node may
    // well be built where a destroyed one was).
    const auto first_capture = p->capture_sprite->orderOfArrival();
    const auto first_close = p->close_button->parent()->orderOfArrival();  // its menu
    close_popup();
    change_background();
    seconds(0.8);
    take_picture();
    ASSERT_NE(p->capture_sprite, nullptr);
    EXPECT_GT(p->capture_sprite->orderOfArrival(), first_capture);
    EXPECT_GT(p->close_button->parent()->orderOfArrival(), first_close);
    EXPECT_EQ(p->popup_layer->childCount(), 6u + 8u);
    EXPECT_FLOAT_EQ(p->popup_layer->scaleX(), 1);
    EXPECT_EQ(p->backdrop_button->normalImage()->opacity(), 150);
    // The new set is on top: its close button answers, and closes it.
    close_popup();
    EXPECT_EQ(p->capture_sprite, nullptr);
    EXPECT_FLOAT_EQ(p->popup_layer->scaleX(), 0);
}

// ---- the saved picture ----

class PhotoPictureTest : public PhotoTest {
protected:
    bool wantRenderer() const override { return true; }
    void SetUp() override {
        // As a shell starts the game: the file-size signal at its default.
        std::signal(SIGXFSZ, SIG_DFL);
        PhotoTest::SetUp();
    }

    Image shot(const std::string& name) {
        play("shot " + name + "\n");
        return decode(storage_.path() / "shots" / (name + ".png"));
    }
    // The frame shown, as it would look without the camera, the background
    // button and the panel.
    Image frame_without_buttons(const std::string& name) {
        engine::Node* hidden[] = {s()->camera_button, s()->bg_change_button, Setting_Playarea1};
        for (auto* n : hidden) n->setVisible(false);
        Image img = shot(name);
        for (auto* n : hidden) n->setVisible(true);
        return img;
    }
    std::vector<fs::path> exported() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(pictures_.path(), ec)) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(PhotoPictureTest, TheSavedPictureIsTheFrameShownUprightWithAlphaAndWithoutTheButtons) {
    P* p = open();
    change_background();
    seconds(3);  // the burst is over
    const Image expected = frame_without_buttons("expected");
    const Image shown = shot("shown");
    ASSERT_TRUE(expected.ok());
    camera();
    saved();

    const auto files = records("file");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(fs::path(files[0].value("path", "")), picture_file());
    const Image saved = decode(picture_file());
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.w, 768);
    EXPECT_EQ(saved.h, 1024);
    EXPECT_TRUE(saved.alpha_channel);
    int see_through = 0;
    for (size_t i = 3; i < saved.px.size(); i += 4) see_through += saved.px[i] != 255;
    EXPECT_EQ(see_through, 0) << "the background fills the picture";

    // Upright and the same as the frame without its buttons; turned upside
    // down it would not be.
    EXPECT_EQ(differing(saved, expected), 0);
    Image flipped = saved;
    for (int y = 0; y < saved.h; ++y)
        std::copy_n(saved.at(0, saved.h - 1 - y), saved.w * 4, flipped.px.begin() + std::ptrdiff_t(y) * saved.w * 4);
    EXPECT_GT(differing(flipped, expected), 500);
    // The frame shown had the buttons; the picture does not.
    EXPECT_GT(differing(saved, shown), 20);
    // And the pop-up shows that capture, not an empty one.
    ASSERT_NE(p->capture_sprite->texture(), nullptr);
    EXPECT_EQ(p->capture_sprite->contentSize(), (engine::Size{768, 1024}));
}

TEST_F(PhotoPictureTest, APictureTakenDuringABurstShowsIt) {
    open();
    change_background();
    seconds(0.8);
    const Image expected = frame_without_buttons("expected");
    camera();
    seconds(3);
    const Image calm = frame_without_buttons("calm");
    this->saved();
    const Image saved = decode(picture_file());
    ASSERT_TRUE(saved.ok());
    // The stars were in the picture: it matches the frame at the moment of
    // the tap better than the frame once the burst is over.
    EXPECT_LT(differing(saved, expected), differing(saved, calm));
    EXPECT_GT(differing(saved, calm), 0);
}

TEST_F(PhotoPictureTest, ASecondPictureRewritesTheFileAndEachShareExportsThePictureJustTaken) {
    P* p = open();
    take_picture();
    saved();
    const std::string first = bytes_of(picture_file());
    ASSERT_FALSE(first.empty());
    press_button(p->facebook_button);
    ASSERT_EQ(exported().size(), 1u);
    EXPECT_EQ(bytes_of(exported()[0]), first);

    close_popup();
    change_background();
    seconds(3);
    const Image expected = frame_without_buttons("expected");
    take_picture();
    saved();
    EXPECT_EQ(records("file").size(), 2u);
    const std::string second = bytes_of(picture_file());
    EXPECT_NE(second, first);
    EXPECT_EQ(differing(decode(picture_file()), expected), 0);
    press_button(p->twitter_button);
    const auto files = exported();
    ASSERT_EQ(files.size(), 2u) << "a new name, the first export kept";
    int firsts = 0, seconds_ = 0;
    for (const fs::path& f : files) {
        firsts += bytes_of(f) == first;
        seconds_ += bytes_of(f) == second;
    }
    EXPECT_EQ(firsts, 1);
    EXPECT_EQ(seconds_, 1);
    // Nothing but the picture is left in the storage (no temporary file).
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(storage_.path()))
        if (e.is_regular_file()) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Image_Save.png"});
}

// Saves asked for wait until something waits for them, for as long as it
// lives: the test sees the game carry on with its save in flight.
struct DeferredSaves {
    DeferredSaves() { engine::defer_background_saves(true); }
    ~DeferredSaves() {
        engine::defer_background_saves(false);
        engine::finish_background_saves();
    }
};

// The camera hands its picture to a save that runs beside the game: the
// pop-up shows the capture at once, and whatever needs the file waits for
// that save first: a share, the next picture, leaving the screen.
TEST_F(PhotoPictureTest, ASaveInFlightIsWaitedForByASharesTheNextPictureAndLeaving) {
    struct Case {
        const char* name;
        std::function<void(PhotoPictureTest&)> then;
        bool exports;
    };
    const Case cases[] = {
        {"facebook", [](PhotoPictureTest& t) { t.press_button(t.s()->facebook_button); }, true},
        {"twitter", [](PhotoPictureTest& t) { t.press_button(t.s()->twitter_button); }, true},
        {"the next picture", [](PhotoPictureTest& t) { t.close_popup(), t.camera(); }, false},
        {"the menu button", [](PhotoPictureTest& t) { t.press_button(t.s()->menu_button), t.frames(1); }, false},
        {"the back key", [](PhotoPictureTest& t) { t.play("key back\nwait 0.1\n"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(picture_file());
        for (const fs::path& f : exported()) fs::remove(f);
        P* p = open();
        DeferredSaves deferred;
        const int waits = engine::background_save_waits();
        camera();
        seconds(1.2);
        ASSERT_NE(p->capture_sprite, nullptr);
        EXPECT_EQ(p->capture_sprite->contentSize(), (engine::Size{768, 1024})) << "the capture, shown at once";
        EXPECT_FALSE(fs::exists(picture_file())) << "the save is still in flight";
        EXPECT_TRUE(records("file").empty());
        EXPECT_EQ(engine::background_save_waits(), waits);

        c.then(*this);
        EXPECT_EQ(engine::background_save_waits(), waits + 1);
        EXPECT_EQ(fields("file", "path"), std::vector<std::string>{picture_file().string()});
        ASSERT_TRUE(fs::exists(picture_file()));
        if (c.exports) {
            ASSERT_EQ(exported().size(), 1u);
            EXPECT_EQ(bytes_of(exported().front()), bytes_of(picture_file())) << "the picture just taken";
        }
    }
}

// A picture's save killed by an earlier run leaves its temporary file, which
// the next start of the game clears; the player's own files in the folder,
// however their names end, stay.
TEST_F(PhotoTest, StartUpClearsOnlyThePicturesUnfinishedSaves) {
    runner_.reset();
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string pid = std::to_string(gone);
    const fs::path unfinished = storage_.path() / ("Image_Save.png.tmp" + pid);
    const fs::path players[] = {storage_.path() / ("thesis.tmp" + pid), storage_.path() / ("backup.tar.tmp" + pid)};
    std::ofstream(unfinished) << "half a picture";
    for (const fs::path& f : players) std::ofstream(f) << "the player's";

    engine::HeadlessOptions opts;
    opts.wantRenderer = false;
    opts.shotsDir = (storage_.path() / "shots").string();
    runner_ = std::make_unique<engine::HeadlessRunner>(opts);
    ASSERT_TRUE(runner_->start(game_native_init));
    EXPECT_FALSE(fs::exists(unfinished));
    for (const fs::path& f : players) EXPECT_TRUE(fs::exists(f)) << f;
}

// Makes file writes fail as on a full disk (beyond a few bytes), for as long
// as it lives: a file-size limit, its signal ignored here unless the game is
// to see to that itself.
class DiskFull {
public:
    explicit DiskFull(bool ignore_signal = true) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        if (!ignore_signal) std::signal(SIGXFSZ, old_handler_);  // as the game set it
        rlimit tiny = saved_;
        tiny.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit saved_{};
    void (*old_handler_)(int) = nullptr;
};

TEST_F(PhotoPictureTest, AFailedSaveIsLoggedKeepsTheEarlierPictureWholeAndThePopupStillShowsTheCapture) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<DiskFull>(const fs::path& storage)> spoil;
        bool same_folder;  // the earlier picture lies in the folder that failed
    };
    const Case cases[] = {
        {"disk full", [](const fs::path&) { return std::make_unique<DiskFull>(); }, true},
        // ulimit -f: the write past it raises SIGXFSZ, which would end the game.
        {"a file-size limit, its signal as the game leaves it",
         [](const fs::path&) { return std::make_unique<DiskFull>(false); }, true},
        {"storage not writable",
         [](const fs::path& storage) {
             std::ofstream(storage / "plain file") << "x";
             engine::set_writable_dir((storage / "plain file" / "zorvane").string());
             return std::unique_ptr<DiskFull>();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::notice_close();  // what the last case's share said is not in this case's pictures
        engine::set_writable_dir(storage_.path().string());
        fs::remove_all(pictures_.path());
        fs::create_directories(pictures_.path());
        P* p = open();
        take_picture();
        saved();
        ASSERT_TRUE(fs::exists(picture_file()));
        const std::string earlier = bytes_of(picture_file());
        const Image good_popup = shot("good_popup");
        close_popup();

        mark();
        {
            auto spoiled = c.spoil(storage_.path());
            take_picture();
            saved();
        }
        EXPECT_TRUE(records("file").empty());
        int logged = 0;
        for (const json& r : records("log")) {
            const std::string text = r.value("text", "");
            logged += text.rfind("Could not write \"", 0) == 0 && text.find("/Image_Save.png\": ") != std::string::npos;
        }
        EXPECT_EQ(logged, 1) << "one line, naming the file and the reason";
        if (c.same_folder) {
            EXPECT_EQ(bytes_of(picture_file()), earlier) << "the earlier picture is kept whole";
            for (const auto& entry : fs::directory_iterator(storage_.path()))
                EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        }
        // The pop-up shows this capture all the same, as the first one did.
        ASSERT_NE(p->capture_sprite, nullptr);
        EXPECT_EQ(p->capture_sprite->contentSize(), (engine::Size{768, 1024}));
        EXPECT_EQ(differing(shot("failed_popup"), good_popup), 0);
        // A share sends the picture the pop-up shows or nothing: not the
        // earlier one, as if it were this one.
        press_button(p->facebook_button);
        EXPECT_TRUE(exported().empty());
        const auto shares = records("desktop_host");
        ASSERT_EQ(shares.size(), 1u);
        EXPECT_TRUE(shares[0]["exported"].is_null());
        EXPECT_EQ(shares[0].value("unsaved", false), true);
        EXPECT_EQ(logs("shareFb: the latest photo could not be saved, so there is nothing to share"), 1);
        EXPECT_EQ(engine::notice_text(), "The photo could not be saved") << "and says so in the picture";
    }
}

}  // namespace
