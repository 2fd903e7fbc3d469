// audiogen OUTPUT_DIR: writes every sound of the game into OUTPUT_DIR: the
// background music, the effects and the voices. The encodes run in parallel.
#include "audio.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

using namespace audiogen;
namespace fs = std::filesystem;

constexpr int kMusicKbps = 64;
// The lowest constant rates whose first frame can hold the Info tag (the
// encoder delay and padding) at these sample rates: smaller frames lose it,
// and with it the gapless decode that looped sounds need.
constexpr int kEffectKbps = 64;

struct Job {
    std::string file;
    std::function<bool(Sound&)> make;
    int kbps;
};

std::function<bool(Sound&)> effect(const std::string& name) {
    return [name](Sound& s) {
        s = make_effect(name);
        return !s.samples.empty();
    };
}

std::function<bool(Sound&)> voice(const std::string& text) {
    return [text](Sound& s) { return make_voice(text, s); };
}

std::vector<Job> jobs() {
    return {
        // Longest first, so the threads finish together.
        {"Halloween.mp3", [](Sound& s) { s = make_music(); return true; }, kMusicKbps},
        {"ohwow.mp3", voice("Oh, wow!"), kEffectKbps},
        {"nice1.mp3", voice("Nice!"), kEffectKbps},
        {"cool.mp3", voice("Cool!"), kEffectKbps},
        {"pretty.mp3", voice("Pretty!"), kEffectKbps},
        {"Perfect.mp3", voice("Perfect!"), kEffectKbps},
        {"well_done.mp3", voice("Well done!"), kEffectKbps},
        {"Cream_playing.mp3", effect("Cream_playing.mp3"), kEffectKbps},
        {"shower.mp3", effect("shower.mp3"), kEffectKbps},
        {"towel_playing.mp3", effect("towel_playing.mp3"), kEffectKbps},
        {"steam_playing.mp3", effect("steam_playing.mp3"), kEffectKbps},
        {"Particle_sound.mp3", effect("Particle_sound.mp3"), kEffectKbps},
        {"level_viewtap.mp3", effect("level_viewtap.mp3"), kEffectKbps},
        {"play_btn.mp3", effect("play_btn.mp3"), kEffectKbps},
        {"texture_change.mp3", effect("texture_change.mp3"), kEffectKbps},
        {"tap_sound.mp3", effect("tap_sound.mp3"), kEffectKbps},
        {"click.mp3", effect("click.mp3"), kEffectKbps},
        {"camera_Click.wav", effect("camera_Click.wav"), 0},
    };
}

bool run(const Job& job, const fs::path& dir) {
    Sound s;
    if (!job.make(s)) return false;
    const fs::path file = dir / job.file;
    const std::string tmp = file.string() + ".tmp";
    std::string error;
    const bool wav = file.extension() == ".wav";
    if (!(wav ? write_wav(s, tmp, error) : write_mp3(s, job.kbps, tmp, error))) {
        std::fprintf(stderr, "audiogen: %s: %s\n", job.file.c_str(), error.c_str());
        return false;
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: audiogen OUTPUT_DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    std::error_code ec;
    fs::create_directories(out, ec);

    const std::vector<Job> list = jobs();
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto worker = [&] {
        for (size_t i = next++; i < list.size(); i = next++)
            if (!run(list[i], out)) failed = true;
    };
    const unsigned n = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    std::printf("audiogen: %zu sounds in %s\n", list.size(), out.c_str());
    return failed ? 1 : 0;
}
