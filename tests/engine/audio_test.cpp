// Music and effects through SDL_mixer on the dummy driver: what is traced,
// the volumes the mixer really gets, and the silent and undecodable cases.
#include "engine/audio.h"
#include "engine/storage.h"
#include "engine/trace.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::audio;
using engine::trace;

// A short mono 16-bit PCM tone.
void write_wav(const std::string& path) {
    const uint32_t rate = 22050, samples = 2205;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + samples * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t((i % 50) < 25 ? 8000 : -8000));
}

class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("audio_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        write_wav((dir_ / "beep.wav").string());
        std::ofstream((dir_ / "broken.wav").string()) << "not a sound at all";
        std::ofstream((dir_ / "broken.mp3").string()) << "neither is this";
        engine::set_assets_dir(dir_.string());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        trace().clear();
    }
    void TearDown() override {
        audio().close();
        SDL_Quit();
        std::filesystem::remove_all(dir_);
    }
    static int logLinesMentioning(const std::string& word) {
        int n = 0;
        for (const auto& r : trace().recordsOfType("log"))
            if (r.value("text", "").find(word) != std::string::npos) ++n;
        return n;
    }
    std::filesystem::path dir_;
};

TEST_F(AudioTest, RequestsAreTracedAndStopAllEndsLoopedEffects) {
    ASSERT_TRUE(audio().open());
    audio().playBackgroundMusic("beep.wav", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_NE(audio().playEffect("beep.wav"), 0u);
    EXPECT_NE(audio().playEffect("beep.wav", true, 1.5f, -1, 0.5f), 0u);
    EXPECT_GE(Mix_Playing(-1), 1);
    audio().stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);  // the looped one too

    std::vector<nlohmann::json> kinds;
    for (const auto& r : trace().records())
        if (r["type"] != "log") kinds.push_back(r);
    ASSERT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds[0]["type"], "music");
    EXPECT_EQ(kinds[0]["file"], "beep.wav");
    EXPECT_EQ(kinds[0]["loop"], true);
    EXPECT_EQ(kinds[1]["type"], "sfx");
    EXPECT_EQ(kinds[1]["loop"], false);
    EXPECT_EQ(kinds[2]["type"], "sfx");
    EXPECT_EQ(kinds[2]["loop"], true);
    EXPECT_EQ(kinds[3]["type"], "sfx_stop_all");
    for (const auto& r : kinds) {
        EXPECT_TRUE(r.contains("t"));
        EXPECT_TRUE(r.contains("frame"));
    }
}

TEST_F(AudioTest, VolumesReachEveryChannelAndAreClamped) {
    ASSERT_TRUE(audio().open());
    // More looped effects than the mixer starts with: it grows its channels.
    for (int i = 0; i < 40; ++i) ASSERT_NE(audio().playEffect("beep.wav", true), 0u);
    const int channels = Mix_AllocateChannels(-1);
    ASSERT_GE(channels, 40);

    audio().setEffectsVolume(0.25f);
    for (int ch = 0; ch < channels; ++ch) EXPECT_EQ(Mix_Volume(ch, -1), 32) << "channel " << ch;
    audio().setBackgroundMusicVolume(0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);

    audio().setEffectsVolume(3.0f);
    audio().setBackgroundMusicVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);

    // An effect's gain scales the effects volume on its own channel.
    audio().stopAllEffects();
    audio().playEffect("beep.wav", false, 1, 0, 0.5f);
    bool found = false;
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch)) found = Mix_Volume(ch, -1) == 64;
    EXPECT_TRUE(found);

    auto volumes = trace().recordsOfType("volume");
    ASSERT_EQ(volumes.size(), 4u);
    EXPECT_DOUBLE_EQ(volumes[0]["effects"].get<double>(), 0.25);
    EXPECT_DOUBLE_EQ(volumes[0]["music"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(volumes[1]["music"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(volumes[3]["music"].get<double>(), 0.0);
    EXPECT_DOUBLE_EQ(volumes[3]["effects"].get<double>(), 1.0);
}

// With every channel taken by one-shot effects (taps faster than their
// sounds end), the next tap is still heard: the oldest sound gives way.
TEST_F(AudioTest, ATapIsHeardEvenWhenEveryChannelIsBusy) {
    ASSERT_TRUE(audio().open());
    int played = 0;
    for (int i = 0; i < 100; ++i) played += audio().playEffect("beep.wav") != 0;
    EXPECT_EQ(played, 100);
    EXPECT_EQ(Mix_AllocateChannels(-1), 64);
    EXPECT_EQ(logLinesMentioning("beep.wav"), 0);
    audio().stopAllEffects();
}

TEST_F(AudioTest, LoopedEffectsPileUpOnlyToTheChannelCap) {
    ASSERT_TRUE(audio().open());
    int played = 0;
    for (int i = 0; i < 70; ++i) played += audio().playEffect("beep.wav", true) != 0;
    EXPECT_EQ(played, 64);
    EXPECT_EQ(Mix_AllocateChannels(-1), 64);
    EXPECT_EQ(logLinesMentioning("beep.wav"), 6);  // one for each effect dropped
    EXPECT_EQ(trace().recordsOfType("sfx").size(), 70u);  // all still traced
    EXPECT_EQ(audio().playEffect("beep.wav"), 0u) << "a one-shot never cuts a looped effect short";
    audio().stopAllEffects();
    EXPECT_NE(audio().playEffect("beep.wav"), 0u);  // free channels again
}

TEST_F(AudioTest, UndecodableFilesLogOneLineAndPlayNothing) {
    ASSERT_TRUE(audio().open());
    EXPECT_EQ(audio().playEffect("broken.wav"), 0u);
    EXPECT_EQ(logLinesMentioning("broken.wav"), 1);
    EXPECT_EQ(audio().playEffect("missing.wav"), 0u);
    EXPECT_EQ(logLinesMentioning("missing.wav"), 1);
    // Played again, as a screen does on every touch: nothing more is said.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio().playEffect("broken.wav"), 0u);
        EXPECT_EQ(audio().playEffect("missing.wav"), 0u);
    }
    EXPECT_EQ(logLinesMentioning("broken.wav"), 1);
    EXPECT_EQ(logLinesMentioning("missing.wav"), 1);
    audio().playBackgroundMusic("broken.mp3", true);
    EXPECT_EQ(logLinesMentioning("broken.mp3"), 1);
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
    // What the game asked for is still traced.
    EXPECT_EQ(trace().recordsOfType("sfx").size(), 8u);
    EXPECT_EQ(trace().recordsOfType("music").size(), 1u);
}

// A screen's effects asked for ahead are decoded off the main thread and
// taken as the screen is built; nothing is traced or logged until then, and
// a broken one still logs its one line, when it is taken.
TEST_F(AudioTest, EffectsAskedForAheadAreTakenDecodedAndReportedWhenAskedFor) {
    ASSERT_TRUE(audio().open());
    const std::vector<std::string> ahead{"beep.wav", "broken.wav", "missing.wav"};
    audio().prefetchEffects(ahead);
    audio().prefetchEffects(ahead);  // asked twice, decoded once
    audio().waitForEffects();
    EXPECT_TRUE(trace().records().empty());
    for (const std::string& file : ahead) EXPECT_FALSE(audio().effectLoaded(file)) << file << ": not taken yet";
    for (const std::string& file : ahead) audio().preloadEffect(file);
    for (const std::string& file : ahead) EXPECT_TRUE(audio().effectLoaded(file)) << file;
    EXPECT_EQ(logLinesMentioning("broken.wav"), 1);
    EXPECT_EQ(logLinesMentioning("missing.wav"), 1);
    EXPECT_NE(audio().playEffect("beep.wav"), 0u);
    EXPECT_EQ(audio().playEffect("broken.wav"), 0u);
    EXPECT_EQ(logLinesMentioning("broken.wav"), 1) << "reported once";
    // Asked for ahead and played before it was taken: played whole.
    write_wav((dir_ / "late.wav").string());
    const std::vector<std::string> late{"late.wav"};
    audio().prefetchEffects(late);
    EXPECT_NE(audio().playEffect("late.wav"), 0u);
    // Closing drops what was decoded and never taken.
    audio().prefetchEffects(std::vector<std::string>{"beep2.wav"});
    audio().close();
    EXPECT_FALSE(audio().effectLoaded("beep.wav"));
}

TEST_F(AudioTest, WithoutADeviceEverythingIsSilentButTraced) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no_such_driver", SDL_HINT_OVERRIDE);
    EXPECT_FALSE(audio().open());
    audio().playBackgroundMusic("beep.wav", true);
    EXPECT_EQ(audio().playEffect("beep.wav"), 0u);
    audio().stopAllEffects();
    audio().setEffectsVolume(0);
    audio().resumeBackgroundMusic();
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.0f);
    EXPECT_EQ(trace().recordsOfType("music").size(), 1u);
    EXPECT_EQ(trace().recordsOfType("sfx").size(), 1u);
    EXPECT_EQ(trace().recordsOfType("sfx_stop_all").size(), 1u);
    EXPECT_EQ(trace().recordsOfType("volume").size(), 1u);
}

}  // namespace
