// Every asset the game names is in the built assets folder and loads through
// the engine's own loaders; the sounds that loop do so without a gap or a
// click; the particle files behave as their roles need.
#include "content_paths.h"

#include "engine/particles.h"
#include "engine/storage.h"
#include "engine/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Picks the listed names whose extension matches exactly, leading dot and case included, so
// "fonts/Marker Felt.ttf" is found by ".ttf". Blank lines and lines starting with '#' are skipped.
// If the list can't be opened, the EXPECT records a failure and the result is empty.
std::vector<std::string> asset_names(const std::string& extension) {
    std::ifstream in(content::kAssetNames);
    EXPECT_TRUE(in) << content::kAssetNames;
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (fs::path(line).extension() == extension) out.push_back(line);
    }
    return out;
}

fs::path asset(const std::string& name) { return fs::path(content::kAssetsDir) / name; }

// Opens the mixer on SDL's dummy driver for one test.
class Mixer {
public:
    // One 16-bit channel, because SDL_mixer converts a sound to the device's format as it loads
    // it, and the loop test reads the loaded bytes as a single run of int16_t samples.
    explicit Mixer(int rate) {
        ok_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(rate, AUDIO_S16SYS, 1, 1024) == 0;
    }
    ~Mixer() {
        // Only a device that was really opened is closed. Chunks must be freed before this point,
        // so the tests declare the Mixer ahead of what they load.
        if (ok_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

struct Kind {
    const char* extension;
    // Empty when the file loads; else why not.
    std::function<std::string(const std::string& name)> load;
};

// googletest finds this by argument-dependent lookup and prints the extension for a parameter
// instead of its raw bytes.
void PrintTo(const Kind& k, std::ostream* os) { *os << k.extension; }

std::string load_image(const std::string& name) {
    SDL_Surface* s = IMG_Load(asset(name).c_str());
    if (!s) return IMG_GetError();
    const bool empty = s->w == 0 || s->h == 0;
    SDL_FreeSurface(s);
    return empty ? "empty image" : "";
}

std::string load_sound(const std::string& name) {
    Mix_Chunk* c = Mix_LoadWAV(asset(name).c_str());
    if (!c) return Mix_GetError();
    // A file can decode without error and still hold no sound, so the length is checked as well.
    const bool empty = c->alen == 0;
    Mix_FreeChunk(c);
    return empty ? "no samples" : "";
}

std::string load_particles(const std::string& name) {
    // The engine takes the bare name and looks it up in its own assets folder, unlike the SDL
    // loaders here, which get a full path.
    engine::set_assets_dir(content::kAssetsDir);
    auto ps = engine::ParticleSystem::create(name);
    if (!ps) return "the engine refuses it";
    // A missing texture does not make create() fail; the system then carries a placeholder, which
    // has to be asked for separately.
    if (ps->texture()->isPlaceholder()) return "its texture is missing";
    return "";
}

std::string load_font(const std::string& name) {
    // SDL_ttf is started once for the whole process, by whichever font comes first, and stays up
    // for the later ones.
    if (!TTF_WasInit() && TTF_Init() != 0) return TTF_GetError();
    TTF_Font* f = TTF_OpenFont(asset(name).c_str(), 45);
    if (!f) return TTF_GetError();
    // Drawing a line of text also catches a font that opens but can't render.
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, "Welcome to the Halloween world.?", {255, 255, 255, 255});
    TTF_CloseFont(f);
    if (!s) return "cannot render text";
    SDL_FreeSurface(s);
    return "";
}

class AssetKind : public ::testing::TestWithParam<Kind> {};

// One failure listing every file of the kind that is missing or broken.
TEST_P(AssetKind, EveryNamedFileExistsAndLoads) {
    const Kind& kind = GetParam();
    Mixer mixer(44100);
    ASSERT_TRUE(mixer.ok()) << Mix_GetError();
    const auto names = asset_names(kind.extension);
    // Without this, an unreadable list or an extension nobody uses would pass with nothing
    // checked.
    ASSERT_FALSE(names.empty());
    std::string problems;
    size_t bad = 0;
    for (const std::string& name : names) {
        // Existence is tested first so that an absent file is reported as "missing" and not with a
        // loader's own message.
        std::string why = fs::is_regular_file(asset(name)) ? kind.load(name) : "missing";
        if (why.empty()) continue;
        ++bad;
        problems += "  \"" + name + "\": " + why + "\n";
    }
    EXPECT_EQ(bad, 0u) << bad << " of " << names.size() << " " << kind.extension << " files:\n" << problems;
}

// The test name suffix skips the dot, since googletest does not accept one in a name: ".png" gives
// "png".
INSTANTIATE_TEST_SUITE_P(Content, AssetKind,
                         ::testing::Values(Kind{".png", load_image}, Kind{".mp3", load_sound},
                                           Kind{".wav", load_sound}, Kind{".plist", load_particles},
                                           Kind{".ttf", load_font}),
                         [](const auto& info) { return std::string(info.param.extension + 1); });

TEST(Content, FontCarriesItsLicence) {
    std::ifstream licence(asset("fonts/Marker Felt.LICENSE.txt"));
    // A file that can't be opened gives an empty text, so a missing licence fails the search
    // below.
    const std::string text((std::istreambuf_iterator<char>(licence)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("SIL OPEN FONT LICENSE"), std::string::npos);
}

struct LoopCase {
    const char* file;
    int rate;  // the file's own rate, so the mixer does not resample
};

// A looped sound must hold exactly its period: no encoder silence at either
// end (a gap every turn) and no jump where the end meets the start (a click).
TEST(Content, LoopedSoundsLoopWithoutAGapOrAClick) {
    const LoopCase cases[] = {{"Halloween.mp3", 44100},
                              {"Cream_playing.mp3", 22050},
                              {"shower.mp3", 22050},
                              {"towel_playing.mp3", 22050},
                              {"steam_playing.mp3", 22050}};
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.file);
        Mixer mixer(c.rate);
        ASSERT_TRUE(mixer.ok()) << Mix_GetError();
        Mix_Chunk* chunk = Mix_LoadWAV(asset(c.file).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        // alen counts bytes and each sample takes two.
        const size_t n = chunk->alen / 2;
        // More than one second of sound, which also keeps the 10 ms windows below well inside the
        // buffer.
        ASSERT_GT(n, size_t(c.rate));
        // Root mean square of a stretch of samples, a measure of its loudness. The squares are
        // summed as doubles so that a long sound can't overflow.
        auto rms = [&](size_t from, size_t count) {
            double e = 0;
            for (size_t i = from; i < from + count; ++i) e += double(s[i]) * s[i];
            return std::sqrt(e / double(count));
        };
        // 441 samples at 44100 Hz, 220 at 22050 Hz.
        const size_t edge = size_t(c.rate) / 100;  // 10 ms
        const double whole = rms(0, n);
        // An edge counts as silent when its level is at most a tenth of the whole sound's: with a
        // whole of 5000, an edge of 500 fails and 501 passes.
        EXPECT_GT(rms(0, edge), 0.1 * whole) << "silence at the start";
        EXPECT_GT(rms(n - edge, edge), 0.1 * whole) << "silence at the end";
        int biggest = 0;
        // The largest step between neighbouring samples is the yardstick for the seam, so a
        // naturally rough sound is allowed a bigger step there than a smooth one. If it is 900, an
        // end at 400 followed by a start at -600 is a step of 1000 and fails.
        for (size_t i = 1; i < n; ++i) biggest = std::max(biggest, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s[0] - s[n - 1]), biggest) << "the end does not run on into the start";
        Mix_FreeChunk(chunk);
    }
}

struct EffectRole {
    const char* file;
    bool endsByItself;  // a burst; else it follows a tool for as long as it lives
};

TEST(Content, BurstsEndByThemselvesAndToolEmittersRunOn) {
    const EffectRole roles[] = {
        {"ExplodingRing.plist", true},          {"dress.plist", true},
        {"Complete_Star_Blue_Particle.plist", true}, {"attrection_star.plist", true},
        {"like.plist", true},                   {"ToolCompleteParticle.plist", true},
        {"eyebrow.plist", true},                {"shower_particle.plist", false},
        {"steam.plist", false},                 {"multicolor_shine_star copy.plist", false},
    };
    engine::set_assets_dir(content::kAssetsDir);
    for (const EffectRole& role : roles) {
        SCOPED_TRACE(role.file);
        auto ps = engine::ParticleSystem::create(role.file);
        ASSERT_NE(ps, nullptr);
        size_t most = 0;
        // Simulates up to 300 frames of 1/60 s, five seconds in all, and stops early once the
        // system is finished. A burst must end within that time; a tool emitter must still be
        // running after it.
        for (int frame = 0; frame < 5 * 60 && !ps->isFinished(); ++frame) {
            ps->update(1.0f / 60);
            // The peak is kept because a burst has no live particles left once it is over.
            most = std::max(most, ps->liveParticles());
        }
        EXPECT_GT(most, 5u) << "it shows hardly anything";
        EXPECT_EQ(ps->isFinished(), role.endsByItself);
    }
}

}  // namespace
