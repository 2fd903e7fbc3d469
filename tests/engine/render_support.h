#pragma once
// Drawing tests: the headless view, opened once per test binary, and a
// temporary assets folder with small images the tests paint themselves.

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/storage.h"
#include "engine/texture.h"
#include "engine/trace.h"
#include "engine/video.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace render_test {

namespace fs = std::filesystem;
using engine::Color4B;

inline fs::path make_temp_dir(const char* tag) {
    std::string pattern = (fs::temp_directory_path() / (std::string("render_") + tag + "_XXXXXX")).string();
    char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    return made ? fs::path(made) : fs::temp_directory_path();
}

// A w x h image made of vertical (or horizontal) bands of the given colours,
// the first band on the left (or at the top).
inline void write_bands(const fs::path& file, int w, int h, const std::vector<Color4B>& bands,
                        bool horizontal = false) {
    fs::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    const int n = int(bands.size());
    for (int i = 0; i < n; ++i) {
        SDL_Rect r = horizontal ? SDL_Rect{0, h * i / n, w, h * (i + 1) / n - h * i / n}
                                : SDL_Rect{w * i / n, 0, w * (i + 1) / n - w * i / n, h};
        const Color4B c = bands[size_t(i)];
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    }
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// Pixels read back, addressed in design points of a 768 x 1024 frame
// (origin bottom-left) for the window, or by row for a texture.
struct Picture {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    Color4B row(int x, int y) const {
        const uint8_t* p = px.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    Color4B at(float designX, float designY) const {
        return row(int(designX * w / 768), h - 1 - int(designY * h / 1024));
    }
};

inline ::testing::AssertionResult near(Color4B got, Color4B want, int tol = 3) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol && d(got.a, want.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                         << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                                         << int(want.b) << "," << int(want.a) << ")";
}

inline size_t count_records(const std::string& type, const std::string& path) {
    size_t n = 0;
    for (const auto& r : engine::trace().recordsOfType(type))
        if (r.value("path", std::string()) == path) ++n;
    return n;
}

// Opens the headless view for the whole binary (closed at exit) and gives
// every test its own assets folder and a clean trace.
class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static struct View {
            View() { ok = engine::video_open(true, "render tests", 768, 1024); }
            ~View() { engine::video_close(); }
            bool ok = false;
        } view;
        viewOpen_ = view.ok;
    }
    void SetUp() override {
        ASSERT_TRUE(viewOpen_) << "the headless view did not open";
        assets_ = make_temp_dir("assets");
        engine::set_assets_dir(assets_.string());
        engine::trace().clear();
    }
    void TearDown() override {
        engine::texture_cache().clear();
        std::error_code ec;
        fs::remove_all(assets_, ec);
    }
    engine::Renderer& renderer() { return *engine::current_renderer(); }

    // Draws `root` as a window frame and reads it back (before presenting).
    Picture drawFrame(engine::Node& root) {
        engine::Renderer& r = renderer();
        r.beginFrame();
        r.drawTree(root);
        Picture p;
        EXPECT_TRUE(engine::video_read_pixels(p.px, p.w, p.h));
        r.endFrame();
        return p;
    }

    fs::path assets_;
    static inline bool viewOpen_ = false;
};

}  // namespace render_test
