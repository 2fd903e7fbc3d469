// The makeup layers sit on the girl: the lenses and her own eye balls are
// centred in her eye openings, every hair style covers her scalp and leaves
// her face, ears and earrings free, and every worn image has the size of the
// image its sprite is built with (the sprite keeps its drawn rectangle when
// the image changes).
#include "tools/artgen/makeup_rig.h"
#include "rig/rig_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using artgen::Pt;
using namespace artgen::makeup_rig;
namespace girl = artgen::girl;
using rig_test::LayerImage;

enum class Check {
    Centre,    // visible pixels inside anchor +- box centred on the anchor
    Opening,   // see-through pixels around the anchor centred on it
    Clear,     // see-through at every point
    Opaque,    // opaque at every point
    SameSize,  // as large as `reference`
};

struct Row {
    std::string what;
    std::string file;
    Check check;
    Pt placed{0, 0};
    Pt anchor{0, 0};
    std::vector<Pt> points = {};
    std::string reference = {};
};

std::string numbered(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// Where her face, ears and earrings are: no hair may lie there.
std::vector<Pt> face_points() {
    std::vector<Pt> p = {kFace.left_eye, kFace.right_eye, kFace.mouth, kFace.at(girl::kNose),
                         kLeftCheek,     kRightCheek,     kNeckBase};
    for (const Pt lobe : {kLeftEarLobe, kRightEarLobe}) {
        p.push_back(lobe);
        p.push_back(lobe + Pt{0, -45});  // where an earring hangs
    }
    for (const Pt eye : {kFace.left_eye, kFace.right_eye}) p.push_back(eye + Pt{0, girl::kEyeOpenRy + 12});
    return p;
}
// Her scalp: every style covers it.
std::vector<Pt> scalp_points() {
    return {kFace.at({0, 240}), kFace.at({-150, 210}), kFace.at({150, 210}), kFace.at({-185, 180}),
            kFace.at({185, 180})};
}

std::vector<Row> rows() {
    std::vector<Row> r;
    const Pt eye_box{girl::kEyeWhiteRx + 6, girl::kEyeWhiteRy + 6};
    for (int n = 0; n <= 10; ++n) {
        const std::string file = n == 0 ? kLens.default_image : numbered(kLens.pattern, n);
        r.push_back({file + " on the left eye", file, Check::Centre, kLens.placed, kFace.left_eye, {eye_box}});
        r.push_back({file + " on the right eye", file, Check::Centre, kLens.placed, kFace.right_eye, {eye_box}});
    }
    r.push_back({"left eye opening", "makeup_Character.png", Check::Opening, kCharacterPlace, kFace.left_eye});
    r.push_back({"right eye opening", "makeup_Character.png", Check::Opening, kCharacterPlace, kFace.right_eye});
    r.push_back({"left eye white", "Eye-White-Part.png", Check::Centre, kEyeWhitePlace, kFace.left_eye, {eye_box}});
    r.push_back({"right eye white", "Eye-White-Part.png", Check::Centre, kEyeWhitePlace, kFace.right_eye, {eye_box}});
    for (int n = 1; n <= 10; ++n) {
        const std::string hair = numbered(kHair.pattern, n);
        r.push_back({hair + " leaves her face free", hair, Check::Clear, kHair.placed, {}, face_points()});
        r.push_back({hair + " covers her scalp", hair, Check::Opaque, kHair.placed, {}, scalp_points()});
    }
    for (const auto& fam : kFamilies)
        for (int n = 1; n <= 10; ++n) {
            const std::string file = numbered(fam.pattern, n);
            r.push_back({file + " size", file, Check::SameSize, {}, {}, {}, fam.default_image});
        }
    return r;
}

TEST(MakeupRig, LayersSitWhereTheRigSays) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.what + " (" + row.file + ")");
        const LayerImage im(row.file);
        ASSERT_TRUE(im.ok()) << "missing image";
        switch (row.check) {
        case Check::Centre: {
            const Pt half = row.points.empty() ? Pt{1e6, 1e6} : row.points.front();
            rig_test::expect_centred(im, row.placed, row.anchor, LayerImage::Box{row.anchor, half});
            break;
        }
        case Check::Opening:
            rig_test::expect_eye_opening(im, row.placed, row.anchor);
            break;
        case Check::Clear:
        case Check::Opaque:
            for (const Pt p : row.points) {
                const double a = im.alpha_at(row.placed, p);
                if (row.check == Check::Clear)
                    EXPECT_LT(a, 0.01) << "covered at (" << p.x << ", " << p.y << ")";
                else
                    EXPECT_GT(a, 0.99) << "open at (" << p.x << ", " << p.y << ")";
            }
            break;
        case Check::SameSize: {
            const LayerImage ref(row.reference);
            ASSERT_TRUE(ref.ok()) << "missing " << row.reference;
            EXPECT_EQ(im.width(), ref.width());
            EXPECT_EQ(im.height(), ref.height());
            break;
        }
        }
    }
}

}  // namespace
