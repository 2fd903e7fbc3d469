// The tree drawn into the headless window and read back.
#include "render_support.h"

#include "engine/layers.h"
#include "engine/sprite.h"

#include <cmath>

namespace render_test {
namespace {

using engine::Node;
using engine::Sprite;

// Each test writes small band pictures into the asset folder, builds something to draw from them,
// draws one frame and compares chosen pixels with the colours the layout predicts. Three tests
// check pixels of a node tree, one checks only how many draw calls a frame took, and the last
// skips the tree and hands raw triangles to the renderer. Pictures must be written before a sprite
// is created from them. Positions are in design units with y growing upwards, and a sprite's
// position is its centre, so the expected colours can be worked out by hand.
const Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kYellow{255, 255, 0, 255};

// One pixel to check: a label printed on failure, a point in design units and the colour expected
// there. Points are kept some units away from edges, so that rounding or blending at a border
// cannot decide the result.
struct Probe {
    const char* what;
    float x, y;
    Color4B want;
};

// Uses EXPECT rather than ASSERT, so one run reports every wrong probe; which labels fail together
// often shows what went wrong.
void expect_probes(const Picture& p, const std::vector<Probe>& probes) {
    for (const Probe& pr : probes) EXPECT_TRUE(near(p.at(pr.x, pr.y), pr.want)) << pr.what;
}

class RenderDrawTest : public RenderTest {
protected:
    // The parent takes ownership of the sprite; the returned pointer is for further set-up and is
    // good only while the parent keeps the child.
    Sprite* add(Node& parent, const char* file, float x, float y, int z = 0) {
        Sprite* s = parent.addChild(Sprite::create(file), z);
        s->setPosition(x, y);
        return s;
    }
};

TEST_F(RenderDrawTest, ColoursFlipsAndOpacityLandWhereTheSceneSaysSo) {
    write_bands(assets_ / "red.png", 64, 64, {kRed});
    write_bands(assets_ / "white.png", 64, 64, {kWhite});
    write_bands(assets_ / "left red right blue.png", 100, 20, {kRed, kBlue});
    // The last argument stacks the bands from the top down instead of side by side.
    write_bands(assets_ / "top red bottom blue.png", 20, 100, {kRed, kBlue}, true);

    auto root = Node::create();
    add(*root, "red.png", 100, 900);
    add(*root, "white.png", 300, 900)->setColor({0, 0, 255});
    // Half opacity is blended over the black background: 255 * 128 / 255 gives the grey 128 that
    // its probe expects.
    add(*root, "white.png", 500, 900)->setOpacity(128);
    // The picture is 100 wide and centred on 200, so it covers x 150..250 with the colours meeting
    // at 200. The probes at 165 and 235 sit on either side of that, and the flip must swap their
    // colours while the unflipped copy at 500 keeps them.
    add(*root, "left red right blue.png", 200, 600)->setFlippedX(true);
    add(*root, "left red right blue.png", 500, 600);
    add(*root, "top red bottom blue.png", 200, 400)->setFlippedY(true);
    add(*root, "top red bottom blue.png", 500, 400);
    auto* green = root->addChild(engine::ColorLayer::create(kGreen, 100, 100));
    green->setPosition(600, 100);
    // Added last, so it lies over the whole window: if a fully transparent layer painted anything,
    // the other probes would fail.
    root->addChild(engine::ColorLayer::create({0, 0, 0, 0}, 768, 1024));  // a plain container

    expect_probes(drawFrame(*root), {
                                        {"plain sprite", 100, 900, kRed},
                                        {"tinted sprite", 300, 900, kBlue},
                                        {"half opacity", 500, 900, {128, 128, 128, 255}},
                                        {"flipped x, left", 165, 600, kBlue},
                                        {"flipped x, right", 235, 600, kRed},
                                        {"unflipped, left", 465, 600, kRed},
                                        {"unflipped, right", 535, 600, kBlue},
                                        {"flipped y, top", 200, 435, kBlue},
                                        {"flipped y, bottom", 200, 365, kRed},
                                        {"unflipped, top", 500, 435, kRed},
                                        {"unflipped, bottom", 500, 365, kBlue},
                                        {"colour layer", 650, 150, kGreen},
                                        {"nothing drawn", 700, 500, kBlack},
                                    });
}

// A wide sprite turned a quarter clockwise inside a layer squeezed to 0.85
// about the window centre: layer height y shows at 512 + 0.85 (y - 512).
TEST_F(RenderDrawTest, RotatedSpriteInSqueezedLayerFollowsTheTransform) {
    write_bands(assets_ / "wide.png", 200, 40, {kRed, kGreen});
    auto scene = engine::Scene::create();
    auto* layer = scene->addChild(std::make_unique<engine::Layer>());
    layer->setScaleY(0.85f);
    Sprite* s = add(*layer, "wide.png", 384, 700);
    s->setRotation(90);
    // Layer box: x 364..404, y 600..800 (left half now on top).
    auto window_y = [](float layerY) { return 512 + 0.85f * (layerY - 512); };

    // The sprite's layer heights 600..800 show at 586.8..756.8. Height 790 is inside the
    // unsqueezed box but above the squeezed one, so it is black only if the layer's scale reaches
    // its child.
    expect_probes(drawFrame(*scene), {
                                         {"left half turned up", 384, window_y(760), kRed},
                                         {"right half turned down", 384, window_y(640), kGreen},
                                         {"near the right edge", 400, window_y(640), kGreen},
                                         {"right of it", 410, window_y(700), kBlack},
                                         {"above it", 384, window_y(808), kBlack},
                                         {"below it", 384, window_y(592), kBlack},
                                         {"unsqueezed top would be here", 384, 790, kBlack},
                                     });
}

TEST_F(RenderDrawTest, HigherZDrawsOverAndEqualZKeepsOrderOfAddition) {
    // Only the first entry spells out std::pair; the list's element type is deduced from it and
    // the other braces convert to it.
    for (auto [file, c] : {std::pair{"r.png", kRed}, {"g.png", kGreen}, {"b.png", kBlue}, {"y.png", kYellow}})
        write_bands(assets_ / file, 200, 200, {c});
    auto root = Node::create();
    // Added first but with the highest z, so it can cover green only if z outranks the order of
    // addition.
    Sprite* a = add(*root, "r.png", 300, 500, 2);  // x 200..400, y 400..600
    add(*root, "g.png", 400, 350, 1);              // x 300..500, y 250..450
    add(*root, "b.png", 450, 300, 1);              // x 350..550, y 200..400
    // A negative z puts the child beneath its own parent, yet it is still drawn as part of that
    // parent. The position counts from the parent's lower left corner: (200, 400) + (200, 100)
    // puts its centre at (400, 500).
    Sprite* d = a->addChild(Sprite::create("y.png"), -1);
    d->setScale(0.5f);
    d->setPosition(200, 100);  // in a's space: x 350..450, y 450..550

    expect_probes(drawFrame(*root), {
                                        {"green alone", 320, 300, kGreen},
                                        {"blue added after green", 400, 300, kBlue},
                                        {"red z 2 over green z 1", 330, 420, kRed},
                                        {"red over its z -1 child", 380, 500, kRed},
                                        {"child alone, drawn with its parent", 430, 500, kYellow},
                                    });
}

TEST_F(RenderDrawTest, OffTargetQuadsCostNothingAndRunsOfOneTextureBatch) {
    write_bands(assets_ / "a.png", 32, 32, {kRed});
    write_bands(assets_ / "b.png", 32, 32, {kBlue});
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, engine::Vec2>> sprites;
        int calls;
    };
    // Sprites are 32 units across. At y 1100 one starts at 1084, above the 1024 high window, and
    // costs no call; at x -10 one covers -26..6, so a strip still shows and must be drawn.
    // Alternating textures need three calls, since each change of texture ends a run.
    const std::vector<Case> cases = {
        {"parked far outside", {{"a.png", {390000000, 280}}, {"a.png", {-5000, 500}}, {"a.png", {384, 1100}}}, 0},
        {"partly inside", {{"a.png", {-10, 500}}}, 1},
        {"one texture in a row", {{"a.png", {100, 100}}, {"a.png", {200, 100}}, {"a.png", {300, 100}}}, 1},
        {"textures alternating", {{"a.png", {100, 100}}, {"b.png", {200, 100}}, {"a.png", {300, 100}}}, 3},
    };
    for (const Case& c : cases) {
        auto root = Node::create();
        for (auto [file, at] : c.sprites) add(*root, file, at.x, at.y);
        drawFrame(*root);
        // The same renderer serves every case, so these exact numbers also require the count to
        // start afresh with each frame.
        EXPECT_EQ(renderer().drawCalls(), c.calls) << c.what;
    }
}

// One broken triangle (a corner that is not a number, or an index past the
// vertices) is left out; the rest of the same call is drawn.
TEST_F(RenderDrawTest, BrokenTrianglesAreLeftOutAndTheRestDrawn) {
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case {
        const char* what;
        engine::Vec2 corner;  // replaces the bad quad's corner 1
        int index;            // replaces the first triangle's index 1
    };
    // Each case breaks one thing only: the first two spoil vertex 5 and keep its index, the third
    // keeps the vertex at its proper place and points index 99 past the eight vertices.
    const std::vector<Case> cases = {
        {"x not a number", {nan, 400}, 5},
        {"y infinite", {500, inf}, 5},
        {"index past the vertices", {500, 400}, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto quad = [](float x0, float y0, float x1, float y1) {
            return std::vector<engine::Vertex>{{{x0, y0}, kRed, {0, 0}},
                                               {{x1, y0}, kRed, {1, 0}},
                                               {{x1, y1}, kRed, {1, 1}},
                                               {{x0, y1}, kRed, {0, 1}}};
        };
        std::vector<engine::Vertex> verts = quad(100, 100, 200, 200);
        for (const engine::Vertex& v : quad(400, 400, 500, 500)) verts.push_back(v);
        // Vertex 5 is the second quad's lower right corner, used by its first triangle (4, 5, 6)
        // only. The other triangle (6, 7, 4), the upper left half, stays whole and must still
        // appear.
        verts[5].pos = c.corner;
        const std::vector<int> indices = {0, 1, 2, 2, 3, 0, 4, c.index, 6, 6, 7, 4};

        engine::Renderer& r = renderer();
        r.beginFrame();
        // No texture is given, so the colour on screen comes from the vertices alone.
        r.drawTriangles(nullptr, verts, indices, engine::BlendMode::Alpha);
        Picture p;
        ASSERT_TRUE(engine::video_read_pixels(p.px, p.w, p.h));
        r.endFrame();
        // Leaving out a triangle must not split the batch: what remains still goes out in one
        // call.
        EXPECT_EQ(r.drawCalls(), 1);
        expect_probes(p, {
                             {"the sound quad", 150, 150, kRed},
                             {"the sound half of the broken quad", 420, 480, kRed},
                             {"its broken half", 480, 420, kBlack},
                         });
    }
}

}  // namespace
}  // namespace render_test
