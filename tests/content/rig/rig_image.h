#pragma once
// Reading the generated layer images for the rig tests: where their visible
// pixels lie, in the design units of the screen that places them. Images are
// read through SDL_image, as the game reads them.
#if __has_include("content_paths.h")
#include "content_paths.h"
#define RIG_TEST_HAS_CONTENT_PATHS 1
#endif

#include "tools/artgen/spa_rig.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace rig_test {

using artgen::Pt;

// The folder the game reads: GAME_ASSETS when the test runner sets it, else
// the build tree's content folder.
inline std::string assets_dir() {
    if (const char* env = std::getenv("GAME_ASSETS")) return env;
#ifdef RIG_TEST_HAS_CONTENT_PATHS
    return content::kAssetsDir;
#else
    return "assets";
#endif
}

inline double distance(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One generated PNG.
class LayerImage {
public:
    // A box in design units: centre +- half.
    struct Box {
        Pt centre, half;
    };

    explicit LayerImage(const std::string& file) {
        const std::string path = assets_dir() + "/" + file;
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return;
        surface_.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(raw);
    }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // Opacity 0..1 of pixel (i, j), rows from the top; 0 outside the image.
    double alpha(int i, int j) const {
        if (i < 0 || j < 0 || i >= width() || j >= height()) return 0;
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + j * surface_->pitch;
        return row[i * 4 + 3] / 255.0;
    }
    // Opacity at design point p for the image placed (centre anchor) at `placed`.
    double alpha_at(Pt placed, Pt p) const {
        return alpha(int(std::floor(p.x - (placed.x - width() / 2.0))),
                     int(std::floor(placed.y + height() / 2.0 - p.y)));
    }
    // Alpha-weighted centre of the visible pixels (inside `box` if given) in
    // design units, for the image placed at `placed`. Empty when nothing is
    // visible there.
    std::optional<Pt> visible_centre(Pt placed, std::optional<Box> box = std::nullopt) const {
        return weighted_centre(placed, box, [](double a) { return a; });
    }
    // Centre of the see-through pixels inside `box` (an opening such as an eye's).
    std::optional<Pt> hole_centre(Pt placed, Box box) const {
        return weighted_centre(placed, box, [](double a) { return a < 0.5 ? 1.0 : 0.0; });
    }

private:
    // Design point of pixel (i, j)'s centre.
    Pt design_of(Pt placed, double i, double j) const {
        return {placed.x - width() / 2.0 + i + 0.5, placed.y + height() / 2.0 - j - 0.5};
    }
    template <typename Weight>
    std::optional<Pt> weighted_centre(Pt placed, std::optional<Box> box, Weight weight) const {
        double sum = 0, si = 0, sj = 0;
        for (int j = 0; j < height(); ++j)
            for (int i = 0; i < width(); ++i) {
                if (box) {
                    const Pt d = design_of(placed, i, j);
                    if (std::abs(d.x - box->centre.x) > box->half.x || std::abs(d.y - box->centre.y) > box->half.y)
                        continue;
                }
                const double w = weight(alpha(i, j));
                sum += w;
                si += w * i;
                sj += w * j;
            }
        if (sum <= 0) return std::nullopt;
        return design_of(placed, si / sum, sj / sum);
    }

    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
};

// ---- checks shared by the rig tests ----
// Each reports through gtest; name the row with SCOPED_TRACE around it.

// How far, in design units, a centre may lie from the rig point.
constexpr double kTolerance = 2.0;

// The visible pixels of `im` placed at `placed` (inside `box` when given) are
// centred on `anchor`.
inline void expect_centred(const LayerImage& im, Pt placed, Pt anchor,
                           std::optional<LayerImage::Box> box = std::nullopt) {
    const auto c = im.visible_centre(placed, box);
    ASSERT_TRUE(c) << "nothing visible";
    EXPECT_LE(distance(*c, anchor), kTolerance)
        << "visible centre at (" << c->x << ", " << c->y << "), anchor (" << anchor.x << ", " << anchor.y << ")";
}

// An eye opening: the see-through pixels around `eye` (within the opening's
// size and a margin) are centred on it, and it is open in the middle.
inline void expect_eye_opening(const LayerImage& im, Pt placed, Pt eye) {
    const auto c = im.hole_centre(placed, {eye, {artgen::girl::kEyeOpenRx + 6, artgen::girl::kEyeOpenRy + 6}});
    ASSERT_TRUE(c) << "no opening";
    EXPECT_LE(distance(*c, eye), kTolerance) << "opening centred at (" << c->x << ", " << c->y << ")";
    EXPECT_LT(im.alpha_at(placed, eye), 0.01);
}

}  // namespace rig_test
