// The window's size and place in the display's usable area, frame included.
#include "engine/video.h"

#include <gtest/gtest.h>

namespace {

using engine::WindowFrame;
using engine::WindowPlace;

TEST(WindowFitTest, TheWholeWindowFitsTheUsableAreaInTheDesignsProportions) {
    struct Case {
        const char* what;
        WindowPlace usable;
        WindowFrame frame;  // top, left, bottom, right
        int designW, designH;
        WindowPlace want;
    };
    const Case cases[] = {
        {"room to spare: the design size, centred", {0, 0, 1920, 1200}, {}, 768, 1024, {576, 88, 768, 1024}},
        {"room to spare with a title bar", {0, 0, 1920, 1200}, {30, 1, 1, 1}, 768, 1024, {576, 102, 768, 1024}},
        {"exactly the room: no frame", {0, 0, 768, 1024}, {}, 768, 1024, {0, 0, 768, 1024}},
        {"exactly the room but for the title bar", {0, 0, 768, 1024}, {37, 0, 0, 0}, 768, 1024,
         {(768 - 740) / 2, 37, 740, 987}},
        // A 1080p screen with a 27-pixel top panel and a 37-pixel title bar:
        // 1053 - 37 = 1016 rows left, so the picture is 762 x 1016.
        {"a panel and a title bar", {0, 27, 1920, 1053}, {37, 0, 0, 0}, 768, 1024, {579, 64, 762, 1016}},
        {"a usable area smaller than the design", {0, 0, 1366, 728}, {}, 768, 1024, {410, 0, 546, 728}},
        {"a frame on every side of a small area", {0, 0, 1366, 728}, {28, 4, 4, 4}, 768, 1024,
         {4 + (1358 - 522) / 2, 28, 522, 696}},
        {"odd sizes round down and still fit", {10, 20, 601, 799}, {31, 3, 5, 2}, 767, 1023,
         {13 + (596 - 572) / 2, 51, 572, 763}},
        {"a narrow area: the width sets the scale", {0, 0, 500, 1600}, {20, 5, 5, 5}, 768, 1024,
         {5, 20 + (1575 - 652) / 2, 490, 653}},
        {"a landscape design in a portrait area", {0, 0, 800, 1280}, {}, 1024, 768, {0, 340, 800, 600}},
        {"an area away from the origin (a second display)", {1920, 0, 1920, 1080}, {}, 768, 1024,
         {1920 + 576, 28, 768, 1024}},
        {"a short second display", {1920, 100, 1280, 800}, {25, 0, 0, 0}, 768, 1024,
         {1920 + (1280 - 581) / 2, 125, 581, 775}},
        {"a frame that leaves no room is left out", {0, 0, 600, 800}, {900, 0, 0, 0}, 768, 1024,
         {0, 0, 600, 800}},
        {"no usable area: the design size", {0, 0, 0, 0}, {30, 0, 0, 0}, 768, 1024, {0, 0, 768, 1024}},
        {"a tiny area still gets a window", {0, 0, 3, 2}, {}, 768, 1024, {1, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowPlace got = engine::fit_window(c.usable, c.frame, c.designW, c.designH);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
        EXPECT_EQ(got.w, c.want.w);
        EXPECT_EQ(got.h, c.want.h);
        if (c.usable.w <= 0) continue;
        // Whatever the case, the window with its frame lies inside the area
        // (a frame left out aside), and never grows past the design.
        const bool framed = c.frame.top + c.frame.bottom < c.usable.h;
        EXPECT_GE(got.y - (framed ? c.frame.top : 0), c.usable.y);
        EXPECT_LE(got.y + got.h + (framed ? c.frame.bottom : 0), c.usable.y + c.usable.h);
        EXPECT_GE(got.x - c.frame.left, c.usable.x);
        EXPECT_LE(got.x + got.w + c.frame.right, c.usable.x + c.usable.w);
        EXPECT_LE(got.w, c.designW);
        EXPECT_LE(got.h, c.designH);
    }
}

}  // namespace
