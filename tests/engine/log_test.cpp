// The debug log: where each line goes (trace, file, terminal), the file's
// bound and its one old copy, a file that cannot be written, and text from
// outside kept to plain text.
#include "engine/log.h"
#include "engine/trace.h"
#include "stderr_capture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

class LogTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("log_test_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        trace().clear();
    }
    void TearDown() override {
        close_log_file();
        set_log_to_stderr(false);
        fs::remove_all(dir_);
    }
    // The "log" records the trace kept, as "tag: text".
    static std::vector<std::string> traced() {
        std::vector<std::string> lines;
        for (const auto& r : trace().recordsOfType("log"))
            lines.push_back(r["tag"].get<std::string>() + ": " + r["text"].get<std::string>());
        return lines;
    }
    static int traced_with(const std::string& part) {
        int n = 0;
        for (const std::string& line : traced()) n += line.find(part) != std::string::npos;
        return n;
    }
    fs::path log() const { return dir_ / kLogFileName; }

    fs::path dir_;
};

TEST_F(LogTest, EachLineGoesToTheTraceAndTheFileAndToTheTerminalOnlyWhenAsked) {
    struct Case {
        const char* name;
        bool verbose, forUser;
        int onTerminal;
    };
    const Case cases[] = {
        {"a debug line", false, false, 0},
        {"a debug line with --verbose", true, false, 1},
        {"a line for the user", false, true, 1},
        {"a line for the user with --verbose", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace().clear();
        ASSERT_TRUE(open_log_file(log().string()));
        set_log_to_stderr(c.verbose);
        const StderrCapture err(dir_ / "stderr.txt");
        if (c.forUser)
            user_log_tagged("probe", "%s, number %d", c.name, 7);
        else
            debug_log_tagged("probe", "%s, number %d", c.name, 7);
        const std::string line = "probe: " + std::string(c.name) + ", number 7";
        EXPECT_EQ(traced(), std::vector<std::string>{line});
        close_log_file();
        EXPECT_EQ(read(log()), line + "\n");
        EXPECT_EQ(count(err.text(), line + "\n"), c.onTerminal) << err.text();
    }
}

// Run after run, the folder holds this run's file and the last run's, and a
// run that logs far more than the bound leaves a file within it, ended by a
// line that says so; the trace still has every line.
TEST_F(LogTest, TheFileStaysWithinItsBoundAndKeepsOneOldCopy) {
    constexpr size_t kBound = 4096;
    const StderrCapture err(dir_ / "stderr.txt");
    std::string lastRun;
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        trace().clear();
        ASSERT_TRUE(open_log_file(log().string(), kBound));
        for (int i = 0; i < 1000; ++i) debug_log("run %d line %d", run, i);
        close_log_file();

        const std::string text = read(log());
        EXPECT_LE(text.size(), kBound);
        EXPECT_EQ(text.rfind("game: run " + std::to_string(run) + " line 0\n", 0), 0u);
        const std::string full = "log: this run's log is full (4 KB); the rest of it is only in the trace\n";
        ASSERT_GE(text.size(), full.size());
        EXPECT_EQ(text.substr(text.size() - full.size()), full);
        EXPECT_EQ(count(text, "\n"), count(text, "game: run ") + 1) << "a line is cut";
        EXPECT_EQ(traced_with("run " + std::to_string(run) + " line"), 1000);

        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        const std::vector<std::string> expected =
            run == 1 ? std::vector<std::string>{"stderr.txt", "zorvane.log"}
                     : std::vector<std::string>{"stderr.txt", "zorvane.log", "zorvane.log.old"};
        EXPECT_EQ(names, expected);
        if (run > 1) {
            EXPECT_EQ(read(dir_ / "zorvane.log.old"), lastRun);
        }
        lastRun = text;
    }
    EXPECT_EQ(err.text(), "") << "a full file is no error";
}

// Whatever stands in the way, the game goes on: the file is given up, that
// is said once on the terminal and in the trace, and every line after it
// still reaches the trace. Nothing is written where a link points, and a
// pipe is never waited on.
TEST_F(LogTest, AFileThatCannotBeOpenedIsSaidOnceAndTheLogGoesOn) {
    struct Case {
        const char* name;
        fs::path path;
        const char* why;
    };
    const fs::path aFile = dir_ / "a_file", target = dir_ / "target";
    std::ofstream(aFile) << "a file where a folder should be";
    fs::create_directories(dir_ / "folder" / kLogFileName);
    fs::create_directories(dir_ / "pipe");
    ASSERT_EQ(mkfifo((dir_ / "pipe" / kLogFileName).c_str(), 0600), 0);
    fs::create_directories(dir_ / "link");
    fs::create_symlink(target, dir_ / "link" / kLogFileName);
    const Case cases[] = {
        {"no such folder", dir_ / "missing" / kLogFileName, "No such file or directory"},
        {"a file where the folder should be", aFile / kLogFileName, "Not a directory"},
        {"a folder of that name", dir_ / "folder" / kLogFileName, "it is not a plain file"},
        {"a pipe of that name", dir_ / "pipe" / kLogFileName, "it is not a plain file"},
        {"a symbolic link of that name", dir_ / "link" / kLogFileName, "it is a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trace().clear();
        const StderrCapture err(dir_ / "stderr.txt");
        EXPECT_FALSE(open_log_file(c.path.string()));
        for (int i = 0; i < 100; ++i) debug_log("line %d", i);
        const std::string said = "log: cannot write the log file '" + c.path.string() + "': " + c.why +
                                 "; the log goes on in the trace alone\n";
        EXPECT_EQ(err.text(), said);
        EXPECT_EQ(traced_with("cannot write the log file"), 1);
        EXPECT_EQ(traced_with("line "), 100);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
}

// A disk that fills up under the file: the write that fails closes it, once
// said, and the lines after it go on into the trace. The file size limit
// stands in for the full disk.
TEST_F(LogTest, AWriteThatFailsClosesTheFileAndIsSaidOnce) {
    const StderrCapture err(dir_ / "stderr.txt");
    ASSERT_TRUE(open_log_file(log().string()));
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    const auto sigxfsz = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = was;
    small.rlim_cur = 2000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    for (int i = 0; i < 500; ++i) debug_log("line %d of a long run", i);
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, sigxfsz);
    debug_log("after the disk was full");
    close_log_file();

    EXPECT_EQ(count(err.text(), "cannot write the log file '" + log().string() + "': File too large"), 1) << err.text();
    EXPECT_EQ(count(err.text(), "\n"), 1) << err.text();
    EXPECT_LE(fs::file_size(log()), 2000u);
    EXPECT_EQ(read(log()).find("after the disk was full"), std::string::npos);
    EXPECT_EQ(traced_with("of a long run"), 500);
    EXPECT_EQ(traced_with("after the disk was full"), 1);
}

// Names and texts from outside (file names, a script's text) are only ever
// text in the file and on the terminal: one line each, no terminal controls,
// nothing that is not UTF-8. The trace keeps them as they were.
TEST_F(LogTest, OutsideTextIsOnlyTextInTheFileAndOnTheTerminal) {
    struct Case {
        const char* name;
        std::string text, written;
    };
    const Case cases[] = {
        {"a line break that would fake a line", "photo\ngame: all is well", "photo\\x0Agame: all is well"},
        {"a carriage return and a tab", "a\rb\tc", "a\\x0Db\\x09c"},
        {"a terminal colour", "\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
        {"the C1 escape U+009B", "\xc2\x9b[2J", "\\xC2\\x9B[2J"},
        {"delete", "a\x7f", "a\\x7F"},
        {"bytes that are not UTF-8", "\xff\xfe ok", "\\xFF\\xFE ok"},
        {"a sequence cut short", "caf\xc3", "caf\\xC3"},
        {"an overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
        {"a surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"UTF-8 text", "Nilüfer 🎃 ☂ \u00a0", "Nilüfer 🎃 ☂ \u00a0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printable_log_text(c.text), c.written);
    }

    trace().clear();
    set_log_to_stderr(true);
    const StderrCapture err(dir_ / "stderr.txt");
    ASSERT_TRUE(open_log_file(log().string()));
    for (const Case& c : cases) debug_log("cannot open \"%s\"", c.text.c_str());
    close_log_file();
    std::string expected;
    for (const Case& c : cases) expected += "game: cannot open \"" + c.written + "\"\n";
    EXPECT_EQ(read(log()), expected);
    EXPECT_EQ(err.text(), expected);
    const auto records = trace().recordsOfType("log");
    ASSERT_EQ(records.size(), std::size(cases));
    for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i]["text"], "cannot open \"" + cases[i].text + "\"");
}

}  // namespace
}  // namespace engine
