#include "screens/spa/spa_screen_playarea.h"

#include "app/globals.h"
#include "app/host_bridge/admob_helper.h"
#include "engine/audio.h"
#include "engine/particles.h"

#include <cmath>
#include <span>

using S = spa_screen_playarea;
using engine::Vec2;

namespace {

// ---- references to the screen's nodes, for the tables ----

using NodeRef = engine::Node* (*)(S&);
using SpriteSlot = engine::Sprite*& (*)(S&);  // from frame::slot, as the layout rows name members
template <auto Member>
engine::Node* node(S& s) {
    return s.*Member;
}
using frame::slot;

constexpr const char* kStar = "1471709227_Star Red.png";  // every tool's invisible probe
constexpr float kHidden = -2000;                          // parking height below the frame

// ---- her face and the room, in the order they are added (z 0) ----

// Before the pimples: eye whites, eye balls, the girl, the towel on her head,
// lips, the two strips behind the tray, the dirt and the six stray hairs.
constexpr frame::NodeRow<S> kFaceRows[] = {
    {.member = slot<&S::eye_white>, .image = "Eye White part.png", .at = {368.025818f, 708.677002f}},
    {.member = slot<&S::left_eye_ball>, .image = "Left Eye Balla.png", .at = {274.179962f, 704.683533f}},
    {.member = slot<&S::right_eye_ball>, .image = "Right Eye Ball.png", .at = {466.863495f, 705.681885f}},
    {.member = slot<&S::spa_character>, .image = "spa_character.png", .at = {373.017639f, 552.9328f}},
    {.member = slot<&S::head_towel>, .image = "Towel.png", .at = {368.025818f, 842.457214f}},
    {.member = slot<&S::lips>, .image = "Lips.png", .at = {374.015961f, 553.931152f}},
    {.member = slot<&S::lower_panel>, .image = "Penal.png", .at = {384, 57}},
    {.member = slot<&S::upper_panel>, .image = "Penal.png", .at = {384.997955f, 200.483749f}},
    {.member = slot<&S::dirt_mask>, .image = "Face-Dirty-Mask.png", .at = {372.019257f, 667.744202f}},
    {.member = slot<&S::eyebrow_hair, 0>, .image = "Hair-1_Left-Eye-Brow'.png", .at = {248.222595f, 800.526123f}},
    {.member = slot<&S::eyebrow_hair, 1>, .image = "Hair-2_Left-Eye-Brow.png", .at = {293.148804f, 783.554016f}},
    {.member = slot<&S::eyebrow_hair, 2>, .image = "hair-3_Left-Eye-Brow.png", .at = {303.132416f, 785.55072f},
     .rotation = 180},
    {.member = slot<&S::eyebrow_hair, 3>, .image = "Hair-1_Right-Wyw-Brow.png", .at = {445.897919f, 783.554016f}},
    {.member = slot<&S::eyebrow_hair, 4>, .image = "Hair-2_Right-Eye-Brow.png", .at = {475.848755f, 793.537598f}},
    {.member = slot<&S::eyebrow_hair, 5>, .image = "Hair-3_Right-Eye-Brow.png", .at = {517.779846f, 788.545776f}},
};

// The six pimples and, under each, the dot it leaves.
constexpr Vec2 kPimplePoints[] = {{253.214417f, 650.714722f}, {296.14389f, 585.831116f},
                                  {496.814331f, 650.729431f}, {436.912689f, 545.904907f},
                                  {392.984833f, 685.673706f}, {407.960205f, 840.414612f}};
static_assert(std::size(kPimplePoints) == std::tuple_size_v<decltype(S::pimple)>);
static_assert(std::size(kPimplePoints) == std::tuple_size_v<decltype(S::pimple_dot)>);

// After the pimples: the dark circles, the page buttons and the first mask.
constexpr frame::NodeRow<S> kFaceRowsAfterPimples[] = {
    {.member = slot<&S::left_dark_circle>, .image = "Left Eye Dark part.png", .at = {270.186523f, 690.719604f}},
    {.member = slot<&S::right_dark_circle>, .image = "Right Eye Dark Part.png", .at = {472.853668f, 690.718018f}},
    {.member = slot<&S::next_button>, .image = "down_panal_next_button.png", .at = {735000.422363f, 380.334534f}},
    {.member = slot<&S::back_button>, .image = "down_panal_back_button.png", .at = {-50, 360.334534f}},
    {.member = slot<&S::face_mask>, .image = "Face Mask.png", .at = {371.020905f, 663.750732f}, .opacity = 0},
};

// ---- tools, probes and props, parked until a step needs them ----

constexpr frame::NodeRow<S> kCreamRows[] = {
    {.member = slot<&S::cream_marker>, .image = kStar, .at = {154.376724f, kHidden}, .z = 500, .scale = 0.7f,
     .hidden = true},
    {.member = slot<&S::cream_applier>, .image = "Cream Applier.png", .at = {154.376724f, kHidden}, .z = 500},
};

constexpr Vec2 kDropPoints[] = {{318.107819f, 808.513f},   {383.999573f, 805.517883f}, {454.883179f, 814.503174f},
                                 {505.79953f, 604.847534f}, {463.868408f, 536.958984f}, {330.088135f, 509.004913f},
                                 {270.186523f, 564.913086f}, {299.138977f, 632.801575f}, {381.004486f, 630.804871f},
                                 {377.011047f, 726.647461f}};
static_assert(std::size(kDropPoints) == std::tuple_size_v<decltype(S::water_drop)>);

// After the drops. `steam` stands 200 below the steamer and the lotion's
// sparkle at a point worked out from the window; both are put there after
// the table is built.
constexpr frame::NodeRow<S> kToolRows[] = {
    {.member = slot<&S::shower1_marker>, .image = kStar, .at = {414.948761f, kHidden}, .scale = 0.6f, .hidden = true},
    {.member = slot<&S::shower1>, .image = "Shower.png", .at = {514.948761f, -5000}, .z = 500},
    {.member = slot<&S::shower1_spray>, .at = {414.948761f, kHidden}, .z = 500, .particles = "shower_particle.plist"},
    {.member = slot<&S::towel1>, .image = "Towel Use.png", .at = {665.53717f, -5000}, .z = 500},
    {.member = slot<&S::dark_remover_marker>, .image = kStar, .at = {665.53717f, kHidden}, .scale = 0.8f,
     .hidden = true},
    {.member = slot<&S::dark_remover>, .image = "Eye Dark Part Remover.png", .at = {665.53717f, kHidden}, .z = 500},
    {.member = slot<&S::dot_remover_marker>, .image = kStar, .at = {665.53717f, kHidden}, .scale = 0.9f,
     .hidden = true},
    {.member = slot<&S::dot_remover>, .image = "Pimple Dot remover.png", .at = {665.53717f, kHidden}, .z = 500},
    {.member = slot<&S::pimple_remover_marker>, .image = kStar, .at = {665.53717f, kHidden}, .scale = 0.8f,
     .hidden = true},
    {.member = slot<&S::pimple_remover>, .image = "Pimple Remover_Use.png", .at = {665.53717f, kHidden}, .z = 500},
    {.member = slot<&S::tweezers_marker>, .image = kStar, .at = {665.53717f, kHidden}, .scale = 0.8f, .hidden = true},
    {.member = slot<&S::tweezers>, .image = "Twizzer_use.png", .at = {665.53717f, kHidden}, .z = 500},
    {.member = slot<&S::steamer>, .image = "Stemer.png", .at = {665.53717f, kHidden}, .z = 500},
    {.member = slot<&S::steam>, .at = {665.53717f, kHidden}, .z = 501, .particles = "steam.plist"},
    {.member = slot<&S::towel4>, .image = "Towel Use.png", .at = {665.53717f, kHidden}, .z = 500},
    {.member = slot<&S::left_cucumber_placed>, .image = "LEft Cuce Use.png", .at = {276.176697f, 705.681885f},
     .hidden = true},
    {.member = slot<&S::right_cucumber_placed>, .image = "Right Cuce Use.png", .at = {471.855286f, 697.695007f},
     .hidden = true},
    {.member = slot<&S::left_cucumber>, .image = "LEft Cuce Use.png", .at = {665.53717f, kHidden}, .z = 101},
    {.member = slot<&S::right_cucumber>, .image = "Right Cuce Use.png", .at = {665.53717f, kHidden}, .z = 101},
    {.member = slot<&S::shower3_marker>, .image = kStar, .at = {414.948761f, kHidden}, .scale = 0.6f, .hidden = true},
    {.member = slot<&S::shower3>, .image = "Shower.png", .at = {414.948761f, -5000}, .z = 500},
    {.member = slot<&S::shower3_spray>, .at = {414.948761f, kHidden}, .z = 500, .particles = "shower_particle.plist"},
    {.member = slot<&S::towel3>, .image = "Towel Use.png", .at = {665.53717f, kHidden}, .z = 500},
    {.member = slot<&S::cream2_mask>, .image = "Cream 2 Face mask.png", .at = {371.020905f, 663.750732f},
     .opacity = 0},
    {.member = slot<&S::cream2_marker>, .image = kStar, .at = {364.03241f, kHidden}, .scale = 0.8f, .hidden = true},
    {.member = slot<&S::cream2_applier>, .image = "Cream 2 Applier.png", .at = {364.03241f, kHidden}, .z = 500},
    {.member = slot<&S::shower2_marker>, .image = kStar, .at = {4140.948761f, kHidden}, .scale = 0.6f,
     .hidden = true},
    {.member = slot<&S::shower2>, .image = "Shower.png", .at = {414.948761f, -5000}, .z = 500},
    {.member = slot<&S::shower2_spray>, .at = {414.948761f, kHidden}, .z = 500, .particles = "shower_particle.plist"},
    {.member = slot<&S::towel2>, .image = "Towel Use.png", .at = {6650.53717f, kHidden}, .z = 500},
    {.member = slot<&S::lotion_sparkle>, .at = {0, 0}, .particles = "multicolor_shine_star copy.plist"},
    {.member = slot<&S::lotion_applier>, .image = "Applier.png", .at = {665.53717f, kHidden}, .z = 500},
    {.member = slot<&S::video_button>, .image = "video_ads_button.png", .at = {720.430603f, 968999999.25061f}},
};

// ---- the tool tray: six pages of 768 units, icons in tray coordinates ----

}  // namespace

struct spa_screen_playarea::TrayIcon {
    SpriteSlot member;
    const char* image;
    Vec2 at;
    float scale = 1;
    bool past_window = false;  // x is the window width plus an unscaled at.x
};

namespace {

using TrayIcon = S::TrayIcon;
constexpr TrayIcon kTray[] = {
    {slot<&S::cream_icon>, "Face Mask Cream .png", {140.376724f, 220.416504f}},
    {slot<&S::shower1_icon>, "Shower.png", {414.948761f, 240.496857f}},
    {slot<&S::towel1_icon>, "Towle penal.png", {665.53717f, 195.519821f}},
    {slot<&S::cream2_icon>, "Cream 2.png", {154, 187.549347f}, 0.9f, true},
    {slot<&S::shower2_icon>, "Shower.png", {414, 240.549347f}, 1, true},
    {slot<&S::towel2_icon>, "Towle penal.png", {665, 195.549347f}, 1, true},
    {slot<&S::plate_icon>, "Plate.png", {1686, 200.416504f}},
    {slot<&S::cucumber1_icon>, "Cuce 1 Plate.png", {1646, 230.416504f}},
    {slot<&S::cucumber2_icon>, "Cuce 2 Plate.png", {1721, 230.416504f}},
    {slot<&S::shower3_icon>, "Shower.png", {1936, 240.549347f}},
    {slot<&S::towel3_icon>, "Towle penal.png", {2191, 185.549347f}},
    {slot<&S::pimple_remover_icon>, "Pimple Remover Penal.png", {2458, 177.549347f}},
    {slot<&S::dot_remover_icon>, "Pimple Dot remover.png", {2718, 177.549347f}},
    {slot<&S::tweezers_icon>, "Twizzer.png", {2969, 177.549347f}},
    {slot<&S::dark_remover_icon>, "Eye Dark Part Remover.png", {3222, 220.416504f}, 0.9f},
    {slot<&S::lotion_icon>, "Face Lotion Penal.png", {3642, 250.416504f}, 0.9f},
    {slot<&S::steamer_icon>, "Stemer.png", {4040, 258.416504f}},
    {slot<&S::towel4_icon>, "Towle penal.png", {4505, 195.519821f}},
};
constexpr int kPlateRow = 6;  // the plate serves no step
constexpr float kPageWidth = 768;  // every turn of the tray moves it by whole pages of this

// The tray row of step k's icon.
constexpr int tray_row(int step) { return step <= kPlateRow ? step - 1 : step; }

// Off to the side, where a used icon waits out of sight.
constexpr Vec2 kAside{2000, 2000};

// ---- the steps ----

// A node moved with the held tool, `offset` (unscaled) from it.
struct Attach {
    NodeRef node = nullptr;
    Vec2 offset;
};
// Where a tool or probe is put away: a design point, or a raw one.
struct Park {
    NodeRef node;
    Vec2 at;
    bool raw = false;
};

// What a step checks; scales are compared exactly with 0 and 1.
enum class Goal {
    Never,
    Always,
    FaceMaskFull,
    FaceMaskClear,
    Cream2Full,
    Cream2Clear,
    DropsShown,
    DropsDried,
    PimplesGone,
    DotsGone,
    HairsGone,
    CirclesGone,
};

// How a dragged tool works on her face, once per move.
enum class Effect { Cream, Shower, Towel, Cucumber, PimpleRemover, DotRemover, Tweezers, DarkCircle, Lotion, Steamer };

enum class SoundStart { None, FirstMove, FirstContact };

enum class OpKind {
    Log,
    Park,             // the step's own parking list unless the op names one
    IconBack,         // the step's icon back to its place on the tray
    IconAside,        // the step's icon out of sight (kAside)
    Hide,             // `nodes` made invisible
    ReleaseTool,      // tool_using = 500
    StopEffects,
    Play,
    Pulse,
    Celebrate,
    Lock,             // input lock for `seconds`, or for unlock_delay when negative
    TurnPage,
    StopHeldActions,
    SetStep,
    TogglePanel,      // the settings panel, as if its gear were tapped
};

}  // namespace

struct spa_screen_playarea::Op {
    OpKind kind;
    const char* text = nullptr;
    float seconds = 0;
    int step = 0;
    SpriteSlot icon = nullptr;
    std::span<const Park> parks = {};
    std::span<const NodeRef> nodes = {};
};

namespace {

using Op = S::Op;
constexpr float kUnlockDelay = -1;

constexpr Op log_line(const char* text) { return {OpKind::Log, text}; }
constexpr Op park(std::span<const Park> parks = {}) { return {.kind = OpKind::Park, .parks = parks}; }
constexpr Op icon_back() { return {OpKind::IconBack}; }
constexpr Op icon_aside() { return {OpKind::IconAside}; }
constexpr Op hide(std::span<const NodeRef> nodes) { return {.kind = OpKind::Hide, .nodes = nodes}; }
constexpr Op release_tool() { return {OpKind::ReleaseTool}; }
constexpr Op stop_effects() { return {OpKind::StopEffects}; }
constexpr Op play(const char* file) { return {OpKind::Play, file}; }
constexpr Op pulse(SpriteSlot icon) { return {.kind = OpKind::Pulse, .icon = icon}; }
constexpr Op celebrate() { return {OpKind::Celebrate}; }
constexpr Op lock(float seconds) { return {.kind = OpKind::Lock, .seconds = seconds}; }
constexpr Op turn_page() { return {OpKind::TurnPage}; }
constexpr Op stop_held_actions() { return {OpKind::StopHeldActions}; }
constexpr Op set_step(int step) { return {.kind = OpKind::SetStep, .step = step}; }
constexpr Op toggle_panel() { return {OpKind::TogglePanel}; }

constexpr const char* kOhWow = "ohwow.mp3";
constexpr const char* kCool = "cool.mp3";
constexpr const char* kNice = "nice1.mp3";
constexpr const char* kWaterLog = "water... drop....";

// Where each step puts its tool away.
constexpr Park kPark1[] = {{node<&S::cream_applier>, {154.376724f, kHidden}},
                           {node<&S::cream_marker>, {154.376724f, kHidden}}};
constexpr Park kPark2[] = {{node<&S::shower1>, {414.948761f, kHidden}},
                           {node<&S::shower1_spray>, {414.948761f, kHidden}},
                           {node<&S::shower1_marker>, {414.948761f, kHidden}}};
constexpr Park kPark3[] = {{node<&S::towel1>, {665.53717f, kHidden}}};
constexpr Park kPark4[] = {{node<&S::cream2_applier>, {154.376724f, kHidden}},
                           {node<&S::cream2_marker>, {154.376724f, kHidden - 200}}};
// On completion the second cream's marker goes onto its applier.
constexpr Park kPark4Done[] = {{node<&S::cream2_applier>, {154.376724f, kHidden}},
                               {node<&S::cream2_marker>, {154.376724f, kHidden}}};
constexpr Park kPark5[] = {{node<&S::shower2>, {414.948761f, kHidden}},
                           {node<&S::shower2_spray>, {414.948761f, kHidden}},
                           {node<&S::shower2_marker>, {414.948761f, kHidden}}};
constexpr Park kPark6[] = {{node<&S::towel2>, {665.53717f, kHidden}}};
constexpr Park kPark7[] = {{node<&S::left_cucumber>, kAside, true}};
constexpr Park kPark8[] = {{node<&S::right_cucumber>, kAside, true}};
constexpr Park kPark9[] = {{node<&S::shower3>, {414.948761f, kHidden}},
                           {node<&S::shower3_spray>, {414.948761f, kHidden}},
                           {node<&S::shower3_marker>, {414.948761f, kHidden}}};
constexpr Park kPark10[] = {{node<&S::towel3>, {665.53717f, kHidden}}};
constexpr Park kPark11[] = {{node<&S::pimple_remover>, {665.53717f, kHidden}},
                            {node<&S::pimple_remover_marker>, {665.53717f, kHidden}}};
constexpr Park kPark12[] = {{node<&S::dot_remover>, {665.53717f, kHidden}},
                            {node<&S::dot_remover_marker>, {665.53717f, kHidden}}};
constexpr Park kPark13[] = {{node<&S::tweezers>, {660.53717f, kHidden}},
                            {node<&S::tweezers_marker>, {660.53717f, kHidden}}};
constexpr Park kPark14[] = {{node<&S::dark_remover>, {154.376724f, kHidden}},
                            {node<&S::dark_remover_marker>, {154.376724f, kHidden}}};
// On completion the dark-circle remover's probe stays where it is.
constexpr Park kPark14Done[] = {{node<&S::dark_remover>, {154.376724f, kHidden}}};
constexpr Park kPark15[] = {{node<&S::lotion_applier>, {190.948761f, kHidden}},
                            {node<&S::lotion_sparkle>, {190.948761f, kHidden}}};
constexpr Park kPark16[] = {{node<&S::steamer>, {190.948761f, kHidden}},
                            {node<&S::steam>, {170.948761f, kHidden}}};
constexpr Park kPark17[] = {{node<&S::towel4>, {665.53717f, kHidden}}};

// What happens when a drag finishes a step, in order.
constexpr Op kDone1[] = {park(), icon_back(), release_tool(), stop_effects(), play(kOhWow),
                         pulse(slot<&S::shower1_icon>), celebrate(), lock(kUnlockDelay)};
constexpr Op kDone2[] = {log_line(kWaterLog), park(), icon_back(), stop_effects(), play(kCool), release_tool(),
                         pulse(slot<&S::towel1_icon>), celebrate(), lock(kUnlockDelay)};
constexpr Op kDone3[] = {park(), icon_back(), stop_effects(), play(kNice), release_tool(),
                         turn_page(), lock(0.8f), celebrate(), lock(kUnlockDelay)};
constexpr Op kDone4[] = {park(kPark4Done), icon_back(), release_tool(), stop_effects(), play(kOhWow),
                         pulse(slot<&S::shower2_icon>), celebrate(), lock(kUnlockDelay)};
constexpr Op kDone5[] = {log_line(kWaterLog), park(), icon_back(), stop_effects(), play(kCool), release_tool(),
                         pulse(slot<&S::towel2_icon>), celebrate(), lock(kUnlockDelay)};
constexpr std::span<const Op> kDone6 = kDone3;  // the towels of pages 1 and 2 finish alike
constexpr Op kDone9[] = {log_line(kWaterLog), park(), icon_back(), stop_effects(), play(kCool), release_tool(),
                         pulse(slot<&S::towel3_icon>), celebrate(), lock(kUnlockDelay)};
constexpr std::span<const Op> kDone10 = kDone3;
constexpr Op kDone11[] = {icon_back(), park(), release_tool(), stop_effects(), play(kOhWow),
                          celebrate(), pulse(slot<&S::dot_remover_icon>), lock(kUnlockDelay)};
constexpr Op kDone12[] = {icon_back(), park(), release_tool(), stop_effects(), play(kOhWow),
                          celebrate(), pulse(slot<&S::tweezers_icon>), lock(kUnlockDelay)};
// No celebration; the tweezers' own icon pulses.
constexpr Op kDone13[] = {icon_back(), park(), stop_held_actions(), release_tool(), stop_effects(), play(kOhWow),
                          pulse(slot<&S::tweezers_icon>), lock(kUnlockDelay), turn_page(), lock(1)};
// No stop of the other sounds.
constexpr Op kDone14[] = {park(kPark14Done), icon_back(), play(kOhWow), release_tool(),
                          pulse(slot<&S::lotion_icon>), celebrate(), lock(kUnlockDelay)};
// The step moves on at once; no celebration, no lock.
constexpr Op kDone16[] = {set_step(17), release_tool(), icon_back(), park(),
                          pulse(slot<&S::towel4_icon>), stop_effects(), play(kOhWow)};
constexpr Op kDone17[] = {park(), icon_back(), stop_effects(), play(kNice), release_tool(),
                          lock(0.8f), celebrate(), lock(kUnlockDelay), toggle_panel()};

// What a release does when the step's advance test passes.
constexpr Op kAdvance1[] = {stop_effects(), play(kOhWow), set_step(2)};
constexpr Op kAdvance2[] = {play(kCool), set_step(3)};
constexpr Op kAdvance3[] = {stop_effects(), play(kNice), set_step(4), lock(0.8f)};
constexpr Op kAdvance4[] = {set_step(5)};
constexpr Op kAdvance5[] = {play(kCool), set_step(6)};
constexpr Op kAdvance6[] = {stop_effects(), play(kNice), set_step(7), lock(0.8f)};
constexpr Op kAdvance9[] = {play(kCool), set_step(10)};
constexpr Op kAdvance10[] = {stop_effects(), play(kNice), set_step(11), lock(0.8f)};
constexpr Op kAdvance11[] = {stop_effects(), play(kNice), set_step(12)};
constexpr Op kAdvance12[] = {stop_effects(), play(kNice), set_step(13)};
constexpr Op kAdvance13[] = {stop_effects(), play(kNice), lock(0.8f), set_step(14)};
constexpr Op kAdvance14[] = {stop_effects(), play(kNice), set_step(15)};
// Every lotion release: the step and the held tool stay.
constexpr Op kAdvance15[] = {play(kOhWow), lock(kUnlockDelay)};
constexpr Op kAdvance16[] = {play(kCool), set_step(17)};
constexpr Op kAdvance17[] = {stop_effects(), play(kNice), set_step(18)};

// What the steps that end by a timer do when it fires, in order.
// The left slice has lain on her eye for a second: the right one is due.
constexpr Op kTimedEnd7[] = {set_step(8), icon_aside(), pulse(slot<&S::cucumber2_icon>)};
// Both slices are done: they go, with a celebration.
constexpr NodeRef kSlices[] = {node<&S::right_cucumber>, node<&S::right_cucumber_placed>, node<&S::left_cucumber>,
                               node<&S::left_cucumber_placed>};
constexpr Op kTimedEnd8[] = {set_step(9), play(kCool), hide(kSlices), icon_aside(), celebrate(), lock(0.8f)};
// The lotion massage is over. It turns its own page and locks for its own
// second first, so the step finds the tray already heading for the steamer.
constexpr Op kTimedEnd15[] = {icon_back(), park(), pulse(slot<&S::steamer_icon>), celebrate(), turn_page(), lock(1),
                              set_step(16)};

// When a step that ends by a timer sets it: at a pick, or when the held
// slice reaches its place on her eye. A timer already set runs on as it is.
enum class TimerFrom { None, Pick, Placed };
struct TimedEnd {
    TimerFrom from = TimerFrom::None;
    void (S::*timer)(float) = nullptr;  // the one-shot timer target; it runs `ops` of its step
    float seconds = 0;
    std::span<const Op> ops = {};
};

}  // namespace

// A row names what its step has; a field it leaves out is none, off or empty.
struct spa_screen_playarea::Step {
    int number;
    NodeRef held;                          // follows the finger
    std::array<Attach, 2> at_pick = {};    // moved with it when picked
    std::array<Attach, 2> dragged = {};    // and on every move
    // A pick ends the icon's actions (its pulsing) and sets tool_sound_state
    // back to 1, unless the step keeps them.
    bool pick_keeps_icon_actions = false;
    bool pick_keeps_sound_state = false;
    const char* working_sound = nullptr;   // looped while working
    SoundStart sound_start = SoundStart::None;
    bool stops_effects_for_sound = false;  // showers and towels stop every effect first
    Effect effect;
    NodeRef probe = nullptr;               // the node whose box works on her face
    NodeRef target = nullptr;              // the mask, or the slice's place on her eye
    std::array<Goal, 2> done;              // a drag completes the step when both hold
    std::span<const Op> completion = {};
    TimedEnd timed_end = {};               // a step that ends by a timer, not by a drag or release
    // The release block.
    bool sound_reset = false;              // tool_sound_state = 1 first
    bool release_stops_effects = false;
    bool release_frees_tool = false;       // tool_using = 500 at the end
    std::span<const Park> parks;
    Goal advance;
    std::span<const Op> on_advance = {};
};

namespace {

using Step = S::Step;
constexpr Attach kNone{};
constexpr SoundStart kFirstMove = SoundStart::FirstMove, kFirstContact = SoundStart::FirstContact;
constexpr Goal kTrue = Goal::Always;

// clang-format off
constexpr Step kSteps[] = {
    // 1: face cream
    {.number = 1, .held = node<&S::cream_applier>, .at_pick = {{{node<&S::cream_marker>, {0, 0}}, kNone}},
     .dragged = {{{node<&S::cream_marker>, {0, 0}}, kNone}},
     .pick_keeps_icon_actions = true, .pick_keeps_sound_state = true,  // nothing pulses or sounds before it
     .working_sound = "Cream_playing.mp3", .sound_start = kFirstContact,
     .effect = Effect::Cream, .probe = node<&S::cream_marker>, .target = node<&S::face_mask>,
     .done = {Goal::FaceMaskFull, kTrue}, .completion = kDone1,
     .sound_reset = true, .release_stops_effects = true, .release_frees_tool = true, .parks = kPark1,
     .advance = Goal::FaceMaskFull, .on_advance = kAdvance1},
    // 2: shower
    {.number = 2, .held = node<&S::shower1>,
     .at_pick = {{{node<&S::shower1_spray>, {-90, 70}}, {node<&S::shower1_marker>, {-65, 70}}}},
     .dragged = {{{node<&S::shower1_spray>, {-10, 50}}, {node<&S::shower1_marker>, {-65, 15}}}},
     .working_sound = "shower.mp3", .sound_start = kFirstMove, .stops_effects_for_sound = true,
     .effect = Effect::Shower, .probe = node<&S::shower1_marker>, .target = node<&S::face_mask>,
     .done = {Goal::DropsShown, Goal::FaceMaskClear}, .completion = kDone2,
     .sound_reset = true, .release_stops_effects = true, .release_frees_tool = true, .parks = kPark2,
     .advance = Goal::FaceMaskClear, .on_advance = kAdvance2},
    // 3: towel
    {.number = 3, .held = node<&S::towel1>,
     .working_sound = "towel_playing.mp3", .sound_start = kFirstMove, .stops_effects_for_sound = true,
     .effect = Effect::Towel, .probe = node<&S::towel1>,
     .done = {Goal::DropsDried, kTrue}, .completion = kDone3,
     .sound_reset = true, .release_stops_effects = true, .release_frees_tool = true, .parks = kPark3,
     .advance = Goal::DropsDried, .on_advance = kAdvance3},
    // 4: second cream
    {.number = 4, .held = node<&S::cream2_applier>,
     .dragged = {{{node<&S::cream2_marker>, {0, 0}}, kNone}},
     .working_sound = "Cream_playing.mp3", .sound_start = kFirstContact,
     .effect = Effect::Cream, .probe = node<&S::cream2_marker>, .target = node<&S::cream2_mask>,
     .done = {Goal::Cream2Full, kTrue}, .completion = kDone4,
     .sound_reset = true, .release_stops_effects = true, .release_frees_tool = true, .parks = kPark4,
     .advance = Goal::Cream2Full, .on_advance = kAdvance4},
    // 5: shower
    {.number = 5, .held = node<&S::shower2>,
     .at_pick = {{{node<&S::shower2_spray>, {-90, 90}}, {node<&S::shower2_marker>, {-65, 70}}}},
     .dragged = {{{node<&S::shower2_spray>, {-10, 50}}, {node<&S::shower2_marker>, {-65, 15}}}},
     .working_sound = "shower.mp3", .sound_start = kFirstMove, .stops_effects_for_sound = true,
     .effect = Effect::Shower, .probe = node<&S::shower2_marker>, .target = node<&S::cream2_mask>,
     .done = {Goal::DropsShown, Goal::Cream2Clear}, .completion = kDone5,
     .sound_reset = true, .release_stops_effects = true, .release_frees_tool = true, .parks = kPark5,
     .advance = Goal::Cream2Clear, .on_advance = kAdvance5},
    // 6: towel
    {.number = 6, .held = node<&S::towel2>,
     .working_sound = "towel_playing.mp3", .sound_start = kFirstMove, .stops_effects_for_sound = true,
     .effect = Effect::Towel, .probe = node<&S::towel2>,
     .done = {Goal::DropsDried, kTrue}, .completion = kDone6,
     .sound_reset = true, .release_stops_effects = true, .release_frees_tool = true, .parks = kPark6,
     .advance = Goal::DropsDried, .on_advance = kAdvance6},
    // 7: left cucumber slice (the step moves on by timer)
    {.number = 7, .held = node<&S::left_cucumber>,
     .effect = Effect::Cucumber, .probe = node<&S::left_cucumber>, .target = node<&S::left_cucumber_placed>,
     .done = {Goal::Never, kTrue},
     .timed_end = {.from = TimerFrom::Placed, .timer = &S::cucumber_method, .seconds = 1, .ops = kTimedEnd7},
     .parks = kPark7,
     .advance = Goal::Never},
    // 8: right cucumber slice (the step moves on by timer)
    {.number = 8, .held = node<&S::right_cucumber>,
     .effect = Effect::Cucumber, .probe = node<&S::right_cucumber>, .target = node<&S::right_cucumber_placed>,
     .done = {Goal::Never, kTrue},
     .timed_end = {.from = TimerFrom::Placed, .timer = &S::cucumber_method2, .seconds = 2, .ops = kTimedEnd8},
     .parks = kPark8,
     .advance = Goal::Never},
    // 9: shower (the sprite itself wets the face)
    {.number = 9, .held = node<&S::shower3>,
     .at_pick = {{{node<&S::shower3_spray>, {-90, 70}}, {node<&S::shower3_marker>, {-65, 70}}}},
     .dragged = {{{node<&S::shower3_spray>, {-10, 50}}, {node<&S::shower3_marker>, {-65, 15}}}},
     .working_sound = "shower.mp3", .sound_start = kFirstMove, .stops_effects_for_sound = true,
     .effect = Effect::Shower, .probe = node<&S::shower3>,
     .done = {Goal::DropsShown, kTrue}, .completion = kDone9,
     .sound_reset = true, .release_stops_effects = true, .release_frees_tool = true, .parks = kPark9,
     .advance = Goal::DropsShown, .on_advance = kAdvance9},
    // 10: towel
    {.number = 10, .held = node<&S::towel3>,
     .working_sound = "towel_playing.mp3", .sound_start = kFirstMove, .stops_effects_for_sound = true,
     .effect = Effect::Towel, .probe = node<&S::towel3>,
     .done = {Goal::DropsDried, kTrue}, .completion = kDone10,
     .sound_reset = true, .release_stops_effects = true, .release_frees_tool = true, .parks = kPark10,
     .advance = Goal::DropsDried, .on_advance = kAdvance10},
    // 11: pimple remover
    {.number = 11, .held = node<&S::pimple_remover>,
     .dragged = {{{node<&S::pimple_remover_marker>, {-110, 15}}, kNone}},
     .effect = Effect::PimpleRemover, .probe = node<&S::pimple_remover_marker>,
     .done = {Goal::PimplesGone, kTrue}, .completion = kDone11,
     .release_stops_effects = true, .release_frees_tool = true, .parks = kPark11,
     .advance = Goal::PimplesGone, .on_advance = kAdvance11},
    // 12: pimple-dot remover
    {.number = 12, .held = node<&S::dot_remover>,
     .dragged = {{{node<&S::dot_remover_marker>, {-70, 5}}, kNone}},
     .effect = Effect::DotRemover, .probe = node<&S::dot_remover_marker>,
     .done = {Goal::DotsGone, kTrue}, .completion = kDone12,
     .release_stops_effects = true, .release_frees_tool = true, .parks = kPark12,
     .advance = Goal::DotsGone, .on_advance = kAdvance12},
    // 13: tweezers
    {.number = 13, .held = node<&S::tweezers>,
     .dragged = {{{node<&S::tweezers_marker>, {-80, 10}}, kNone}},
     .effect = Effect::Tweezers, .probe = node<&S::tweezers_marker>,
     .done = {Goal::HairsGone, kTrue}, .completion = kDone13,
     .release_stops_effects = true, .release_frees_tool = true, .parks = kPark13,
     .advance = Goal::HairsGone, .on_advance = kAdvance13},
    // 14: dark-circle remover
    {.number = 14, .held = node<&S::dark_remover>,
     .dragged = {{{node<&S::dark_remover_marker>, {-45, 80}}, kNone}},
     .effect = Effect::DarkCircle, .probe = node<&S::dark_remover_marker>,
     .done = {Goal::CirclesGone, kTrue}, .completion = kDone14,
     .release_stops_effects = true, .release_frees_tool = true, .parks = kPark14,
     .advance = Goal::CirclesGone, .on_advance = kAdvance14},
    // 15: face lotion (ends by timer, 5 s after the first pick)
    {.number = 15, .held = node<&S::lotion_applier>,
     .dragged = {{{node<&S::lotion_sparkle>, {0, 0}}, kNone}},
     .effect = Effect::Lotion,
     .done = {Goal::Never, kTrue},
     .timed_end = {.from = TimerFrom::Pick, .timer = &S::finel_change_var, .seconds = 5, .ops = kTimedEnd15},
     .release_stops_effects = true, .parks = kPark15,
     .advance = Goal::Always, .on_advance = kAdvance15},
    // 16: steamer
    {.number = 16, .held = node<&S::steamer>,
     .dragged = {{{node<&S::steam>, {0, 0}}, kNone}},
     .working_sound = "steam_playing.mp3", .sound_start = kFirstMove,
     .effect = Effect::Steamer,
     .done = {Goal::DropsShown, kTrue}, .completion = kDone16,
     .sound_reset = true, .release_stops_effects = true, .release_frees_tool = true, .parks = kPark16,
     .advance = Goal::DropsShown, .on_advance = kAdvance16},
    // 17: towel, the last step
    {.number = 17, .held = node<&S::towel4>,
     .working_sound = "towel_playing.mp3", .sound_start = kFirstMove, .stops_effects_for_sound = true,
     .effect = Effect::Towel, .probe = node<&S::towel4>,
     .done = {Goal::DropsDried, kTrue}, .completion = kDone17,
     .sound_reset = true, .release_stops_effects = true, .release_frees_tool = true, .parks = kPark17,
     .advance = Goal::DropsDried, .on_advance = kAdvance17},
};
// clang-format on

constexpr int kLastStep = 17;
const Step* step_row(int k) { return k >= 1 && k <= kLastStep ? &kSteps[k - 1] : nullptr; }
// Row k - 1 is step k, for every step; the tray holds an icon for each and the plate.
static_assert(std::size(kSteps) == kLastStep);
static_assert([] {
    for (int k = 1; k <= kLastStep; ++k)
        if (kSteps[k - 1].number != k) return false;
    return true;
}());
static_assert(std::size(kTray) == kLastStep + 1 && tray_row(kLastStep) == int(std::size(kTray)) - 1);

// The steamer's drops appear one after another, these many seconds after a move.
constexpr float kSteamDelays[] = {0.2f, 0.5f, 1, 1.4f, 1.6f, 1.8f, 2.2f, 2.6f, 2.9f, 3.4f};
static_assert(std::size(kSteamDelays) == std::tuple_size_v<decltype(S::water_drop)>);

// Extra effects of the next button, by the page it brings.
struct PageEffect {
    int page;
    int when_step;                  // only while this step is due
    std::array<SpriteSlot, 2> pulses;
    bool interstitial;
};
constexpr PageEffect kPageEffects[] = {
    {1, 3, {slot<&S::cream2_icon>, nullptr}, false},
    {2, 6, {slot<&S::cucumber1_icon>, slot<&S::cucumber2_icon>}, true},
    {3, 9, {slot<&S::pimple_remover_icon>, nullptr}, false},
    {4, 12, {slot<&S::dark_remover_icon>, nullptr}, true},
};
constexpr int kLastPage = 5;

// Two nodes of the screen touch when their boxes meet, edges included.
bool contact(const engine::Node* a, const engine::Node* b) { return a->boundingBox().intersects(b->boundingBox()); }

bool all_scaled(std::span<engine::Sprite* const> nodes, float scale) {
    for (const engine::Sprite* n : nodes)
        if (n->scaleX() != scale || n->scaleY() != scale) return false;
    return true;
}

// A mask's opacity two steps up or down, wrapping as an 8-bit value does.
uint8_t opacity_plus(const engine::Node* n, int delta) { return uint8_t((n->opacity() + delta) & 0xff); }

bool goal_met(const S& s, Goal goal) {
    switch (goal) {
        case Goal::Never: return false;
        case Goal::Always: return true;
        case Goal::FaceMaskFull: return s.face_mask->opacity() == 255;
        case Goal::FaceMaskClear: return s.face_mask->opacity() == 0;
        case Goal::Cream2Full: return s.cream2_mask->opacity() == 255;
        case Goal::Cream2Clear: return s.cream2_mask->opacity() == 0;
        case Goal::DropsShown: return all_scaled(s.water_drop, 1);
        case Goal::DropsDried: return all_scaled(s.water_drop, 0);
        case Goal::PimplesGone: return all_scaled(s.pimple, 0);
        case Goal::DotsGone: return all_scaled(s.pimple_dot, 0);
        case Goal::HairsGone: return all_scaled(s.eyebrow_hair, 0);
        case Goal::CirclesGone:
            return s.left_dark_circle->scaleX() == 0 && s.left_dark_circle->scaleY() == 0 &&
                   s.right_dark_circle->scaleX() == 0 && s.right_dark_circle->scaleY() == 0;
    }
    return false;
}

}  // namespace

// ---- building ----

namespace {

constexpr frame::NodeRow<S> kBackground[] = {
    {.member = slot<&S::spa_background>, .image = "spa_I Pad Size.png", .at = {384, 512}}};
constexpr const char* kPimpleDotImage = "Pimple-Dots'.png";
constexpr const char* kPimpleImage = "Pimple.png";
constexpr const char* kDropImage = "Water_Drop.png";
constexpr const char* kButtonSound = "click.mp3";  // the tray's next and back buttons, a tool picked
constexpr const char* kCelebrationSound = "Particle_sound.mp3";
constexpr const char* kCelebrationBurst = "attrection_star.plist";
constexpr const char* kTweezersBurst = "eyebrow.plist";

void list_ops(std::span<const Op> ops, frame::ScreenAssets& out) {
    for (const Op& op : ops)
        if (op.kind == OpKind::Play) out.effect(op.text);
}

}  // namespace

void spa_screen_playarea::list_assets(frame::ScreenAssets& out) {
    out.layout<S>(kBackground);
    out.layout<S>(kFaceRows);
    out.image(kPimpleDotImage);
    out.image(kPimpleImage);
    out.layout<S>(kFaceRowsAfterPimples);
    out.layout<S>(kCreamRows);
    out.image(kDropImage);
    out.layout<S>(kToolRows);
    for (const TrayIcon& row : kTray) out.image(row.image);
    Setting_Playarea::list_assets(out);
    for (const Step& step : kSteps) {
        if (step.working_sound) out.effect(step.working_sound);
        list_ops(step.completion, out);
        list_ops(step.timed_end.ops, out);
        list_ops(step.on_advance, out);
    }
    out.effect(kButtonSound);
    out.effect(kCelebrationSound);
    out.particles(kCelebrationBurst);
    out.particles(kTweezersBurst);
    out.leads_to(frame::ScreenId::Level);  // the back key
}

bool spa_screen_playarea::init() {
    unlock_delay = 1.0f;
    tool_needto_use = 1;
    auto* panel = set_up_activity_frame(5, [this] {
        frame::build_layout(*this, kBackground, scale());
        build_face();
        build_tools();
        TOOL_PANEL(1.0f);
        return spa_background;
    });
    if (!panel) return false;
    Setting_Playarea = panel;
    return true;
}

void spa_screen_playarea::build_face() {
    const frame::Scale s = scale();
    frame::build_layout(*this, kFaceRows, s);
    // Dots first, so that each pimple covers its dot. Each is added at a
    // point far away and then moved onto her face.
    for (auto* pieces : {&pimple_dot, &pimple}) {
        const char* image = pieces == &pimple_dot ? kPimpleDotImage : kPimpleImage;
        for (size_t i = 0; i < pieces->size(); ++i) {
            auto sprite = engine::Sprite::create(image);
            sprite->setPosition(200000, 20000);
            sprite->setScale(s.scale_x, s.scale_y);
            (*pieces)[i] = addChild(std::move(sprite));
            frame::place_position((*pieces)[i], kPimplePoints[i], s);
        }
    }
    frame::build_layout(*this, kFaceRowsAfterPimples, s);
}

void spa_screen_playarea::build_tools() {
    const frame::Scale s = scale();
    frame::build_layout(*this, kCreamRows, s);
    // The drops are there from the start, at scale 0: they show by growing.
    for (size_t i = 0; i < water_drop.size(); ++i) {
        auto drop = engine::Sprite::create(kDropImage);
        drop->setScale(0);
        drop->setPosition(kAside);
        water_drop[i] = addChild(std::move(drop));
        frame::place_position(water_drop[i], kDropPoints[i], s);
    }
    frame::build_layout(*this, kToolRows, s);
    steam->setPosition(steamer->position() - Vec2{0, 200});
    lotion_sparkle->setPosition(win_size.width / 1024 * 2000, win_size.height / 768 * 2000);
}

void spa_screen_playarea::TOOL_PANEL(float) {
    auto tray = engine::ColorLayer::create({0, 0, 0, 0}, 5 * scale_x, win_size.height / 300);
    tray->setPosition(0, 10);
    tool_tray = addChild(std::move(tray), 100);
    for (const TrayIcon& row : kTray) {
        auto icon = engine::Sprite::create(row.image);
        icon->setScale(row.scale * scale_x, row.scale * scale_y);
        engine::Sprite*& member = row.member(*this);
        member = tool_tray->addChild(std::move(icon));
        member->setPosition(tray_point(row));
    }
}

engine::Sprite* spa_screen_playarea::icon_of(int step) {
    if (!step_row(step)) return nullptr;
    return kTray[size_t(tray_row(step))].member(*this);
}

engine::Vec2 spa_screen_playarea::icon_home(int step) const { return tray_point(kTray[size_t(tray_row(step))]); }

int spa_screen_playarea::page_of(int step) const { return int(std::floor(icon_home(step).x / kPageWidth)); }

// Where a tray row stands on the tray.
engine::Vec2 spa_screen_playarea::tray_point(const TrayIcon& row) const {
    return row.past_window ? Vec2{win_size.width + row.at.x, row.at.y * scale_y}
                           : Vec2{row.at.x * scale_x, row.at.y * scale_y};
}

// ---- touches ----

bool spa_screen_playarea::touch_began(engine::Touch& touch) {
    const Vec2 p = touch_point(touch);
    if (frame::hit(video_button, p)) video_ad_pressed();
    if (frame::hit(next_button, p)) press_next_button();
    if (frame::hit(back_button, p)) press_back_button();
    if (const Step* step = step_row(tool_needto_use))
        if (frame::hit(icon_of(step->number), p)) pick(*step);
    return true;
}

void spa_screen_playarea::press_next_button() {
    frame::play_effect(kButtonSound);
    ++page_index;
    frame::place_position(back_button, {30, 380.334534f}, scale());
    turn_tray_page();
    lock_input(0.8f);
    for (const PageEffect& e : kPageEffects) {
        if (e.page != page_index || tool_needto_use != e.when_step) continue;
        for (SpriteSlot icon : e.pulses)
            if (icon) pulse(icon(*this));
        if (e.interstitial) AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN();
    }
    if (page_index == kLastPage) {
        frame::place_position(next_button, {1500, 360.334534f}, scale());
        frame::place_position(back_button, {30, 380.334534f}, scale());
    }
}

void spa_screen_playarea::press_back_button() {
    frame::play_effect(kButtonSound);
    --page_index;
    frame::place_position(next_button, {735.422363f, 380.334534f}, scale());
    --tray_page;
    tool_tray->runAction(engine::ease_back_in_out(engine::move_by(1, {kPageWidth, 0})));
    lock_input(1);
    if (page_index == 0) {
        frame::place_position(back_button, {-30, 360.334534f}, scale());
        frame::place_position(next_button, {735.422363f, 380.334534f}, scale());
    }
}

void spa_screen_playarea::pick(const Step& step) {
    engine::Sprite* icon = icon_of(step.number);
    if (!step.pick_keeps_icon_actions) icon->stopAllActions();  // ends its pulsing
    if (!step.pick_keeps_sound_state) tool_sound_state = 1;
    tool_using = step.number;
    frame::play_effect(kButtonSound);
    // The icon's place on the tray, taken as a place on the screen: for the
    // later pages that is off the frame until the first move.
    engine::Node* held = step.held(*this);
    held->setPosition(icon->position());
    for (const Attach& a : step.at_pick)
        if (a.node) a.node(*this)->setPosition(held->position() + a.offset);
    icon->setPosition(kAside);
    if (step.timed_end.from == TimerFrom::Pick) scheduleOnce(step.timed_end.timer, step.timed_end.seconds);
}

void spa_screen_playarea::touch_moved(engine::Touch& touch) {
    const Step* step = step_row(tool_needto_use);
    if (!step || tool_using != step->number) return;
    // The held tool goes under the finger: the touch taken into the squeezed
    // layer the tools stand in, so their contact tests stay in layer space.
    engine::Node* held = step->held(*this);
    const Vec2 at = frame::point_in(*held->parent(), touch_point(touch));
    held->setPosition(at);
    for (const Attach& a : step->dragged)
        if (a.node) a.node(*this)->setPosition(at + a.offset);
    if (step->sound_start == SoundStart::FirstMove && tool_sound_state == 1) start_working_sound(*step);
    if (!run_effect(*step) || tool_using != step->number) return;
    bool done = true;
    for (Goal g : step->done) done = done && goal_met(*this, g);
    if (done) run(*step, step->completion.data(), step->completion.size());
}

void spa_screen_playarea::touch_ended(engine::Touch&) {
    // Each block runs only if its step is due at that moment, so a block that
    // moves the step on is followed by the next step's block.
    for (int k = 1; k <= kLastStep; ++k)
        if (tool_needto_use == k) release(kSteps[k - 1]);
    engine::debug_log("TOOL USING =%d", tool_using);
    engine::debug_log("tool_needto_use =%d", tool_needto_use);
}

void spa_screen_playarea::release(const Step& step) {
    if (step.sound_reset) tool_sound_state = 1;
    if (step.release_stops_effects) engine::audio().stopAllEffects();
    const Op put_away[] = {park(), icon_back()};
    run(step, put_away, std::size(put_away));
    if (goal_met(*this, step.advance)) run(step, step.on_advance.data(), step.on_advance.size());
    if (step.release_frees_tool) tool_using = 500;
}

// ---- what the tools do ----

void spa_screen_playarea::start_working_sound(const Step& step) {
    tool_sound_state = 2;
    if (step.stops_effects_for_sound) engine::audio().stopAllEffects();
    engine::audio().playEffect(step.working_sound, true, 1, 0, 1);
}

// One move's effect of the held tool; false when the step cannot complete on
// this move.
bool spa_screen_playarea::run_effect(const Step& step) {
    using namespace engine;
    const float m = scale().mean();
    engine::Node* probe = step.probe ? step.probe(*this) : nullptr;
    engine::Node* target = step.target ? step.target(*this) : nullptr;
    switch (step.effect) {
        case Effect::Cream: {
            if (!contact(probe, target)) return false;
            if (tool_sound_state == 1) start_working_sound(step);
            if (target->opacity() != 255) {
                debug_log("intersects....");
                target->setOpacity(opacity_plus(target, 2));
                if (target->opacity() > 239) {
                    debug_log("opacity increase....");
                    target->setOpacity(255);
                    audio().stopAllEffects();
                }
            }
            return true;
        }
        case Effect::Shower: {
            for (Sprite* drop : water_drop)
                if (contact(probe, drop)) drop->runAction(scale_to(0.2f, m));
            // The mask showers test against the first mask's box in both steps.
            if (target && contact(probe, face_mask) && target->opacity() != 0) {
                debug_log("intersects....");
                target->setOpacity(opacity_plus(target, -2));
                if (target->opacity() <= 49) {
                    debug_log("opacity decres....");
                    target->setOpacity(0);
                    for (Sprite* drop : water_drop) drop->setScale(1);
                    dirt_mask->setVisible(false);
                    audio().stopAllEffects();
                }
            }
            return true;
        }
        case Effect::Towel:
            for (Sprite* drop : water_drop)
                if (contact(probe, drop)) drop->runAction(scale_to(0.5f, 0));
            return true;
        case Effect::Cucumber:
            if (contact(probe, target)) {
                probe->setPosition(kAside);
                target->setVisible(true);
                tool_using = 500;
                lock_input(unlock_delay);
                if (step.timed_end.from == TimerFrom::Placed)
                    scheduleOnce(step.timed_end.timer, step.timed_end.seconds);
            }
            return false;
        case Effect::PimpleRemover:
        case Effect::DotRemover: {
            // Only the first piece in contact, even one already gone.
            auto& pieces = step.effect == Effect::PimpleRemover ? pimple : pimple_dot;
            for (Sprite* piece : pieces) {
                if (!contact(probe, piece)) continue;
                audio().stopAllEffects();
                piece->runAction(scale_to(1, 0));
                break;
            }
            return true;
        }
        case Effect::Tweezers:
            // A plucked hair keeps its place, so every move over it plucks again.
            for (Sprite* hair : eyebrow_hair) {
                if (!contact(probe, hair)) continue;
                audio().stopAllEffects();
                hair->setScale(0);
                add_burst(kTweezersBurst, probe->position());
            }
            return true;
        case Effect::DarkCircle: {
            Sprite* circle = contact(probe, left_dark_circle)    ? left_dark_circle
                             : contact(probe, right_dark_circle) ? right_dark_circle
                                                                 : nullptr;
            if (circle) circle->runAction(sequence(fade_out(0.8f), scale_to(0, 0)));
            return true;
        }
        case Effect::Lotion:
            return false;
        case Effect::Steamer:
            for (size_t i = 0; i < water_drop.size(); ++i)
                water_drop[i]->runAction(sequence(delay(kSteamDelays[i]), scale_to(0.2f, m)));
            return true;
    }
    return false;
}

// ---- completions, releases and timers ----

void spa_screen_playarea::run(const Step& step, const Op* ops, size_t count) {
    for (const Op& op : std::span(ops, count)) {
        switch (op.kind) {
            case OpKind::Log: engine::debug_log("%s", op.text); break;
            case OpKind::Park:
                for (const Park& p : op.parks.empty() ? step.parks : op.parks) {
                    engine::Node* n = p.node(*this);
                    if (p.raw)
                        n->setPosition(p.at);
                    else
                        frame::place_position(n, p.at, scale());
                }
                break;
            case OpKind::IconBack: icon_of(step.number)->setPosition(icon_home(step.number)); break;
            case OpKind::IconAside: icon_of(step.number)->setPosition(kAside); break;
            case OpKind::Hide:
                for (NodeRef n : op.nodes) n(*this)->setVisible(false);
                break;
            case OpKind::ReleaseTool: tool_using = 500; break;
            case OpKind::StopEffects: engine::audio().stopAllEffects(); break;
            case OpKind::Play: frame::play_effect(op.text); break;
            case OpKind::Pulse: pulse(op.icon(*this)); break;
            case OpKind::Celebrate: complition_particle(); break;
            case OpKind::Lock: lock_input(op.seconds < 0 ? unlock_delay : op.seconds); break;
            case OpKind::TurnPage: turn_tray_page(); break;
            case OpKind::StopHeldActions: step.held(*this)->stopAllActions(); break;
            case OpKind::SetStep: set_due_step(op.step); break;
            case OpKind::TogglePanel:
                if (::Setting_Playarea) ::Setting_Playarea->panel_clicked(::Setting_Playarea->setting_button);
                break;
        }
    }
}

void spa_screen_playarea::complition_particle() {
    frame::play_effect(kCelebrationSound);
    add_burst(kCelebrationBurst, {win_size.width / 2, win_size.height * 450 / 768});
}

void spa_screen_playarea::add_burst(const char* file, Vec2 at) {
    auto burst = engine::ParticleSystem::create(file);
    if (!burst) return;  // the engine has said why
    burst->setPosition(at);
    burst->setScale(scale_x, scale_y);
    burst->setAutoRemoveOnFinish(true);  // nothing refers to it afterwards
    addChild(std::move(burst), 0);
}

void spa_screen_playarea::lock_input(float seconds) { suspend_input(seconds, &S::settouchenable_true); }

void spa_screen_playarea::settouchenable_true(float) { frame::set_input_enabled(true); }

void spa_screen_playarea::set_due_step(int step) {
    tool_needto_use = step;
    // A drag that finishes the last step of a page turns the tray there and
    // then. A step that moves on otherwise (at a tap after the finger was
    // lifted early, or by a timer) would leave its tool off the picture with
    // nothing in reach to bring it in. A turn still running counts as the
    // page it is heading for. The turn locks input for 0.8 s, as the next
    // button's and the finished towels' turns do.
    if (!step_row(step)) return;  // the treatment is over
    const int page = page_of(step);
    if (page == tray_page) return;
    turn_tray(page - tray_page);
    lock_input(0.8f);
}

void spa_screen_playarea::turn_tray_page() { turn_tray(1); }

// After half a second the tray slides `pages` pages on (back when negative).
// Turns add up, so one started while another runs ends on the sum of both.
void spa_screen_playarea::turn_tray(int pages) {
    using namespace engine;
    tray_page += pages;
    tool_tray->runAction(sequence(delay(0.5f), ease_back_in_out(move_by(1, {-kPageWidth * float(pages), 0}))));
}

void spa_screen_playarea::pulse(engine::Node* icon) { icon->runAction(frame::make_forever(frame::pulse(0.9f, 1.0f, 0.5f))); }

// Each timer runs the timed end of the step that set it.
void spa_screen_playarea::cucumber_method(float) { run_timed_end(&S::cucumber_method); }
void spa_screen_playarea::cucumber_method2(float) { run_timed_end(&S::cucumber_method2); }
void spa_screen_playarea::finel_change_var(float) { run_timed_end(&S::finel_change_var); }

void spa_screen_playarea::run_timed_end(void (spa_screen_playarea::*timer)(float)) {
    for (const Step& step : kSteps)
        if (step.timed_end.timer == timer) run(step, step.timed_end.ops.data(), step.timed_end.ops.size());
}
