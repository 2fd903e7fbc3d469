// The dress-up side panel: at 0.6 scale every thumbnail's touch box (its
// image) stays clear of its neighbours' in the panel's slots and of the side
// arrows, so one tap never applies two items or pages and applies at once.
#include "rig/rig_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using rig_test::LayerImage;

constexpr double kThumbScale = 0.6;
constexpr double kNextArrowY = 171.559189;  // on page 0 (170.559189 after the dress button)
constexpr double kBackArrowY = 839.46051;   // on page 1

// Slot heights from top to bottom, page 0 (as each way of reaching it
// places them) and page 1.
struct Panel {
    const char* pattern;
    std::vector<std::vector<double>> page0;
    std::vector<double> page1;
};

const std::vector<Panel> kPanels = {
    {"Hair %d_Penal.png", {{755, 650, 530, 400, 280}, {750, 650, 530, 400, 280}}, {740, 630, 540, 400, 280}},
    {"Dress %d_Penal.png", {{750, 620, 495, 375, 255}}, {750, 620, 495, 375, 255}},
    {"Earing %d_Penal.png", {{750, 630, 515, 415, 300}}, {750, 630, 515, 415, 300}},
    {"neckless_panel_%d.png", {{730, 630, 530, 420, 300}}, {730, 630, 530, 420, 300}},
    {"Braclate %d_Penal.png", {{730, 620, 500, 370, 260}}, {730, 620, 500, 370, 260}},
    {"Shoe_panel_%d.png", {{745, 610, 485, 365, 250}, {740, 610, 485, 365, 250}}, {725, 610, 485, 365, 260}},
};

double half_height(const char* file) {
    const LayerImage im(file);
    return im.ok() ? im.height() / 2.0 : -1;
}

TEST(DressupArt, ThumbnailTouchBoxesStayInTheirSlots) {
    const double next_top = kNextArrowY + half_height("dress_up_next_button.png");
    const double back_bottom = kBackArrowY - half_height("dress_up_back_button.png");
    for (const Panel& panel : kPanels) {
        for (int n = 1; n <= 10; ++n) {
            char name[64];
            std::snprintf(name, sizeof name, panel.pattern, n);
            SCOPED_TRACE(name);
            const double half = half_height(name) * kThumbScale;
            ASSERT_GT(half, 0) << "missing image";
            const int slot = (n - 1) % 5;
            const std::vector<std::vector<double>> pages =
                n <= 5 ? panel.page0 : std::vector<std::vector<double>>{panel.page1};
            for (const std::vector<double>& y : pages) {
                if (slot > 0) {
                    EXPECT_GE(y[slot - 1] - y[slot], 2 * half) << "overlaps the slot above";
                }
                if (n == 5) {
                    EXPECT_GE(y[slot] - half, next_top) << "overlaps the side next arrow";
                }
                if (n == 6) {
                    EXPECT_LE(y[slot] + half, back_bottom) << "overlaps the side back arrow";
                }
            }
        }
    }
}

}  // namespace
