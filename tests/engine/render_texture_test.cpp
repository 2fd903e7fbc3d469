// Images through the cache (missing ones included), texture replacement and
// TrueType labels.
#include "render_support.h"

#include "engine/label.h"
#include "engine/layers.h"
#include "engine/render_internal.h"
#include "engine/render_target.h"
#include "engine/sprite.h"

#include <cstdlib>
#include <fstream>
#include <functional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace render_test {
namespace {

using engine::Label;
using engine::Node;
using engine::Sprite;

const Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

size_t log_lines_naming(const std::string& name) {
    size_t n = 0;
    for (const auto& r : engine::trace().recordsOfType("log"))
        if (r.value("text", std::string()).find(name) != std::string::npos) ++n;
    return n;
}

using RenderTextureTest = RenderTest;

TEST_F(RenderTextureTest, MissingImageGivesOnePlaceholderAndOneReport) {
    const std::string name = "rooms/no such image.png";
    std::ofstream(assets_ / "broken.png") << "present, but not an image";
    // Images too big to keep are refused from their header, before decoding.
    write_bands(assets_ / "too wide.png", 8193, 1, {kRed});
    write_bands(assets_ / "too tall.png", 1, 8193, {kRed});
    // Other formats are refused outright (a BMP header alone can claim any size).
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(bmp, nullptr);
    ASSERT_EQ(SDL_SaveBMP(bmp, (assets_ / "picture.bmp").string().c_str()), 0);
    SDL_FreeSurface(bmp);

    for (const std::string& file : {name, std::string("broken.png"), std::string("too wide.png"),
                                    std::string("too tall.png"), std::string("picture.bmp")}) {
        auto first = Sprite::create(file);
        auto second = Sprite::create(file);
        ASSERT_TRUE(first && second) << file;
        EXPECT_TRUE(first->texture()->isPlaceholder()) << file;
        EXPECT_EQ(first->texture(), second->texture()) << file;
        EXPECT_EQ(first->contentSize(), (engine::Size{engine::kPlaceholderSize, engine::kPlaceholderSize})) << file;
        std::string image, text;
        first->describe(image, text);
        EXPECT_EQ(image, file);
        EXPECT_EQ(count_records("missing", file), 1u) << file;
        EXPECT_EQ(log_lines_naming(file), 1u) << file;
    }

    write_bands(assets_ / "widest.png", 8192, 1, {kRed});
    EXPECT_FALSE(Sprite::create("widest.png")->texture()->isPlaceholder()) << "the largest side accepted";

    // It draws like any sprite: something shows where it stands.
    auto root = Node::create();
    root->addChild(Sprite::create(name))->setPosition(384, 512);
    Picture p = drawFrame(*root);
    EXPECT_FALSE(near(p.at(384 - 57, 512), kBlack, 20)) << "its frame";
    EXPECT_FALSE(near(p.at(384, 557), kBlack, 20)) << "inside";
    EXPECT_TRUE(near(p.at(384 - 70, 512), kBlack)) << "outside";
}

// The window's icon comes from the assets folder like any image; one that
// cannot be read is reported as missing, once per attempt.
TEST_F(RenderTextureTest, WindowIconIsReadFromTheAssetsAndAMissingOneReported) {
    write_bands(assets_ / "icon" / "game.png", 64, 64, {kRed, kBlue});
    std::ofstream(assets_ / "icon" / "broken.png") << "present, but not an image";
    const struct {
        const char* name;
        bool set;
    } cases[] = {{"icon/game.png", true}, {"icon/broken.png", false}, {"icon/not there.png", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::trace().clear();
        EXPECT_EQ(engine::video_set_icon(c.name), c.set);
        EXPECT_EQ(count_records("missing", c.name), c.set ? 0u : 1u);
        EXPECT_EQ(log_lines_naming(c.name), c.set ? 0u : 1u);
    }
}

TEST_F(RenderTextureTest, ReplacingTheImageKeepsPositionScaleAndDrawnRectangle) {
    write_bands(assets_ / "Background-1.png", 100, 50, {kRed});
    write_bands(assets_ / "Background-2.png", 10, 10, {kBlue});
    auto root = Node::create();
    Sprite* s = root->addChild(Sprite::create("Background-1.png"));
    s->setPosition(384, 512);
    s->setScale(2, 1.5f);  // drawn over x 284..484, y 474.5..549.5

    s->setTexture("Background-2.png");
    EXPECT_EQ(s->file(), "Background-2.png");
    EXPECT_EQ(s->texture()->size(), (engine::Size{10, 10}));
    EXPECT_EQ(s->contentSize(), (engine::Size{100, 50}));
    EXPECT_EQ(s->position(), (engine::Vec2{384, 512}));
    EXPECT_EQ(s->scaleX(), 2);
    EXPECT_EQ(s->scaleY(), 1.5f);
    Picture p = drawFrame(*root);
    EXPECT_TRUE(near(p.at(290, 480), kBlue));
    EXPECT_TRUE(near(p.at(478, 544), kBlue));
    EXPECT_TRUE(near(p.at(384, 556), kBlack));
}

// A few frames of a director running `files` as its screens, one after the
// other, each image a 40 x 40 square (6400 decoded bytes).
class TextureBudgetTest : public RenderTest {
protected:
    static constexpr size_t kImage = 40 * 40 * 4;
    void SetUp() override {
        RenderTest::SetUp();
        engine::director().reset();
        for (const char* f : {"a.png", "b.png", "c.png", "d.png"}) write_bands(assets_ / f, 40, 40, {kRed});
    }
    void TearDown() override {
        engine::director().reset();
        engine::texture_cache().setBudget(engine::kTextureBudget);
        engine::texture_cache().setDecodeThread(true);
        RenderTest::TearDown();
    }
    static void frame() {
        engine::director().beginFrame();
        engine::director().tick(1.0f / 60);
    }
    static std::unique_ptr<engine::Scene> screen(std::initializer_list<const char*> files) {
        auto scene = engine::Scene::create();
        float x = 100;
        for (const char* f : files) scene->addChild(Sprite::create(f))->setPosition(x += 100, 512);
        return scene;
    }
    static void show(std::initializer_list<const char*> files) {
        if (engine::director().runningScene())
            engine::director().replaceScene(screen(files));
        else
            engine::director().runWithScene(screen(files));
        frame();
    }
    using Names = std::vector<std::string>;
    static Names cached() { return engine::texture_cache().names(); }
};

// Memory holds an image once: its decoded pixels go once the driver has them
// (and come back from the file if the driver's copy is lost); with no budget
// the cache lets an image go with the last screen that used it.
TEST_F(TextureBudgetTest, AnImageIsHeldOnceAndWithNoBudgetOnlyWhileAScreenUsesIt) {
    engine::texture_cache().setBudget(0);
    show({"a.png", "b.png", "not there.png"});
    auto first = engine::texture_cache().get("a.png");
    EXPECT_TRUE(first->holdsPixels()) << "nothing drawn yet";
    Picture p = drawFrame(*engine::director().runningScene());
    EXPECT_TRUE(near(p.at(200, 512), kRed));
    EXPECT_FALSE(first->holdsPixels());

    // The driver's copies lost (the renderer went away): drawn again from the file.
    engine::texture_cache().releaseGpu();
    p = drawFrame(*engine::director().runningScene());
    EXPECT_TRUE(near(p.at(200, 512), kRed));
    EXPECT_FALSE(first->holdsPixels());
    first.reset();

    show({"c.png", "b.png", "not there.png"});
    EXPECT_EQ(cached(), (Names{"b.png", "c.png", "not there.png"}));
    EXPECT_EQ(engine::texture_cache().bytes(), 2 * kImage) << "a placeholder is not counted";
    show({});
    EXPECT_EQ(cached(), Names{"not there.png"}) << "a missing file is reported once";
    EXPECT_EQ(count_records("missing", "not there.png"), 1u);
}

// Screens left behind keep their images while they fit the budget; past it
// the image asked for least recently goes first, whichever screen it was on.
TEST_F(TextureBudgetTest, PastTheBudgetTheImageUsedLeastRecentlyGoesFirst) {
    engine::texture_cache().setBudget(3 * kImage);
    const struct {
        std::initializer_list<const char*> screen;
        Names kept;
        const char* why;
    } steps[] = {
        {{"a.png", "b.png"}, {"a.png", "b.png"}, "the first screen"},
        {{"c.png"}, {"a.png", "b.png", "c.png"}, "three images fit"},
        {{"a.png"}, {"a.png", "b.png", "c.png"}, "a is found again, not decoded again"},
        {{"d.png"}, {"a.png", "c.png", "d.png"}, "b was asked for longest ago: a was just shown again"},
        {{}, {"a.png", "c.png", "d.png"}, "nothing over the budget"},
        {{"b.png"}, {"a.png", "b.png", "d.png"}, "c went: a came back after it"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.why);
        show(step.screen);
        EXPECT_EQ(cached(), step.kept);
        EXPECT_LE(engine::texture_cache().bytes(), engine::texture_cache().budget());
    }
    // A lower budget trims at once.
    engine::texture_cache().setBudget(kImage);
    EXPECT_EQ(cached(), Names{"b.png"}) << "the running screen's";
}

// The running screen's images stay, however small the budget; the screen
// that replaces it keeps them while it is being built, and what is over the
// budget goes once nobody uses it.
TEST_F(TextureBudgetTest, TheRunningScreensImagesAreNeverDropped) {
    engine::texture_cache().setBudget(kImage);
    show({"a.png", "b.png", "c.png"});
    EXPECT_EQ(cached(), (Names{"a.png", "b.png", "c.png"}));
    EXPECT_EQ(engine::texture_cache().bytes(), 3 * kImage);

    // An image coming in while the screen runs does not push out its images.
    auto extra = Sprite::create("d.png");
    EXPECT_EQ(cached(), (Names{"a.png", "b.png", "c.png", "d.png"}));
    extra.reset();

    // The next screen is built before the old one goes: both are held then.
    engine::director().replaceScene(screen({"c.png", "d.png"}));
    EXPECT_EQ(cached(), (Names{"a.png", "b.png", "c.png", "d.png"}));
    frame();
    EXPECT_EQ(cached(), (Names{"c.png", "d.png"}));
    Picture p = drawFrame(*engine::director().runningScene());
    EXPECT_TRUE(near(p.at(200, 512), kRed));
    EXPECT_TRUE(near(p.at(300, 512), kRed));
}

// Images asked for ahead are decoded off the main thread (or one a frame
// without the worker); the screen built from them shows each image itself,
// whether its decode has finished or not, and nothing about an image is
// logged or traced before the screen asks for it.
TEST_F(TextureBudgetTest, AScreenAskedForAheadShowsItsImagesAndReportsOnlyWhenBuilt) {
    for (bool thread : {true, false}) {
        SCOPED_TRACE(thread ? "on the worker" : "one a frame");
        engine::texture_cache().clear();
        engine::texture_cache().setDecodeThread(thread);
        engine::trace().clear();
        const std::vector<std::string> ahead{"a.png", "b.png", "c.png", "d.png", "not there.png"};
        engine::texture_cache().prefetch(ahead);
        engine::texture_cache().prefetch(ahead);  // asked twice, decoded once
        EXPECT_TRUE(cached().empty()) << "decoded, not cached before the next trim";
        if (!thread) {
            EXPECT_EQ(engine::texture_cache().decodesPending(), 5u);
            show({});  // each frame decodes one
            show({});
            EXPECT_EQ(engine::texture_cache().decodesPending(), 3u);
        }
        // The screen is built with some decodes still pending or under way.
        show({"a.png", "d.png", "not there.png"});
        EXPECT_EQ(count_records("missing", "not there.png"), 1u);
        engine::texture_cache().waitForDecodes();
        EXPECT_EQ(engine::texture_cache().decodesPending(), 0u);
        for (const char* f : {"a.png", "d.png"}) {
            SCOPED_TRACE(f);
            EXPECT_FALSE(engine::texture_cache().get(f)->isPlaceholder());
        }
        Picture p = drawFrame(*engine::director().runningScene());
        EXPECT_TRUE(near(p.at(200, 512), kRed));
        EXPECT_TRUE(near(p.at(300, 512), kRed));
        EXPECT_EQ(log_lines_naming("a.png"), 0u);
        EXPECT_EQ(log_lines_naming("not there.png"), 1u);
        // What was decoded and never asked for joins the cache at the next
        // scene change (where the budget rules it like any image).
        show({"a.png"});
        EXPECT_EQ(cached(), (Names{"a.png", "b.png", "c.png", "d.png", "not there.png"}));
        EXPECT_EQ(engine::texture_cache().bytes(), 4 * kImage);
        EXPECT_EQ(count_records("missing", "not there.png"), 1u);
    }
}

// While the game waits, the frames take in what was decoded ahead and make
// its GPU copies, a bounded share a frame, so the screen built after the
// wait neither decodes nor uploads.
TEST_F(TextureBudgetTest, ImagesDecodedAheadAreUploadedAShareAFrameBeforeTheScreenAsks) {
    const int side = 1024, rows = int(engine::kUploadPixelsPerFrame) / side;  // one image a frame's share
    const std::vector<std::string> ahead{"big 1.png", "big 2.png", "big 3.png"};
    for (const std::string& f : ahead) write_bands(assets_ / f, side, rows, {kBlue});
    show({});
    engine::texture_cache().prefetch(ahead);
    engine::texture_cache().waitForDecodes();
    auto uploaded = [&] {
        size_t n = 0;
        for (const std::string& f : ahead)
            if (engine::texture_cache().contains(f)) n += !engine::texture_cache().get(f)->holdsPixels();
        return n;
    };
    for (size_t frames = 1; frames <= ahead.size(); ++frames) {
        frame();
        EXPECT_EQ(uploaded(), frames);
    }
    const size_t decoded = engine::texture_cache().decodedOnAsking();
    show({"big 1.png", "big 2.png", "big 3.png"});
    EXPECT_EQ(engine::texture_cache().decodedOnAsking(), decoded) << "the screen decoded nothing itself";
    Picture p = drawFrame(*engine::director().runningScene());
    EXPECT_TRUE(near(p.at(200, 512), kBlue));
}

// Images already cached are only marked as wanted: the screen about to use
// them keeps them past the budget's next trim.
TEST_F(TextureBudgetTest, AskingAheadForCachedImagesKeepsThemFromTheBudget) {
    engine::texture_cache().setBudget(2 * kImage);
    show({"a.png"});
    show({"b.png"});
    show({});
    const std::vector<std::string> ahead{"a.png"};
    engine::texture_cache().prefetch(ahead);
    EXPECT_EQ(engine::texture_cache().decodesPending(), 0u);
    show({"c.png"});
    EXPECT_EQ(cached(), (Names{"a.png", "c.png"})) << "b went, though a was shown before it";
}

// Images are big blocks freed in another order than they were made; glibc
// would carve them out of the heap once a bigger block had been freed (it
// raises its threshold to that block's size), and keep the holes. With the
// cache made, a block of an image's size is a mapping of its own however big
// the blocks freed before it, and goes back to the system when freed; a small
// one still comes from the heap.
TEST(ImageMemory, ImageSizedBlocksGetMappingsOfTheirOwnAfterBiggerOnesWereFreed) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "glibc's allocator only";
#else
    engine::texture_cache();
    auto mapped = [] { return mallinfo2().hblkhd; };
    auto touch = [](size_t bytes) {
        void* volatile p = std::malloc(bytes);
        if (p) static_cast<char*>(p)[bytes - 1] = 1;
        return p;
    };
    // What raises glibc's threshold: a mapped block freed (24 MB: under its
    // 32 MB ceiling).
    std::free(touch(size_t(24) << 20));
    struct Case {
        const char* what;
        size_t bytes;
        bool own_mapping;
    };
    const Case cases[] = {
        {"at the threshold", engine::kImageMmapThreshold, true},
        {"a 512 x 512 image", size_t(512) * 512 * 4, true},
        {"a 1024 x 1024 image", size_t(1024) * 1024 * 4, true},
        {"a 2048 x 2048 image", size_t(2048) * 2048 * 4, true},
        {"a 64 x 64 image", size_t(64) * 64 * 4, false},
    };
    for (const Case& c : cases) {
        const size_t before = mapped();
        void* p = touch(c.bytes);
        ASSERT_NE(p, nullptr) << c.what;
        const size_t held = mapped();
        std::free(p);
        if (c.own_mapping) {
            EXPECT_GE(held, before + c.bytes) << c.what;
            EXPECT_LE(mapped(), held - c.bytes) << c.what << ": given back when freed";
        } else {
            EXPECT_EQ(held, before) << c.what;
        }
    }
#endif
}

// What a memory account sees: every texture once as it is made, with its
// name and size, and once as it goes, whatever made it; pixels decoded again
// after the driver's copy was lost are not a new texture.
TEST_F(RenderTextureTest, TheWatcherIsToldOfEachTextureMadeAndGone) {
    write_bands(assets_ / "band.png", 30, 20, {kRed});
    const std::string& system = engine::fallback_font_path();
    if (!system.empty()) {
        fs::create_directories(assets_ / "fonts");
        fs::copy_file(system, assets_ / "fonts" / "Test Sans.ttf");
    }
    struct Told {
        std::string name;
        int w, h;
        bool made;
    };
    std::vector<Told> told;
    engine::Texture::watch([&](const engine::Texture& t, bool made) {
        told.push_back({t.name(), t.pixelWidth(), t.pixelHeight(), made});
    });

    // Each makes a node that shows the texture.
    struct Maker {
        const char* what;
        std::function<std::unique_ptr<Node>()> make;
        std::string name;
        int w, h;  // 0: any size
    };
    std::unique_ptr<engine::RenderTarget> target;
    const Maker makers[] = {
        {"an image file", [] { return Sprite::create("band.png"); }, "band.png", 30, 20},
        {"a missing file", [] { return Sprite::create("absent.png"); }, "absent.png", int(engine::kPlaceholderSize),
         int(engine::kPlaceholderSize)},
        {"a render target",
         [&] {
             target = engine::RenderTarget::create(16, 8);
             return Sprite::createWithTexture(target->texture());
         },
         "render target", 16, 8},
        {"rendered text", [] { return Label::createWithTTF("Hi", "fonts/Test Sans.ttf", 30); }, "label:Hi", 0, 0},
    };
    for (const Maker& m : makers) {
        SCOPED_TRACE(m.what);
        if (m.name == "label:Hi" && system.empty()) continue;  // no font to render with
        told.clear();
        auto root = Node::create();
        root->addChild(m.make())->setPosition(384, 512);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].name, m.name);
        EXPECT_TRUE(told[0].made);
        EXPECT_EQ(told[0].w, m.w ? m.w : told[0].w);
        EXPECT_EQ(told[0].h, m.h ? m.h : told[0].h);
        EXPECT_GT(told[0].w * told[0].h, 0);

        drawFrame(*root);
        engine::texture_cache().releaseGpu();
        drawFrame(*root);
        EXPECT_EQ(told.size(), 1u) << "drawn, lost and drawn again";

        root.reset();
        target.reset();
        engine::texture_cache().clear();
        ASSERT_EQ(told.size(), 2u);
        EXPECT_EQ(told[1].name, m.name);
        EXPECT_EQ(told[1].w, told[0].w);
        EXPECT_EQ(told[1].h, told[0].h);
        EXPECT_FALSE(told[1].made);
    }
    engine::Texture::watch(nullptr);
}

TEST_F(RenderTextureTest, LabelIsSizedByItsTextAndDrawnInItsColour) {
    const std::string& system = engine::fallback_font_path();
    if (system.empty()) GTEST_SKIP() << "no system font to test with";
    fs::create_directories(assets_ / "fonts");
    fs::copy_file(system, assets_ / "fonts" / "Test Sans.ttf");

    auto label = Label::createWithTTF("Hi", "fonts/Test Sans.ttf", 40);
    const engine::Size shortSize = label->contentSize();
    label->setString("Hi there, everyone");
    const engine::Size longSize = label->contentSize();
    EXPECT_GT(shortSize.width, 10);
    EXPECT_GT(longSize.width, 3 * shortSize.width);
    EXPECT_EQ(longSize.height, shortSize.height);
    EXPECT_GE(shortSize.height, 40);
    auto boxed = Label::createWithTTF("Hi", "fonts/Test Sans.ttf", 40, {300, 0}, engine::TextAlign::Right);
    EXPECT_EQ(boxed->contentSize(), (engine::Size{300, shortSize.height}));

    auto root = Node::create();
    Label* l = root->addChild(std::move(label));
    l->setString("WWWW");
    l->setTextColor({255, 0, 0, 255});
    l->setPosition(384, 512);
    Picture p = drawFrame(*root);
    const engine::Rect box = l->boundingBox();
    int lit = 0, offColour = 0;  // antialiased edges are darker reds, never another hue
    for (float y = box.minY() + 1; y < box.maxY() - 1; y += 2)
        for (float x = box.minX() + 1; x < box.maxX() - 1; x += 2) {
            const Color4B c = p.at(x, y);
            lit += c.r > 200;
            offColour += c.g > 10 || c.b > 10;
        }
    EXPECT_GT(lit, 20);
    EXPECT_EQ(offColour, 0);
    EXPECT_TRUE(near(p.at(box.maxX() + 5, 512), kBlack));
}

TEST_F(RenderTextureTest, LabelWithUnopenableFontKeepsAnEstimatedSize) {
    const std::string font = "fonts/No Such Font.ttf";
    auto a = Label::createWithTTF("abc", font, 20);
    auto b = Label::createWithTTF("abcdef", font, 20);
    EXPECT_GT(a->contentSize().width, 0);
    EXPECT_GT(b->contentSize().width, a->contentSize().width);
    EXPECT_GT(a->contentSize().height, 0);
    EXPECT_EQ(count_records("missing", font), 1u);
    EXPECT_EQ(log_lines_naming(font), 1u);

    auto root = Node::create();
    root->addChild(std::move(a))->setPosition(384, 512);
    drawFrame(*root);
    EXPECT_EQ(renderer().drawCalls(), 0);
}

// A font is opened from the assets folder the game reads at the time: one
// that failed in another folder does not spoil a good copy here, and a good
// one opened before is not served from a folder that lacks it.
TEST_F(RenderTextureTest, FontsComeFromTheCurrentAssetsFolder) {
    const std::string& system = engine::fallback_font_path();
    if (system.empty()) GTEST_SKIP() << "no system font to test with";
    const std::string font = "fonts/Test Sans.ttf";
    const fs::path bare = make_temp_dir("bare");
    fs::create_directories(assets_ / "fonts");
    fs::copy_file(system, assets_ / font);

    struct Step {
        const fs::path* folder;
        bool draws;
        size_t reports;  // "missing" records for the font so far
    };
    const Step steps[] = {{&bare, false, 1}, {&assets_, true, 1}, {&bare, false, 1}, {&assets_, true, 1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.folder->string());
        engine::set_assets_dir(step.folder->string());
        auto root = Node::create();
        root->addChild(Label::createWithTTF("WWWW", font, 40))->setPosition(384, 512);
        drawFrame(*root);
        EXPECT_EQ(renderer().drawCalls() > 0, step.draws);
        EXPECT_EQ(count_records("missing", font), step.reports);
    }
    std::error_code ec;
    fs::remove_all(bare, ec);
}

}  // namespace
}  // namespace render_test
