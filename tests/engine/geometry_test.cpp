/*
 * Checks the affine transforms and rectangles: which way a rotation turns, the order of factors in
 * a product, inverses, bounding boxes and whether boxes meet. Results that may carry rounding go
 * through expectNear, while the others are compared exactly.
 */
#include "engine/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Affine;
using engine::Rect;
using engine::Vec2;

namespace {

void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
}

// The y axis points up, so a clockwise quarter turn takes (1, 0) to (0, -1). 450 degrees is a full
// turn plus 90 and lands on the same point.
TEST(Geometry, PositiveDegreesTurnClockwise) {
    struct Case {
        float degrees;
        Vec2 want;  // where (1, 0) ends up
    } cases[] = {{90, {0, -1}}, {-90, {0, 1}}, {180, {-1, 0}}, {450, {0, -1}}, {45, {0.70710678f, -0.70710678f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        expectNear(Affine::rotation(c.degrees).apply({1, 0}), c.want);
    }
    // Quarter turns are exact.
    EXPECT_EQ(Affine::rotation(90).apply({3, 0}), Vec2(0, -3));
}

TEST(Geometry, ProductAppliesTheRightFactorFirst) {
    // (1, 1) is scaled to (2, 3) and then moved to (12, 3); the other order would give (22, 3).
    Affine m = Affine::translation(10, 0) * Affine::scaling(2, 3);
    EXPECT_EQ(m.apply({1, 1}), Vec2(12, 3));
    Affine back = m.inverse();
    expectNear(back.apply(m.apply({-7, 5})), {-7, 5});
    expectNear((Affine::rotation(30) * Affine::rotation(-30)).apply({4, 9}), {4, 9});
}

TEST(Geometry, FlattenedTransformMapsNothingBack) {
    // A scale of 0 cannot be undone, so the inverse yields NaN. Comparisons with NaN are false, so
    // even a huge rectangle does not contain the point.
    Vec2 p = Affine::scaling(0, 1).inverse().apply({1, 1});
    EXPECT_TRUE(std::isnan(p.x) && std::isnan(p.y));
    EXPECT_FALSE((Rect{{-1e9f, -1e9f}, {2e9f, 2e9f}}).contains(p));
}

TEST(Geometry, TransformedRectIsTheAxisAlignedBox) {
    Rect r = Affine::rotation(90).applyToRect({{0, 0}, {100, 50}});
    EXPECT_EQ(r.origin, Vec2(0, -100));
    EXPECT_EQ(r.size, (engine::Size{50, 100}));
    // The negative scale turns x from 1..3 into -6..-2, so the left edge comes from the old right
    // one and the width stays positive.
    Rect s = Affine::scaling(-2, 1).applyToRect({{1, 1}, {2, 2}});
    EXPECT_EQ(s.origin, Vec2(-6, 1));
    EXPECT_EQ(s.size, (engine::Size{4, 2}));
    // Edges count as inside.
    EXPECT_TRUE(s.contains({-6, 3}));
    EXPECT_FALSE(s.contains({-6.01f, 3}));
}

}  // namespace

// Boxes meet when they overlap or only touch; a zero-size box is its point.
TEST(Geometry, RectanglesMeetAtTheirEdges) {
    struct Case {
        const char* what;
        Rect a, b;
        bool meet;
    };
    const Case cases[] = {
        {"overlapping", {{0, 0}, {10, 10}}, {{5, 5}, {10, 10}}, true},
        {"touching edges", {{0, 0}, {10, 10}}, {{10, 0}, {5, 5}}, true},
        {"touching corners", {{0, 0}, {10, 10}}, {{10, 10}, {5, 5}}, true},
        {"apart", {{0, 0}, {10, 10}}, {{10.01f, 0}, {5, 5}}, false},
        {"apart vertically", {{0, 0}, {10, 10}}, {{0, -6}, {5, 5.99f}}, false},
        {"a point inside", {{0, 0}, {10, 10}}, {{3, 4}, {0, 0}}, true},
        {"a point on the edge", {{0, 0}, {10, 10}}, {{0, 10}, {0, 0}}, true},
        {"a point outside", {{0, 0}, {10, 10}}, {{-1, 4}, {0, 0}}, false},
        {"one inside the other", {{0, 0}, {10, 10}}, {{2, 2}, {1, 1}}, true},
    };
    // Each pair is tried both ways round, as the answer must not depend on which box asks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a.intersects(c.b), c.meet);
        EXPECT_EQ(c.b.intersects(c.a), c.meet);
    }
}
