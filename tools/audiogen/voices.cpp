// Voices: espeak-ng says the word into a temporary WAV file (run with an
// argument vector, no shell), which is then trimmed and levelled.
#include "audio.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace audiogen {
namespace {

// One voice for every word: a bright female variant, a little high and
// quick, which sounds cheerful to children.
constexpr const char* kVoice = "en-us+f4";
constexpr const char* kPitch = "72";  // 0-99
constexpr const char* kSpeed = "140";  // words per minute

bool run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool make_voice(const std::string& text, Sound& out) {
    std::string tmp = (std::filesystem::temp_directory_path() / "audiogen-voice-XXXXXX.wav").string();
    const int fd = mkstemps(tmp.data(), 4);
    if (fd < 0) {
        std::fprintf(stderr, "audiogen: cannot make a temporary file for \"%s\"\n", text.c_str());
        return false;
    }
    close(fd);
    const bool spoke = run({"espeak-ng", "-v", kVoice, "-p", kPitch, "-s", kSpeed, "-w", tmp, text});
    std::string error;
    const bool read = spoke && read_wav(tmp, out, error);
    std::remove(tmp.c_str());
    if (!spoke) {
        std::fprintf(stderr, "audiogen: espeak-ng could not say \"%s\" (is Debian's espeak-ng installed?)\n",
                     text.c_str());
        return false;
    }
    if (!read) {
        std::fprintf(stderr, "audiogen: espeak-ng's output for \"%s\": %s\n", text.c_str(), error.c_str());
        return false;
    }
    trim_silence(out, 0.01f);
    normalize(out, 0.85f);
    fade_ends(out, 0.005, 0.02);
    return true;
}

}  // namespace audiogen
