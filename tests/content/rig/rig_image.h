#pragma once
// Reading the generated layer images for the rig tests: where their visible
// pixels lie, in the design units of the screen that places them.

#include "tools/artgen/spa_rig.h"

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>

namespace rig_test {

using artgen::Pt;

// One generated PNG, loaded with cairo.
class LayerImage {
public:
    // Loads `file` from the built assets folder; ok() is false when it is missing.
    explicit LayerImage(const std::string& file);
    bool ok() const { return surface_ != nullptr; }
    int width() const { return w_; }
    int height() const { return h_; }
    double alpha(int i, int j) const;  // 0..1, pixel (i, j) with j down

    // A box in design units: centre +- half.
    struct Box {
        Pt centre, half;
    };
    // Alpha-weighted centre of the visible pixels (inside `box` if given), in
    // design units, for the image placed (centre anchor) at `placed`.
    // Empty when nothing is visible there.
    std::optional<Pt> visible_centre(Pt placed, std::optional<Box> box = std::nullopt) const;
    // Centre of the see-through pixels inside `box` (an opening such as an eye's).
    std::optional<Pt> hole_centre(Pt placed, Box box) const;
    // Opacity at design point p for the image placed at `placed`.
    double alpha_at(Pt placed, Pt p) const;

private:
    struct Free {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    std::unique_ptr<cairo_surface_t, Free> surface_;
    int w_ = 0, h_ = 0, stride_ = 0;
    const unsigned char* data_ = nullptr;
};

double distance(Pt a, Pt b);

}  // namespace rig_test
