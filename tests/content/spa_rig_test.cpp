// The spa layers sit on the girl: for each sampled layer, its generated
// image's visible pixels, placed where the spa screen places it, are centred
// on the rig's anchor (within 2 design units); her eye openings are centred
// on her eye balls; the cucumber slices cover her eyes.
#include "tools/artgen/spa_rig.h"
#include "rig/rig_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using artgen::Pt;
using namespace artgen::spa_rig;
namespace girl = artgen::girl;
using rig_test::LayerImage;

enum class Check {
    Centre,   // visible pixels (inside the box, when one is given) centred on the anchor
    Opening,  // see-through pixels around the anchor centred on it
    Covers,   // opaque over the whole eye opening around the anchor
};

struct Row {
    std::string what;
    std::string file;
    Pt placed;   // where the screen puts the image
    Pt anchor;   // where on her it belongs
    Check check = Check::Centre;
    Pt box_half{0, 0};  // limits a Centre check to anchor +- box_half (0: whole image)
};

const Pt kEyeBox{girl::kEyeWhiteRx + 6, girl::kEyeWhiteRy + 6};

std::vector<Row> rows() {
    std::vector<Row> r = {
        {"left eye ball", "Left Eye Balla.png", kLeftEyeBallPlace, kFace.left_eye},
        {"right eye ball", "Right Eye Ball.png", kRightEyeBallPlace, kFace.right_eye},
        {"left eye opening", "spa_character.png", kCharacterPlace, kFace.left_eye, Check::Opening},
        {"right eye opening", "spa_character.png", kCharacterPlace, kFace.right_eye, Check::Opening},
        {"left eye white", "Eye White part.png", kEyeWhitePlace, kFace.left_eye, Check::Centre, kEyeBox},
        {"right eye white", "Eye White part.png", kEyeWhitePlace, kFace.right_eye, Check::Centre, kEyeBox},
        {"lips", "Lips.png", kLipsPlace, kFace.mouth},
        {"left dark circle", "Left Eye Dark part.png", kLeftDarkPlace, kLeftDarkCircle},
        {"right dark circle", "Right Eye Dark Part.png", kRightDarkPlace, kRightDarkCircle},
        {"left cucumber", "LEft Cuce Use.png", kLeftCucumberPlace, kLeftCucumber},
        {"right cucumber", "Right Cuce Use.png", kRightCucumberPlace, kRightCucumber},
        {"left cucumber over the eye", "LEft Cuce Use.png", kLeftCucumberPlace, kFace.left_eye, Check::Covers},
        {"right cucumber over the eye", "Right Cuce Use.png", kRightCucumberPlace, kFace.right_eye, Check::Covers},
    };
    for (int i = 0; i < 6; ++i) {
        r.push_back({"pimple " + std::to_string(i + 1), "Pimple.png", kPimples[i], kPimples[i]});
        r.push_back({"pimple dot " + std::to_string(i + 1), "Pimple-Dots'.png", kPimples[i], kPimples[i]});
        r.push_back({"eyebrow hair " + std::to_string(i + 1), kHairs[i].file, kHairs[i].place, kHairs[i].place});
    }
    for (int i = 0; i < 10; ++i)
        r.push_back({"water drop " + std::to_string(i + 1), "Water_Drop.png", kDrops[i], kDrops[i]});
    return r;
}

TEST(SpaRig, LayersSitWhereTheRigSays) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.what + " (" + row.file + ")");
        const LayerImage im(row.file);
        ASSERT_TRUE(im.ok()) << "missing image";
        switch (row.check) {
        case Check::Centre: {
            std::optional<LayerImage::Box> box;
            if (row.box_half.x > 0) box = LayerImage::Box{row.anchor, row.box_half};
            rig_test::expect_centred(im, row.placed, row.anchor, box);
            break;
        }
        case Check::Opening:
            rig_test::expect_eye_opening(im, row.placed, row.anchor);
            // and closed well outside it
            EXPECT_GT(im.alpha_at(row.placed, row.anchor + Pt{0, -(girl::kEyeOpenRy + 12)}), 0.99);
            break;
        case Check::Covers:
            for (int k = 0; k < 36; ++k) {
                const double a = k * M_PI / 18;
                const Pt p = row.anchor + Pt{(girl::kEyeOpenRx + 2) * std::cos(a), (girl::kEyeOpenRy + 2) * std::sin(a)};
                EXPECT_GT(im.alpha_at(row.placed, p), 0.99) << "eye edge at angle " << k * 10 << " shows";
            }
            break;
        }
    }
}

}  // namespace
