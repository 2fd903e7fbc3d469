#pragma once
// Background music and sound effects through SDL_mixer. With no audio device
// it carries on silently (still tracing what would have played). A file that
// cannot be decoded logs one line and plays nothing. Effects are cached after
// their first load (or their preload), a broken one too: it is reported once
// per run, however often it is played.
//
// Trace records: "music" {file, loop}, "sfx" {file, loop}, "sfx_stop_all",
// "volume" {music, effects} (on every volume change), "audio_muted" {muted}.

#include <span>
#include <string>

namespace engine {

class Audio {
public:
    static Audio& instance();

    // Opens the device (the dummy driver headless); false = silent mode.
    bool open();
    void close();

    void playBackgroundMusic(const std::string& file, bool loop);
    void resumeBackgroundMusic();
    bool isMusicPlaying() const;
    // Returns an id (0 when nothing could be played). Pitch is accepted and
    // ignored (SDL_mixer has no pitch); pan in [-1, 1]; gain in [0, 1].
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    void stopAllEffects();  // looped effects too
    // Starts decoding effects on a worker thread (engine/decode_ahead.h), for
    // a screen about to be built; without threads they wait until the screen
    // asks for them. Returns at once; traces and logs nothing.
    void prefetchEffects(std::span<const std::string> files);
    // Returns once every effect asked for ahead is decoded.
    void waitForEffects();
    // Has an effect decoded by now, so its first play does not: taken from
    // the worker (waiting for it if it is under way) or decoded here (a
    // screen's effects as it is built). Traces nothing; a file that cannot be
    // decoded logs its line here, once, as it would on its first play.
    void preloadEffect(const std::string& file);
    // Whether the effect is decoded and cached (broken ones too). For tests.
    bool effectLoaded(const std::string& file) const;

    // The platform silences the game while it is not in front (a desktop
    // window that lost focus): everything playing holds where it is and goes
    // on when unmuted. Traced as "audio_muted" {muted} when it changes.
    void setPlatformMuted(bool muted);
    bool platformMuted() const { return platformMuted_; }

    void setBackgroundMusicVolume(float v);  // 0..1
    void setEffectsVolume(float v);          // 0..1
    float backgroundMusicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

private:
    Audio() = default;
    struct Impl;
    Impl* impl_ = nullptr;
    float musicVolume_ = 1, effectsVolume_ = 1;
    bool platformMuted_ = false, musicWasPaused_ = false;
};

inline Audio& audio() { return Audio::instance(); }

}  // namespace engine
