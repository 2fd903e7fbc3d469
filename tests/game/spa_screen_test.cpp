// The spa: how the screen is built, the step machine (picking, dragging,
// releasing, timers, input locks), what each tool does to her face, the page
// buttons, and the whole treatment played by drags.
#include "engine/layers.h"
#include "engine/particles.h"
#include "game_fixture.h"
#include "screens/menu/level_screen.h"
#include "frame/settings_panel.h"
#include "screens/spa/spa_screen_playarea.h"

#include <fstream>
#include <functional>
#include <iomanip>
#include <sstream>

namespace {

using namespace game_test;
using engine::Vec2;
using S = spa_screen_playarea;

class SpaTest : public GameTest {
public:
    // A fresh screen. The case before may have left its finger down (pick),
    // and the runner takes one finger at a time: it is lifted in the frame
    // that brings the new screen, when the old screen is gone and hears
    // nothing of it.
    S* open() {
        engine::director().replaceScene(S::createScene());
        up({0, 0});
        EXPECT_NE(spa(), nullptr);
        mark();
        return spa();
    }
    S* spa() const { return screen<S>(); }

    // One touch event at a window point, delivered in the next frame.
    void touch(const char* kind, Vec2 p) {
        std::ostringstream line;
        line << std::setprecision(9) << kind << ' ' << p.x << ' ' << p.y;
        play(line.str());
    }
    // The finger where the point `p` of the screen's layer (the space the
    // tools and her face stand in) is drawn: a held tool goes there.
    void down(Vec2 p) { touch("down", drawn_at(p)); }
    void move(Vec2 p) { touch("move", drawn_at(p)); }
    void up(Vec2 p) { touch("up", drawn_at(p)); }
    // A tool moved to the layer point `p` stands there, up to the rounding
    // of taking `p` to the window and back.
    static testing::AssertionResult stands_at(const engine::Node* n, Vec2 p) {
        const Vec2 at = n->position();
        if (std::abs(at.x - p.x) < 1e-3f && std::abs(at.y - p.y) < 1e-3f) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "at " << at.x << ", " << at.y << " rather than " << p.x << ", " << p.y;
    }

    // Where a tap lands on an icon of the tray: the middle of its drawn box.
    Vec2 on_icon(int step) const { return drawn_point(spa()->icon_of(step)); }

    // Makes step k due, with the tray resting on its page as the turns
    // before it would have left it, and picks its tool (the finger stays
    // down).
    void pick(int step) {
        spa()->tool_needto_use = step;
        rest_tray_on(spa()->page_of(step));
        touch("down", on_icon(step));
        ASSERT_EQ(spa()->tool_using, step);
    }

    // The touch point that puts a node, carried `offset` from the finger,
    // onto the centre of `target`.
    static Vec2 over(const engine::Node* target, Vec2 offset = {0, 0}) { return target->position() - offset; }

    int particles_of(const std::string& file) const {
        int n = 0;
        for (engine::Node* c : spa()->sortedChildren())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(c)) n += p->file() == file;
        return n;
    }
    std::vector<std::string> sounds() const { return fields("sfx", "file"); }
    // The sound records (effects and stops) in order; "stop" for a stop of all.
    std::vector<std::string> sound_events() const {
        std::vector<std::string> out;
        for (const json& r : since_mark()) {
            if (r["type"] == "sfx") out.push_back(r["file"]);
            if (r["type"] == "sfx_stop_all") out.push_back("stop");
        }
        return out;
    }
    bool input_on() const { return engine::dispatcher().isEnabled(); }
    static bool pulsing(const engine::Node* icon) { return icon->runningActionCount() > 0; }

    // A tap on her face, away from the tray: the release that moves a
    // finished step on when the finger was lifted too early for the drag to
    // finish it.
    void tap_her_face() { play(tap(drawn_at(spa()->face_mask->position()))); }
    // An icon the player can see and reach: its drawn box inside the picture.
    static testing::AssertionResult in_picture(const engine::Node* icon) {
        const engine::Rect box = icon->worldBoundingBox();
        if (box.minX() >= 0 && box.maxX() <= 768 && box.minY() >= 0 && box.maxY() <= 1024)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "drawn from " << box.minX() << ", " << box.minY() << " to "
                                           << box.maxX() << ", " << box.maxY();
    }
    // The tray resting on `page`, as the turns before a step set directly
    // would have left it.
    void rest_tray_on(int page) {
        spa()->tool_tray->setPosition(-768.0f * float(page), 10);
        spa()->tray_page = page;
    }
    // The towel's rub: over every drop once, each starting to dry.
    void rub_every_drop() {
        for (const engine::Sprite* drop : spa()->water_drop) move(over(drop));
    }
    void wet_her() {
        for (engine::Sprite* d : spa()->water_drop) d->setScale(1);
    }
};

// ---- how the screen is built ----

TEST_F(SpaTest, BuildsEveryNodeWhereItsTableSays) {
    S* s = open();
    struct Row {
        const char* name;
        engine::Node* node;
        const char* file;  // image, or particle file
        Vec2 at;
        int z;
        float scale;
        bool visible;
        int opacity;
    };
    const char* star = "1471709227_Star Red.png";
    const Row rows[] = {
        {"background", s->spa_background, "spa_I Pad Size.png", {384, 512}, 0, 1, true, 255},
        {"eye whites", s->eye_white, "Eye White part.png", {368.025818f, 708.677002f}, 0, 1, true, 255},
        {"left eye ball", s->left_eye_ball, "Left Eye Balla.png", {274.179962f, 704.683533f}, 0, 1, true, 255},
        {"right eye ball", s->right_eye_ball, "Right Eye Ball.png", {466.863495f, 705.681885f}, 0, 1, true, 255},
        {"girl", s->spa_character, "spa_character.png", {373.017639f, 552.9328f}, 0, 1, true, 255},
        {"head towel", s->head_towel, "Towel.png", {368.025818f, 842.457214f}, 0, 1, true, 255},
        {"lips", s->lips, "Lips.png", {374.015961f, 553.931152f}, 0, 1, true, 255},
        {"lower strip", s->lower_panel, "Penal.png", {384, 57}, 0, 1, true, 255},
        {"upper strip", s->upper_panel, "Penal.png", {384.997955f, 200.483749f}, 0, 1, true, 255},
        {"dirt", s->dirt_mask, "Face-Dirty-Mask.png", {372.019257f, 667.744202f}, 0, 1, true, 255},
        {"left dark circle", s->left_dark_circle, "Left Eye Dark part.png", {270.186523f, 690.719604f}, 0, 1, true,
         255},
        {"right dark circle", s->right_dark_circle, "Right Eye Dark Part.png", {472.853668f, 690.718018f}, 0, 1, true,
         255},
        {"next button", s->next_button, "down_panal_next_button.png", {735000.422363f, 380.334534f}, 0, 1, true, 255},
        {"back button", s->back_button, "down_panal_back_button.png", {-50, 360.334534f}, 0, 1, true, 255},
        {"face mask", s->face_mask, "Face Mask.png", {371.020905f, 663.750732f}, 0, 1, true, 0},
        {"cream marker", s->cream_marker, star, {154.376724f, -2000}, 500, 0.7f, false, 255},
        {"cream applier", s->cream_applier, "Cream Applier.png", {154.376724f, -2000}, 500, 1, true, 255},
        {"shower1 marker", s->shower1_marker, star, {414.948761f, -2000}, 0, 0.6f, false, 255},
        {"shower1", s->shower1, "Shower.png", {514.948761f, -5000}, 500, 1, true, 255},
        {"shower1 spray", s->shower1_spray, "shower_particle.plist", {414.948761f, -2000}, 500, 1, true, 255},
        {"towel1", s->towel1, "Towel Use.png", {665.53717f, -5000}, 500, 1, true, 255},
        {"dark remover marker", s->dark_remover_marker, star, {665.53717f, -2000}, 0, 0.8f, false, 255},
        {"dark remover", s->dark_remover, "Eye Dark Part Remover.png", {665.53717f, -2000}, 500, 1, true, 255},
        {"dot remover marker", s->dot_remover_marker, star, {665.53717f, -2000}, 0, 0.9f, false, 255},
        {"dot remover", s->dot_remover, "Pimple Dot remover.png", {665.53717f, -2000}, 500, 1, true, 255},
        {"pimple remover marker", s->pimple_remover_marker, star, {665.53717f, -2000}, 0, 0.8f, false, 255},
        {"pimple remover", s->pimple_remover, "Pimple Remover_Use.png", {665.53717f, -2000}, 500, 1, true, 255},
        {"tweezers marker", s->tweezers_marker, star, {665.53717f, -2000}, 0, 0.8f, false, 255},
        {"tweezers", s->tweezers, "Twizzer_use.png", {665.53717f, -2000}, 500, 1, true, 255},
        {"steamer", s->steamer, "Stemer.png", {665.53717f, -2000}, 500, 1, true, 255},
        {"steam", s->steam, "steam.plist", {665.53717f, -2200}, 501, 1, true, 255},
        {"towel4", s->towel4, "Towel Use.png", {665.53717f, -2000}, 500, 1, true, 255},
        {"left slice on the eye", s->left_cucumber_placed, "LEft Cuce Use.png", {276.176697f, 705.681885f}, 0, 1,
         false, 255},
        {"right slice on the eye", s->right_cucumber_placed, "Right Cuce Use.png", {471.855286f, 697.695007f}, 0, 1,
         false, 255},
        {"left slice", s->left_cucumber, "LEft Cuce Use.png", {665.53717f, -2000}, 101, 1, true, 255},
        {"right slice", s->right_cucumber, "Right Cuce Use.png", {665.53717f, -2000}, 101, 1, true, 255},
        {"shower3 marker", s->shower3_marker, star, {414.948761f, -2000}, 0, 0.6f, false, 255},
        {"shower3", s->shower3, "Shower.png", {414.948761f, -5000}, 500, 1, true, 255},
        {"shower3 spray", s->shower3_spray, "shower_particle.plist", {414.948761f, -2000}, 500, 1, true, 255},
        {"towel3", s->towel3, "Towel Use.png", {665.53717f, -2000}, 500, 1, true, 255},
        {"second mask", s->cream2_mask, "Cream 2 Face mask.png", {371.020905f, 663.750732f}, 0, 1, true, 0},
        {"cream2 marker", s->cream2_marker, star, {364.03241f, -2000}, 0, 0.8f, false, 255},
        {"cream2 applier", s->cream2_applier, "Cream 2 Applier.png", {364.03241f, -2000}, 500, 1, true, 255},
        {"shower2 marker", s->shower2_marker, star, {4140.948761f, -2000}, 0, 0.6f, false, 255},
        {"shower2", s->shower2, "Shower.png", {414.948761f, -5000}, 500, 1, true, 255},
        {"shower2 spray", s->shower2_spray, "shower_particle.plist", {414.948761f, -2000}, 500, 1, true, 255},
        {"towel2", s->towel2, "Towel Use.png", {6650.53717f, -2000}, 500, 1, true, 255},
        {"lotion sparkle", s->lotion_sparkle, "multicolor_shine_star copy.plist", {768.0f / 1024 * 2000, 1024.0f / 768 * 2000},
         0, 1, true, 255},
        {"lotion applier", s->lotion_applier, "Applier.png", {665.53717f, -2000}, 500, 1, true, 255},
        {"video button", s->video_button, "video_ads_button.png", {720.430603f, 968999999.25061f}, 0, 1, true, 255},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.node, nullptr);
        EXPECT_EQ(r.node->parent(), s);
        if (auto* sprite = dynamic_cast<engine::Sprite*>(r.node)) {
            EXPECT_EQ(sprite->file(), r.file);
        }
        if (auto* ps = dynamic_cast<engine::ParticleSystem*>(r.node)) {
            EXPECT_EQ(ps->file(), r.file);
        }
        EXPECT_EQ(r.node->position(), r.at);
        EXPECT_EQ(r.node->localZOrder(), r.z);
        EXPECT_FLOAT_EQ(r.node->scaleX(), r.scale);
        EXPECT_FLOAT_EQ(r.node->scaleX(), r.node == s->spa_background ? 1 : r.scale);
        EXPECT_EQ(r.node->isVisible(), r.visible);
        EXPECT_EQ(r.node->opacity(), r.opacity);
    }

    // The stray hairs, the third turned round; each pimple over its own dot,
    // the dots added first; the drops there at scale 0.
    const Vec2 hairs[6] = {{248.222595f, 800.526123f}, {293.148804f, 783.554016f}, {303.132416f, 785.55072f},
                           {445.897919f, 783.554016f}, {475.848755f, 793.537598f}, {517.779846f, 788.545776f}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s->eyebrow_hair[i]->position(), hairs[i]);
        EXPECT_EQ(s->eyebrow_hair[i]->rotation(), i == 2 ? 180 : 0);
    }
    EXPECT_EQ(s->eyebrow_hair[0]->file(), "Hair-1_Left-Eye-Brow'.png");
    EXPECT_EQ(s->eyebrow_hair[3]->file(), "Hair-1_Right-Wyw-Brow.png");
    const auto& kids = s->sortedChildren();
    auto order = [&](const engine::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    const Vec2 pimples[6] = {{253.214417f, 650.714722f}, {296.14389f, 585.831116f}, {496.814331f, 650.729431f},
                             {436.912689f, 545.904907f}, {392.984833f, 685.673706f}, {407.960205f, 840.414612f}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s->pimple[i]->position(), pimples[i]);
        EXPECT_EQ(s->pimple_dot[i]->position(), pimples[i]);
        EXPECT_EQ(s->pimple[i]->file(), "Pimple.png");
        EXPECT_EQ(s->pimple_dot[i]->file(), "Pimple-Dots'.png");
        EXPECT_LT(order(s->pimple_dot[5]), order(s->pimple[i]));
        EXPECT_LT(order(s->eyebrow_hair[5]), order(s->pimple_dot[i]));
        EXPECT_LT(order(s->pimple[5]), order(s->left_dark_circle));
    }
    const Vec2 drops[10] = {{318.107819f, 808.513f},   {383.999573f, 805.517883f}, {454.883179f, 814.503174f},
                            {505.79953f, 604.847534f}, {463.868408f, 536.958984f}, {330.088135f, 509.004913f},
                            {270.186523f, 564.913086f}, {299.138977f, 632.801575f}, {381.004486f, 630.804871f},
                            {377.011047f, 726.647461f}};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(s->water_drop[i]->position(), drops[i]);
        EXPECT_EQ(s->water_drop[i]->scaleX(), 0);
        EXPECT_EQ(s->water_drop[i]->scaleY(), 0);
        EXPECT_LT(order(s->face_mask), order(s->water_drop[i]));
        EXPECT_LT(order(s->water_drop[i]), order(s->shower1_marker));
    }

    // The settings panel, kept in the global; the squeeze; the start state.
    ASSERT_NE(Setting_Playarea, nullptr);
    EXPECT_EQ(static_cast<engine::Node*>(Setting_Playarea)->parent(), s);
    EXPECT_EQ(static_cast<engine::Node*>(Setting_Playarea)->localZOrder(), 5);
    EXPECT_FLOAT_EQ(s->scaleY(), 0.85f);
    EXPECT_FLOAT_EQ(s->spa_background->scaleY(), 1.3f);
    EXPECT_EQ(s->page_index, 0);
    EXPECT_EQ(s->tool_needto_use, 1);
    EXPECT_EQ(s->tool_using, 0);
    EXPECT_EQ(s->tool_sound_state, 1);
    EXPECT_FLOAT_EQ(s->unlock_delay, 1.0f);
    EXPECT_TRUE(records("sfx").empty());
}

TEST_F(SpaTest, TrayHoldsEveryIconOnItsPage) {
    S* s = open();
    ASSERT_NE(s->tool_tray, nullptr);
    EXPECT_EQ(s->tool_tray->parent(), s);
    EXPECT_EQ(s->tool_tray->localZOrder(), 100);
    EXPECT_EQ(s->tool_tray->position(), Vec2(0, 10));
    EXPECT_EQ(s->tool_tray->contentSize(), (engine::Size{5, 1024.0f / 300}));
    EXPECT_EQ(s->tool_tray->color().a, 0);
    struct Icon {
        engine::Sprite* node;
        const char* image;
        Vec2 at;
        float scale;
        int page;
    };
    const Icon icons[] = {
        {s->cream_icon, "Face Mask Cream .png", {140.376724f, 220.416504f}, 1, 0},
        {s->shower1_icon, "Shower.png", {414.948761f, 240.496857f}, 1, 0},
        {s->towel1_icon, "Towle penal.png", {665.53717f, 195.519821f}, 1, 0},
        {s->cream2_icon, "Cream 2.png", {768 + 154, 187.549347f}, 0.9f, 1},
        {s->shower2_icon, "Shower.png", {768 + 414, 240.549347f}, 1, 1},
        {s->towel2_icon, "Towle penal.png", {768 + 665, 195.549347f}, 1, 1},
        {s->plate_icon, "Plate.png", {1686, 200.416504f}, 1, 2},
        {s->cucumber1_icon, "Cuce 1 Plate.png", {1646, 230.416504f}, 1, 2},
        {s->cucumber2_icon, "Cuce 2 Plate.png", {1721, 230.416504f}, 1, 2},
        {s->shower3_icon, "Shower.png", {1936, 240.549347f}, 1, 2},
        {s->towel3_icon, "Towle penal.png", {2191, 185.549347f}, 1, 2},
        {s->pimple_remover_icon, "Pimple Remover Penal.png", {2458, 177.549347f}, 1, 3},
        {s->dot_remover_icon, "Pimple Dot remover.png", {2718, 177.549347f}, 1, 3},
        {s->tweezers_icon, "Twizzer.png", {2969, 177.549347f}, 1, 3},
        {s->dark_remover_icon, "Eye Dark Part Remover.png", {3222, 220.416504f}, 0.9f, 4},
        {s->lotion_icon, "Face Lotion Penal.png", {3642, 250.416504f}, 0.9f, 4},
        {s->steamer_icon, "Stemer.png", {4040, 258.416504f}, 1, 5},
        {s->towel4_icon, "Towle penal.png", {4505, 195.519821f}, 1, 5},
    };
    for (const Icon& i : icons) {
        SCOPED_TRACE(i.image);
        ASSERT_NE(i.node, nullptr);
        EXPECT_EQ(i.node->parent(), s->tool_tray);
        EXPECT_EQ(i.node->file(), i.image);
        EXPECT_EQ(i.node->position(), i.at);
        EXPECT_FLOAT_EQ(i.node->scaleX(), i.scale);
        EXPECT_EQ(i.node->localZOrder(), 0);
        // Only the first page is inside the frame.
        const engine::Rect drawn = i.node->worldBoundingBox();
        EXPECT_EQ(drawn.maxX() > 0 && drawn.minX() < 768, i.page == 0);
        EXPECT_EQ(int(i.at.x) / 768, i.page);
    }
}

// ---- picking and holding ----

struct StepCase {
    int step;
    engine::Sprite* S::*icon;
    engine::Node* (*held)(S&);
    std::vector<std::pair<engine::Node* (*)(S&), Vec2>> at_pick;
    std::vector<std::pair<engine::Node* (*)(S&), Vec2>> dragged;
};
template <auto M>
engine::Node* n(S& s) {
    return s.*M;
}

const std::vector<StepCase>& step_cases() {
    static const std::vector<StepCase> cases = {
        {1, &S::cream_icon, n<&S::cream_applier>, {{n<&S::cream_marker>, {0, 0}}}, {{n<&S::cream_marker>, {0, 0}}}},
        {2, &S::shower1_icon, n<&S::shower1>,
         {{n<&S::shower1_spray>, {-90, 70}}, {n<&S::shower1_marker>, {-65, 70}}},
         {{n<&S::shower1_spray>, {-10, 50}}, {n<&S::shower1_marker>, {-65, 15}}}},
        {3, &S::towel1_icon, n<&S::towel1>, {}, {}},
        {4, &S::cream2_icon, n<&S::cream2_applier>, {}, {{n<&S::cream2_marker>, {0, 0}}}},
        {5, &S::shower2_icon, n<&S::shower2>,
         {{n<&S::shower2_spray>, {-90, 90}}, {n<&S::shower2_marker>, {-65, 70}}},
         {{n<&S::shower2_spray>, {-10, 50}}, {n<&S::shower2_marker>, {-65, 15}}}},
        {6, &S::towel2_icon, n<&S::towel2>, {}, {}},
        {7, &S::cucumber1_icon, n<&S::left_cucumber>, {}, {}},
        {8, &S::cucumber2_icon, n<&S::right_cucumber>, {}, {}},
        {9, &S::shower3_icon, n<&S::shower3>,
         {{n<&S::shower3_spray>, {-90, 70}}, {n<&S::shower3_marker>, {-65, 70}}},
         {{n<&S::shower3_spray>, {-10, 50}}, {n<&S::shower3_marker>, {-65, 15}}}},
        {10, &S::towel3_icon, n<&S::towel3>, {}, {}},
        {11, &S::pimple_remover_icon, n<&S::pimple_remover>, {}, {{n<&S::pimple_remover_marker>, {-110, 15}}}},
        {12, &S::dot_remover_icon, n<&S::dot_remover>, {}, {{n<&S::dot_remover_marker>, {-70, 5}}}},
        {13, &S::tweezers_icon, n<&S::tweezers>, {}, {{n<&S::tweezers_marker>, {-80, 10}}}},
        {14, &S::dark_remover_icon, n<&S::dark_remover>, {}, {{n<&S::dark_remover_marker>, {-45, 80}}}},
        {15, &S::lotion_icon, n<&S::lotion_applier>, {}, {{n<&S::lotion_sparkle>, {0, 0}}}},
        {16, &S::steamer_icon, n<&S::steamer>, {}, {{n<&S::steam>, {0, 0}}}},
        {17, &S::towel4_icon, n<&S::towel4>, {}, {}},
    };
    return cases;
}

// Only the due step's icon picks; the tool is put where the icon stood on
// the tray, taken as a point on the screen; its attachments follow it at
// pick and while dragged; the icon goes out of sight and stops pulsing.
TEST_F(SpaTest, EachStepPicksOnlyItsOwnIconAndCarriesItsTool) {
    for (const StepCase& c : step_cases()) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        // Another step's icon does nothing.
        S* s = open();
        s->tool_needto_use = c.step;
        const int other = c.step == 17 ? 16 : c.step + 1;
        const Vec2 other_home = s->icon_of(other)->position();
        touch("down", on_icon(other));
        EXPECT_EQ(s->icon_of(other)->position(), other_home);
        EXPECT_EQ(s->tool_using, 0);
        EXPECT_EQ(effects("click.mp3"), 0);

        s = open();
        s->tool_needto_use = c.step;
        engine::Sprite* icon = s->*c.icon;
        EXPECT_EQ(s->icon_of(c.step), icon);

        // Wet her for the towels, or their first move would finish them.
        if (c.held == n<&S::towel1> || c.held == n<&S::towel2> || c.held == n<&S::towel3> ||
            c.held == n<&S::towel4>) {
            for (engine::Sprite* d : s->water_drop) d->setScale(1);
        }
        if (c.step != 1) icon->runAction(engine::repeat_forever(engine::scale_to(1, 0.9f)));
        s->tool_sound_state = 2;
        mark();
        const Vec2 home = icon->position();
        touch("down", on_icon(c.step));
        EXPECT_EQ(s->tool_using, c.step);
        EXPECT_EQ(s->tool_sound_state, c.step == 1 ? 2 : 1);
        EXPECT_EQ(sounds(), std::vector<std::string>{"click.mp3"});
        engine::Node* held = c.held(*s);
        EXPECT_EQ(held->position(), home);
        for (const auto& [node, offset] : c.at_pick) EXPECT_EQ(node(*s)->position(), home + offset);
        EXPECT_EQ(icon->position(), Vec2(2000, 2000));
        EXPECT_EQ(icon->runningActionCount(), 0u);
        EXPECT_EQ(s->isScheduled(&S::finel_change_var), c.step == 15);

        // Away from her face: only the tool and its attachments move.
        const Vec2 p{700, 100};
        move(p);
        EXPECT_TRUE(stands_at(held, p));
        for (const auto& [node, offset] : c.dragged) EXPECT_TRUE(stands_at(node(*s), p + offset));
        EXPECT_EQ(s->tool_needto_use, c.step);
    }
}

// The working sound starts once: on the first move for the showers, towels
// and the steamer (the showers and towels stop every other sound first), on
// the first move that touches the mask for the creams.
TEST_F(SpaTest, WorkingSoundStartsOnceAndLoops) {
    struct Case {
        int step;
        const char* sound;
        bool stops_first;
        bool needs_contact;
    };
    const Case cases[] = {
        {1, "Cream_playing.mp3", false, true},  {2, "shower.mp3", true, false},
        {3, "towel_playing.mp3", true, false},  {4, "Cream_playing.mp3", false, true},
        {16, "steam_playing.mp3", false, false}, {17, "towel_playing.mp3", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        S* s = open();
        if (c.step == 3 || c.step == 17) {
            for (engine::Sprite* d : s->water_drop) d->setScale(1);  // wet, so the towels keep working
        }
        pick(c.step);
        mark();
        move({700, 100});  // nowhere near her face
        if (c.needs_contact) {
            EXPECT_TRUE(sound_events().empty());
            move(over(c.step == 1 ? s->face_mask : s->cream2_mask));
        }
        move({650, 120});
        const std::vector<std::string> want =
            c.stops_first ? std::vector<std::string>{"stop", c.sound} : std::vector<std::string>{c.sound};
        EXPECT_EQ(sound_events(), want);
        ASSERT_FALSE(records("sfx").empty());
        EXPECT_TRUE(records("sfx").front().value("loop", false));
        EXPECT_EQ(s->tool_sound_state, 2);
    }
}

// ---- what the tools do ----

TEST_F(SpaTest, CreamFillsTheMaskTwoAtATimeAndKeepsItWhenLetGo) {
    S* s = open();
    pick(1);
    const Vec2 on_face = over(s->face_mask);
    for (int i = 0; i < 10; ++i) move(on_face);
    EXPECT_EQ(s->face_mask->opacity(), 20);
    EXPECT_EQ(logs("intersects...."), 10);
    up(on_face);
    EXPECT_EQ(s->tool_needto_use, 1);
    EXPECT_EQ(s->face_mask->opacity(), 20);
    EXPECT_EQ(s->cream_applier->position(), Vec2(154.376724f, -2000));
    EXPECT_EQ(s->cream_icon->position(), Vec2(140.376724f, 220.416504f));

    // Picked again it carries on: ... 238, 240, then full.
    pick(1);
    s->face_mask->setOpacity(236);
    move(on_face);
    EXPECT_EQ(s->face_mask->opacity(), 238);
    EXPECT_EQ(logs("opacity increase...."), 0);
    mark();
    move(on_face);
    EXPECT_EQ(s->face_mask->opacity(), 255);
    EXPECT_EQ(logs("opacity increase...."), 1);
    // The step is done: the tool goes home, a celebration, input locked.
    EXPECT_EQ(s->tool_using, 500);
    EXPECT_EQ(s->cream_applier->position(), Vec2(154.376724f, -2000));
    EXPECT_EQ(s->cream_marker->position(), Vec2(154.376724f, -2000));
    EXPECT_EQ(s->cream_icon->position(), Vec2(140.376724f, 220.416504f));
    EXPECT_TRUE(pulsing(s->shower1_icon));
    EXPECT_EQ(particles_of("attrection_star.plist"), 1);
    EXPECT_EQ(sound_events(), (std::vector<std::string>{"stop", "stop", "ohwow.mp3", "Particle_sound.mp3"}));
    EXPECT_FALSE(input_on());
    seconds(1.05);
    EXPECT_TRUE(input_on());
}

// Both mask showers wash their own mask off, tested against the first
// mask's box; the move that clears it shows every drop and hides the dirt.
TEST_F(SpaTest, ShowerWashesItsMaskOffAndLeavesHerWet) {
    struct Case {
        int step;
        engine::Sprite* S::*mask;
        engine::Sprite* S::*probe;
        engine::Sprite* S::*next_icon;
    };
    const Case cases[] = {{2, &S::face_mask, &S::shower1_marker, &S::towel1_icon},
                          {5, &S::cream2_mask, &S::shower2_marker, &S::towel2_icon}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        S* s = open();
        engine::Sprite* mask = s->*c.mask;
        mask->setOpacity(53);
        pick(c.step);
        const Vec2 on_face = over(s->face_mask, {-65, 15});
        move(on_face);
        EXPECT_EQ(mask->opacity(), 51);
        EXPECT_TRUE(s->dirt_mask->isVisible());
        mark();
        move(on_face);
        EXPECT_EQ(mask->opacity(), 0);
        for (engine::Sprite* drop : s->water_drop) EXPECT_EQ(drop->scaleX(), 1);
        EXPECT_FALSE(s->dirt_mask->isVisible());
        EXPECT_EQ(logs("opacity decres...."), 1);
        EXPECT_EQ(logs("water... drop...."), 1);
        EXPECT_EQ(s->tool_using, 500);
        EXPECT_EQ((s->*c.probe)->position(), Vec2(414.948761f, -2000));
        EXPECT_TRUE(pulsing(s->*c.next_icon));
        EXPECT_EQ(sound_events(),
                  (std::vector<std::string>{"stop", "stop", "cool.mp3", "Particle_sound.mp3"}));
    }
}

TEST_F(SpaTest, TowelDriesOnlyTheDropsItTouches) {
    S* s = open();
    for (engine::Sprite* drop : s->water_drop) drop->setScale(1);
    pick(3);
    move(over(s->water_drop[6], {100, 60}));  // the towel's corner over drop 7 alone
    move({700, 100});
    seconds(0.6);
    move({690, 100});
    EXPECT_EQ(s->water_drop[6]->scaleX(), 0);
    for (int i = 0; i < 10; ++i) {
        if (i != 6) {
            EXPECT_EQ(s->water_drop[i]->scaleX(), 1) << "drop " << i + 1;
        }
    }
    EXPECT_EQ(s->tool_using, 3);
    up({690, 100});
    EXPECT_EQ(s->tool_needto_use, 3);
}

// The third shower wets her where the shower itself passes; each drop takes
// 0.2 s to grow and the step is done on a move once all ten are out.
TEST_F(SpaTest, ThirdShowerWetsTheFaceDropByDrop) {
    S* s = open();
    pick(9);
    move(over(s->water_drop[0]));
    move({700, 100});
    seconds(0.25);
    move({690, 100});
    EXPECT_EQ(s->water_drop[0]->scaleX(), 1);
    EXPECT_EQ(s->water_drop[5]->scaleX(), 0);
    EXPECT_EQ(s->tool_using, 9);
    for (engine::Sprite* drop : s->water_drop) drop->setScale(1);
    move({680, 100});
    EXPECT_EQ(s->tool_using, 500);
    EXPECT_EQ(logs("water... drop...."), 1);
    EXPECT_TRUE(pulsing(s->towel3_icon));
}

// Only the first piece in contact is treated, even one that is gone.
TEST_F(SpaTest, RemoversTreatOnlyTheFirstPieceInContact) {
    struct Case {
        int step;
        std::array<engine::Sprite*, 6> S::*pieces;
        Vec2 tip;
        Vec2 nudge;  // from piece 1 towards piece 2: the probe covers 1's point and touches 2
    };
    for (const Case& c : {Case{11, &S::pimple, {-110, 15}, {20, -22}}, Case{12, &S::pimple_dot, {-70, 5}, {22, -26}}}) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        S* s = open();
        const auto& pieces = s->*c.pieces;
        pick(c.step);
        // Between pieces 1 and 2: the probe touches both.
        const Vec2 between = pieces[0]->position() + c.nudge;
        mark();
        move(between - c.tip);
        EXPECT_EQ(pieces[0]->runningActionCount(), 1u);
        EXPECT_EQ(pieces[1]->runningActionCount(), 0u);
        EXPECT_EQ(sound_events(), std::vector<std::string>{"stop"});
        seconds(1.05);
        EXPECT_EQ(pieces[0]->scaleX(), 0);
        move(between - c.tip);
        EXPECT_EQ(pieces[1]->runningActionCount(), 0u);
    }
}

TEST_F(SpaTest, PimpleRemovedUncoversItsDot) {
    S* s = open();
    pick(11);
    for (int i = 0; i < 6; ++i) {
        move(over(s->pimple[i], {-110, 15}));
        move({700, 100});
    }
    seconds(1.05);
    mark();
    move({690, 100});
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s->pimple[i]->scaleX(), 0);
        EXPECT_EQ(s->pimple_dot[i]->scaleX(), 1);
        EXPECT_TRUE(s->pimple_dot[i]->isVisible());
    }
    EXPECT_EQ(s->tool_using, 500);
    EXPECT_TRUE(pulsing(s->dot_remover_icon));
    EXPECT_EQ(sound_events(), (std::vector<std::string>{"stop", "ohwow.mp3", "Particle_sound.mp3"}));
}

// Every hair under the tweezers goes at once, and every move over a plucked
// hair bursts again; the step ends with no celebration and a page turn.
TEST_F(SpaTest, TweezersPluckEveryHairInContact) {
    S* s = open();
    pick(13);
    const Vec2 tip{-80, 10};
    // Hairs 2 and 3 stand side by side on her left brow.
    const Vec2 both = (s->eyebrow_hair[1]->position() + s->eyebrow_hair[2]->position()) * 0.5f;
    move(both - tip);
    EXPECT_EQ(s->eyebrow_hair[1]->scaleX(), 0);
    EXPECT_EQ(s->eyebrow_hair[2]->scaleX(), 0);
    EXPECT_EQ(s->eyebrow_hair[0]->scaleX(), 1);
    EXPECT_EQ(particles_of("eyebrow.plist"), 2);
    move(both - tip);
    EXPECT_EQ(particles_of("eyebrow.plist"), 4);
    for (int i : {0, 3, 4, 5}) move(over(s->eyebrow_hair[i], tip));
    EXPECT_EQ(s->tool_using, 500);
    EXPECT_EQ(s->tweezers->position(), Vec2(660.53717f, -2000));
    EXPECT_TRUE(pulsing(s->tweezers_icon));
    EXPECT_EQ(particles_of("attrection_star.plist"), 0);
    seconds(1.6);
    EXPECT_NEAR(s->tool_tray->position().x, -768 * 4, 1e-2);  // from page 3 to the dark-circle remover's
    EXPECT_EQ(s->page_index, 0);
}

// The left circle is treated while the probe touches it, the right one only
// otherwise; the step is done on the first move after both have faded.
TEST_F(SpaTest, DarkCirclesFadeLeftBeforeRight) {
    S* s = open();
    pick(14);
    const Vec2 tip{-45, 80};
    move(over(s->left_dark_circle, tip));
    move(over(s->right_dark_circle, tip));
    EXPECT_EQ(s->left_dark_circle->runningActionCount(), 1u);
    EXPECT_EQ(s->right_dark_circle->runningActionCount(), 1u);
    seconds(0.5);
    move({700, 100});
    EXPECT_EQ(s->tool_using, 14);
    seconds(0.4);
    mark();
    EXPECT_EQ(s->left_dark_circle->opacity(), 0);
    EXPECT_EQ(s->right_dark_circle->scaleX(), 0);
    move({690, 100});
    EXPECT_EQ(s->tool_using, 500);
    EXPECT_EQ(s->dark_remover->position(), Vec2(154.376724f, -2000));
    EXPECT_TRUE(stands_at(s->dark_remover_marker, Vec2(690, 100) + tip));  // left where it was
    EXPECT_TRUE(pulsing(s->lotion_icon));
    EXPECT_EQ(sound_events(), (std::vector<std::string>{"ohwow.mp3", "Particle_sound.mp3"}));
}

// Held still, the steamer's drops keep coming but the step is only found
// done by a later move, or by the release.
TEST_F(SpaTest, SteamerHeldStillFinishesOnTheNextMoveOrTheRelease) {
    for (bool by_release : {false, true}) {
        SCOPED_TRACE(by_release ? "release" : "move");
        S* s = open();
        pick(16);
        move({384, 600});
        seconds(3.7);  // the last drop waits 3.4 s and grows for 0.2 s
        for (engine::Sprite* drop : s->water_drop) EXPECT_EQ(drop->scaleX(), 1);
        EXPECT_EQ(s->tool_needto_use, 16);
        mark();
        if (by_release) {
            up({384, 600});
            EXPECT_EQ(sound_events(), (std::vector<std::string>{"stop", "cool.mp3", "stop"}));
        } else {
            move({380, 600});
            EXPECT_EQ(s->tool_using, 500);
            EXPECT_TRUE(pulsing(s->towel4_icon));
            EXPECT_EQ(sound_events(), (std::vector<std::string>{"stop", "ohwow.mp3"}));
            EXPECT_TRUE(input_on());
        }
        EXPECT_EQ(s->tool_needto_use, 17);
    }
}

// ---- releases ----

// One release can run two blocks: the cream's, which moves the step on, and
// then the shower's, whose stop silences the "ohwow" just started.
TEST_F(SpaTest, ReleaseRunsTheBlocksInAscendingOrder) {
    S* s = open();
    s->face_mask->setOpacity(255);
    play(tap({20, 20}));
    EXPECT_EQ(s->tool_needto_use, 2);
    EXPECT_EQ(s->tool_using, 500);
    EXPECT_EQ(sound_events(), (std::vector<std::string>{"stop", "stop", "ohwow.mp3", "stop"}));
    const std::vector<std::string> want = {"TOOL USING =500", "tool_needto_use =2", "x= 20.000000  y = 20.000000"};
    EXPECT_EQ(fields("log", "text"), want);
}

// The release table: what a tap anywhere does at each step, the goal being
// met or not.
TEST_F(SpaTest, ReleaseAdvancesOnlyWhenTheGoalIsMet) {
    using Setup = std::function<void(S&)>;
    auto drops = [](float k) {
        return [k](S& s) {
            for (engine::Sprite* d : s.water_drop) d->setScale(k);
        };
    };
    auto gone = [](std::array<engine::Sprite*, 6> S::*pieces) {
        return [pieces](S& s) {
            for (engine::Sprite* p : s.*pieces) p->setScale(0);
        };
    };
    auto opacity = [](engine::Sprite* S::*mask, int o) {
        return [mask, o](S& s) { (s.*mask)->setOpacity(uint8_t(o)); };
    };
    struct Case {
        int step;
        Setup unmet, meet;
        int after;
        std::vector<std::string> sounds;  // of the blocks run, goal met
    };
    // The wet steps leave her wet, so that the next block does not move on too.
    const std::vector<Case> cases = {
        {2, [&](S& s) { drops(1)(s); opacity(&S::face_mask, 255)(s); }, opacity(&S::face_mask, 0), 3,
         {"stop", "cool.mp3", "stop"}},
        {3, drops(1), drops(0), 4, {"stop", "stop", "nice1.mp3", "stop"}},
        {4, opacity(&S::cream2_mask, 254), opacity(&S::cream2_mask, 255), 5, {"stop", "stop"}},
        {5, [&](S& s) { drops(1)(s); opacity(&S::cream2_mask, 1)(s); }, opacity(&S::cream2_mask, 0), 6,
         {"stop", "cool.mp3", "stop"}},
        {9, drops(0), drops(1), 10, {"stop", "cool.mp3", "stop"}},
        {11, [](S&) {}, gone(&S::pimple), 12, {"stop", "stop", "nice1.mp3", "stop"}},
        {12, [](S&) {}, gone(&S::pimple_dot), 13, {"stop", "stop", "nice1.mp3", "stop"}},
        {13, [](S&) {}, gone(&S::eyebrow_hair), 14, {"stop", "stop", "nice1.mp3", "stop"}},
        {14, [](S& s) { s.left_dark_circle->setScale(0); },
         [](S& s) { s.left_dark_circle->setScale(0); s.right_dark_circle->setScale(0); }, 15,
         {"stop", "stop", "nice1.mp3", "stop", "ohwow.mp3"}},
        {16, drops(0), drops(1), 17, {"stop", "cool.mp3", "stop"}},
        {17, drops(1), drops(0), 18, {"stop", "stop", "nice1.mp3"}},
    };
    for (const Case& c : cases) {
        for (bool met : {false, true}) {
            SCOPED_TRACE("step " + std::to_string(c.step) + (met ? ", goal met" : ", goal not met"));
            S* s = open();
            s->tool_needto_use = c.step;
            s->tool_using = 42;
            c.unmet(*s);
            if (met) c.meet(*s);
            play(tap({20, 20}));
            EXPECT_EQ(s->tool_needto_use, met ? c.after : c.step);
            if (met) {
                EXPECT_EQ(sound_events(), c.sounds);
            }
            EXPECT_EQ(s->tool_using, 500);
            EXPECT_EQ(s->icon_of(c.step)->position(), s->icon_home(c.step));
        }
    }
}

// Letting go of a slice off her eye puts it away, but the step keeps it in
// hand: the next drag, begun anywhere, brings it back under the finger.
TEST_F(SpaTest, CucumberSlicesGoOnTheEyesAndTimersMoveTheStepOn) {
    S* s = open();
    pick(7);
    mark();
    move({700, 100});
    up({700, 100});
    EXPECT_EQ(s->left_cucumber->position(), Vec2(2000, 2000));
    EXPECT_EQ(s->cucumber1_icon->position(), Vec2(1646, 230.416504f));
    EXPECT_EQ(s->tool_using, 7);
    EXPECT_TRUE(sound_events().empty());
    down({20, 20});
    move({600, 150});
    EXPECT_TRUE(stands_at(s->left_cucumber, {600, 150}));

    // On the eye: laid there, input locked, the step moves on a second later.
    mark();
    move(s->left_cucumber_placed->position());
    EXPECT_TRUE(s->left_cucumber_placed->isVisible());
    EXPECT_EQ(s->left_cucumber->position(), Vec2(2000, 2000));
    EXPECT_EQ(s->tool_using, 500);
    EXPECT_FALSE(input_on());
    EXPECT_TRUE(sound_events().empty());
    seconds(1.05);
    EXPECT_EQ(s->tool_needto_use, 8);
    EXPECT_EQ(s->cucumber1_icon->position(), Vec2(2000, 2000));
    EXPECT_TRUE(pulsing(s->cucumber2_icon));

    up({20, 20});
    touch("down", on_icon(8));
    move(s->right_cucumber_placed->position());
    EXPECT_TRUE(s->right_cucumber_placed->isVisible());
    seconds(1.9);
    EXPECT_EQ(s->tool_needto_use, 8);
    seconds(0.15);
    EXPECT_EQ(s->tool_needto_use, 9);
    for (engine::Sprite* slice :
         {s->left_cucumber, s->right_cucumber, s->left_cucumber_placed, s->right_cucumber_placed})
        EXPECT_FALSE(slice->isVisible());
    EXPECT_EQ(s->cucumber2_icon->position(), Vec2(2000, 2000));
    EXPECT_EQ(effects("cool.mp3"), 1);
    EXPECT_EQ(particles_of("attrection_star.plist"), 1);
    EXPECT_FALSE(input_on());
    seconds(0.85);
    EXPECT_TRUE(input_on());
}

// Every lotion release says "ohwow" and locks input; the massage ends 5 s
// after the first pick whatever the player does.
TEST_F(SpaTest, LotionEndsFiveSecondsAfterTheFirstPick) {
    S* s = open();
    pick(15);
    move({384, 600});
    mark();
    up({384, 600});
    EXPECT_EQ(sound_events(), (std::vector<std::string>{"stop", "ohwow.mp3"}));
    EXPECT_EQ(s->tool_using, 15);
    EXPECT_EQ(s->lotion_applier->position(), Vec2(190.948761f, -2000));
    EXPECT_FALSE(input_on());
    seconds(1.5);
    touch("down", on_icon(15));  // picked again: the timer is not restarted
    move({400, 620});
    seconds(3.4);
    EXPECT_EQ(s->tool_needto_use, 15);
    mark();
    seconds(0.2);
    EXPECT_EQ(s->tool_needto_use, 16);
    EXPECT_EQ(s->tool_using, 15);
    EXPECT_EQ(s->lotion_icon->position(), Vec2(3642, 250.416504f));
    EXPECT_EQ(s->lotion_applier->position(), Vec2(190.948761f, -2000));
    EXPECT_TRUE(pulsing(s->steamer_icon));
    EXPECT_EQ(sounds(), std::vector<std::string>{"Particle_sound.mp3"});
    EXPECT_FALSE(input_on());
    seconds(1.05);
    EXPECT_TRUE(input_on());
    up({400, 620});
    EXPECT_EQ(s->tool_using, 500);
}

// ---- the tray follows the due tool ----

// A step that moves on after its drag, at a tap or by a timer, turns the tray
// to its tool's page (half a second, then a one-second slide), however the
// tray stands; a tray already there, or already turning there, is left alone.
// Only the page buttons move page_index.
TEST_F(SpaTest, TrayTurnsToTheDueToolWhenTheStepMovesOnAfterTheDrag) {
    using Advance = std::function<void(SpaTest&, S&)>;
    // The towel lifted as soon as it has gone over every drop: too soon for
    // the drag to find them dry, so the tap after they have dried moves on.
    const Advance towel_lifted_early = [](SpaTest& t, S& s) {
        t.wet_her();
        t.pick(s.tool_needto_use);
        t.rub_every_drop();
        t.up(over(s.face_mask));
        t.seconds(0.6);
        ASSERT_TRUE(engine::dispatcher().isEnabled());
        t.tap_her_face();
    };
    struct Case {
        const char* what;
        int step;
        int page;  // the tray rests there when the step is due
        Advance advance;
        int due_after;
        int page_after;
        int page_index_after;
    };
    const std::vector<Case> cases = {
        {"the first towel lifted early", 3, 0, towel_lifted_early, 4, 1, 0},
        {"the second towel lifted early", 6, 1, towel_lifted_early, 7, 2, 0},
        {"the third towel lifted early", 10, 2, towel_lifted_early, 11, 3, 0},
        {"a tap once the hairs are gone", 13, 3,
         [](SpaTest& t, S& s) {
             for (engine::Sprite* hair : s.eyebrow_hair) hair->setScale(0);
             t.tap_her_face();
         },
         14, 4, 0},
        // The back button pressed while the slice lies on her eye: the timer
        // fires while the tray slides back, and the turn adds up with it.
        {"the slices' timer while the tray slides back", 8, 2,
         [](SpaTest& t, S& s) {
             t.pick(8);
             t.move(over(s.right_cucumber_placed));
             t.up(over(s.face_mask));
             t.seconds(1.05);
             t.play(tap(drawn_point(s.back_button)));
             t.seconds(1);
         },
         9, 2, -1},
        // The massage turns its own page: the step finds the tray on its way.
        {"the lotion's timer", 15, 4,
         [](SpaTest& t, S& s) {
             t.pick(15);
             t.move(over(s.face_mask));
             t.up(over(s.face_mask));
             t.seconds(5.1);
         },
         16, 5, 0},
        // A finished drag turned the tray already; letting go after the lock
        // moves the step on to a page that is coming.
        {"the first towel let go after its drag finished it", 3, 0,
         [](SpaTest& t, S& s) {
             t.wet_her();
             t.pick(3);
             t.rub_every_drop();
             t.seconds(0.6);
             t.move(over(s.face_mask));
             ASSERT_EQ(s.tool_using, 500);
             t.seconds(1.05);
             t.up(over(s.face_mask));
         },
         4, 1, 0},
        {"a tap once the mask is full", 1, 0,
         [](SpaTest& t, S& s) {
             s.face_mask->setOpacity(255);
             t.tap_her_face();
         },
         2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        S* s = open();
        s->tool_needto_use = c.step;
        rest_tray_on(c.page);
        c.advance(*this, *s);
        ASSERT_EQ(s->tool_needto_use, c.due_after);
        seconds(1.6);
        EXPECT_NEAR(s->tool_tray->position().x, -768.0f * float(c.page_after), 1e-2);
        EXPECT_EQ(s->tool_tray->position().y, 10);
        EXPECT_TRUE(in_picture(s->icon_of(c.due_after)));
        EXPECT_EQ(s->page_index, c.page_index_after);
        EXPECT_TRUE(input_on());
    }
}

// The turn that brings the due tool is an automatic page turn: it waits half
// a second and slides for one, and input is locked for 0.8 s from the tap
// (here the release itself locks nothing). The page buttons stay put.
TEST_F(SpaTest, TurnToTheDueToolMovesAndLocksAsAnAutomaticTurn) {
    S* s = open();
    s->tool_needto_use = 14;
    rest_tray_on(3);
    s->left_dark_circle->setScale(0);
    s->right_dark_circle->setScale(0);
    mark();
    tap_her_face();
    ASSERT_EQ(s->tool_needto_use, 15);
    EXPECT_FALSE(input_on());
    seconds(0.45);
    EXPECT_EQ(s->tool_tray->position().x, -768 * 3);
    seconds(0.4);
    EXPECT_TRUE(input_on());
    EXPECT_NE(s->tool_tray->position().x, -768 * 3);
    seconds(0.7);
    EXPECT_NEAR(s->tool_tray->position().x, -768 * 4, 1e-2);
    EXPECT_EQ(input_switches(), (std::vector<bool>{false, true}));
    EXPECT_EQ(s->back_button->position(), Vec2(-50, 360.334534f));
    EXPECT_EQ(s->next_button->position(), Vec2(735000.422363f, 380.334534f));
    EXPECT_EQ(s->page_index, 0);
}

// The page buttons turn from the page shown after such a turn, and the next
// turn to the due tool starts from wherever they left the tray.
TEST_F(SpaTest, PageButtonsAndTurnsToTheDueToolAddUp) {
    S* s = open();
    s->tool_needto_use = 3;  // her face is dry, as after a towel lifted early
    tap_her_face();
    seconds(1.6);
    ASSERT_NEAR(s->tool_tray->position().x, -768, 1e-2);
    play(tap(drawn_point(s->back_button)));
    seconds(1.05);
    EXPECT_NEAR(s->tool_tray->position().x, 0, 1e-2);
    EXPECT_EQ(s->page_index, -1);
    s->tool_needto_use = 6;
    tap_her_face();
    ASSERT_EQ(s->tool_needto_use, 7);
    seconds(1.6);
    EXPECT_NEAR(s->tool_tray->position().x, -768 * 2, 1e-2);
    EXPECT_TRUE(in_picture(s->cucumber1_icon));
    EXPECT_EQ(s->page_index, -1);
    // The next button, in reach since the back press, goes one page on.
    play(tap(drawn_point(s->next_button)));
    seconds(1.6);
    EXPECT_NEAR(s->tool_tray->position().x, -768 * 3, 1e-2);
    EXPECT_EQ(s->page_index, 0);
}

// ---- input locks, the back key ----

TEST_F(SpaTest, LocksDiscardEveryTouchAndKeyAndTheFirstDelayWins) {
    S* s = open();
    pick(3);  // the drops start dry: the first move finishes the towel
    move({700, 100});
    ASSERT_EQ(s->tool_using, 500);
    ASSERT_FALSE(input_on());
    mark();
    // The lock of 0.8 s came first, so the second (1 s) changed nothing.
    play("key back");
    play(tap(drawn_point(Setting_Playarea->setting_button)));
    play(tap({20, 20}));
    seconds(0.7);
    EXPECT_EQ(scenes().size(), 0u);
    EXPECT_EQ(screen_touches(), 0);
    EXPECT_FALSE(Setting_Playarea->is_panel_open);
    EXPECT_EQ(s->tool_needto_use, 3);
    seconds(0.1);
    EXPECT_TRUE(input_on());
    play("key back\nwait 0.1");
    EXPECT_EQ(scenes(), std::vector<std::string>{"level_screen"});
}

TEST_F(SpaTest, BackKeyLeavesAtAnyStep) {
    for (int step : {1, 9, 18}) {
        SCOPED_TRACE(step);
        S* s = open();
        s->tool_needto_use = step;
        play("key back\nwait 0.1");
        EXPECT_EQ(logs("You pressed back button"), 1);
        EXPECT_EQ(scenes(), std::vector<std::string>{"level_screen"});
    }
}

// ---- the page buttons ----

TEST_F(SpaTest, NextButtonIsOnlyReachableAfterABackPress) {
    S* s = open();
    const Vec2 next_rest{735.422363f, 380.334534f};
    play(tap(next_rest));
    EXPECT_EQ(effects("click.mp3"), 0);

    // The back button stands at the left edge, beyond the frame's x 0.
    mark();
    play(tap(drawn_point(s->back_button)));
    EXPECT_EQ(sounds(), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(s->page_index, -1);
    EXPECT_EQ(s->next_button->position(), next_rest);
    EXPECT_EQ(s->back_button->position(), Vec2(-50, 360.334534f));
    EXPECT_FALSE(input_on());
    seconds(1.05);
    EXPECT_TRUE(input_on());
    EXPECT_EQ(s->tool_tray->position().x, 768);

    mark();
    play(tap(drawn_point(s->next_button)));
    EXPECT_EQ(sounds(), std::vector<std::string>{"click.mp3"});
    EXPECT_EQ(s->page_index, 0);
    EXPECT_EQ(s->back_button->position(), Vec2(30, 380.334534f));
    seconds(0.45);
    EXPECT_EQ(s->tool_tray->position().x, 768);  // the turn waits half a second
    EXPECT_FALSE(input_on());
    seconds(1.1);
    EXPECT_NEAR(s->tool_tray->position().x, 0, 1e-3);
    EXPECT_TRUE(input_on());

    // Back to page 0: the back button goes back to the edge.
    play(tap(drawn_point(s->back_button)));
    seconds(1.1);
    s->page_index = 1;
    play(tap(drawn_point(s->back_button)));
    EXPECT_EQ(s->back_button->position(), Vec2(-30, 360.334534f));
}

TEST_F(SpaTest, NextButtonEffectsDependOnTheNewPageAndTheDueStep) {
    struct Case {
        int page;  // after the press
        int due;
        std::vector<engine::Sprite* S::*> pulses;
        bool interstitial;
    };
    const Case cases[] = {
        {1, 3, {&S::cream2_icon}, false},
        {1, 2, {}, false},
        {2, 6, {&S::cucumber1_icon, &S::cucumber2_icon}, true},
        {2, 7, {}, false},
        {3, 9, {&S::pimple_remover_icon}, false},
        {4, 12, {&S::dark_remover_icon}, true},
        {4, 11, {}, false},
        {5, 16, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + ", step " + std::to_string(c.due));
        S* s = open();
        s->page_index = c.page - 1;
        s->tool_needto_use = c.due;
        frame::place_position(s->next_button, {735.422363f, 380.334534f}, s->scale());
        play(tap(drawn_point(s->next_button)));
        EXPECT_EQ(s->page_index, c.page);
        for (auto icon : {&S::cream2_icon, &S::cucumber1_icon, &S::cucumber2_icon, &S::pimple_remover_icon,
                          &S::dark_remover_icon}) {
            const bool want = std::find(c.pulses.begin(), c.pulses.end(), icon) != c.pulses.end();
            EXPECT_EQ(pulsing(s->*icon), want);
        }
        EXPECT_EQ(host_calls("showChartboost_FULLAD"), c.interstitial ? 1 : 0);
        if (c.page == 5) {
            EXPECT_EQ(s->next_button->position(), Vec2(1500, 360.334534f));
            EXPECT_EQ(s->back_button->position(), Vec2(30, 380.334534f));
        }
    }
}

// ---- the whole treatment ----

std::string read_script(const std::string& name) {
    std::ifstream in(std::string(GAME_SCRIPTS_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A child who lifts the finger as soon as a step's work is done, then taps
// her face once the face has caught up: every step still moves on, and every
// due tool is on the picture, where a tap picks it up.
TEST_F(SpaTest, EarlyLiftingChildStillFinishesTheTreatment) {
    using Work = std::function<void(SpaTest&, S&)>;
    // Rubs at one place until `done` holds (or a generous number of moves).
    const auto rub = [](engine::Sprite* S::*target, Vec2 tip, bool (*done)(const S&)) -> Work {
        return [target, tip, done](SpaTest& t, S& s) {
            for (int i = 0; i < 200 && !done(s); ++i) t.move(over(s.*target, tip));
        };
    };
    const auto each = [](std::array<engine::Sprite*, 6> S::*pieces, Vec2 tip, bool away) -> Work {
        return [pieces, tip, away](SpaTest& t, S& s) {
            for (const engine::Sprite* piece : s.*pieces) {
                t.move(over(piece, tip));
                if (away) t.move({700, 100});  // off the piece still shrinking, onto the next
            }
        };
    };
    const auto onto = [](engine::Sprite* S::*target, Vec2 tip = {0, 0}) -> Work {
        return [target, tip](SpaTest& t, S& s) { t.move(over(s.*target, tip)); };
    };
    const Work towel = [](SpaTest& t, S&) { t.rub_every_drop(); };
    const Work shower_every_drop = towel;  // the third shower wets where it passes
    const Vec2 shower_tip{-65, 15};
    struct Row {
        int step;
        Work work;
        double settle;  // before the tap: the face catches up, locks run out
    };
    const Row rows[] = {
        {1, rub(&S::face_mask, {0, 0}, [](const S& s) { return s.face_mask->opacity() == 255; }), 1.1},
        {2, rub(&S::face_mask, shower_tip, [](const S& s) { return s.face_mask->opacity() == 0; }), 1.1},
        {3, towel, 0.6},
        {4, rub(&S::cream2_mask, {0, 0}, [](const S& s) { return s.cream2_mask->opacity() == 255; }), 1.1},
        {5, rub(&S::face_mask, shower_tip, [](const S& s) { return s.cream2_mask->opacity() == 0; }), 1.1},
        {6, towel, 0.6},
        {7, onto(&S::left_cucumber_placed), 1.1},   // the slice's timer moves on after 1 s
        {8, onto(&S::right_cucumber_placed), 2.9},  // and this one after 2 s, locking for 0.8 s
        {9, shower_every_drop, 0.3},
        {10, towel, 0.6},
        {11, each(&S::pimple, {-110, 15}, true), 1.1},
        {12, each(&S::pimple_dot, {-70, 5}, true), 1.1},
        {13, each(&S::eyebrow_hair, {-80, 10}, false), 1.1},
        {14, [](SpaTest& t, S& s) {
             t.move(over(s.left_dark_circle, {-45, 80}));
             t.move(over(s.right_dark_circle, {-45, 80}));
         }, 0.9},
        {15, onto(&S::face_mask), 6.1},  // the massage's timer, 5 s after the pick, and its lock
        {16, onto(&S::face_mask), 3.7},  // the steam's drops come for 3.6 s
        {17, towel, 0.6},
    };
    S* s = open();
    for (const Row& r : rows) {
        SCOPED_TRACE("step " + std::to_string(r.step));
        ASSERT_EQ(s->tool_needto_use, r.step);
        ASSERT_TRUE(in_picture(s->icon_of(r.step)));
        touch("down", on_icon(r.step));
        ASSERT_EQ(s->tool_using, r.step);
        r.work(*this, *s);
        up(over(s->face_mask));
        seconds(r.settle);
        ASSERT_TRUE(input_on());
        tap_her_face();
        seconds(1.6);  // a page turn
    }
    EXPECT_EQ(s->tool_needto_use, 18);
    EXPECT_NEAR(s->tool_tray->position().x, -768 * 5, 1e-2);
    EXPECT_EQ(s->page_index, 0);
}

// The playthrough script takes screenshots, so this run draws.
class SpaPlaythroughTest : public SpaTest {
protected:
    bool wantRenderer() const override { return true; }
};

TEST_F(SpaPlaythroughTest, WholeTreatmentByDragsEndsWithTheSettingsPanelOpen) {
    const std::string script = read_script("spa_playthrough.script");
    ASSERT_FALSE(script.empty());
    play(script);
    S* s = spa();
    ASSERT_NE(s, nullptr);

    // The step logged at each release only goes up, one at a time, to 18.
    std::vector<int> steps;
    for (const std::string& line : fields("log", "text"))
        if (line.rfind("tool_needto_use =", 0) == 0) steps.push_back(std::stoi(line.substr(17)));
    ASSERT_FALSE(steps.empty());
    std::vector<int> seen;
    for (int k : steps) {
        if (!seen.empty()) {
            EXPECT_GE(k, seen.back());
        }
        if (seen.empty() || k != seen.back()) seen.push_back(k);
    }
    // 8 and 9 come from timers while input is locked, and the release after
    // the third shower moves 9 on to 10 at once.
    const std::vector<int> want_steps = {2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    EXPECT_EQ(seen, want_steps);

    // The completion sounds in the order the treatment plays them.
    std::vector<std::string> done;
    for (const std::string& f : sounds())
        if (f == "ohwow.mp3" || f == "cool.mp3" || f == "nice1.mp3" || f == "Particle_sound.mp3") done.push_back(f);
    const std::vector<std::string> first = {"ohwow.mp3", "Particle_sound.mp3", "ohwow.mp3", "cool.mp3",
                                            "Particle_sound.mp3", "cool.mp3", "nice1.mp3", "Particle_sound.mp3"};
    ASSERT_GE(done.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(done.begin(), done.begin() + long(first.size())), first);
    EXPECT_EQ(done.back(), "nice1.mp3");
    // Every step's celebration but the tweezers' and the steamer's, and the
    // slices' and the lotion's from their timers.
    EXPECT_EQ(count("sfx", "file", "Particle_sound.mp3"), 14);
    EXPECT_TRUE(records("missing").empty());

    // The panel folded out as if its gear were tapped.
    ASSERT_NE(Setting_Playarea, nullptr);
    EXPECT_TRUE(Setting_Playarea->is_panel_open);
    EXPECT_EQ(s->tool_needto_use, 18);

    // Her face is clean.
    EXPECT_EQ(s->face_mask->opacity(), 0);
    EXPECT_EQ(s->cream2_mask->opacity(), 0);
    EXPECT_FALSE(s->dirt_mask->isVisible());
    for (auto* group : {&s->pimple, &s->pimple_dot, &s->eyebrow_hair})
        for (engine::Sprite* n : *group) EXPECT_EQ(n->scaleX(), 0);
    for (engine::Sprite* d : s->water_drop) EXPECT_EQ(d->scaleX(), 0);
    EXPECT_EQ(s->left_dark_circle->scaleX(), 0);
    EXPECT_EQ(s->right_dark_circle->scaleX(), 0);
    EXPECT_FALSE(s->left_cucumber_placed->isVisible());
    EXPECT_FALSE(s->right_cucumber_placed->isVisible());

    // Finished: touches only log.
    mark();
    play("drag 384 600 400 620 0.2");
    EXPECT_EQ(s->tool_needto_use, 18);
    EXPECT_EQ(fields("log", "text"),
              (std::vector<std::string>{"TOOL USING =500", "tool_needto_use =18", "x= 400.000000  y = 620.000000"}));
}

}  // namespace
