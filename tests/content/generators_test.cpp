// The content generators are deterministic: two runs into fresh folders
// write the same files, byte for byte.
#include "content_paths.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

// POSIX leaves this declaration to the program; run() hands it on so that a generator gets the
// test's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path temp_dir(const std::string& tag) {
    std::string pattern = (fs::temp_directory_path() / ("content_" + tag + "_XXXXXX")).string();
    // mkdtemp overwrites the XXXXXX in place, so the pattern must be a writable string. The result
    // points into that string and is copied into a path before it goes away.
    const char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    return made ? fs::path(made) : fs::path();
}

// Runs the program with the output folder as its only argument and waits for it. Returns its exit
// code, or -1 if it could not be started or waited for, or was ended by a signal.
int run(const std::string& exe, const fs::path& out) {
    const std::string dir = out.string();
    char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(dir.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait while the child is still running, so EINTR means try again.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::ifstream f(e.path(), std::ios::binary);
        // Keyed by the path below the folder, so that files from two differently named folders can
        // be matched. Empty directories leave no entry.
        out[fs::relative(e.path(), dir).string()] =
            std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    return out;
}

}  // namespace

namespace content {
// Has to stand in the namespace of content::Generator for googletest's lookup to find it; the
// fixture below is a different type with the same name.
void PrintTo(const Generator& g, std::ostream* os) { *os << g.name; }
}  // namespace content

namespace {

class Generator : public ::testing::TestWithParam<content::Generator> {};
// googletest otherwise reports a failure for a parameterized suite that ends up with no
// parameters.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Generator);  // a tree that reuses built content

TEST_P(Generator, TwoRunsWriteTheSameBytes) {
    const content::Generator& gen = GetParam();
    const fs::path a = temp_dir(std::string(gen.name) + "_a"), b = temp_dir(std::string(gen.name) + "_b");
    ASSERT_EQ(run(gen.exe, a), 0);
    ASSERT_EQ(run(gen.exe, b), 0);
    const auto first = contents(a), second = contents(b);
    // Two runs that both wrote nothing would compare as equal.
    EXPECT_FALSE(first.empty());
    std::string differ;
    for (const auto& [name, bytes] : first) {
        auto it = second.find(name);
        if (it == second.end())
            differ += "  \"" + name + "\" only in the first run\n";
        else if (it->second != bytes)
            differ += "  \"" + name + "\" differs\n";
    }
    // The first loop can't see files that only the second run wrote, so this one looks for those
    // alone; differing bytes are already listed.
    for (const auto& [name, bytes] : second)
        if (!first.count(name)) differ += "  \"" + name + "\" only in the second run\n";
    EXPECT_TRUE(differ.empty()) << differ;
    // With an error code, remove_all does not throw for a file system error, so a failed clean-up
    // does not change the test's result.
    std::error_code ec;
    fs::remove_all(a, ec);
    fs::remove_all(b, ec);
}

INSTANTIATE_TEST_SUITE_P(Content, Generator, ::testing::ValuesIn(content::kGenerators),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
