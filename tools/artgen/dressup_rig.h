#pragma once
// The full-figure girl of the dress-up screen and the photo view, defined once.
//
// Every point here is in design units (768 x 1024 frame, origin bottom-left,
// y up). Both screens squeeze their layer to 0.85 vertically about y = 512,
// so a point the player sees at height v stands at design height
// 512 + (v - 512) / 0.85; from_view() does that conversion, and the figure's
// own points are chosen where she looks right on screen.
//
// Each image the game lays over her has a placement (the design point the
// game puts its centre at) and a pixel size. Inside such an image pixel
// (i, j) (y down) is design (at.x - w/2 + i, at.y + h/2 - j).

namespace artgen::dressup {

struct Pt {
    double x, y;
};

constexpr double kSqueeze = 0.85;   // the layer's vertical scale
constexpr double kSqueezeAbout = 512.0;

constexpr Pt from_view(Pt v) { return {v.x, kSqueezeAbout + (v.y - kSqueezeAbout) / kSqueeze}; }
constexpr Pt to_view(Pt d) { return {d.x, kSqueezeAbout + (d.y - kSqueezeAbout) * kSqueeze}; }

// Where the game puts an image and how big we draw it.
struct Placement {
    Pt at;
    int w, h;
};

// Design -> pixel inside an image with this placement (y down).
constexpr Pt to_pixel(const Placement& p, Pt d) { return {d.x - (p.at.x - p.w / 2.0), p.at.y + p.h / 2.0 - d.y}; }
constexpr Pt from_pixel(const Placement& p, Pt px) { return {p.at.x - p.w / 2.0 + px.x, p.at.y + p.h / 2.0 - px.y}; }

// Her anchor points (design units).
namespace rig {
// Face: the eye and mouth centres are those of the face layers.
constexpr Pt kFace = from_view({396.5, 860});            // centre of the face oval
constexpr double kFaceRx = 57, kFaceRy = 61;             // view units
constexpr Pt kLeftEye = {373.017639, 918.332642};        // iris centres
constexpr Pt kRightEye = {418.94223, 918.332642};
constexpr Pt kMouth = {396.978241, 879.396606};
constexpr Pt kLeftCheek = from_view({361.5, 834});
constexpr Pt kRightCheek = from_view({431.5, 834});
constexpr Pt kLeftEar = from_view({339.5, 846});
constexpr Pt kRightEar = from_view({453.5, 846});
// Earrings hang from the lobes and centre a little below them.
constexpr Pt kLeftLobe = from_view({341, 836});
constexpr Pt kRightLobe = from_view({452, 836});
constexpr Pt kLeftEarring = from_view({341, 822});
constexpr Pt kRightEarring = from_view({452, 822});

// Neck and shoulders. Necklaces hang from the neck onto her chest and
// centre on the collar point.
constexpr Pt kNeckBase = from_view({400, 781});
constexpr double kNeckHalfWidth = 13;                    // view units
constexpr Pt kCollar = from_view({400, 755});
constexpr Pt kLeftShoulder = from_view({357, 766});
constexpr Pt kRightShoulder = from_view({441, 766});

// Arms: her left arm (on the player's left) is held out, the other waves;
// the bracelet is worn on the waving wrist.
constexpr Pt kLeftElbow = from_view({322, 684});
constexpr Pt kLeftWrist = from_view({297, 618});
constexpr Pt kRightElbow = from_view({470, 682});
constexpr Pt kRightWrist = {533.753601, 761.590088};

// Torso (view half-widths at each height).
constexpr Pt kLeftArmpit = from_view({364, 736});
constexpr Pt kRightArmpit = from_view({434, 736});
constexpr Pt kWaist = from_view({399, 652});
constexpr double kWaistHalfWidth = 27;
constexpr Pt kHips = from_view({399, 585});
constexpr double kHipsHalfWidth = 36;
constexpr Pt kCrotch = from_view({399, 552});

// Legs and feet: her feet point outwards; each shoe centres on its foot.
constexpr Pt kLeftHip = from_view({382, 562});
constexpr Pt kLeftKnee = from_view({377, 394});
constexpr Pt kLeftAnkle = from_view({372, 226});
constexpr Pt kRightHip = from_view({416, 562});
constexpr Pt kRightKnee = from_view({421, 394});
constexpr Pt kRightAnkle = from_view({426, 226});
constexpr Pt kLeftFoot = from_view({361, 204});
constexpr Pt kRightFoot = from_view({437, 204});
}  // namespace rig

// The images laid over her, at the points the two screens place them.
namespace layer {
constexpr Placement kCharacter = {{384, 520}, 460, 1000};
constexpr Placement kEyeShadow = {{395.979919, 924.322815}, 110, 60};
constexpr Placement kEyeWhites = {{395.979919, 919.330933}, 110, 50};
constexpr Placement kEyelash = {{396.978241, 919.330933}, 120, 56};
constexpr Placement kBlusher = {{397.976654, 890.378479}, 130, 50};
constexpr Placement kLeftEyeBall = {{373.017639, 918.332642}, 30, 30};
constexpr Placement kRightEyeBall = {{418.94223, 918.332642}, 30, 30};
constexpr Placement kLips = {{396.978241, 879.396606}, 50, 30};
constexpr Placement kShoes = {{460.873352, 146.600174}, 310, 170};
// (the photo view stands the same dress image 3 units further right)
constexpr Placement kDress = {{398.974976, 445.109894}, 420, 780};
constexpr Placement kNecklace = {{399.974976, 793.539185}, 150, 120};
constexpr Placement kHair = {{399.973328, 875.403137}, 330, 560};
constexpr Placement kEarring = {{396.978241, 876.401489}, 200, 110};
constexpr Placement kBracelet = {{533.753601, 761.590088}, 64, 64};
}  // namespace layer

}  // namespace artgen::dressup
