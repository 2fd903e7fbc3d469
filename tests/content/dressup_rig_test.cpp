// The dress-up figure's worn items sit on her: for a sample of the worn
// images, placed where the dress-up screen places them, the visible pixels
// (of each half, for the pairs) are centred on the rig's point within 2
// design units: necklaces on the collar, earrings under the ear lobes, the
// bracelet on the waving wrist, the shoes on the feet.
#include "tools/artgen/dressup_rig.h"
#include "rig/rig_image.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace dressup = artgen::dressup;
namespace rig = artgen::dressup::rig;
namespace layer = artgen::dressup::layer;
using rig_test::LayerImage;

artgen::Pt pt(dressup::Pt p) { return {p.x, p.y}; }

enum class Part { Whole, Left, Right };

struct Row {
    std::string file;
    dressup::Placement placed;
    Part part;
    dressup::Pt anchor;
};

// The pairs split down the figure's middle.
constexpr double kEarsMiddle = (rig::kLeftLobe.x + rig::kRightLobe.x) / 2;
constexpr double kFeetMiddle = (rig::kLeftFoot.x + rig::kRightFoot.x) / 2;

const std::vector<Row> kRows = {
    // the default outfit's earrings and bracelet, and a few more
    {"Neckless-2_Use.png", layer::kNecklace, Part::Whole, rig::kCollar},
    {"Neckless-7_Use.png", layer::kNecklace, Part::Whole, rig::kCollar},
    {"Neckless-9_Use.png", layer::kNecklace, Part::Whole, rig::kCollar},
    {"Earing-4_Use.png", layer::kEarring, Part::Left, rig::kLeftEarring},
    {"Earing-4_Use.png", layer::kEarring, Part::Right, rig::kRightEarring},
    {"Earing-5_Use.png", layer::kEarring, Part::Left, rig::kLeftEarring},
    {"Earing-5_Use.png", layer::kEarring, Part::Right, rig::kRightEarring},
    {"Braclate 10_Use.png", layer::kBracelet, Part::Whole, rig::kRightWrist},
    {"Braclate 3_Use.png", layer::kBracelet, Part::Whole, rig::kRightWrist},
    {"Braclate 6_Use.png", layer::kBracelet, Part::Whole, rig::kRightWrist},
    {"Shoe 1_use.png", layer::kShoes, Part::Left, rig::kLeftFoot},
    {"Shoe 1_use.png", layer::kShoes, Part::Right, rig::kRightFoot},
    {"Shoe 10_use.png", layer::kShoes, Part::Left, rig::kLeftFoot},
    {"Shoe 10_use.png", layer::kShoes, Part::Right, rig::kRightFoot},
};

TEST(DressupRig, WornItemsSitWhereTheRigSays) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.file);
        const LayerImage im(row.file);
        if (!im.ok()) {
            ADD_FAILURE() << "missing image";
            continue;
        }
        std::optional<LayerImage::Box> box;
        if (row.part != Part::Whole) {
            // one half of the image, left or right of the pair's middle
            const double middle = row.file.rfind("Shoe", 0) == 0 ? kFeetMiddle : kEarsMiddle;
            const double left = row.placed.at.x - row.placed.w / 2.0, right = row.placed.at.x + row.placed.w / 2.0;
            const double x0 = row.part == Part::Left ? left : middle, x1 = row.part == Part::Left ? middle : right;
            box = LayerImage::Box{{(x0 + x1) / 2, row.placed.at.y}, {(x1 - x0) / 2, row.placed.h / 2.0}};
        }
        rig_test::expect_centred(im, pt(row.placed.at), pt(row.anchor), box);
    }
}

}  // namespace
