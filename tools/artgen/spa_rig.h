#pragma once
// The girl's close-up face and the spa screen's rig.
//
// One face serves the spa and the makeup close-ups: her proportions are given
// here once, in design units relative to the midpoint between her eyes (y up),
// and each screen's rig says where her eyes and mouth are on that screen.
//
// The spa rig lists where the spa screen places every layer that sits on her
// (centre anchor, design units) and the anchor on her face that the layer's
// visible pixels are drawn around. Most layers are drawn centred on their
// placement point; the dark circles hug the lower lids, below their point.
//
// Header only and free of cairo, so the content tests read the same numbers.

namespace artgen {

struct Pt {
    double x, y;
};
constexpr Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
constexpr Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
constexpr Pt operator*(Pt a, double k) { return {a.x * k, a.y * k}; }

// ---- her face, shared by both close-ups (offsets from the eye midpoint) ----
namespace girl {
constexpr double kEyeHalfSpan = 96.3418;    // eye centre to the midpoint
constexpr double kEyeOpenRx = 44, kEyeOpenRy = 47;     // the opening in the face
constexpr double kEyeWhiteRx = 52, kEyeWhiteRy = 56;   // eye white behind it
constexpr double kIrisRx = 27, kIrisRy = 32;           // round on screen
constexpr double kChinY = -238;             // bottom of the chin
constexpr double kCrownY = 264;             // top of the head
constexpr double kFaceHalfWidth = 203;      // widest, at the cheeks
constexpr double kNeckHalfWidth = 60;
constexpr double kNeckBaseY = -300;         // where the neck meets the shoulders
constexpr Pt kCheek{125, -112};             // right cheek (left mirrored)
constexpr Pt kEar{207, -16};                // right ear centre
constexpr double kEarRx = 29, kEarRy = 46;
constexpr Pt kEarLobe{209, -58};            // where an earring hangs
constexpr Pt kBrow{98, 92};                 // right brow centre
constexpr double kBrowHalfLength = 52;
constexpr Pt kNose{2, -74};
// The towel's lower edge on the spa forehead: y = kTowelTop - kTowelDrop (x/200)^2.
constexpr double kTowelTop = 170, kTowelDrop = 108;
// Dark circles hug the lower lid: their visible centre lies this far below
// the eye, and a little towards the nose, because each leaves a soft gap for
// the pimple under the eye's outer corner.
constexpr double kDarkCircleBelow = 45, kDarkCircleInward = 4.7;
}  // namespace girl

// Where a screen puts her: eye centres and mouth in design units.
struct FaceRig {
    Pt left_eye, right_eye, mouth;

    constexpr Pt origin() const { return (left_eye + right_eye) * 0.5; }
    // A point of her face given as an offset from the eye midpoint.
    constexpr Pt at(Pt offset) const { return origin() + offset; }
    // The same point on her left side (x mirrored).
    constexpr Pt at_left(Pt offset) const { return origin() + Pt{-offset.x, offset.y}; }
};

// ---- the spa screen ----
namespace spa_rig {

constexpr FaceRig kFace{{274.179962, 704.683533}, {466.863495, 705.681885}, {374.015961, 553.931152}};

// Placement points of the spa layers.
constexpr Pt kEyeWhitePlace{368.025818, 708.677002};
constexpr Pt kLeftEyeBallPlace = kFace.left_eye;
constexpr Pt kRightEyeBallPlace = kFace.right_eye;
constexpr Pt kCharacterPlace{373.017639, 552.9328};
constexpr Pt kTowelPlace{368.025818, 842.457214};
constexpr Pt kLipsPlace = kFace.mouth;
constexpr Pt kDirtPlace{372.019257, 667.744202};
constexpr Pt kFaceMaskPlace{371.020905, 663.750732};  // both face masks
constexpr Pt kLeftDarkPlace{270.186523, 690.719604};
constexpr Pt kRightDarkPlace{472.853668, 690.718018};
constexpr Pt kLeftCucumberPlace{276.176697, 705.681885};
constexpr Pt kRightCucumberPlace{471.855286, 697.695007};

constexpr Pt kPimples[6] = {{253.214417, 650.714722}, {296.14389, 585.831116},  {496.814331, 650.729431},
                            {436.912689, 545.904907}, {392.984833, 685.673706}, {407.960205, 840.414612}};
constexpr Pt kDrops[10] = {{318.107819, 808.513},    {383.999573, 805.517883}, {454.883179, 814.503174},
                           {505.79953, 604.847534},  {463.868408, 536.958984}, {330.088135, 509.004913},
                           {270.186523, 564.913086}, {299.138977, 632.801575}, {381.004486, 630.804871},
                           {377.011047, 726.647461}};

// The six stray eyebrow hairs, in the screen's order; the third is shown
// turned by 180 degrees.
struct StrayHair {
    const char* file;
    Pt place;
    bool left;     // on her left brow
    bool turned;   // the screen turns it 180 degrees
};
constexpr StrayHair kHairs[6] = {
    {"Hair-1_Left-Eye-Brow'.png", {248.222595, 800.526123}, true, false},
    {"Hair-2_Left-Eye-Brow.png", {293.148804, 783.554016}, true, false},
    {"hair-3_Left-Eye-Brow.png", {303.132416, 785.55072}, true, true},
    {"Hair-1_Right-Wyw-Brow.png", {445.897919, 783.554016}, false, false},
    {"Hair-2_Right-Eye-Brow.png", {475.848755, 793.537598}, false, false},
    {"Hair-3_Right-Eye-Brow.png", {517.779846, 788.545776}, false, false},
};

// Anchors on her face that layers are drawn around.
constexpr Pt kLeftDarkCircle = kFace.left_eye + Pt{girl::kDarkCircleInward, -girl::kDarkCircleBelow};
constexpr Pt kRightDarkCircle = kFace.right_eye + Pt{-girl::kDarkCircleInward, -girl::kDarkCircleBelow};
constexpr Pt kLeftCucumber = kLeftCucumberPlace;    // each slice covers its eye
constexpr Pt kRightCucumber = kRightCucumberPlace;

// Tool sprites: where each tool's working point is, as an offset from the
// sprite's centre (the finger), matching the offsets at which the screen
// moves each tool's invisible probe.
constexpr Pt kShowerSpray{-10, 50};
constexpr Pt kShowerProbe{-65, 15};
constexpr Pt kPimpleRemoverTip{-110, 15};
constexpr Pt kDotRemoverTip{-70, 5};
constexpr Pt kTweezersTip{-80, 10};
constexpr Pt kDarkRemoverTip{-45, 80};

}  // namespace spa_rig
}  // namespace artgen
