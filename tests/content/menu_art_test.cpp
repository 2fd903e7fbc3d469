// The menu and room artwork fits the places the screens put it: backgrounds
// have no holes, buttons are big enough for a child's finger at the scale
// they are shown and look round on the screens' squeezed layers, the hub's
// gear clears its home button, the hub house frames its four activity
// buttons and the photo pop-up's phone frame leaves the captured picture
// visible.
#if __has_include("content_paths.h")
#include "content_paths.h"
#define MENU_ART_HAS_CONTENT_PATHS 1
#endif

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The folder the game reads: GAME_ASSETS when the test runner sets it, else
// the build tree's content folder.
std::string assets_dir() {
    if (const char* env = std::getenv("GAME_ASSETS")) return env;
#ifdef MENU_ART_HAS_CONTENT_PATHS
    return content::kAssetsDir;
#else
    return "assets";
#endif
}

// An image's alpha channel, read through SDL_image like the game reads it.
class Alpha {
public:
    explicit Alpha(const std::string& name) {
        const std::string path = assets_dir() + "/" + name;
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return;
        surface_.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
        SDL_FreeSurface(raw);
    }
    bool loaded() const { return surface_ != nullptr; }
    int w() const { return surface_->w; }
    int h() const { return surface_->h; }
    // Alpha at pixel (x, y), image rows from the top; 0 outside the image.
    int at(int x, int y) const {
        if (x < 0 || y < 0 || x >= w() || y >= h()) return 0;
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        return row[x * 4 + 3];
    }
    // Red, green and blue at pixel (x, y), inside the image.
    std::array<int, 3> rgb(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // The box of the pixels more than half opaque: columns [left, right),
    // rows [top, bottom) from the top; empty when there are none.
    struct Box {
        int left, top, right, bottom;
        int width() const { return std::max(0, right - left); }
        int height() const { return std::max(0, bottom - top); }
    };
    Box opaque_box() const {
        Box b{w(), h(), 0, 0};
        for (int y = 0; y < h(); ++y) {
            for (int x = 0; x < w(); ++x) {
                if (at(x, y) > 127) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x + 1);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y + 1);
                }
            }
        }
        return b;
    }
    int opaque_width() const { return opaque_box().width(); }

private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
};

// The icon, for the launcher and the window, at each size it is drawn at:
// square, one rounded tile inset from the edges (clear corners, opaque
// middle), the whole picture scaled rather than a corner of it.
TEST(MenuArt, IconIsOneRoundedTileAtEverySize) {
    const struct {
        const char* name;
        int size;
    } icons[] = {{"icon/zorvane-256.png", 256}, {"icon/zorvane-64.png", 64}, {"icon/zorvane-192.png", 192},
                 {"icon/zorvane-512.png", 512}};
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.name);
        const Alpha img(icon.name);
        ASSERT_TRUE(img.loaded());
        ASSERT_EQ(img.w(), icon.size);
        ASSERT_EQ(img.h(), icon.size);
        const int last = icon.size - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) EXPECT_EQ(img.at(x, y), 0) << x << "," << y;
        EXPECT_EQ(img.at(icon.size / 2, icon.size / 2), 255);
        const Alpha::Box box = img.opaque_box();
        for (int edge : {box.left, box.top, icon.size - box.right, icon.size - box.bottom}) {
            EXPECT_GE(edge, 1);
            EXPECT_LE(edge, icon.size / 16);
        }
    }
}

// The web page's full-bleed icons, whose launcher cuts its own shape out of
// them: opaque to every edge, and the pumpkin (the picture's orange) wholly
// inside the middle circle of 0.4 of the side that every such shape keeps,
// yet not shrunk to a dot in it.
TEST(MenuArt, FullBleedIconsKeepThePumpkinInTheSafeCircle) {
    const struct {
        const char* name;
        int size;
    } icons[] = {{"icon/zorvane-maskable-192.png", 192}, {"icon/zorvane-maskable-512.png", 512},
                 {"icon/zorvane-touch-180.png", 180}};
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.name);
        const Alpha img(icon.name);
        ASSERT_TRUE(img.loaded());
        ASSERT_EQ(img.w(), icon.size);
        ASSERT_EQ(img.h(), icon.size);
        int transparent = 0;
        double farthest = 0;
        for (int y = 0; y < icon.size; ++y) {
            for (int x = 0; x < icon.size; ++x) {
                if (img.at(x, y) != 255) ++transparent;
                const auto [r, g, b] = img.rgb(x, y);
                if (r > 200 && g > 80 && g < 170 && b < 90)
                    farthest = std::max(farthest, std::hypot(x + 0.5 - icon.size / 2.0, y + 0.5 - icon.size / 2.0));
            }
        }
        EXPECT_EQ(transparent, 0);
        EXPECT_LE(farthest, 0.4 * icon.size);
        EXPECT_GE(farthest, 0.25 * icon.size);
    }
}

TEST(MenuArt, BackgroundsAreFullFrameAndOpaque) {
    // A hole in a stretched background would show the bare window behind it.
    const char* names[] = {"main_bg.png", "level_Background.png", "spa_I Pad Size.png", "makeup_I-Pad-Size.png",
                           "Dress_I Pad Size.png", "Background-1.png", "Background-2.png", "Background-3.png",
                           "Background-4.png", "Background-5.png", "black_bg.png"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const Alpha img(name);
        ASSERT_TRUE(img.loaded());
        if (std::string(name) != "black_bg.png") {
            EXPECT_EQ(img.w(), 768);
            EXPECT_EQ(img.h(), 1024);
        }
        int holes = 0;
        for (int y = 0; y < img.h(); ++y) {
            for (int x = 0; x < img.w(); ++x) holes += img.at(x, y) < 255;
        }
        EXPECT_EQ(holes, 0);
    }
}

TEST(MenuArt, ButtonsAreAtLeastEightyUnitsAcrossAsShown) {
    struct Case {
        const char* name;
        double scale;  // the smallest resting or pulsing scale a screen shows it at
    };
    const Case cases[] = {
        {"Play-Button.png", 0.9},      {"Setting-Button.png", 1.2},     {"Rate-Us.png", 1.0},
        {"Menu-Button.png", 0.8},      {"Sound-On.png", 1.0},           {"Sound-Off.png", 1.0},
        {"main_Share-Button.png", 1.0}, {"More.png", 1.0},              {"Home-Button.png", 0.9},
        {"Level-1.png", 1.0},          {"Level-2.png", 1.0},            {"Level-3.png", 1.0},
        {"Level-4.png", 1.0},          {"Next-Button.png", 1.0},        {"Camera-Button.png", 1.0},
        {"Bg-Change-Button.png", 0.9}, {"FaceBook_sharing.png", 0.8},   {"Twitter_sharing.png", 0.8},
        {"Setting_close.png", 0.5},    {"down_panal_next_button.png", 1.0}, {"down_panal_back_button.png", 1.0},
        {"dress_up_next_button.png", 1.0}, {"dress_up_back_button.png", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Alpha img(c.name);
        ASSERT_TRUE(img.loaded());
        EXPECT_GE(img.opaque_width() * c.scale, 80.0);
    }
}

// Every screen squeezes its layer to this much vertically.
constexpr double kLayerSqueeze = 0.85;

TEST(MenuArt, RoundButtonsLookRoundOnTheSqueezedLayer) {
    const char* names[] = {"Play-Button.png",     "Setting-Button.png",   "Rate-Us.png",         "Menu-Button.png",
                           "Sound-On.png",        "Sound-Off.png",        "main_Share-Button.png", "More.png",
                           "Home-Button.png",     "video_ads_button.png", "Description.png",     "Next-Button.png",
                           "Camera-Button.png",   "Bg-Change-Button.png", "FaceBook_sharing.png", "Twitter_sharing.png",
                           "Setting_close.png"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const Alpha img(name);
        ASSERT_TRUE(img.loaded());
        const auto box = img.opaque_box();
        ASSERT_GT(box.width(), 0);
        // shown height within 3% of the width: a circle, not an oval
        EXPECT_NEAR(box.height() * kLayerSqueeze / box.width(), 1.0, 0.03);
    }
}

TEST(MenuArt, HubGearClearsTheHomeButton) {
    // On the hub the settings gear rests at design (60, 960) drawn 1.2 times,
    // the home button at (60, 840) pulsing up to 1.0; both on the squeezed
    // layer, so their window heights are 512 + 0.85 * (y - 512).
    const Alpha gear("Setting-Button.png"), home("Home-Button.png");
    ASSERT_TRUE(gear.loaded());
    ASSERT_TRUE(home.loaded());
    auto window_y = [](double design_y) { return 512 + kLayerSqueeze * (design_y - 512); };
    // window y (up) of an opaque edge row of an image centred at `centre`
    auto edge = [](const Alpha& img, int row, double centre, double scale) {
        return centre + (img.h() / 2.0 - row) * scale * kLayerSqueeze;
    };
    const double gear_bottom = edge(gear, gear.opaque_box().bottom, window_y(960), 1.2);
    const double home_top = edge(home, home.opaque_box().top, window_y(840), 1.0);
    EXPECT_GT(gear_bottom, home_top);
}

TEST(MenuArt, HouseFramesEachActivityButton) {
    // The activity buttons hang (top-centre anchor) from these points of the
    // house sprite's own space, y up from its bottom edge.
    struct Place {
        const char* button;
        double x, top;
    };
    const Place places[] = {{"Level-1.png", 222.265259, 750.519592},
                            {"Level-2.png", 562.706055, 750.516296},
                            {"Level-3.png", 224.261963, 378.129547},
                            {"Level-4.png", 554.719177, 378.129547}};
    const Alpha house("House.png");
    ASSERT_TRUE(house.loaded());
    for (const Place& p : places) {
        SCOPED_TRACE(p.button);
        const Alpha button(p.button);
        ASSERT_TRUE(button.loaded());
        const int left = int(p.x - button.w() / 2.0), right = int(p.x + button.w() / 2.0);
        const int top = house.h() - int(p.top), bottom = top + button.h();
        ASSERT_GE(left, 0);
        ASSERT_LE(right, house.w());
        ASSERT_GE(top, 0);
        ASSERT_LE(bottom, house.h());
        // the house is solid behind the button and a few units around it
        for (int y = top - 8; y <= bottom + 8; y += 4) {
            for (int x = left - 8; x <= right + 8; x += 4) EXPECT_EQ(house.at(x, y), 255) << x << "," << y;
        }
    }
}

TEST(MenuArt, PhoneFrameShowsTheCaptureAndHidesItsEdges) {
    // The pop-up shows the 768 x 1024 capture at scale (0.5, 0.68) centred on
    // (384, 540) and the phone over it at 0.55 centred on (384, 550).
    const Alpha phone("IPhone_6S_Rose_Gold.png");
    ASSERT_TRUE(phone.loaded());
    const double cap_l = 384 - 768 * 0.5 / 2, cap_r = 384 + 768 * 0.5 / 2;
    const double cap_b = 540 - 1024 * 0.68 / 2, cap_t = 540 + 1024 * 0.68 / 2;
    // phone pixel under a pop-up point (x, y up)
    auto phone_alpha = [&](double x, double y) {
        const double px = (x - 384) / 0.55 + phone.w() / 2.0;
        const double py = phone.h() / 2.0 - (y - 550) / 0.55;
        return phone.at(int(px), int(py));
    };
    // the middle of the picture is seen through the opening
    for (double y = cap_b + 12; y <= cap_t - 12; y += 20) {
        for (double x = cap_l + 12; x <= cap_r - 12; x += 20) EXPECT_EQ(phone_alpha(x, y), 0) << x << "," << y;
    }
    // and every edge of the picture lies under the bezel
    for (double x = cap_l; x <= cap_r; x += 8) {
        EXPECT_EQ(phone_alpha(x, cap_b), 255) << x;
        EXPECT_EQ(phone_alpha(x, cap_t), 255) << x;
    }
    for (double y = cap_b; y <= cap_t; y += 8) {
        EXPECT_EQ(phone_alpha(cap_l, y), 255) << y;
        EXPECT_EQ(phone_alpha(cap_r, y), 255) << y;
    }
}

TEST(MenuArt, SheStandsOnGroundInEveryPhotoBackground) {
    // The photo view draws a background 768 x 1024 at 1.3 times its height
    // about the middle, on the layer squeezed to 0.85: a point of the layer
    // at height y lies over background row 512 - (y - 512) / 1.3 (rows from
    // the top). Her shoes are placed with their centre at this layer point.
    constexpr double kShoesX = 460.873352, kShoesY = 146.600174;
    struct Sole {
        int row;                 // background row just under her soles
        int left, right;         // background columns her shoes cover
    };
    // Where the soles of every pair she may wear reach, in background pixels.
    Sole sole{0, 768, 0};
    for (int n = 1; n <= 10; ++n) {
        const Alpha shoes("Shoe " + std::to_string(n) + "_use.png");
        ASSERT_TRUE(shoes.loaded()) << n;
        const auto box = shoes.opaque_box();
        const double bottom_y = kShoesY + shoes.h() / 2.0 - box.bottom;  // layer units, y up
        sole.row = std::max(sole.row, int(std::ceil(512 - (bottom_y - 512) / 1.3)));
        sole.left = std::min(sole.left, int(kShoesX - shoes.w() / 2.0) + box.left);
        sole.right = std::max(sole.right, int(kShoesX - shoes.w() / 2.0) + box.right);
    }
    ASSERT_LT(sole.left, sole.right);

    // What she stands on in each, as painted: the rug, grass, the castle's
    // path, the forest's path, candy ground, the jetty's planks.
    struct Ground {
        const char* background;
        std::array<int, 3> colour;
    };
    const Ground grounds[] = {
        {"Dress_I Pad Size.png", {255, 176, 208}}, {"Background-1.png", {85, 124, 67}},
        {"Background-2.png", {177, 159, 216}},     {"Background-3.png", {124, 177, 144}},
        {"Background-4.png", {251, 198, 224}},     {"Background-5.png", {165, 115, 72}},
    };
    for (const Ground& g : grounds) {
        SCOPED_TRACE(g.background);
        const Alpha bg(g.background);
        ASSERT_TRUE(bg.loaded());
        // a band a few rows deep under the soles, the width of her shoes
        int off = 0, samples = 0;
        for (int y = sole.row; y < sole.row + 12; y += 3) {
            for (int x = sole.left; x < sole.right; x += 6, ++samples) {
                const auto c = bg.rgb(x, y);
                int worst = 0;
                for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(c[k] - g.colour[k]));
                off += worst > 45;
            }
        }
        EXPECT_EQ(off, 0) << "of " << samples << " points under her soles (rows from " << sole.row << ", columns "
                          << sole.left << " to " << sole.right << ")";
    }
}

}  // namespace
