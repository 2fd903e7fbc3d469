#pragma once
// The spa: the face-care activity. The girl's face shows everything the
// treatment will take away (dirt, dark circles, pimples and their dots, stray
// brow hairs); below her a tool tray holds the tools of the seventeen steps,
// a page of two to four at a time. Only the due step's tool can be picked;
// it is dragged over her face until its effect is done, then it goes back to
// the tray, a celebration plays and the next tool's icon pulses. The step
// itself moves on when the finger is lifted (for a few steps when a timer
// fires instead). However the step moves on, the tray then turns to the page
// that holds the due tool, so its icon is never left off the picture. After
// the last towel the settings panel folds out.
//
// The screen stores its settings panel in the global `Setting_Playarea`; the
// back key goes to a new level screen (the treatment's progress is lost).
//
// What each step uses and does is laid out as tables in the .cpp: the nodes
// in the order they are built, the tray's icons, and one row per step (its
// icon, held tool, attachments, what a pick keeps, working sound, effect,
// completion, the timed end of a step a timer finishes, and release).

#include "frame/activity_frame.h"

#include <array>

namespace engine {
class ColorLayer;
class ParticleSystem;
}  // namespace engine

class spa_screen_playarea : public ActivityScreen<spa_screen_playarea, frame::ScreenId::Spa> {
public:
    // What building the screen loads and what it plays (its row of the screen table).
    static void list_assets(frame::ScreenAssets& out);
    bool init() override;

    // Builds the tool tray and its icons; the argument is not used.
    void TOOL_PANEL(float);
    // The celebration of a finished step.
    void complition_particle();

    // One-shot timer targets. The last three end their steps as the step
    // table says (its timed ends).
    void settouchenable_true(float);  // ends an input lock
    void cucumber_method(float);      // the left slice has lain on her eye for 1 s
    void cucumber_method2(float);     // both slices are done
    void finel_change_var(float);     // the lotion massage is over

    // ---- state ----
    int page_index = 0;        // tray page chosen with the page buttons
    int tray_page = 0;         // the page the tray shows, or is turning to (every turn and page button)
    int tool_needto_use = 1;   // the due step, 1 to 17; 18 when the treatment is over
    int tool_using = 0;        // the step whose tool is held; 500 = none
    int tool_sound_state = 1;  // 1 = the held tool's working sound has not started, 2 = started
    float unlock_delay = 1.0f;

    // ---- her face and the room ----
    engine::Sprite* spa_background = nullptr;
    engine::Sprite* eye_white = nullptr;
    engine::Sprite* left_eye_ball = nullptr;
    engine::Sprite* right_eye_ball = nullptr;
    engine::Sprite* spa_character = nullptr;
    engine::Sprite* head_towel = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* lower_panel = nullptr;
    engine::Sprite* upper_panel = nullptr;
    engine::Sprite* dirt_mask = nullptr;
    std::array<engine::Sprite*, 6> eyebrow_hair{};  // hairs 1 to 6
    std::array<engine::Sprite*, 6> pimple_dot{};    // dots 1 to 6, under the pimples
    std::array<engine::Sprite*, 6> pimple{};
    engine::Sprite* left_dark_circle = nullptr;
    engine::Sprite* right_dark_circle = nullptr;
    engine::Sprite* next_button = nullptr;  // page buttons
    engine::Sprite* back_button = nullptr;
    engine::Sprite* face_mask = nullptr;

    // ---- tools, their probes and props ----
    // A marker is an invisible star whose box is where its tool works.
    engine::Sprite* cream_marker = nullptr;
    engine::Sprite* cream_applier = nullptr;
    std::array<engine::Sprite*, 10> water_drop{};  // drops 1 to 10
    engine::Sprite* shower1_marker = nullptr;
    engine::Sprite* shower1 = nullptr;
    engine::ParticleSystem* shower1_spray = nullptr;
    engine::Sprite* towel1 = nullptr;
    engine::Sprite* dark_remover_marker = nullptr;
    engine::Sprite* dark_remover = nullptr;
    engine::Sprite* dot_remover_marker = nullptr;
    engine::Sprite* dot_remover = nullptr;
    engine::Sprite* pimple_remover_marker = nullptr;
    engine::Sprite* pimple_remover = nullptr;
    engine::Sprite* tweezers_marker = nullptr;
    engine::Sprite* tweezers = nullptr;
    engine::Sprite* steamer = nullptr;
    engine::ParticleSystem* steam = nullptr;
    engine::Sprite* towel4 = nullptr;
    engine::Sprite* left_cucumber_placed = nullptr;  // the slices lying on her eyes
    engine::Sprite* right_cucumber_placed = nullptr;
    engine::Sprite* left_cucumber = nullptr;         // the slices being carried
    engine::Sprite* right_cucumber = nullptr;
    engine::Sprite* shower3_marker = nullptr;
    engine::Sprite* shower3 = nullptr;
    engine::ParticleSystem* shower3_spray = nullptr;
    engine::Sprite* towel3 = nullptr;
    engine::Sprite* cream2_mask = nullptr;
    engine::Sprite* cream2_marker = nullptr;
    engine::Sprite* cream2_applier = nullptr;
    engine::Sprite* shower2_marker = nullptr;
    engine::Sprite* shower2 = nullptr;
    engine::ParticleSystem* shower2_spray = nullptr;
    engine::Sprite* towel2 = nullptr;
    engine::ParticleSystem* lotion_sparkle = nullptr;
    engine::Sprite* lotion_applier = nullptr;
    engine::Sprite* video_button = nullptr;

    // ---- the tool tray ----
    engine::ColorLayer* tool_tray = nullptr;
    engine::Sprite* cream_icon = nullptr;
    engine::Sprite* shower1_icon = nullptr;
    engine::Sprite* towel1_icon = nullptr;
    engine::Sprite* cream2_icon = nullptr;
    engine::Sprite* shower2_icon = nullptr;
    engine::Sprite* towel2_icon = nullptr;
    engine::Sprite* plate_icon = nullptr;
    engine::Sprite* cucumber1_icon = nullptr;
    engine::Sprite* cucumber2_icon = nullptr;
    engine::Sprite* shower3_icon = nullptr;
    engine::Sprite* towel3_icon = nullptr;
    engine::Sprite* pimple_remover_icon = nullptr;
    engine::Sprite* dot_remover_icon = nullptr;
    engine::Sprite* tweezers_icon = nullptr;
    engine::Sprite* dark_remover_icon = nullptr;
    engine::Sprite* lotion_icon = nullptr;
    engine::Sprite* steamer_icon = nullptr;
    engine::Sprite* towel4_icon = nullptr;

    // The tray's icon of step k (1 to 17), where it rests on the tray and the
    // page that holds it.
    engine::Sprite* icon_of(int step);
    engine::Vec2 icon_home(int step) const;
    int page_of(int step) const;

    struct Step;      // one row of the step table (the .cpp)
    struct Op;        // one action of a completion or release
    struct TrayIcon;  // one row of the tray table

protected:
    bool touch_began(engine::Touch& touch) override;
    void touch_moved(engine::Touch& touch) override;
    void touch_ended(engine::Touch& touch) override;

private:
    void build_face();
    void build_tools();
    void press_next_button();
    void press_back_button();
    void pick(const Step& step);
    bool run_effect(const Step& step);
    void release(const Step& step);
    void run(const Step& step, const Op* ops, size_t count);
    void run_timed_end(void (spa_screen_playarea::*timer)(float));
    void start_working_sound(const Step& step);
    void lock_input(float seconds);
    // A burst at a window point that leaves the screen once it is over.
    void add_burst(const char* file, engine::Vec2 at);
    // Every advance of the due step goes through here: the step becomes
    // `step` and, if its icon is not on the page the tray shows, the tray
    // turns there as it does after a finished page.
    void set_due_step(int step);
    void turn_tray_page();  // one page on
    void turn_tray(int pages);
    void pulse(engine::Node* icon);
    engine::Vec2 tray_point(const TrayIcon& row) const;
};
