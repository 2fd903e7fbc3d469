#pragma once
// One style for the whole game: soft shapes, clean dark outlines, a night-time
// Halloween palette and candy colours for the items. Every module draws with
// these so the screens look like one game.

#include <cairo.h>

#include <cstdint>

namespace artgen {

struct RGB {
    double r, g, b;
};

constexpr RGB hex(uint32_t v) { return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0}; }

namespace palette {
// Night sky and rooms
constexpr RGB kSkyDeep = hex(0x2B1B4F);     // deep purple
constexpr RGB kSkyTeal = hex(0x1E6F7A);     // teal
constexpr RGB kMoon = hex(0xFFF4C2);
constexpr RGB kPumpkin = hex(0xFF8A1F);
constexpr RGB kPumpkinDark = hex(0xD9600B);
constexpr RGB kLeaf = hex(0x5DBB63);
constexpr RGB kGhost = hex(0xF7F3FF);
constexpr RGB kBat = hex(0x3A2A5C);
constexpr RGB kWall = hex(0x6B4FA0);
constexpr RGB kFloor = hex(0x8E5A9E);
// Outline and highlights
constexpr RGB kOutline = hex(0x2A1638);     // every outline: this colour
constexpr double kOutlineWidth = 4.0;       // design units (thin details: 2.5)
constexpr RGB kWhite = hex(0xFFFFFF);
// Character
constexpr RGB kSkin = hex(0xFFD9C2);
constexpr RGB kSkinShade = hex(0xF2B9A0);
constexpr RGB kCheek = hex(0xFF9DB0);
constexpr RGB kLipDefault = hex(0xE8506E);
constexpr RGB kIris = hex(0x6A3FB5);
constexpr RGB kHairDefault = hex(0x4A2C6E);
// Buttons: a rounded candy button with a lighter rim
constexpr RGB kButtonOrange = hex(0xFF9A2E);
constexpr RGB kButtonPurple = hex(0x8E5BD6);
constexpr RGB kButtonGreen = hex(0x4CC36B);
constexpr RGB kButtonPink = hex(0xFF6FAE);
constexpr RGB kButtonTeal = hex(0x2EC4C9);
constexpr RGB kPanel = hex(0x4B2E7A);       // side and bottom panels (with alpha 0.85)
}  // namespace palette

// Candy colours for the ten items of every category (item n uses kItem[n-1]),
// so a thumbnail and its worn image always share their colour.
constexpr RGB kItem[10] = {
    hex(0xFF5C8A), hex(0xFF9A2E), hex(0xFFD23F), hex(0x6BD66B), hex(0x2EC4C9),
    hex(0x4E7BFF), hex(0x9B5DE5), hex(0xF15BB5), hex(0x8D5524), hex(0x2B2B3A),
};

inline void set_rgb(cairo_t* cr, RGB c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

}  // namespace artgen

namespace artgen {

// Items that two screens show (makeup close-up and dress-up figure share the
// hair, earring and necklace thumbnails): item n of each list below is the
// same design in both, drawn at each screen's own scale. Colour: kItem[n-1]
// unless the design names another.
enum class HairStyle { LongWavy, Pigtails, Bob, HighBun, Curly, SideBraid, Straight, WitchHat, Ponytail, Fringe };
constexpr HairStyle kHairStyle[10] = {
    HairStyle::LongWavy, HairStyle::Pigtails, HairStyle::Bob,      HairStyle::HighBun,  HairStyle::Curly,
    HairStyle::SideBraid, HairStyle::Straight, HairStyle::WitchHat, HairStyle::Ponytail, HairStyle::Fringe,
};
enum class EarringStyle { Pumpkin, Bat, Star, Moon, Ghost, Hoop, Skull, Candy, Drop, Spider };
constexpr EarringStyle kEarringStyle[10] = {
    EarringStyle::Pumpkin, EarringStyle::Bat,  EarringStyle::Star,  EarringStyle::Moon, EarringStyle::Ghost,
    EarringStyle::Hoop,    EarringStyle::Skull, EarringStyle::Candy, EarringStyle::Drop, EarringStyle::Spider,
};
enum class NecklaceStyle { Pearls, PumpkinPendant, BatChoker, StarChain, MoonPendant, CandyBeads, Heart, Web, Gem, Bow };
constexpr NecklaceStyle kNecklaceStyle[10] = {
    NecklaceStyle::Pearls,     NecklaceStyle::PumpkinPendant, NecklaceStyle::BatChoker, NecklaceStyle::StarChain,
    NecklaceStyle::MoonPendant, NecklaceStyle::CandyBeads,    NecklaceStyle::Heart,     NecklaceStyle::Web,
    NecklaceStyle::Gem,        NecklaceStyle::Bow,
};

}  // namespace artgen
