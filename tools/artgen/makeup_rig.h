#pragma once
// The makeup screen's rig: where the screen places every layer on the girl
// (centre anchor, design units) and where her eyes, mouth, cheeks, ears and
// neck are. Her face is the one of the spa close-up (spa_rig.h), a little
// lower and to the left on this screen.
//
// Every worn-item family replaces the image of one sprite, which keeps its
// drawn rectangle, so all images of a family share one size.
//
// Header only and free of cairo, so the content tests read the same numbers.

#include "spa_rig.h"

namespace artgen::makeup_rig {

constexpr double kEyesX = 362.035675, kEyesY = 674.732727;
constexpr FaceRig kFace{{kEyesX - girl::kEyeHalfSpan, kEyesY}, {kEyesX + girl::kEyeHalfSpan, kEyesY},
                        {367.027466, 524.978699}};

// Where the screen places each layer.
constexpr Pt kEyeWhitePlace{360.03894, 674.726135};
constexpr Pt kEyeBallPlace{kEyesX, kEyesY};  // default eye ball and the lenses
constexpr Pt kCharacterPlace{365, 523};
constexpr Pt kEyeShadowPlace{362.035675, 692.703186};
constexpr Pt kEyeLashPlace{359.040588, 673.736023};
constexpr Pt kNecklacePlace{383.999573, 217.483749};
constexpr Pt kEarringPlace{371.020905, 516.991821};
constexpr Pt kHairPlace{376.00943, 504.011505};
constexpr Pt kLipsPlace = kFace.mouth;
constexpr Pt kBlusherPlace{368.0242, 556.92627};

// Anchors on her.
constexpr Pt kLeftCheek = kFace.at_left(girl::kCheek);
constexpr Pt kRightCheek = kFace.at(girl::kCheek);
constexpr Pt kLeftEarLobe = kFace.at_left(girl::kEarLobe);
constexpr Pt kRightEarLobe = kFace.at(girl::kEarLobe);
constexpr Pt kNeckBase = kFace.at({0, girl::kNeckBaseY});

// The worn-item families: the default image the screen builds the sprite
// with, and the pattern of the ten item images that replace it.
struct Family {
    const char* pattern;
    const char* default_image;
    Pt placed;
};
constexpr Family kLens{"Lence %d_Use.png", "Eye-Ball.png", kEyeBallPlace};
constexpr Family kEyeLash{"Eye Lash %d_Use.png", "Eye Lash 4_Use.png", kEyeLashPlace};
constexpr Family kEyeShadow{"Eye Shadow %d_Use.png", "Eye Shadow 1_Use.png", kEyeShadowPlace};
constexpr Family kHair{"makeupHair %d_Use.png", "makeupHair 4_Use.png", kHairPlace};
constexpr Family kLips{"Lips %d_Use.png", "Lips 1_Use.png", kLipsPlace};
constexpr Family kBlusher{"Blusher %d_Use.png", "Blusher 1_Use.png", kBlusherPlace};
constexpr Family kEarring{"Earing %d_Use.png", "Earing 10_Use.png", kEarringPlace};
constexpr Family kNecklace{"Neckless %d_Use.png", "Neckless 3_Use.png", kNecklacePlace};
constexpr Family kFamilies[] = {kLens, kEyeLash, kEyeShadow, kHair, kLips, kBlusher, kEarring, kNecklace};

}  // namespace artgen::makeup_rig
