// Off-screen capture: its texture, the saved picture and the sprite made
// from it.
#include "render_support.h"

#include "engine/background_save.h"
#include "engine/layers.h"
#include "engine/render_target.h"
#include "engine/sprite.h"

#include <algorithm>
#include <fstream>

namespace render_test {
namespace {

using engine::ColorLayer;
using engine::Node;
using engine::RenderTarget;
using engine::Sprite;

// Fully transparent black is what a capture holds where nothing was drawn. near() compares alpha
// too, so kClear does not match opaque black.
const Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255}, kClear{0, 0, 0, 0};

// An image that cannot be loaded gives an empty Picture with zero width and height, so callers
// assert the size before they read pixels.
Picture load_png(const fs::path& file) {
    Picture p;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return p;
    // Picture::row reads four bytes as red, green, blue, alpha, so whatever layout the PNG loaded
    // with is brought to that order first.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    p.w = s->w;
    p.h = s->h;
    // Surface rows may be padded (pitch larger than w * 4) while Picture addresses tightly packed
    // rows, so each row is copied without its padding.
    for (int y = 0; y < s->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        p.px.insert(p.px.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return p;
}

// Looks at the surface as loaded, because load_png converts to RGBA32 and would give any file an
// alpha channel. A file that cannot be loaded counts as having none.
bool has_alpha_channel(const fs::path& file) {
    SDL_Surface* s = IMG_Load(file.string().c_str());
    const bool alpha = s && SDL_ISPIXELFORMAT_ALPHA(s->format->format);
    SDL_FreeSurface(s);
    return alpha;
}

class RenderTargetTest : public RenderTest {
protected:
    // The base goes first because it points the engine at a new assets folder and clears the
    // trace. Saves get a folder of their own, so storageFiles() lists nothing the tests painted as
    // assets.
    void SetUp() override {
        RenderTest::SetUp();
        storage_ = make_temp_dir("storage");
        engine::set_writable_dir(storage_.string());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(storage_, ec);
        RenderTest::TearDown();
    }
    // The target's texture as stored: row 0 first.
    Picture textureRows(RenderTarget& rt) {
        Picture p;
        engine::Renderer& r = renderer();
        // While the target is pushed, readPixels reads its texture instead of the window. The pop
        // below has to match it, or later frames would be drawn into the texture.
        r.pushTarget(rt.texture()->gpu(r.sdl()), rt.width(), rt.height());
        EXPECT_TRUE(r.readPixels(p.px, p.w, p.h));
        r.popTarget();
        return p;
    }
    // Names of files and folders directly in the storage folder, not deeper. Directory order is
    // unspecified, so they are sorted to compare with a fixed list.
    std::vector<std::string> storageFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(storage_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path storage_;
};

// Red band at the top, blue at the bottom, a half-transparent red square in
// the middle and nothing (transparent) between them.
std::unique_ptr<Node> test_picture(const fs::path& assets) {
    // The image is white so that tinting gives exactly the tint: white times red is red, with
    // opacity 128 as its alpha. Centred on (384, 512), it covers x 352..416 and y 480..544, clear
    // of the blue band (y 0..300) and the red one (y 724..1024).
    write_bands(assets / "white.png", 64, 64, {{255, 255, 255, 255}});
    auto root = Node::create();
    root->addChild(ColorLayer::create(kRed, 768, 300))->setPosition(0, 724);
    root->addChild(ColorLayer::create(kBlue, 768, 300));
    Sprite* glass = root->addChild(Sprite::create("white.png"));
    glass->setPosition(384, 512);
    glass->setColor({255, 0, 0});
    glass->setOpacity(128);
    return root;
}

TEST_F(RenderTargetTest, CaptureIsBottomUpInTheTextureUprightInTheFileAndInAFlippedSprite) {
    auto root = test_picture(assets_);
    auto rt = RenderTarget::create(768, 1024);
    ASSERT_TRUE(rt);
    EXPECT_TRUE(rt->texture()->bottomUp());
    rt->begin();
    rt->visit(*root);
    rt->end();

    Picture tex = textureRows(*rt);
    ASSERT_EQ(tex.w, 768);
    ASSERT_EQ(tex.h, 1024);
    // Rows are counted from the bottom here, so row 5 falls in the blue band and row 1020 in the
    // red one.
    EXPECT_TRUE(near(tex.row(10, 5), kBlue)) << "texture row 0 is the picture's bottom";
    EXPECT_TRUE(near(tex.row(10, 1020), kRed));

    ASSERT_TRUE(rt->saveToFile("Image_Save.png"));
    const fs::path file = storage_ / "Image_Save.png";
    // The exact listing also proves that no temporary file stays beside the saved one.
    EXPECT_EQ(storageFiles(), std::vector<std::string>{"Image_Save.png"});
    Picture saved = load_png(file);
    ASSERT_EQ(saved.w, 768);
    ASSERT_EQ(saved.h, 1024);
    EXPECT_TRUE(has_alpha_channel(file));
    // Picture::at turns design points into top-down rows: y 1020 reads row 1024 - 1 - 1020 = 3,
    // near the top of the file.
    EXPECT_TRUE(near(saved.at(10, 1020), kRed)) << "upright";
    EXPECT_TRUE(near(saved.at(10, 5), kBlue));
    // Colour already multiplied by alpha would read (128, 0, 0, 128) here.
    EXPECT_TRUE(near(saved.at(384, 512), {255, 0, 0, 128})) << "straight alpha in the file";
    EXPECT_EQ(saved.at(10, 512).a, 0) << "nothing drawn stays transparent";
    const auto files = engine::trace().recordsOfType("file");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(fs::path(files[0]["path"].get<std::string>()), file);
    EXPECT_EQ(files[0]["bytes"].get<long long>(), static_cast<long long>(fs::file_size(file)));

    // Made into a sprite: flipped it shows the picture upright, and its
    // translucent part blends as it did in the capture.
    for (bool flip : {true, false}) {
        auto window = Node::create();
        Sprite* s = window->addChild(Sprite::createWithTexture(rt->texture()));
        s->setPosition(384, 512);
        s->setFlippedY(flip);
        Picture p = drawFrame(*window);
        EXPECT_TRUE(near(p.at(10, 1020), flip ? kRed : kBlue)) << "flipped " << flip;
        // Red at alpha 128 over the black window gives 128; multiplying by alpha twice would give
        // about 64. The square sits on the flip axis, so both passes expect the same value.
        EXPECT_TRUE(near(p.at(384, 512), {128, 0, 0, 255})) << "flipped " << flip;
    }

    // The sprite keeps the picture after the target itself is gone.
    auto keep = Sprite::createWithTexture(rt->texture());
    keep->setPosition(384, 512);
    keep->setFlippedY(true);
    // Dropped before drawing, so the texture lives on only through the sprite's share of it.
    rt.reset();
    EXPECT_TRUE(near(drawFrame(*keep).at(10, 1020), kRed));
}

// A save in the background takes the picture as it is when asked: the
// target can be drawn into again at once, and the file still gets the
// picture that was asked for, once the save has been waited for.
TEST_F(RenderTargetTest, ABackgroundSaveKeepsThePictureAsItWasWhenAsked) {
    auto rt = RenderTarget::create(64, 64);
    ASSERT_TRUE(rt);
    // The fill covers the whole 64 x 64 target, so nothing of the previous colour is left after a
    // draw.
    auto draw = [&rt](Color4B c) {
        auto fill = ColorLayer::create(c, 64, 64);
        rt->begin();
        rt->visit(*fill);
        rt->end();
    };
    draw(kRed);
    // Holding saves back fixes the order: the blue fill is certain to come before the file is
    // written. Without it, a quick save could pass even if it read the target late.
    engine::defer_background_saves(true);
    ASSERT_TRUE(rt->saveInBackground("Image_Save.png"));
    draw(kBlue);
    EXPECT_TRUE(storageFiles().empty()) << "nothing written before anyone waits";
    EXPECT_TRUE(engine::trace().recordsOfType("file").empty());
    engine::defer_background_saves(false);
    // Waits for the save, so the file, its trace record and its result can be checked below.
    engine::finish_background_saves();

    const Picture saved = load_png(storage_ / "Image_Save.png");
    ASSERT_EQ(saved.w, 64);
    EXPECT_TRUE(near(saved.at(32, 32), kRed));
    EXPECT_TRUE(near(textureRows(*rt).row(32, 32), kBlue)) << "the target shows what was drawn since";
    EXPECT_EQ(engine::trace().recordsOfType("file").size(), 1u);
    EXPECT_FALSE(engine::latest_save_failed((storage_ / "Image_Save.png").string()));
}

TEST_F(RenderTargetTest, VisitDrawsTheNodeWithItsWorldTransform) {
    auto holder = Node::create();
    holder->setPosition(100, 0);
    // The square's own position is (0, 0), so the parent's offset puts it at x 100..150, y 0..50.
    // Only the square is visited; ignoring the parent would leave x 125 empty.
    auto* square = holder->addChild(ColorLayer::create(kGreen, 50, 50));
    auto rt = RenderTarget::create(200, 100);
    ASSERT_TRUE(rt);
    rt->begin();
    rt->visit(*square);
    rt->end();
    Picture tex = textureRows(*rt);
    EXPECT_TRUE(near(tex.row(125, 25), kGreen));
    EXPECT_TRUE(near(tex.row(75, 25), kClear)) << "left of the parent's offset";
    EXPECT_TRUE(near(tex.row(125, 75), kClear)) << "above it";
}

TEST_F(RenderTargetTest, NoRendererMeansNoTarget) {
    engine::Renderer* saved = engine::current_renderer();
    engine::set_current_renderer(nullptr);
    auto rt = RenderTarget::create(768, 1024);
    // The renderer is global, so it is put back before anything is checked; TearDown and the later
    // tests need it.
    engine::set_current_renderer(saved);
    EXPECT_FALSE(rt);
    EXPECT_EQ(engine::trace().recordsOfType("log").size(), 1u);
}

TEST_F(RenderTargetTest, FailedSaveIsLoggedAndLeavesNoFile) {
    // These two entries are the obstacles: a folder cannot be created below a plain file, and a
    // file cannot replace the folder "taken".
    std::ofstream(storage_ / "a file") << "x";
    fs::create_directories(storage_ / "taken");
    struct Case {
        const char* what;
        fs::path folder;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"folder under a plain file", storage_ / "a file" / "sub", "Image_Save.png"},
        {"name taken by a folder", storage_, "taken"},
        {"not a bare name", storage_, "../escaped.png"},
        {"empty name", storage_, ""},
        // Taken from wherever the game was started (here the storage
        // folder, where it would show).
        {"relative folder", "relative storage", "Image_Save.png"},
    };
    auto root = test_picture(assets_);
    auto rt = RenderTarget::create(64, 64);
    ASSERT_TRUE(rt);
    const fs::path started = fs::current_path();
    // A relative path would resolve against the working directory, so a stray write would show up
    // in storageFiles().
    fs::current_path(storage_);
    for (const Case& c : cases) {
        // Cleared for each case, so the log line found below belongs to this save and not to an
        // earlier one.
        engine::trace().clear();
        engine::set_writable_dir(c.folder.string());
        EXPECT_FALSE(rt->saveToFile(c.name)) << c.what;
        // A relative folder is no folder at all: there is no file to speak of.
        if (!c.name.empty() && c.name.find('/') == std::string::npos && c.folder.is_absolute()) {
            // Reached by the first two cases only; the others have a slash in the name, no name or
            // a relative folder.
            EXPECT_TRUE(engine::latest_save_failed((c.folder / c.name).string())) << c.what;
        }
        EXPECT_FALSE(engine::trace().recordsOfType("log").empty()) << c.what;
        EXPECT_TRUE(engine::trace().recordsOfType("file").empty()) << c.what;
        EXPECT_EQ(storageFiles(), (std::vector<std::string>{"a file", "taken"})) << c.what;
        // storageFiles() does not look inside folders, so a file moved into "taken" would
        // otherwise go unnoticed.
        EXPECT_TRUE(fs::is_empty(storage_ / "taken")) << c.what;
        EXPECT_FALSE(fs::exists(storage_.parent_path() / "escaped.png")) << c.what;
    }
    // Restored before TearDown deletes the storage folder, which would otherwise still be the
    // working directory.
    fs::current_path(started);
}

}  // namespace
}  // namespace render_test
