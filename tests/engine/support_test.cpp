// The trace, the debug log, the random source and the storage folders.
#include "engine/log.h"
#include "engine/random.h"
#include "engine/storage.h"
#include "engine/trace.h"
#include "stderr_capture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary one, removed afterwards.
class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() / ("engine_test_" + std::to_string(::getpid()) + "_" + std::to_string(n_++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
    static inline int n_ = 0;
};

TEST(Trace, RecordsCarryClockTypeAndFieldsAndStreamAsJsonLines) {
    trace().clear();
    TempDir dir;
    std::string file = dir.str() + "/trace.jsonl";
    ASSERT_TRUE(trace().openFile(file));
    trace().setClock(1.5, 90);
    debug_log("x= %f  y = %f", 1.0, 2.5);
    debug_log_tagged("main", "%s", std::string(5000, 'z').c_str());
    trace().record("missing", {{"path", "bad \xff name.png"}});
    trace().keepRecords(false);  // as in windowed play: to the file only
    trace().record("unkept");
    trace().keepRecords(true);
    trace().closeFile();
    trace().record("after_close");
    trace().setClock(0, 0);

    const auto& recs = trace().records();
    ASSERT_EQ(recs.size(), 4u);
    EXPECT_EQ(recs[0]["type"], "log");
    EXPECT_EQ(recs[0]["text"], "x= 1.000000  y = 2.500000");
    EXPECT_EQ(recs[0]["tag"], "game");
    EXPECT_EQ(recs[0]["t"], 1.5);
    EXPECT_EQ(recs[0]["frame"], 90);
    EXPECT_EQ(recs[1]["tag"], "main");
    EXPECT_EQ(recs[1]["text"].get<std::string>().size(), 5000u);
    EXPECT_EQ(trace().recordsOfType("missing").size(), 1u);

    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 4u);  // nothing after closeFile
    EXPECT_EQ(lines[0], recs[0]);
    EXPECT_EQ(lines[2]["type"], "missing");
    EXPECT_EQ(lines[3]["type"], "unkept");

    // A folder that is not there yet is made; one that cannot be is reported.
    ASSERT_TRUE(trace().openFile(dir.str() + "/new/folder/trace.jsonl"));
    trace().closeFile();
    std::string why;
    EXPECT_FALSE(trace().openFile(file + "/trace.jsonl", &why)) << "under a plain file";
    EXPECT_FALSE(why.empty());
    trace().clear();
}

// A disk that fills up mid-run: the file stops at the last whole record
// (the one that met the full disk is cut back off, where the file can be
// cut), later records are not written, and the trace says why, so the run
// can report it. The next file starts clean.
TEST(Trace, AFileThatFillsUpEndsWithItsLastWholeRecordAndSaysWhy) {
    TempDir dir;
    struct Case {
        const char* what;
        std::string path;
        rlim_t limit;  // bytes the file may grow to; 0 for no limit
        int error;
    };
    const Case cases[] = {
        {"a full device", "/dev/full", 0, ENOSPC},
        {"a file past the size it may grow to", dir.str() + "/limited.jsonl", 1000, EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(trace().openFile(c.path));
        EXPECT_EQ(trace().fileError(), "");
        // What a full disk does to this one file.
        rlimit was{};
        getrlimit(RLIMIT_FSIZE, &was);
        void (*wasXfsz)(int) = std::signal(SIGXFSZ, SIG_IGN);
        if (c.limit) {
            rlimit small = was;
            small.rlim_cur = c.limit;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        for (int i = 0; i < 100; ++i) trace().record("n", {{"i", i}, {"pad", std::string(30, 'p')}});
        setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, wasXfsz);
        trace().record("after the disk had room again");
        trace().closeFile();
        EXPECT_EQ(trace().fileError(), std::strerror(c.error));

        if (!c.limit) continue;
        std::ifstream in(c.path, std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        ASSERT_FALSE(text.empty());
        EXPECT_LE(text.size(), c.limit);
        EXPECT_EQ(text.back(), '\n') << "the last record is cut";
        std::istringstream lines(text);
        int n = 0;
        for (std::string line; std::getline(lines, line); ++n) {
            const nlohmann::json rec = nlohmann::json::parse(line, nullptr, false);
            ASSERT_FALSE(rec.is_discarded()) << line;
            EXPECT_EQ(rec["i"], n);
        }
        EXPECT_GT(n, 0);
        EXPECT_LT(n, 100);
    }
    ASSERT_TRUE(trace().openFile(dir.str() + "/next.jsonl"));
    EXPECT_EQ(trace().fileError(), "");
    trace().closeFile();
    trace().clear();
}

// A caller that keeps records gets the newest ones only, however long the
// run, and can still find a record by its number since the last clear.
TEST(Trace, KeptRecordsStayWithinTheLimitAndKeepTheNewest) {
    trace().clear();
    trace().keepRecords(true, 100);
    for (int i = 0; i < 1000; ++i) trace().record("n", {{"i", i}});
    const auto& recs = trace().records();
    EXPECT_LE(recs.size(), 100u);
    EXPECT_GE(recs.size(), 75u);
    EXPECT_EQ(recs.back()["i"], 999);
    EXPECT_EQ(trace().dropped() + recs.size(), 1000u);
    EXPECT_EQ(recs.front()["i"], int(trace().dropped()));

    trace().keepRecords(true, 10);  // a lower limit applies at once
    EXPECT_EQ(trace().records().size(), 10u);
    EXPECT_EQ(trace().records().front()["i"], 990);

    trace().keepRecords(false);
    trace().record("unkept");
    EXPECT_EQ(trace().records().back()["i"], 999);
    trace().keepRecords(true);
    trace().clear();
    EXPECT_EQ(trace().dropped(), 0u);
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    seed_random(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 8; ++i) first.push_back(random_u32());
    seed_random(42);
    for (uint32_t v : first) EXPECT_EQ(random_u32(), v);
    seed_random(43);
    EXPECT_NE(random_u32(), first[0]);

    std::set<uint32_t> seen;
    float lo = 0, hi = 0;
    for (int i = 0; i < 3000; ++i) {
        uint32_t v = random_below(3);
        ASSERT_LT(v, 3u);
        seen.insert(v);
        float f = random_minus1_1();
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
        lo = std::min(lo, f), hi = std::max(hi, f);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_LT(lo, -0.99f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(random_below(1), 0u);
}

TEST(Storage, AssetPathsAndFiles) {
    std::string saved = assets_dir();
    TempDir dir;
    set_assets_dir(dir.str());
    EXPECT_EQ(asset_path("fonts/Marker Felt.ttf"), dir.str() + "/fonts/Marker Felt.ttf");
    set_assets_dir(dir.str() + "/");
    EXPECT_EQ(asset_path("spa_I Pad Size.png"), dir.str() + "/spa_I Pad Size.png");
    set_assets_dir("");
    EXPECT_EQ(asset_path("a.png"), "a.png");
    set_assets_dir(saved);

    std::string out = "untouched";
    {
        std::ofstream(dir.str() + "/data.bin", std::ios::binary) << std::string("a\0b", 3);
    }
    ASSERT_TRUE(read_file(dir.str() + "/data.bin", out));
    EXPECT_EQ(out, std::string("a\0b", 3));
    out = "untouched";
    EXPECT_FALSE(read_file(dir.str() + "/absent.png", out));
    EXPECT_FALSE(read_file(dir.str(), out));  // a folder is no file
    EXPECT_EQ(out, "untouched");
}

// Every read is bounded by the bytes it reads, not by what the file says it
// holds: a device with no end is cut off at the bound, and a pipe no one
// writes to reads as empty instead of waiting. A refused file leaves `out`
// as it was and says why.
TEST(Storage, ReadsStopAtTheirBoundAndSayWhy) {
    TempDir dir;
    const std::string exact = dir.str() + "/exact.txt", over = dir.str() + "/over.txt", fifo = dir.str() + "/pipe";
    std::ofstream(exact, std::ios::binary) << std::string(1000, 'a');
    std::ofstream(over, std::ios::binary) << std::string(1001, 'a');
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        size_t bound;
        bool read;
        size_t bytes;        // when read
        std::string reason;  // when refused
    };
    const Case cases[] = {
        {"a file of exactly the bound", exact, 1000, true, 1000, ""},
        {"a byte over the bound", over, 1000, false, 0, "it holds more than 1000 bytes"},
        {"a device that never ends", "/dev/zero", size_t(4) << 20, false, 0, "it holds more than 4 MB"},
        {"an empty device", "/dev/null", 1000, true, 0, ""},
        {"a pipe with no writer", fifo, 1000, true, 0, ""},
        {"a folder", dir.str(), 1000, false, 0, "it is a folder"},
        {"no file", dir.str() + "/absent.txt", 1000, false, 0, "No such file or directory"},
        {"under a file", exact + "/inner.txt", 1000, false, 0, "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = "untouched", why;
        EXPECT_EQ(read_file(c.path, out, c.bound, &why), c.read) << why;
        if (c.read) {
            EXPECT_EQ(out.size(), c.bytes);
        } else {
            EXPECT_EQ(out, "untouched");
            EXPECT_EQ(why, c.reason);
        }
    }
    EXPECT_EQ(byte_size_text(kMaxScriptBytes), "16 MB");
    EXPECT_EQ(byte_size_text(2048), "2 KB");
}

// A folder named for the game's files is there afterwards, or the reason it
// cannot be says what is in the way (not "File exists").
TEST(Storage, MakeFolderSaysWhatIsInTheWay) {
    TempDir dir;
    const std::string file = dir.str() + "/file";
    std::ofstream(file) << "x";
    struct Case {
        const char* name;
        std::string path;
        bool made;
        std::string reason;
    };
    const Case cases[] = {
        {"there already", dir.str(), true, ""},
        {"new, two deep", dir.str() + "/a/b", true, ""},
        {"a device", "/dev/null", false, "it is not a folder"},
        {"a plain file", file, false, "it is not a folder"},
        {"under a plain file", file + "/inner", false, "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(make_folder(c.path, &why), c.made) << why;
        EXPECT_EQ(why, c.reason);
        EXPECT_EQ(fs::is_directory(c.path), c.made);
    }
}

TEST(Storage, WritableFolderIsMadeOnFirstUse) {
    TempDir dir;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", (dir.str() + "/xdg").c_str(), 1);
    set_writable_dir("");
    EXPECT_EQ(writable_dir(), dir.str() + "/xdg/zorvane/");
    EXPECT_TRUE(fs::is_directory(dir.str() + "/xdg/zorvane"));

    set_writable_dir(dir.str() + "/chosen/deep");
    EXPECT_EQ(writable_dir(), dir.str() + "/chosen/deep/");
    EXPECT_TRUE(fs::is_directory(dir.str() + "/chosen/deep"));

    set_writable_dir("");
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

// Where the folder goes with none chosen: XDG_DATA_HOME, else HOME, else the
// password database's home, each taken only when it is an absolute path; a
// relative or empty one is as good as unset. With none, nowhere: never a
// folder under wherever the game was started from.
TEST(Storage, DefaultWritableFolderIsOnlyEverAnAbsolutePath) {
    struct Case {
        const char* what;
        const char* xdg;
        const char* home;
        const char* account;
        std::string folder;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME first", "/data", "/home/a", "/home/b", "/data/zorvane"},
        {"XDG_DATA_HOME with a slash", "/data/", "/home/a", "/home/b", "/data/zorvane"},
        {"relative XDG_DATA_HOME", "data", "/home/a", "/home/b", "/home/a/.local/share/zorvane"},
        {"empty XDG_DATA_HOME", "", "/home/a", "/home/b", "/home/a/.local/share/zorvane"},
        {"XDG_DATA_HOME with a tilde", "~/data", "/home/a/", "/home/b", "/home/a/.local/share/zorvane"},
        {"no HOME", nullptr, nullptr, "/home/b", "/home/b/.local/share/zorvane"},
        {"empty HOME", nullptr, "", "/home/b", "/home/b/.local/share/zorvane"},
        {"relative HOME", nullptr, "home/a", "/home/b", "/home/b/.local/share/zorvane"},
        {"HOME of a dot", nullptr, ".", "/home/b", "/home/b/.local/share/zorvane"},
        {"all relative", "data", "home/a", "home/b", ""},
        {"nothing at all", nullptr, nullptr, nullptr, ""},
        {"empty account home", nullptr, nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(default_writable_dir(c.xdg, c.home, c.account), c.folder);
    }

    // A folder chosen as a relative path is refused, said in the log, and
    // nothing is made where the game happens to be. The terminal is told
    // once, not at every save that asks again.
    TempDir dir;
    const fs::path started = fs::current_path();
    fs::current_path(dir.str());
    const bool kept = trace().keepsRecords();
    trace().keepRecords(true);
    trace().clear();
    set_writable_dir("relative storage");
    {
        const StderrCapture err(fs::path(dir.str()) / "stderr.txt");
        for (int save = 0; save < 3; ++save) EXPECT_EQ(writable_dir(), "");
        EXPECT_EQ(err.text(),
                  "storage: not saving in relative storage: the writable folder must be an absolute path\n");
    }
    EXPECT_FALSE(fs::exists(fs::path(dir.str()) / "relative storage"));
    EXPECT_EQ(trace().recordsOfType("log").size(), 3u);
    set_writable_dir("");
    trace().keepRecords(kept);
    fs::current_path(started);
}

}  // namespace
