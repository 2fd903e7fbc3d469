#include "engine/audio.h"

#include "engine/decode_ahead.h"
#include "engine/log.h"
#include "engine/storage.h"
#include "engine/trace.h"

#include <SDL.h>
#include <SDL_mixer.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

constexpr int kFirstChannels = 16;
// Looped effects that are never stopped would otherwise grow the mixer
// without end; past this an effect finds every channel busy and is dropped.
constexpr int kMaxChannels = 64;

int mixer_volume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// An effect decoded (for the open device's format), or why it could not be.
struct Loaded {
    Mix_Chunk* chunk = nullptr;
    std::string error;
};

// Safe on the worker: decoding reads the device's format, set when it was
// opened, and touches no channel.
Loaded load_effect(const std::string& path) {
    Loaded l;
    // Read whole first, within a bound: the mixer would decode a device that
    // never ends (a link to /dev/zero) until the memory ran out.
    std::string bytes;
    if (!read_file(path, bytes, kMaxSoundFileBytes, &l.error)) return l;
    l.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
    if (!l.chunk) l.error = Mix_GetError();
    return l;
}

}  // namespace

struct Audio::Impl {
    bool open = false;  // a device is playing; otherwise everything is silent
    Mix_Music* music = nullptr;
    bool musicRequested = false;  // what isMusicPlaying() reports when silent
    std::unordered_map<std::string, Mix_Chunk*> effects;
    std::vector<float> channelGain;  // gain of the effect last started on each channel
    // Per channel: when its effect started (a count) and whether it loops.
    std::vector<unsigned long long> startedAt;
    std::vector<bool> looping;
    unsigned long long starts = 0;
    unsigned nextId = 0;
    // Effects asked for ahead (prefetchEffects), decoded off the main thread.
    DecodeAhead<Loaded> ahead{[](Loaded& l) {
        if (l.chunk) Mix_FreeChunk(l.chunk);
    }};

    // The cached effect, decoded ahead or now; null when the file cannot be
    // decoded. A failure is cached too (as null), so a broken effect that a
    // screen plays on every touch logs one line, not one per play.
    Mix_Chunk* effect(const std::string& file) {
        if (auto it = effects.find(file); it != effects.end()) return it->second;
        bool here = false;
        std::optional<Loaded> got = ahead.take(file, here);
        Loaded l = got ? std::move(*got) : load_effect(asset_path(file));
        if (!l.chunk) debug_log_tagged("audio", "cannot play effect \"%s\": %s", file.c_str(), l.error.c_str());
        effects.emplace(file, l.chunk);
        return l.chunk;
    }

    // A free channel, growing the channel count (up to the cap) when every
    // one is busy; -1 when none is left.
    int play(Mix_Chunk* chunk, bool loop) {
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (int n = Mix_AllocateChannels(-1); ch < 0 && n < kMaxChannels) {
            Mix_AllocateChannels(std::min(n * 2, kMaxChannels));
            ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        // Every channel busy: a one-shot effect (a tap's sound) cuts the
        // oldest one-shot short rather than going unheard. A looped one never
        // cuts anything.
        if (ch < 0 && !loop) {
            if (int oldest = oldest_one_shot(); oldest >= 0) {
                Mix_HaltChannel(oldest);
                ch = Mix_PlayChannel(oldest, chunk, 0);
            }
        }
        if (ch < 0) return ch;
        const size_t n = size_t(ch) + 1;
        if (n > channelGain.size()) channelGain.resize(n, 1.0f);
        if (n > startedAt.size()) startedAt.resize(n, 0), looping.resize(n, false);
        startedAt[size_t(ch)] = ++starts;
        looping[size_t(ch)] = loop;
        return ch;
    }

    int oldest_one_shot() const {
        int oldest = -1;
        for (size_t ch = 0; ch < startedAt.size(); ++ch)
            if (!looping[ch] && Mix_Playing(int(ch)) && (oldest < 0 || startedAt[ch] < startedAt[size_t(oldest)]))
                oldest = int(ch);
        return oldest;
    }

    void freeAll() {
        ahead.clear();
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, chunk] : effects)
            if (chunk) Mix_FreeChunk(chunk);
        effects.clear();
        if (music) Mix_FreeMusic(music);
        music = nullptr;
    }
};

Audio& Audio::instance() {
    static Audio audio;
    if (!audio.impl_) audio.impl_ = new Impl;
    return audio;
}

namespace {

#ifndef __EMSCRIPTEN__
void say_nothing(const char*, int, const char*, int, const char*, ...) {}
#endif

// The ALSA library writes its own complaints to the terminal (eight lines on
// a machine without a sound card) while SDL looks for a device. SDL loads it
// only when needed, so reach it the same way and hand it a handler that says
// nothing; whether sound works is still told, once, below.
void quiet_alsa() {
#ifndef __EMSCRIPTEN__
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;  // no ALSA here: nothing to quieten
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto set_handler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set_handler) set_handler(say_nothing);
    // Left loaded: SDL's own dlopen finds this instance, handler and all.
#endif
}

}  // namespace

bool Audio::open() {
    if (impl_->open) return true;
    quiet_alsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        user_log_tagged("audio", "no audio device (%s); carrying on without sound", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        user_log_tagged("audio", "no audio device (%s); carrying on without sound", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kFirstChannels);
    impl_->channelGain.assign(kFirstChannels, 1.0f);
    impl_->open = true;
    Mix_VolumeMusic(mixer_volume(musicVolume_));
    Mix_Volume(-1, mixer_volume(effectsVolume_));
    return true;
}

void Audio::close() {
    if (impl_->open) {
        impl_->freeAll();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    impl_->open = false;
    impl_->musicRequested = false;
    impl_->channelGain.clear();
    impl_->startedAt.clear();
    impl_->looping.clear();
    // The next run starts from the mixer's defaults.
    musicVolume_ = effectsVolume_ = 1;
    platformMuted_ = musicWasPaused_ = false;
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    trace().record("music", {{"file", file}, {"loop", loop}});
    impl_->musicRequested = true;
    if (!impl_->open) return;
    Mix_HaltMusic();
    if (impl_->music) Mix_FreeMusic(impl_->music);
    impl_->music = Mix_LoadMUS(asset_path(file).c_str());
    if (!impl_->music) {
        impl_->musicRequested = false;
        debug_log_tagged("audio", "cannot play music \"%s\": %s", file.c_str(), Mix_GetError());
        return;
    }
    if (Mix_PlayMusic(impl_->music, loop ? -1 : 0) != 0)
        debug_log_tagged("audio", "cannot play music \"%s\": %s", file.c_str(), Mix_GetError());
}

void Audio::resumeBackgroundMusic() {
    if (impl_->open) Mix_ResumeMusic();
}

void Audio::setPlatformMuted(bool muted) {
    if (muted == platformMuted_) return;
    platformMuted_ = muted;
    trace().record("audio_muted", {{"muted", muted}});
    if (!impl_->open) return;
    if (muted) {
        musicWasPaused_ = Mix_PausedMusic() != 0;
        Mix_PauseMusic();
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
        if (!musicWasPaused_) Mix_ResumeMusic();
    }
}

bool Audio::isMusicPlaying() const {
    if (!impl_->open) return impl_->musicRequested;
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

unsigned Audio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    trace().record("sfx", {{"file", file}, {"loop", loop}});
    if (!impl_->open) return 0;
    Mix_Chunk* chunk = impl_->effect(file);
    if (!chunk) return 0;
    int ch = impl_->play(chunk, loop);
    if (ch < 0) {
        debug_log_tagged("audio", "cannot play effect \"%s\": %s", file.c_str(), Mix_GetError());
        return 0;
    }
    gain = std::clamp(std::isfinite(gain) ? gain : 1.0f, 0.0f, 1.0f);
    impl_->channelGain[size_t(ch)] = gain;
    Mix_Volume(ch, mixer_volume(effectsVolume_ * gain));
    // Full volume on the near side, the far side fading as the pan moves.
    pan = std::clamp(std::isfinite(pan) ? pan : 0.0f, -1.0f, 1.0f);
    auto left = Uint8(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    auto right = Uint8(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(ch, left, right);
    if (++impl_->nextId == 0) ++impl_->nextId;  // 0 means nothing played
    return impl_->nextId;
}

void Audio::preloadEffect(const std::string& file) {
    if (impl_->open) impl_->effect(file);
}

void Audio::prefetchEffects(std::span<const std::string> files) {
    if (!impl_->open) return;
    for (const std::string& file : files)
        if (!impl_->effects.count(file))
            impl_->ahead.ask(file, [path = asset_path(file)] { return load_effect(path); });
}

void Audio::waitForEffects() { impl_->ahead.waitAll(); }

bool Audio::effectLoaded(const std::string& file) const { return impl_->effects.count(file) != 0; }

void Audio::stopAllEffects() {
    trace().record("sfx_stop_all");
    if (impl_->open) Mix_HaltChannel(-1);
}

void Audio::setBackgroundMusicVolume(float v) {
    musicVolume_ = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
    trace().record("volume", {{"music", musicVolume_}, {"effects", effectsVolume_}});
    if (impl_->open) Mix_VolumeMusic(mixer_volume(musicVolume_));
}

void Audio::setEffectsVolume(float v) {
    effectsVolume_ = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
    trace().record("volume", {{"music", musicVolume_}, {"effects", effectsVolume_}});
    if (!impl_->open) return;
    // Every channel, including those allocated since the device opened; a
    // playing effect keeps its own gain under the new volume.
    int channels = Mix_AllocateChannels(-1);
    impl_->channelGain.resize(size_t(channels), 1.0f);
    for (int ch = 0; ch < channels; ++ch) Mix_Volume(ch, mixer_volume(effectsVolume_ * impl_->channelGain[size_t(ch)]));
}

}  // namespace engine
