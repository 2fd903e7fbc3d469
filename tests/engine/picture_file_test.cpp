// Replacing a saved picture: a process killed at any moment of a save, or a
// disk that fills up during one, leaves the earlier picture or the new one in
// place, whole, never a torn file.
//
// No renderer here: the child process only encodes and renames, so it can be
// forked safely and killed wherever it happens to be.
#include "engine/render_internal.h"
#include "engine/safe_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Surface {
    SDL_Surface* s = nullptr;
    ~Surface() { SDL_FreeSurface(s); }
};

// A 384 x 512 picture of noise (slow to encode, so kills land mid-write)
// with a seed of its own.
void fill_noise(Surface& out, unsigned seed) {
    out.s = SDL_CreateRGBSurfaceWithFormat(0, 384, 512, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(out.s, nullptr);
    std::mt19937 rng(seed);
    for (int y = 0; y < out.s->h; ++y) {
        auto* row = static_cast<uint8_t*>(out.s->pixels) + y * out.s->pitch;
        for (int x = 0; x < out.s->w * 4; ++x) row[x] = static_cast<uint8_t>(rng());
    }
}

// A folder of its own for one test, gone with it.
struct TempFolder {
    fs::path path;
    explicit TempFolder(const std::string& name)
        : path(fs::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A PNG file, or PNG bytes, as RGBA pixels; null when it does not decode.
void load_rgba(SDL_RWops* rw, Surface& out) {
    SDL_Surface* raw = IMG_Load_RW(rw, 1);
    if (!raw) return;
    out.s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
}

bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        if (std::memcmp(ra, rb, size_t(a->w) * 4) != 0) return false;
    }
    return true;
}

// The encoder is our own: what it writes decodes to the very pixels it was
// given, alpha included, whatever the surface's format and size (rows of
// odd lengths, a single column, a 24-bit picture that gains opaque alpha,
// more rows than it filters at a time, noise that packs to more than it
// hands on at a time).
TEST(PictureFile, EncodedPicturesDecodeToTheSamePixels) {
    struct Case {
        const char* what;
        int w, h;
        Uint32 format;
    };
    const Case cases[] = {
        {"RGBA, odd width", 37, 5, SDL_PIXELFORMAT_RGBA32},
        {"one column", 1, 9, SDL_PIXELFORMAT_RGBA32},
        {"one pixel", 1, 1, SDL_PIXELFORMAT_RGBA32},
        {"ARGB order", 20, 3, SDL_PIXELFORMAT_ARGB8888},
        {"24-bit", 13, 4, SDL_PIXELFORMAT_RGB24},
        {"rows in several batches, the last one short", 41, 37, SDL_PIXELFORMAT_RGBA32},
        {"more packed data than one output buffer", 300, 80, SDL_PIXELFORMAT_RGBA32},
    };
    std::mt19937 rng(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface rgba;
        rgba.s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(rgba.s, nullptr);
        const bool opaque = SDL_ISPIXELFORMAT_ALPHA(c.format) == SDL_FALSE;
        for (int y = 0; y < c.h; ++y) {
            auto* row = static_cast<uint8_t*>(rgba.s->pixels) + y * rgba.s->pitch;
            for (int x = 0; x < c.w * 4; ++x) row[x] = (opaque && x % 4 == 3) ? 255 : static_cast<uint8_t>(rng());
        }
        Surface given;
        given.s = SDL_ConvertSurfaceFormat(rgba.s, c.format, 0);
        ASSERT_NE(given.s, nullptr);

        std::vector<unsigned char> png;
        ASSERT_TRUE(engine::encode_png(given.s, png));
        Surface decoded;
        load_rgba(SDL_RWFromConstMem(png.data(), int(png.size())), decoded);
        ASSERT_NE(decoded.s, nullptr) << IMG_GetError();
        EXPECT_TRUE(same_pixels(decoded.s, rgba.s));
    }
}

TEST(PictureFile, ASaveKilledAnywhereLeavesTheOldPictureOrTheNewOneWhole) {
    const TempFolder dir("picture_file");
    const std::string file = (dir.path / "Image_Save.png").string();

    Surface first, second;
    fill_noise(first, 1);
    fill_noise(second, 2);
    // One save timed, so that the kills spread over the child's first two saves.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(engine::write_png_replacing(first.s, file));
    const auto one_save = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);

    std::mt19937 rng(12345);
    // The child saves the two pictures in turn, so kills spread over a few of
    // its saves fall on both sides of a rename. A loaded machine runs the child
    // at its own pace: until both pictures have been seen, every 24 rounds
    // the kills spread over twice as long.
    long spread_us = std::max(long(one_save.count()) * 5 / 2, 1L);
    int saw_first = 0, saw_second = 0;
    for (int round = 0; round < 24 || ((saw_first == 0 || saw_second == 0) && round < 24 * 7); ++round) {
        if (round > 0 && round % 24 == 0) spread_us *= 2;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves the two pictures in turn until killed.
            for (;;) {
                engine::write_png_replacing(second.s, file);
                engine::write_png_replacing(first.s, file);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long>(0, spread_us)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        SCOPED_TRACE("round " + std::to_string(round));
        Surface loaded;
        load_rgba(SDL_RWFromFile(file.c_str(), "rb"), loaded);
        ASSERT_NE(loaded.s, nullptr) << "unreadable after a kill: " << IMG_GetError();
        const bool is_first = same_pixels(loaded.s, first.s), is_second = same_pixels(loaded.s, second.s);
        EXPECT_TRUE(is_first || is_second) << "neither picture";
        saw_first += is_first;
        saw_second += is_second;
    }
    // The kills fell on both sides of a rename at least once.
    EXPECT_GT(saw_first, 0);
    EXPECT_GT(saw_second, 0);

    // What the killed saves left behind goes at the next start, and the
    // picture stays.
    engine::remove_stale_temporaries(dir.path.string(), {"Image_Save.png"});
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Image_Save.png"});
}

// Only temporary files of our own naming, for a file the game keeps there,
// left by a process that is gone, are removed; everything else in the folder
// stays, whatever its name looks like.
TEST(PictureFile, StartUpClearsOnlyTemporariesOfSavesThatDied) {
    const TempFolder dir("picture_stale");
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone), alive = std::to_string(getppid()), me = std::to_string(getpid());
    const std::vector<std::string> own = {"Image_Save.png", "Other picture.png"};

    struct Entry {
        std::string name;
        bool folder;
        bool removed;
    };
    const Entry entries[] = {
        {"Image_Save.png.tmp" + dead, false, true},
        {"Other picture.png.tmp" + dead, false, true},
        {"Image_Save.png", false, false},
        {"Image_Save.png.tmp" + alive, false, false},  // another game still saving
        {"Image_Save.png.tmp" + me, false, false},     // this process's own save
        {"Image_Save.png.tmp", false, false},
        {"Image_Save.png.tmp12ab", false, false},
        {"Image_Save.png.tmp" + dead + ".tmp" + dead, false, false},
        {".tmp" + dead, false, false},
        {"notes.txt", false, false},
        {"saves.tmp" + dead, true, false},  // a folder
        // The player's own files, whose names end the same way.
        {"thesis.tmp" + dead, false, false},
        {"backup.tar.tmp" + dead, false, false},
        {"old Image_Save.png.tmp" + dead, false, false},
        {"Image_Save.png.bak.tmp" + dead, false, false},
        {"Image_Save.pn.tmp" + dead, false, false},
    };
    for (const Entry& e : entries) {
        if (e.folder) std::filesystem::create_directory(dir.path / e.name);
        else std::ofstream(dir.path / e.name) << "x";
    }
    // Only names that begin as asked, where a prefix says which are ours.
    EXPECT_EQ(engine::remove_stale_temporaries_with_prefix(dir.path.string(), "Other "), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path / ("Other picture.png.tmp" + dead)));
    EXPECT_EQ(engine::remove_stale_temporaries_with_prefix(dir.path.string(), ""), 0);
    std::ofstream(dir.path / ("Other picture.png.tmp" + dead)) << "x";
    EXPECT_EQ(engine::remove_stale_temporaries(dir.path.string(), own), 2);
    for (const Entry& e : entries) EXPECT_EQ(std::filesystem::exists(dir.path / e.name), !e.removed) << e.name;
    // A game that keeps no files there clears none.
    std::ofstream(dir.path / entries[0].name) << "x";
    EXPECT_EQ(engine::remove_stale_temporaries(dir.path.string(), {}), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path / entries[0].name));
    EXPECT_EQ(engine::remove_stale_temporaries((dir.path / "no such folder").string(), own), 0);
}

// A file under a new name (an exported copy) appears whole, and never over
// a file that has the name already.
TEST(PictureFile, ANewFileAppearsWholeAndNeverOverAnother) {
    const TempFolder dir("picture_new");
    const std::vector<unsigned char> data(10000, 'n');
    std::ofstream(dir.path / "taken.png") << "kept";
    struct Case {
        const char* what;
        fs::path path;
        bool made;
        int error;  // errno's reason on failure
    };
    const Case cases[] = {
        {"a free name", dir.path / "free.png", true, 0},
        {"a name taken", dir.path / "taken.png", false, EEXIST},
        {"no such folder", dir.path / "missing" / "free.png", false, ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(engine::create_file(c.path.string(), data, error), c.made);
        EXPECT_EQ(error, c.made ? "" : std::strerror(c.error));
        if (c.made) {
            EXPECT_EQ(fs::file_size(c.path), data.size());
        }
    }
    std::ifstream kept(dir.path / "taken.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"free.png", "taken.png"})) << "no temporary file left behind";
}

TEST(PictureFile, ASaveThatRunsOutOfRoomFailsAndLeavesTheEarlierPictureWhole) {
    const TempFolder dir("picture_full");
    const std::string file = (dir.path / "Image_Save.png").string();
    Surface first, second;
    fill_noise(first, 1);
    fill_noise(second, 2);
    ASSERT_TRUE(engine::write_png_replacing(first.s, file));

    // Writes beyond a few kilobytes fail, as on a full disk.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit small{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
        _exit(engine::write_png_replacing(second.s, file) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save said it had succeeded";

    Surface loaded;
    load_rgba(SDL_RWFromFile(file.c_str(), "rb"), loaded);
    ASSERT_NE(loaded.s, nullptr) << IMG_GetError();
    EXPECT_TRUE(same_pixels(loaded.s, first.s));
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir.path)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Image_Save.png"}) << "no temporary file left behind";
}

}  // namespace
