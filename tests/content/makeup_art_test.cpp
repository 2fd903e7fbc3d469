// The makeup side panel: at its factor every thumbnail's touch box (its
// image) stays clear of its neighbours' in the panel's slots and of the side
// arrows, and the side next arrow clear of the strip's next arrow below it,
// so one tap never applies two items, or pages and applies at once.
#include "rig/rig_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using rig_test::LayerImage;

constexpr double kBackArrowY = 1000;    // over slot 1, on page 1
constexpr double kStripNextY = 310.334534;
constexpr double kSideNextLowest = 370;  // on page 0, lens (375 for the others)

struct Panel {
    const char* pattern;
    double factor;
    std::vector<std::vector<double>> page0;  // as each way of reaching it places them
    std::vector<double> page1;
    double next_arrow_y;  // on page 0 as its button opens it
};

const std::vector<double> kSlots = {925, 810, 695, 580, 465};
const std::vector<Panel> kPanels = {
    {"Lence %d_Penal.png", 1, {kSlots}, kSlots, 370},
    {"Hair %d_Penal.png", 0.6, {kSlots}, {915, 800, 685, 570, 455}, 375},
    {"Eye Lash %d_Penal.png", 0.8, {{915, 810, 695, 580, 465}}, {920, 810, 695, 580, 465}, 375},
    {"Eye Shadow %d_Penal.png", 0.7, {kSlots}, kSlots, 375},
    {"Lip %d_Penal.png", 1, {kSlots}, kSlots, 375},
    {"Blusher %d_Penal.png", 1, {kSlots}, kSlots, 375},
    {"Earing %d_Penal.png", 1, {kSlots}, kSlots, 375},
    {"neckless_panel_%d.png", 0.5, {kSlots, {920, 810, 695, 580, 465}}, {915, 810, 695, 580, 450}, 375},
};

double half_height(const char* file) {
    const LayerImage im(file);
    return im.ok() ? im.height() / 2.0 : -1;
}

// Boxes count their edges, so touching boxes share a point: every gap must
// be more than zero.
TEST(MakeupArt, ThumbnailTouchBoxesStayInTheirSlots) {
    const double next_half = half_height("dress_up_next_button.png");
    const double back_bottom = kBackArrowY - half_height("dress_up_back_button.png");
    for (const Panel& panel : kPanels) {
        for (int n = 1; n <= 10; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, panel.pattern, n);
            SCOPED_TRACE(name);
            const double half = half_height(name) * panel.factor;
            ASSERT_GT(half, 0) << "missing image";
            const int slot = (n - 1) % 5;
            const std::vector<std::vector<double>> pages =
                n <= 5 ? panel.page0 : std::vector<std::vector<double>>{panel.page1};
            for (const std::vector<double>& y : pages) {
                if (slot > 0) {
                    EXPECT_GT(y[slot - 1] - y[slot], 2 * half) << "overlaps the slot above";
                }
                if (n == 5) {
                    EXPECT_GT(y[slot] - half, panel.next_arrow_y + next_half) << "overlaps the side next arrow";
                }
                if (n == 6) {
                    EXPECT_LT(y[slot] + half, back_bottom) << "overlaps the side back arrow";
                }
            }
        }
    }
}

TEST(MakeupArt, TheSideNextArrowStaysClearOfTheStripNextArrow) {
    const double strip_top = kStripNextY + half_height("down_panal_next_button.png");
    const double side_bottom = kSideNextLowest - half_height("dress_up_next_button.png");
    EXPECT_LT(strip_top, side_bottom);
}

}  // namespace
