// Particle systems: reading particle files (and refusing broken ones),
// emission, variances, the life cycle of bursts and endless emitters, and
// what is drawn.
#include "engine_fixture.h"
#include "render_support.h"

#include "engine/particles.h"
#include "engine/particles_config.h"
#include "engine/random.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>

namespace {

namespace fs = std::filesystem;
using engine::ParticleSystem;
using Keys = std::map<std::string, std::string>;
using engine::Scene;

// A working gravity emitter: a short burst of white squares that hold still.
Keys base_keys() {
    // The rate is the particle count over the lifespan: 100 / 0.5 = 200 a second, so 0.1 s of
    // emission gives about 20 particles. With a speed of 0 they stay on the emitter, which lets
    // the drawing tests look for them at one known point.
    return {{"maxParticles", "<integer>100</integer>"},
            {"duration", "<real>0.1</real>"},
            {"particleLifespan", "<real>0.5</real>"},
            {"speed", "<real>0</real>"},
            {"startParticleSize", "<real>40</real>"},
            {"finishParticleSize", "<real>-1</real>"},
            {"finishColorAlpha", "<real>1</real>"},
            {"textureFileName", "<string>white.png</string>"}};
}

// Values are put in as they are, tags included, so a test can plant a wrong type or a bad number.
// The map keeps its keys sorted, so equal keys give equal text.
std::string plist(const Keys& keys) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [k, v] : keys) s += "  <key>" + k + "</key>" + v + "\n";
    return s + "</dict>\n</plist>\n";
}

// The keys are taken by value, so the caller's set stays as it was. Removals come after the
// changes, so a key named in both ends up missing.
Keys with(Keys k, const Keys& changes, std::initializer_list<const char*> removed = {}) {
    for (const auto& [key, value] : changes) k[key] = value;
    for (const char* key : removed) k.erase(key);
    return k;
}

// std::to_string writes six decimals, so 0.5 becomes 0.500000 and anything below about half a
// millionth would be written as zero.
std::string real(double v) { return "<real>" + std::to_string(v) + "</real>"; }

// Three bytes make 24 bits, which are cut into four groups of six. A lone byte 'M' (0x4D) is
// filled up with zeros to 0x4D0000, giving the indexes 19 and 16 and then padding: "TQ==".
std::string base64(const std::string& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        const size_t n = std::min<size_t>(3, in.size() - i);
        uint32_t v = 0;
        // The cast to uint8_t keeps bytes above 127 from being sign-extended over the bits already
        // gathered. Missing bytes at the end count as zero.
        for (size_t k = 0; k < 3; ++k) v = v << 8 | (k < n ? uint8_t(in[i + k]) : 0u);
        // n input bytes need n + 1 characters, hence k <= n; the rest of the four are '='.
        for (size_t k = 0; k < 4; ++k) out += k <= n ? abc[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// windowBits 31 writes gzip, 15 zlib.
std::string deflate_as(const std::string& in, int windowBits) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the largest size the result can have, so a single call with Z_FINISH
    // completes the stream and no loop is needed.
    std::string out(deflateBound(&zs, uLong(in.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    // The buffer was sized for the worst case; without the cut, the image data would be followed
    // by zero bytes.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// A valid, fully transparent RGBA PNG of w x h, built row by row so that a
// huge image costs little memory here: its pixel data compresses to almost
// nothing.
std::string blank_png(uint32_t w, uint32_t h) {
    // PNG stores its numbers with the highest byte first, whatever the machine's own order.
    auto be32 = [](std::string& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xff);
    };
    // The length counts the data alone, but the checksum covers the type as well, so the two are
    // joined before crc32 runs over them.
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        be32(out, uint32_t(data.size()));
        std::string body = std::string(type, 4) + data;
        out += body;
        be32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    };
    std::string ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    // The length is given because three of the five bytes are zero and a plain literal would end
    // at the first of them.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
    z_stream zs{};
    EXPECT_EQ(deflateInit(&zs, 9), Z_OK);
    // Each PNG row starts with a filter byte, so a row of 4096 pixels is 1 + 16384 bytes. One row
    // serves for the whole image.
    const std::string row(1 + size_t(w) * 4, '\0');  // filter "none", transparent pixels
    std::string idat;
    char buf[65536];
    // The loop runs h + 1 times: once for each row, then once with no input to finish the stream.
    for (uint32_t y = 0; y <= h; ++y) {
        const bool last = y == h;
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        zs.avail_in = last ? 0 : uInt(row.size());
        int rc = Z_OK;
        // A filled output buffer may mean that more is waiting, so deflate is called again until
        // it leaves room; the last pass also goes on until the stream has ended.
        do {
            zs.next_out = reinterpret_cast<Bytef*>(buf);
            zs.avail_out = sizeof buf;
            rc = deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
            idat.append(buf, sizeof buf - zs.avail_out);
        } while (zs.avail_out == 0 || (last && rc != Z_STREAM_END));
    }
    deflateEnd(&zs);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", "");
    return png;
}

// The file is read in binary so that image bytes arrive unchanged; a file that cannot be opened
// gives an empty string.
std::string read_bytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// ---- logic: no window needed ----

class ParticleTest : public enginetest::EngineTest {
protected:
    // Each test gets its own asset folder with one real texture in it. The fixed seed makes the
    // random spread the same in each run, so checks on ranges cannot pass one time and fail the
    // next.
    void SetUp() override {
        EngineTest::SetUp();
        assets_ = render_test::make_temp_dir("particles");
        engine::set_assets_dir(assets_.string());
        render_test::write_bands(assets_ / "white.png", 8, 8, {{255, 255, 255, 255}});
        engine::seed_random(1234);
    }
    void TearDown() override {
        // The cache is emptied with the folder, so an image of the same name made by a later test
        // is loaded afresh.
        engine::texture_cache().clear();
        std::error_code ec;
        // With an error code, a folder that cannot be removed does not throw out of the tear-down.
        fs::remove_all(assets_, ec);
        EngineTest::TearDown();
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before anything reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(assets_ / name) << text; }
    // Tests reuse the default name, so each call overwrites the file before creating from it. The
    // result is null when the file is refused.
    std::unique_ptr<ParticleSystem> make(const Keys& keys, const std::string& name = "test.plist") {
        write(name, plist(keys));
        return ParticleSystem::create(name);
    }
    static std::vector<std::string> logLines() {
        std::vector<std::string> out;
        // A log record without a text counts as an empty line instead of throwing.
        for (const auto& r : engine::trace().recordsOfType("log")) out.push_back(r.value("text", std::string()));
        return out;
    }
    // Steps the system until it finishes; false if it never does.
    static bool runUntilFinished(ParticleSystem* ps, int maxFrames) {
        for (int i = 0; i < maxFrames && !ps->isFinished(); ++i) frames(1);
        return ps->isFinished();
    }
    fs::path assets_;
};

// One file that must be refused. The reason is a fragment of the log line, so a case fails if its
// file is turned down for something else.
struct BrokenCase {
    const char* what;
    std::optional<std::string> text;  // none: the file does not exist
    const char* reason;               // part of the log line
};

TEST_F(ParticleTest, UnreadableOrBrokenFilesGiveNoSystemAndOneLogLine) {
    const Keys ok = base_keys();
    std::string dangling = plist(ok);
    // The key goes in right before the closing tag, so no value element follows it.
    dangling.insert(dangling.find("</dict>"), "<key>angle</key>");
    // At 8193 x 1 the image has few pixels, so it is the width alone that gets it refused; the
    // 4096 x 2048 image below is the opposite, with acceptable sides but 8388608 pixels, twice the
    // limit.
    render_test::write_bands(assets_ / "too-wide.png", 8193, 1, {{255, 255, 255, 255}});
    const std::string too_wide = read_bytes(assets_ / "too-wide.png");
    const std::vector<BrokenCase> cases = {
        {"missing file", std::nullopt, "cannot read"},
        {"broken XML", "<plist><dict><key>maxParticles</key><integer>5</dict>", "broken XML"},
        {"empty file", "", "broken XML"},
        {"not a property list", "<html><body/></html>", "not a property list"},
        {"a plist without a dict", "<plist version=\"1.0\"><array/></plist>", "not a property list"},
        {"no maxParticles", plist(with(ok, {}, {"maxParticles"})), "\"maxParticles\""},
        {"no particleLifespan", plist(with(ok, {}, {"particleLifespan"})), "\"particleLifespan\""},
        {"no duration", plist(with(ok, {}, {"duration"})), "\"duration\""},
        {"no texture", plist(with(ok, {}, {"textureFileName"})), "no texture"},
        {"gravity mode without speed", plist(with(ok, {}, {"speed"})), "\"speed\""},
        {"radius mode without maxRadius", plist(with(ok, {{"emitterType", "<integer>1</integer>"}})),
         "\"maxRadius\""},
        {"unknown emitter type", plist(with(ok, {{"emitterType", "<integer>7</integer>"}})), "emitterType"},
        {"a word for a number", plist(with(ok, {{"angle", "<string>up</string>"}})), "\"angle\" is not a number"},
        {"not a finite number", plist(with(ok, {{"speed", "<real>nan</real>"}})), "\"speed\" is not a number"},
        {"a key without value", dangling, "has no value"},
        {"embedded image that is not base64", plist(with(ok, {{"textureImageData", "<string>!!!</string>"}}, {"textureFileName"})),
         "not base64"},
        {"embedded image that does not inflate",
         plist(with(ok, {{"textureImageData", "<string>" + base64("plainly not compressed") + "</string>"}},
                    {"textureFileName"})),
         "cannot be inflated"},
        {"embedded data that is no image",
         plist(with(ok, {{"textureImageData", "<string>" + base64(deflate_as("no image", 31)) + "</string>"}},
                    {"textureFileName"})),
         "not a usable image"},
        {"embedded image too big to keep",
         plist(with(ok, {{"textureImageData", "<string>" + base64(deflate_as(too_wide, 31)) + "</string>"}},
                    {"textureFileName"})),
         "8193x1"},
        // A few hundred bytes that would decode to 32 MB on every screen
        // that bursts it.
        {"embedded image of too many pixels",
         plist(with(ok, {{"textureImageData", "<string>" + base64(deflate_as(blank_png(4096, 2048), 31)) + "</string>"}},
                    {"textureFileName"})),
         "4096x2048, more than 4194304 pixels"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Naming the file after the case keeps the cases apart, so nothing remembered about one
        // broken file can answer for another, and the log line can be checked for the name.
        const std::string name = std::string(c.what) + ".plist";
        // The case without a text writes nothing, which is what makes its file missing.
        if (c.text) write(name, *c.text);
        engine::trace().clear();
        EXPECT_EQ(ParticleSystem::create(name), nullptr);
        const auto lines = logLines();
        // The check is an ASSERT because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
        // A burst asked for again from the same broken file says nothing more.
        EXPECT_EQ(ParticleSystem::create(name), nullptr);
        EXPECT_EQ(logLines().size(), 1u);
    }
}

TEST_F(ParticleTest, AbsurdValuesAreMadeHarmless) {
    engine::ParticleConfig cfg;
    std::string error;
    ASSERT_TRUE(engine::parse_particle_config(
        plist(with(base_keys(), {{"maxParticles", real(1e12)}, {"particleLifespan", real(-3)},
                                 {"startParticleSize", real(-50)}, {"finishParticleSize", real(1e9)},
                                 {"duration", real(-7)}})),
        cfg, error))
        << error;
    // Counts and sizes above their limits come down to the cap, and negative sizes and lifespans
    // go up to 0.
    EXPECT_EQ(cfg.maxParticles, engine::kMaxParticlesCap);
    EXPECT_EQ(cfg.life, 0);
    // The rate is the count divided by the lifespan, so a lifespan of 0 needs an answer of its
    // own: no emission, not an infinite rate.
    EXPECT_EQ(cfg.emissionRate(), 0);
    EXPECT_EQ(cfg.startSize, 0);
    EXPECT_EQ(cfg.endSize, engine::kMaxParticleSize);
    // Any negative duration is stored as -1, the value for an endless emitter.
    EXPECT_EQ(cfg.duration, -1);

    // A finite burst whose particles cannot live emits nothing and ends.
    Scene* scene = runScene();
    auto* ps = scene->addChild(make(with(base_keys(), {{"particleLifespan", real(-1)}})));
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(runUntilFinished(ps, 30));

    // A huge count is capped however long it runs, and so is the storage.
    auto* many = scene->addChild(make(with(base_keys(), {{"maxParticles", real(5e6)}, {"duration", real(-1)},
                                                         {"particleLifespan", real(2)}}),
                                      "many.plist"));
    ASSERT_NE(many, nullptr);
    size_t most = 0;
    for (int i = 0; i < 20; ++i) {
        // Steps of 0.25 s are far longer than a frame, so one step wants to emit a great many
        // particles at once. Twenty of them make 5 s, well past the 2 s lifespan, so the pool has
        // time to fill.
        many->update(0.25f);
        most = std::max(most, many->liveParticles());
        EXPECT_LE(many->storageCapacity(), size_t(engine::kMaxParticlesCap));
    }
    EXPECT_LE(most, size_t(engine::kMaxParticlesCap));
    // The lower bound shows that the system was really filled, since one that emitted nothing
    // would also stay under the cap.
    EXPECT_GE(most, size_t(engine::kMaxParticlesCap) / 2);
}

TEST_F(ParticleTest, FiniteBurstFinishesFreesItsStorageAndStaysInTheTree) {
    Scene* scene = runScene();
    ParticleSystem* ps = scene->addChild(make(base_keys()));
    ASSERT_NE(ps, nullptr);
    // Three frames are about 0.05 s, half of the 0.1 s of emission, so the system is caught while
    // still emitting.
    frames(3);
    EXPECT_TRUE(ps->isActive());
    EXPECT_GT(ps->liveParticles(), 0u);
    EXPECT_FALSE(ps->drawsNothing());

    // 0.1 s of emission, 0.5 s of life: done well within a second.
    ASSERT_TRUE(runUntilFinished(ps, 60));
    EXPECT_FALSE(ps->isActive());
    EXPECT_EQ(ps->liveParticles(), 0u);
    // Finishing gives the memory back at once, although the node itself stays in the tree until
    // somebody removes it.
    EXPECT_EQ(ps->storageCapacity(), 0u);
    EXPECT_TRUE(ps->drawsNothing());
    EXPECT_EQ(ps->parent(), scene);
    EXPECT_EQ(scene->childCount(), 1u);
    // Further frames on a finished system must neither wake it nor allocate again.
    frames(30);
    EXPECT_TRUE(ps->isFinished());
    EXPECT_EQ(ps->storageCapacity(), 0u);

    // It can be started again.
    ps->resetSystem();
    frames(3);
    EXPECT_GT(ps->liveParticles(), 0u);
}

// Systems made again from one file reuse its parse, but a file that changed
// on disk is read afresh: the second system follows the new text.
TEST_F(ParticleTest, ChangedFileIsNotServedFromAnEarlierParse) {
    Scene* scene = runScene();
    // A negative lifespan gives no live particles and one of 2 s does, so the live count tells
    // which text each system was built from. The third returns to the first text, which must not
    // bring back the second one's parse.
    ParticleSystem* dead = scene->addChild(make(with(base_keys(), {{"particleLifespan", real(-1)}}), "again.plist"));
    ParticleSystem* alive = scene->addChild(make(with(base_keys(), {{"particleLifespan", real(2)}}), "again.plist"));
    ParticleSystem* dead_again =
        scene->addChild(make(with(base_keys(), {{"particleLifespan", real(-1)}}), "again.plist"));
    ASSERT_TRUE(dead && alive && dead_again);
    // All three were made before the first step, so a file rewritten later must not alter a system
    // that already exists.
    frames(3);
    EXPECT_EQ(dead->liveParticles(), 0u);
    EXPECT_GT(alive->liveParticles(), 0u);
    EXPECT_EQ(dead_again->liveParticles(), 0u);
}

// A burst told to leave once finished is gone from the tree a frame later;
// its siblings, and a system that was not told, stay.
TEST_F(ParticleTest, AutoRemovedBurstLeavesItsParentOnceFinished) {
    Scene* scene = runScene();
    engine::Node* holder = scene->addChild(engine::Node::create());
    // Both come from the same keys with no variance, so they finish together and the flag is the
    // only difference between them.
    ParticleSystem* kept = holder->addChild(make(base_keys()));
    ParticleSystem* burst = holder->addChild(make(base_keys()));
    ASSERT_NE(burst, nullptr);
    burst->setAutoRemoveOnFinish(true);
    frames(3);
    // The flag must not take effect early: while the burst is still running it stays beside its
    // twin.
    EXPECT_EQ(holder->childCount(), 2u);
    ASSERT_TRUE(runUntilFinished(kept, 60));
    frames(60);  // the burst lives as long as its twin
    EXPECT_EQ(holder->childCount(), 1u);
    // The burst has been destroyed by now, so just the twin's pointer is compared.
    EXPECT_EQ(holder->sortedChildren().front(), kept);
}

TEST_F(ParticleTest, EndlessEmitterKeepsEmittingUntilStopped) {
    Scene* scene = runScene();
    ParticleSystem* ps =
        scene->addChild(make(with(base_keys(), {{"duration", real(-1)}, {"maxParticles", "<integer>30</integer>"}})));
    ASSERT_NE(ps, nullptr);
    // 30 particles over 0.5 s: 60 a second, the pool stays about full.
    for (int second = 0; second < 5; ++second) {
        // The first second already spans two lifespans, so the pool has filled before the first
        // check, and each later second replaces its particles twice.
        frames(60);
        EXPECT_TRUE(ps->isActive());
        EXPECT_GE(ps->liveParticles(), 25u);
        EXPECT_LE(ps->liveParticles(), 30u);
    }
    // Stopping ends the emission but lets live particles run out their 0.5 s, which is why the
    // system needs some frames to finish.
    ps->stopSystem();
    EXPECT_TRUE(runUntilFinished(ps, 60));
    EXPECT_EQ(ps->storageCapacity(), 0u);
}

// The keys are changes laid over a common burst, value picks the quantity out of one particle, and
// lo and hi are the base value minus and plus the variance.
struct VarianceCase {
    const char* what;
    Keys keys;
    std::function<float(const ParticleSystem::ParticleView&)> value;
    float lo, hi;
};

TEST_F(ParticleTest, EveryVarianceSpreadsValuesWithinItsRange) {
    // Particles start at the origin and fly straight, so the direction to where they are is the
    // angle they were emitted at. The range tested, 45 to 135 degrees, stays clear of the jump at
    // 180.
    auto angle = [](const ParticleSystem::ParticleView& p) {
        return float(std::atan2(p.position.y, p.position.x) * 180 / 3.14159265);
    };
    auto distance = [](const ParticleSystem::ParticleView& p) { return std::hypot(p.position.x, p.position.y); };
    // Plenty of particles emitted in one short step, so nothing has moved far.
    const Keys burst = with(base_keys(), {{"maxParticles", "<integer>10000</integer>"},
                                          {"particleLifespan", real(1)},
                                          {"duration", real(-1)}});
    // The lifespan's lower end allows for one step of ageing. Speed is the distance covered
    // divided by that step. Where a value changes over a particle's life, its end is set equal to
    // its start, so the spread comes from the start variance.
    const std::vector<VarianceCase> cases = {
        {"lifespan", {{"particleLifespanVariance", real(0.5)}}, [](auto& p) { return p.timeToLive; }, 0.5f - 0.02f,
         1.5f},
        {"start size", {{"startParticleSizeVariance", real(10)}}, [](auto& p) { return p.size; }, 30, 50},
        {"angle", {{"speed", real(100)}, {"angle", real(90)}, {"angleVariance", real(45)}}, angle, 45, 135},
        {"speed", {{"speed", real(100)}, {"speedVariance", real(50)}}, [&](auto& p) { return distance(p) / 0.02f; },
         50, 150},
        {"source x", {{"sourcePositionVariancex", real(30)}}, [](auto& p) { return p.position.x; }, -30, 30},
        {"source y", {{"sourcePositionVariancey", real(20)}}, [](auto& p) { return p.position.y; }, -20, 20},
        {"start rotation", {{"rotationStart", real(10)}, {"rotationStartVariance", real(90)}, {"rotationEnd", real(10)}},
         [](auto& p) { return p.rotation; }, -80, 100},
        {"start red",
         {{"startColorRed", real(0.5)}, {"startColorVarianceRed", real(0.3)}, {"finishColorRed", real(0.5)}},
         [](auto& p) { return p.color.r; }, 0.2f, 0.8f},
        {"start alpha",
         {{"startColorAlpha", real(0.5)}, {"startColorVarianceAlpha", real(0.4)}, {"finishColorAlpha", real(0.5)}},
         [](auto& p) { return p.color.a; }, 0.1f, 0.9f},
        {"radius", {{"emitterType", "<integer>1</integer>"}, {"maxRadius", real(100)}, {"maxRadiusVariance", real(20)},
                    {"minRadius", real(100)}},
         distance, 80, 120},
    };
    for (const VarianceCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto ps = make(with(burst, c.keys));
        ASSERT_NE(ps, nullptr);
        ps->update(0.02f);
        const auto parts = ps->particles();
        ASSERT_GE(parts.size(), 150u);
        // Starting from the infinities lets the first particle set both ends.
        float lo = INFINITY, hi = -INFINITY;
        for (const auto& p : parts) {
            lo = std::min(lo, c.value(p));
            hi = std::max(hi, c.value(p));
        }
        // The tolerances scale with the range: for sizes from 30 to 50 a value may stray by 0.2,
        // and the spread has to exceed 16.
        const float range = c.hi - c.lo;
        EXPECT_GE(lo, c.lo - 0.01f * range);
        EXPECT_LE(hi, c.hi + 0.01f * range);
        // Spread over most of the range, not stuck at one value.
        EXPECT_GT(hi - lo, 0.8f * range);
    }
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    const Keys keys = with(base_keys(), {{"speed", real(80)}, {"speedVariance", real(40)}, {"angleVariance", real(180)},
                                         {"startParticleSizeVariance", real(10)}});
    auto run = [&] {
        // The seed is set before the system is made, so random numbers drawn while it is created
        // are covered as well as those drawn in the updates.
        engine::seed_random(99);
        auto ps = make(keys);
        ps->update(0.05f);
        ps->update(0.05f);
        std::vector<float> v;
        // Positions and sizes are put into one flat list, so the two runs can be compared exactly;
        // the same seed and steps must give the same floats, not merely close ones.
        for (const auto& p : ps->particles()) v.insert(v.end(), {p.position.x, p.position.y, p.size});
        return v;
    };
    const auto first = run();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, run());
}

// One way of packing the embedded image, with or without a file name beside it that leads nowhere.
struct TextureCase {
    const char* what;
    int windowBits;  // 31 gzip, 15 zlib, 0 the plain image file
    bool nameTheFile;
};

TEST_F(ParticleTest, TextureComesFromTheNamedFileElseFromTheEmbeddedImage) {
    render_test::write_bands(assets_ / "embedded-source.png", 6, 4, {{255, 0, 0, 255}});
    const std::string png = read_bytes(assets_ / "embedded-source.png");
    // With the source file gone, the 6 x 4 image can come from nowhere but the embedded data.
    fs::remove(assets_ / "embedded-source.png");
    const std::vector<TextureCase> cases = {
        {"gzip, no file named", 31, false},
        {"zlib, named file missing", 15, true},
        {"plain image data", 0, false},
    };
    for (const TextureCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::trace().clear();
        const std::string data = c.windowBits ? deflate_as(png, c.windowBits) : png;
        // The line breaks around the data are deliberate: base64 in a property list is often
        // wrapped, and the decoder has to skip white space.
        Keys keys = with(base_keys(), {{"textureImageData", "<string>\n" + base64(data) + "\n</string>"}},
                         {"textureFileName"});
        if (c.nameTheFile) keys["textureFileName"] = "<string>not-there.png</string>";
        auto ps = make(keys);
        ASSERT_NE(ps, nullptr);
        ASSERT_NE(ps->texture(), nullptr);
        EXPECT_EQ(ps->texture()->pixelWidth(), 6);
        EXPECT_EQ(ps->texture()->pixelHeight(), 4);
        EXPECT_FALSE(ps->texture()->isPlaceholder());
        // Falling back to the embedded image is a normal way to load, so the absent file must not
        // be recorded as missing.
        EXPECT_TRUE(engine::trace().recordsOfType("missing").empty());
        // Decoded once: every burst of the file draws with the same image,
        // which the texture cache keeps while a burst uses it.
        auto again = ParticleSystem::create("test.plist");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->texture(), ps->texture());
        EXPECT_TRUE(engine::texture_cache().contains("test.plist#textureImageData"));
        // Both owners have to let go before the purge, which drops only images that nobody uses.
        // It also leaves the name free for the next case, whose file has the same name but holds
        // differently packed data.
        ps.reset();
        again.reset();
        engine::texture_cache().purgeUnused();
        EXPECT_FALSE(engine::texture_cache().contains("test.plist#textureImageData"));
    }

    // The named file wins when it exists.
    auto named = make(with(base_keys(), {{"textureImageData", "<string>" + base64(png) + "</string>"}}));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->texture()->name(), "white.png");
    // The width tells the two sources apart: 8 for the named file, 6 for the embedded image.
    EXPECT_EQ(named->texture()->pixelWidth(), 8);
}

// ---- drawing ----

class ParticleDrawTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        engine::director().reset();
        render_test::write_bands(assets_ / "white.png", 8, 8, {{255, 255, 255, 255}});
    }
    void TearDown() override {
        engine::director().reset();
        RenderTest::TearDown();
    }
    // The file is written before the system is created from it. Tests that need two systems at
    // once give each its own file name.
    ParticleSystem* add(engine::Node& parent, const Keys& keys, const std::string& name = "draw.plist") {
        std::ofstream(assets_ / name) << plist(keys);
        return parent.addChild(ParticleSystem::create(name));
    }
    static void step(ParticleSystem* ps, int n) {
        for (int i = 0; i < n; ++i) ps->update(enginetest::kFrame);
    }
};

TEST_F(ParticleDrawTest, LiveParticlesAreDrawnAndAFinishedBurstCostsNoDrawCall) {
    auto root = engine::Node::create();
    ParticleSystem* ps = add(*root, base_keys());
    ASSERT_NE(ps, nullptr);
    ps->setPosition(384, 512);
    step(ps, 3);
    // The counter is reset right before the frame, so it holds the calls of this one picture.
    renderer().resetDrawCalls();
    const render_test::Picture live = drawFrame(*root);
    EXPECT_EQ(renderer().drawCalls(), 1);  // one batch for all particles
    // The particles do not move and are 40 points wide, so the system's own position is certain to
    // be covered.
    EXPECT_TRUE(render_test::near(live.at(384, 512), {255, 255, 255, 255}));

    // A second of steps outlasts the 0.1 s of emission and the 0.5 s of life, leaving nothing to
    // draw.
    step(ps, 60);
    ASSERT_TRUE(ps->isFinished());
    renderer().resetDrawCalls();
    const render_test::Picture done = drawFrame(*root);
    EXPECT_EQ(renderer().drawCalls(), 0);
    EXPECT_TRUE(render_test::near(done.at(384, 512), {0, 0, 0, 255}));
}

// A particle whose place is not a number (the system sent to a NaN) is left
// out: nothing of it reaches SDL, not even an empty call.
TEST_F(ParticleDrawTest, ParticlesPlacedNowhereAreLeftOut) {
    auto root = engine::Node::create();
    ParticleSystem* ps = add(*root, with(base_keys(), {{"duration", real(-1)}, {"particleLifespan", real(5)}}));
    ASSERT_NE(ps, nullptr);
    ps->setPosition(384, 512);
    step(ps, 10);
    // The particles were emitted at a proper place and get the NaN through the system's position.
    // No step follows, so it is the drawing that has to leave them out.
    ps->setPosition(std::nanf(""), 512);
    renderer().resetDrawCalls();
    const render_test::Picture p = drawFrame(*root);
    EXPECT_EQ(renderer().drawCalls(), 0);
    EXPECT_TRUE(render_test::near(p.at(384, 512), {0, 0, 0, 255}));
}

TEST_F(ParticleDrawTest, MovingTheSystemLeavesLiveParticlesInPlace) {
    auto root = engine::Node::create();
    // 100 particles over 5 s are 20 a second, so ten frames emit about three at each place, and
    // the long life keeps the first ones on the screen until the picture is taken.
    ParticleSystem* ps = add(*root, with(base_keys(), {{"duration", real(-1)}, {"particleLifespan", real(5)}}));
    ASSERT_NE(ps, nullptr);
    ps->setPosition(200, 300);
    step(ps, 10);
    ps->setPosition(600, 700);
    step(ps, 10);
    const render_test::Picture p = drawFrame(*root);
    EXPECT_TRUE(render_test::near(p.at(200, 300), {255, 255, 255, 255})) << "earlier particles stay behind";
    EXPECT_TRUE(render_test::near(p.at(600, 700), {255, 255, 255, 255})) << "new ones start at the new place";
    // Each square reaches 20 points from its centre, so (400, 500) is covered only if particles
    // were dragged along with the system.
    EXPECT_TRUE(render_test::near(p.at(400, 500), {0, 0, 0, 255})) << "nothing in between";
}

TEST_F(ParticleDrawTest, AdditiveBlendAddsUpAlphaBlendCovers) {
    render_test::write_bands(assets_ / "grey.png", 8, 8, {{100, 100, 100, 255}});
    // One particle each (the first is due after half a second).
    const Keys grey = with(base_keys(), {{"textureFileName", "<string>grey.png</string>"},
                                         {"maxParticles", "<integer>2</integer>"},
                                         {"particleLifespan", real(1)}});
    auto root = engine::Node::create();
    root->addChild(engine::ColorLayer::create({100, 0, 0, 255}, 768, 1024));
    ParticleSystem* additive = add(*root, with(grey, {{"blendFuncSource", "<integer>770</integer>"},
                                                      {"blendFuncDestination", "<integer>1</integer>"}}),
                                   "additive.plist");
    ParticleSystem* alpha = add(*root, with(grey, {{"blendFuncSource", "<integer>770</integer>"},
                                                   {"blendFuncDestination", "<integer>771</integer>"}}),
                                "alpha.plist");
    ASSERT_NE(additive, nullptr);
    ASSERT_NE(alpha, nullptr);
    additive->setPosition(200, 512);
    alpha->setPosition(500, 512);
    additive->update(0.55f);
    alpha->update(0.55f);
    ASSERT_EQ(additive->liveParticles(), 1u);
    const render_test::Picture p = drawFrame(*root);
    // Over the ground of (100, 0, 0), grey 100 adds up to (200, 100, 100); the alpha blend of the
    // same opaque grey replaces the ground and leaves (100, 100, 100).
    EXPECT_TRUE(render_test::near(p.at(200, 512), {200, 100, 100, 255}, 4));
    EXPECT_TRUE(render_test::near(p.at(500, 512), {100, 100, 100, 255}, 4));
}

// What particles were drawn as before their quads went straight into the
// batch: each particle's corners turned by its spin in the node's space, then
// through the node's world transform, handed over as triangles.
void draw_as_triangles(engine::Renderer& r, const ParticleSystem& ps, engine::BlendMode blend) {
    const engine::Affine world = ps.nodeToWorldTransform();
    const float fade = ps.opacity() / 255.0f;
    // Clamping comes before the conversion, since a colour a little outside 0 to 1 would wrap
    // around in a byte. 0.5 becomes 127.5 and rounds to 128.
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::vector<engine::Vertex> verts;
    std::vector<int> indices;
    for (const ParticleSystem::ParticleView& p : ps.particles()) {
        const float h = p.size / 2;
        const engine::Affine spin = engine::Affine::rotation(p.rotation);
        const engine::Color4B c{byte(p.color.r), byte(p.color.g), byte(p.color.b), byte(p.color.a * fade)};
        // The corners run clockwise from the top left with y pointing up, while the texture's v
        // points down, so the top corners take v 0.
        const engine::Vec2 corners[4] = {{-h, h}, {h, h}, {h, -h}, {-h, -h}};
        const engine::Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        const int base = int(verts.size());
        // The order matters: the corner turns about the particle's own centre, is then moved to
        // its place in the node, and last goes through the node's transform.
        for (int k = 0; k < 4; ++k) verts.push_back({world.apply(p.position + spin.apply(corners[k])), c, uvs[k]});
        // Two triangles share the diagonal between corners 0 and 2. The base moves the indexes on
        // by four for each particle, so the second one uses 4 to 7.
        for (int k : {0, 1, 2, 2, 3, 0}) indices.push_back(base + k);
    }
    r.drawTriangles(ps.texture().get(), verts, indices, blend);
}

// An image that looks different every way it is turned or flipped: red,
// green, blue and a half-transparent white quarter, clockwise from the top
// left.
void write_quarters(const fs::path& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    const struct {
        SDL_Rect at;
        engine::Color4B c;
    } quarters[] = {{{0, 0, 8, 8}, {255, 0, 0, 255}},
                    {{8, 0, 8, 8}, {0, 255, 0, 255}},
                    {{8, 8, 8, 8}, {0, 0, 255, 255}},
                    {{0, 8, 8, 8}, {255, 255, 255, 128}}};
    // SDL_FillRect stores the colour without blending it, so the white quarter keeps its alpha of
    // 128.
    for (const auto& q : quarters) SDL_FillRect(s, &q.at, SDL_MapRGBA(s->format, q.c.r, q.c.g, q.c.b, q.c.a));
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// The system builds its quads in the batch itself; the picture must be the
// one its particles made as triangles, up to a colour's rounding and the odd
// pixel on an edge: turned, tinted, faded and blended the same, under any
// transform of the system and its parent, and across the window's edge.
TEST_F(ParticleDrawTest, QuadsBuiltInTheBatchDrawWhatTheirTrianglesDrew) {
    write_quarters(assets_ / "quarters.png");
    // Nearly everything a particle can vary is switched on, so an error in the spin, the tint or
    // the fading has somewhere to show.
    const Keys busy = with(base_keys(), {{"textureFileName", "<string>quarters.png</string>"},
                                         {"maxParticles", "<integer>80</integer>"},
                                         {"duration", real(-1)},
                                         {"particleLifespan", real(2)},
                                         {"angleVariance", real(180)},
                                         {"speed", real(90)},
                                         {"speedVariance", real(40)},
                                         {"sourcePositionVariancex", real(60)},
                                         {"sourcePositionVariancey", real(40)},
                                         {"startParticleSize", real(48)},
                                         {"startParticleSizeVariance", real(20)},
                                         {"finishParticleSize", real(12)},
                                         {"rotationStart", real(20)},
                                         {"rotationStartVariance", real(180)},
                                         {"rotationEnd", real(300)},
                                         {"rotationEndVariance", real(90)},
                                         {"startColorRed", real(0.9)},
                                         {"startColorGreen", real(0.6)},
                                         {"startColorBlue", real(0.3)},
                                         {"startColorAlpha", real(0.9)},
                                         {"startColorVarianceRed", real(0.1)},
                                         {"startColorVarianceGreen", real(0.4)},
                                         {"startColorVarianceBlue", real(0.3)},
                                         {"startColorVarianceAlpha", real(0.1)},
                                         {"finishColorRed", real(0.2)},
                                         {"finishColorGreen", real(0.8)},
                                         {"finishColorBlue", real(1)},
                                         {"finishColorAlpha", real(0.3)}});
    const Keys additive =
        with(busy, {{"blendFuncSource", "<integer>770</integer>"}, {"blendFuncDestination", "<integer>1</integer>"}});
    // The keys are held by reference, so both key sets are declared before the cases and outlive
    // them.
    struct Case {
        const char* what;
        const Keys& keys;
        engine::BlendMode blend;
        engine::Vec2 at;
        float rotation, scaleX, scaleY;  // the system's
        uint8_t opacity;
        float parentRotation, parentScaleY;
    };
    const Case cases[] = {
        {"turned and tinted, alpha blend", busy, engine::BlendMode::Alpha, {384, 512}, 0, 1, 1, 255, 0, 1},
        {"additive, faded, the system and its parent turned and squeezed",
         additive,
         engine::BlendMode::Additive,
         {400, 480},
         -25,
         1.5f,
         0.8f,
         140,
         30,
         0.85f},
        {"across the window's corner", busy, engine::BlendMode::Alpha, {20, 1010}, 10, 1, 1, 255, 0, 1},
    };
    const engine::Color4B background{40, 60, 80, 255};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same seed for each case gives the same random sequence, so a failure can be
        // repeated.
        engine::seed_random(77);
        auto root = engine::Node::create();
        engine::Node* ground = root->addChild(engine::ColorLayer::create(background, 768, 1024));
        engine::Node* parent = root->addChild(engine::Node::create());
        parent->setPosition(384, 512);
        parent->setRotation(c.parentRotation);
        parent->setScaleY(c.parentScaleY);
        ParticleSystem* ps = add(*parent, c.keys);
        ASSERT_NE(ps, nullptr);
        // The place is given relative to the parent at (384, 512): (400, 480) becomes an offset of
        // (16, -32), which the parent's turn and squeeze then act on.
        ps->setPosition(c.at - engine::Vec2{384, 512});
        ps->setRotation(c.rotation);
        ps->setScale(c.scaleX, c.scaleY);
        ps->setOpacity(c.opacity);
        // 90 frames are 1.5 s. At 80 / 2 = 40 particles a second that makes about 60, and none has
        // reached its 2 s yet.
        step(ps, 90);
        ASSERT_GT(ps->liveParticles(), 50u);

        // The system is not stepped between the two pictures, so both show the same particles at
        // the same age.
        const render_test::Picture drawn = drawFrame(*root);
        engine::Renderer& r = renderer();
        r.beginFrame();
        // Only the ground is drawn from the tree; drawing the root would put the system's own
        // quads under the triangles.
        r.drawTree(*ground);
        draw_as_triangles(r, *ps, c.blend);
        render_test::Picture want;
        ASSERT_TRUE(engine::video_read_pixels(want.px, want.w, want.h));
        r.endFrame();

        // Equal sizes are needed before the loop, which uses the same x and y for both pictures.
        ASSERT_EQ(drawn.px.size(), want.px.size());
        int painted = 0, off = 0, worst = 0;
        for (int y = 0; y < want.h; ++y) {
            for (int x = 0; x < want.w; ++x) {
                const engine::Color4B a = drawn.row(x, y), b = want.row(x, y);
                // A pixel counts as painted when the reference differs from the background at all,
                // so the count does not depend on the picture being tested.
                if (!render_test::near(b, background, 0)) ++painted;
                // The largest difference among the three colour channels decides. Up to 2 passes
                // as rounding; anything more counts as a pixel that is off.
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                worst = std::max(worst, d);
                if (d > 2) ++off;
            }
        }
        // The minimum guards the comparison itself, since two empty pictures would agree
        // perfectly.
        EXPECT_GT(painted, 10000) << "the particles cover much of the picture";
        // One painted pixel in a thousand may be off, which leaves room for edges that the two
        // ways of drawing round differently: 20000 painted pixels allow 20.
        EXPECT_LE(off, painted / 1000) << "pixels further off than rounding (worst " << worst << ")";
    }
}

}  // namespace
