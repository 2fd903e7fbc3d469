// particlegen OUTPUT_DIR: writes the game's ten particle files (XML property
// lists in the particle designer format) and, beside them, the small texture
// each one names. Everything is a constant here, so two runs write the same
// bytes.
//
// Emission rate is maxParticles / particleLifespan, so a burst of duration d
// emits about maxParticles * d / particleLifespan particles and then ends by
// itself; duration -1 emits for as long as the system lives.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr double kPi = 3.14159265358979323846;

// ---- textures: white or light shapes, tinted by each particle's colour ----

using Draw = std::function<void(cairo_t*, double size)>;

// The gradient runs from white at `alpha` in the middle to clear at radius r, so the disc has no
// visible edge. The fill empties the path, but the gradient stays as the context's source (cairo
// holds its own reference, which is why it can be destroyed here). A caller that paints afterwards
// has to set its own source again.
void soft_glow(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A star of `points` tips between radii `outer` and `inner`, tip up.
void star_path(cairo_t* cr, double cx, double cy, int points, double outer, double inner) {
    // The loop makes 2 * points corners, kPi / points apart, with even ones on `outer` and odd
    // ones on `inner`. Cairo's y axis points down, so -kPi / 2 is straight up. With five points
    // the step is 36 degrees: corner 0 is a tip at -90, corner 1 a notch at -54, corner 2 the next
    // tip at -18.
    for (int i = 0; i < 2 * points; ++i) {
        const double a = -kPi / 2 + i * kPi / points;
        const double r = i % 2 ? inner : outer;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        // The first corner starts a new subpath and the others extend it. Nothing is painted here:
        // the path is left on the context for the caller to fill or stroke.
        i ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// A bright glowing ring: the exploding ring is made of these.
void draw_ring(cairo_t* cr, double s) {
    const double c = s / 2;
    // Stop offsets are fractions of half the texture size. At 64 pixels c is 32, so the full white
    // at 0.68 lies about 21.8 pixels from the centre, with a faint inside and a fade to nothing at
    // the edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0.00, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(g, 0.68, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 0.80, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1.00, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    // Paint covers the whole square, corners included. They lie beyond the outer circle and take
    // the colour of the last stop, so that stop has to stay at alpha 0 or the particle would show
    // as a square.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// A confetti strip with a soft fold shading, so the tint reads as paper.
void draw_confetti(cairo_t* cr, double s) {
    // The strip is centred, and its corner radius r is a share of its height. For s = 32 it is
    // 25.6 by 14.4 pixels, starts at (3.2, 8.8) and has corners of radius 4.32.
    const double w = s * 0.8, h = s * 0.45, x = (s - w) / 2, y = (s - h) / 2, r = h * 0.3;
    // Each arc is joined to the current point by a straight line, and those lines are the strip's
    // four edges. Starting a new subpath keeps the first arc from being joined to an older point.
    // The corners must stay in this order: top right, bottom right, bottom left, top left.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x, y + h);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.85, 0.85, 0.85);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.97, 0.97, 0.97);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A crisp five-pointed star in a soft halo.
void draw_blue_star(cairo_t* cr, double s) {
    const double c = s / 2;
    // The halo goes first so that the star lies on top of it, and because soft_glow changes the
    // source; the plain white must be set after it.
    soft_glow(cr, c, c, c, 0.45);
    // The centre is moved down a little because a five-pointed star reaches less far below its
    // centre than above. At s = 64 the top tip is at y = 33.28 - 24.96 = 8.3 and the lower tips
    // are near y = 53.5, which leaves about 8 and 10.5 pixels free.
    star_path(cr, c, c * 1.04, 5, c * 0.78, c * 0.34);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// A chubby rounded star with a bright heart, for the spa's celebration.
void draw_gold_star(cairo_t* cr, double s) {
    const double c = s / 2;
    star_path(cr, c, c * 1.05, 5, c * 0.88, c * 0.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke is what rounds the tips: half its width lies outside the path. At s = 64 that
    // adds 3.84 pixels, and the top tip at y = 5.44 grows to about 1.6, still inside the texture.
    // A larger star or a wider line would be cut off at the edge.
    cairo_set_line_width(cr, s * 0.12);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
    // Preserve keeps the path for the fill below; a plain stroke would clear it and leave only an
    // outline.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // The body is light grey, 0.92, so that this pure white glow painted over it can be seen as
    // the brighter middle.
    soft_glow(cr, c, c * 1.05, c * 0.45, 1.0);
}

void draw_heart(cairo_t* cr, double s) {
    const double c = s / 2;
    cairo_move_to(cr, c, s * 0.86);
    cairo_curve_to(cr, s * 0.18, s * 0.58, s * 0.02, s * 0.36, s * 0.16, s * 0.2);
    cairo_curve_to(cr, s * 0.3, s * 0.05, s * 0.46, s * 0.12, c, s * 0.27);
    cairo_curve_to(cr, s * 0.54, s * 0.12, s * 0.7, s * 0.05, s * 0.84, s * 0.2);
    cairo_curve_to(cr, s * 0.98, s * 0.36, s * 0.82, s * 0.58, c, s * 0.86);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // A little shine on the left lobe.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_arc(cr, s * 0.3, s * 0.28, s * 0.06, 0, 2 * kPi);
    cairo_fill(cr);
}

// A four-pointed twinkle with curved sides.
void draw_twinkle(cairo_t* cr, double s) {
    const double c = s / 2, r = c * 0.95, k = c * 0.12;
    soft_glow(cr, c, c, c * 0.6, 0.8);
    cairo_move_to(cr, c, c - r);
    // Both control points of each side are the same point close to the centre, which pulls the
    // side inwards and leaves four thin tips. At s = 64 the top tip (32, 1.6) bends past (35.84,
    // 28.16) to the right tip (62.4, 32). A larger k makes the body fatter.
    cairo_curve_to(cr, c + k, c - k, c + k, c - k, c + r, c);
    cairo_curve_to(cr, c + k, c + k, c + k, c + k, c, c + r);
    cairo_curve_to(cr, c - k, c + k, c - k, c + k, c - r, c);
    cairo_curve_to(cr, c - k, c - k, c - k, c - k, c, c - r);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// A tiny soft puff with a cross glint: a plucked hair's little "pop".
void draw_puff(cairo_t* cr, double s) {
    const double c = s / 2;
    soft_glow(cr, c, c, c, 0.9);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, s * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both bars go into one path and are stroked once. Two strokes at alpha 0.9 would blend twice
    // where they cross and leave a denser spot. The round caps add half the line width, so the
    // bars reach from 0.11 * s to 0.89 * s.
    cairo_move_to(cr, c, s * 0.15);
    cairo_line_to(cr, c, s * 0.85);
    cairo_move_to(cr, s * 0.15, c);
    cairo_line_to(cr, s * 0.85, c);
    cairo_stroke(cr);
}

// A falling water drop: round bottom, pointed top, with a highlight.
void draw_drop(cairo_t* cr, double s) {
    const double c = s / 2, r = s * 0.3, cy = s * 0.62;
    cairo_move_to(cr, c, s * 0.06);
    cairo_curve_to(cr, c + r * 0.3, s * 0.25, c + r, cy - r * 0.7, c + r, cy);
    // With y pointing down, the angles from 0 to kPi run from the right side through the bottom to
    // the left side. This arc therefore joins the end of the first curve to the start of the next
    // one. For s = 32 the lowest point is 19.84 + 9.6 = 29.4.
    cairo_arc(cr, c, cy, r, 0, kPi);
    cairo_curve_to(cr, c - r, cy - r * 0.7, c - r * 0.3, s * 0.25, c, s * 0.06);
    cairo_close_path(cr);
    // The inner circle sits up and to the left of the outer one, so the light seems to come from
    // there, and the body shades to a slightly see-through pale blue.
    cairo_pattern_t* g = cairo_pattern_create_radial(c - r * 0.3, cy - r * 0.3, 0, c, cy, r * 1.4);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.78, 0.86, 1, 0.85);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_arc(cr, c - r * 0.35, cy - r * 0.3, r * 0.22, 0, 2 * kPi);
    cairo_fill(cr);
}

// A soft, lumpy cloud of steam.
void draw_steam(cairo_t* cr, double s) {
    // Each row is a centre x, a centre y and a radius, as fractions of the texture size. Centre
    // plus or minus radius has to stay between 0 and 1, or a lump would be cut off in a straight
    // line; the widest reach here is 0.66 + 0.27 = 0.93.
    const double lumps[][3] = {{0.5, 0.5, 0.42}, {0.34, 0.56, 0.26}, {0.66, 0.55, 0.27},
                               {0.45, 0.36, 0.25}, {0.6, 0.38, 0.22}, {0.5, 0.66, 0.24}};
    // The lumps blend over one another, so the cloud is densest where they overlap: two layers of
    // 0.55 give at most 1 - 0.45 * 0.45, about 0.8.
    for (const auto& l : lumps) soft_glow(cr, l[0] * s, l[1] * s, l[2] * s, 0.55);
}

// An eight-rayed shine: long and short rays around a bright core.
void draw_shine(cairo_t* cr, double s) {
    const double c = s / 2;
    soft_glow(cr, c, c, c * 0.7, 0.7);
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (int i = 0; i < 8; ++i) {
        // Rays are 45 degrees apart. Even ones lie along the axes and are long, odd ones lie on
        // the diagonals and are short: 30.4 and 17.6 pixels at s = 64. Each is a triangle whose
        // base, 2 * w wide, passes through the centre.
        const double a = i * kPi / 4, len = (i % 2 ? 0.55 : 0.95) * c, w = c * 0.09;
        cairo_move_to(cr, c + len * std::cos(a), c + len * std::sin(a));
        cairo_line_to(cr, c + w * std::cos(a + kPi / 2), c + w * std::sin(a + kPi / 2));
        cairo_line_to(cr, c + w * std::cos(a - kPi / 2), c + w * std::sin(a - kPi / 2));
        cairo_close_path(cr);
    }
    // One fill takes all eight triangles. They are wound the same way, so under cairo's default
    // winding rule their overlap in the middle stays solid.
    cairo_fill(cr);
    soft_glow(cr, c, c, c * 0.25, 1.0);
}

// ---- emitters ----

using Keys = std::vector<std::pair<const char*, double>>;

// Every key written, in file order, with its value unless an effect sets it.
const Keys kDefaults = {
    {"maxParticles", 100},
    {"duration", -1},
    {"emitterType", 0},
    {"particleLifespan", 1},
    {"particleLifespanVariance", 0},
    {"angle", 90},
    {"angleVariance", 0},
    {"speed", 0},
    {"speedVariance", 0},
    {"gravityx", 0},
    {"gravityy", 0},
    {"radialAcceleration", 0},
    {"radialAccelVariance", 0},
    {"tangentialAcceleration", 0},
    {"tangentialAccelVariance", 0},
    {"maxRadius", 0},
    {"maxRadiusVariance", 0},
    {"minRadius", 0},
    {"minRadiusVariance", 0},
    {"rotatePerSecond", 0},
    {"rotatePerSecondVariance", 0},
    {"sourcePositionVariancex", 0},
    {"sourcePositionVariancey", 0},
    {"startParticleSize", 32},
    {"startParticleSizeVariance", 0},
    {"finishParticleSize", 32},
    {"finishParticleSizeVariance", 0},
    {"rotationStart", 0},
    {"rotationStartVariance", 0},
    {"rotationEnd", 0},
    {"rotationEndVariance", 0},
    {"startColorRed", 1},
    {"startColorGreen", 1},
    {"startColorBlue", 1},
    {"startColorAlpha", 1},
    {"startColorVarianceRed", 0},
    {"startColorVarianceGreen", 0},
    {"startColorVarianceBlue", 0},
    {"startColorVarianceAlpha", 0},
    {"finishColorRed", 1},
    {"finishColorGreen", 1},
    {"finishColorBlue", 1},
    {"finishColorAlpha", 0},
    {"finishColorVarianceRed", 0},
    {"finishColorVarianceGreen", 0},
    {"finishColorVarianceBlue", 0},
    {"finishColorVarianceAlpha", 0},
    {"blendFuncSource", 770},
    {"blendFuncDestination", 771},
};

// With this factor the picture behind is kept in full and the particle's light is added to it, so
// crowded particles grow brighter. Effects that do not set it keep the destination factor from
// kDefaults.
constexpr double kAdditive = 1;  // blendFuncDestination GL_ONE

// One row of the table: a particle file and the texture it goes with. The strings are plain
// pointers that the struct does not own, so they must outlive it, as string literals do.
struct Effect {
    const char* file;
    // Used twice, as the name of the PNG and as textureFileName inside the plist, which keeps the
    // two in step. Two effects sharing a name would overwrite each other's picture.
    const char* texture;
    // Side of the square texture in pixels, also handed to `draw` as its size.
    int textureSize;
    Draw draw;
    // Only keys listed in kDefaults reach the file, so a new key has to be added there before an
    // effect can set it.
    Keys keys;  // overrides of kDefaults
};

// Bursts end by themselves (small duration); the three tool emitters run on.
const std::vector<Effect>& effects() {
    // Built on the first call and shared afterwards. Angles are in degrees with 90 pointing up,
    // and a negative gravityy pulls down: confetti thrown straight up at 380 against -520 turns
    // after about 0.73 of its 1.6 seconds. A variance spreads a value both ways, so angle 0 with
    // variance 180 covers the full circle. The one row with emitterType 1 moves by radius instead
    // of speed, from maxRadius 270 in to minRadius 0.
    static const std::vector<Effect> list = {
        // Hub, spa chosen: a glowing orange ring flies out and turns purple.
        {"ExplodingRing.plist", "particle_ring.png", 64, draw_ring,
         {{"maxParticles", 1000}, {"duration", 0.1}, {"particleLifespan", 0.9}, {"particleLifespanVariance", 0.15},
          {"angle", 0}, {"angleVariance", 180}, {"speed", 330}, {"speedVariance", 25},
          {"radialAcceleration", -160}, {"startParticleSize", 44}, {"startParticleSizeVariance", 10},
          {"finishParticleSize", 12}, {"startColorRed", 1}, {"startColorGreen", 0.6}, {"startColorBlue", 0.12},
          {"startColorVarianceGreen", 0.15}, {"finishColorRed", 0.65}, {"finishColorGreen", 0.25},
          {"finishColorBlue", 0.95}, {"blendFuncDestination", kAdditive}}},
        // Makeup chosen and a celebration: candy confetti tossed up, fluttering down.
        {"dress.plist", "particle_confetti.png", 32, draw_confetti,
         {{"maxParticles", 600}, {"duration", 0.15}, {"particleLifespan", 1.6}, {"particleLifespanVariance", 0.4},
          {"angle", 90}, {"angleVariance", 65}, {"speed", 380}, {"speedVariance", 110}, {"gravityy", -520},
          {"sourcePositionVariancex", 30}, {"sourcePositionVariancey", 10}, {"startParticleSize", 26},
          {"startParticleSizeVariance", 8}, {"finishParticleSize", 20}, {"rotationStartVariance", 180},
          {"rotationEnd", 360}, {"rotationEndVariance", 360}, {"startColorRed", 0.6}, {"startColorGreen", 0.55},
          {"startColorBlue", 0.6}, {"startColorVarianceRed", 0.45}, {"startColorVarianceGreen", 0.45},
          {"startColorVarianceBlue", 0.45}, {"finishColorRed", 0.6}, {"finishColorGreen", 0.55},
          {"finishColorBlue", 0.6}, {"finishColorVarianceRed", 0.4}, {"finishColorVarianceGreen", 0.4},
          {"finishColorVarianceBlue", 0.4}, {"finishColorAlpha", 0}}},
        // Dress-up and photo: blue stars burst out from the centre.
        {"Complete_Star_Blue_Particle.plist", "particle_star_blue.png", 64, draw_blue_star,
         {{"maxParticles", 300}, {"duration", 0.2}, {"particleLifespan", 1.2}, {"particleLifespanVariance", 0.3},
          {"angle", 0}, {"angleVariance", 180}, {"speed", 260}, {"speedVariance", 120},
          {"radialAcceleration", -110}, {"startParticleSize", 40}, {"startParticleSizeVariance", 12},
          {"finishParticleSize", 10}, {"rotationStartVariance", 30}, {"rotationEnd", 180},
          {"rotationEndVariance", 90}, {"startColorRed", 0.35}, {"startColorGreen", 0.65}, {"startColorBlue", 1},
          {"startColorVarianceRed", 0.1}, {"startColorVarianceGreen", 0.15}, {"finishColorRed", 0.75},
          {"finishColorGreen", 0.9}, {"finishColorBlue", 1}, {"blendFuncDestination", kAdditive}}},
        // Spa step done: golden stars swirl in towards the centre.
        {"attrection_star.plist", "particle_star_gold.png", 64, draw_gold_star,
         {{"maxParticles", 240}, {"duration", 0.25}, {"emitterType", 1}, {"particleLifespan", 1.0},
          {"particleLifespanVariance", 0.2}, {"angle", 0}, {"angleVariance", 180}, {"maxRadius", 270},
          {"maxRadiusVariance", 40}, {"minRadius", 0}, {"rotatePerSecond", 200}, {"rotatePerSecondVariance", 40},
          {"startParticleSize", 36}, {"startParticleSizeVariance", 10}, {"finishParticleSize", 14},
          {"rotationEnd", 270}, {"rotationEndVariance", 90}, {"startColorRed", 1}, {"startColorGreen", 0.78},
          {"startColorBlue", 0.1}, {"startColorVarianceGreen", 0.1}, {"startColorVarianceBlue", 0.1},
          {"finishColorRed", 1}, {"finishColorGreen", 0.95}, {"finishColorBlue", 0.6}}},
        // "Pretty!": pink hearts pop up and drift.
        {"like.plist", "particle_heart.png", 64, draw_heart,
         {{"maxParticles", 300}, {"duration", 0.2}, {"particleLifespan", 1.4}, {"particleLifespanVariance", 0.3},
          {"angle", 90}, {"angleVariance", 55}, {"speed", 270}, {"speedVariance", 70}, {"gravityy", -220},
          {"sourcePositionVariancex", 20}, {"startParticleSize", 42}, {"startParticleSizeVariance", 12},
          {"finishParticleSize", 30}, {"rotationStart", 0}, {"rotationStartVariance", 20},
          {"rotationEndVariance", 30}, {"startColorRed", 1}, {"startColorGreen", 0.4}, {"startColorBlue", 0.65},
          {"startColorVarianceGreen", 0.2}, {"startColorVarianceBlue", 0.2}, {"finishColorRed", 1},
          {"finishColorGreen", 0.55}, {"finishColorBlue", 0.8}}},
        // "Oh wow!": white-gold twinkles whirl out.
        {"ToolCompleteParticle.plist", "particle_twinkle.png", 64, draw_twinkle,
         {{"maxParticles", 400}, {"duration", 0.2}, {"particleLifespan", 1.0}, {"particleLifespanVariance", 0.3},
          {"angle", 0}, {"angleVariance", 180}, {"speed", 210}, {"speedVariance", 80},
          {"tangentialAcceleration", 140}, {"tangentialAccelVariance", 60}, {"startParticleSize", 34},
          {"startParticleSizeVariance", 12}, {"finishParticleSize", 4}, {"rotationEnd", 90},
          {"rotationEndVariance", 45}, {"startColorRed", 1}, {"startColorGreen", 1}, {"startColorBlue", 0.7},
          {"startColorVarianceGreen", 0.15}, {"startColorVarianceBlue", 0.3}, {"finishColorRed", 1},
          {"finishColorGreen", 0.6}, {"finishColorBlue", 1}, {"blendFuncDestination", kAdditive}}},
        // Tweezers: a tiny pop where the hair was plucked (many can run at once).
        {"eyebrow.plist", "particle_puff.png", 32, draw_puff,
         {{"maxParticles", 100}, {"duration", 0.1}, {"particleLifespan", 0.6}, {"particleLifespanVariance", 0.15},
          {"angle", 90}, {"angleVariance", 75}, {"speed", 110}, {"speedVariance", 30}, {"gravityy", -160},
          {"startParticleSize", 22}, {"startParticleSizeVariance", 6}, {"finishParticleSize", 6},
          {"rotationEnd", 90}, {"startColorRed", 1}, {"startColorGreen", 0.9}, {"startColorBlue", 0.95},
          {"startColorAlpha", 0.95}, {"finishColorRed", 1}, {"finishColorGreen", 0.75}, {"finishColorBlue", 0.9}}},
        // Shower: a steady fall of water drops under the shower head.
        {"shower_particle.plist", "particle_drop.png", 32, draw_drop,
         {{"maxParticles", 80}, {"duration", -1}, {"particleLifespan", 0.8}, {"particleLifespanVariance", 0.1},
          {"angle", 270}, {"angleVariance", 12}, {"speed", 260}, {"speedVariance", 40}, {"gravityy", -420},
          {"sourcePositionVariancex", 26}, {"sourcePositionVariancey", 4}, {"startParticleSize", 16},
          {"startParticleSizeVariance", 4}, {"finishParticleSize", 12}, {"startColorRed", 0.62},
          {"startColorGreen", 0.86}, {"startColorBlue", 1}, {"startColorAlpha", 0.95},
          {"startColorVarianceRed", 0.08}, {"startColorVarianceGreen", 0.06}, {"finishColorRed", 0.72},
          {"finishColorGreen", 0.9}, {"finishColorBlue", 1}, {"finishColorAlpha", 0.25}}},
        // Steamer: soft clouds rising, growing and fading.
        {"steam.plist", "particle_steam.png", 64, draw_steam,
         {{"maxParticles", 40}, {"duration", -1}, {"particleLifespan", 2.0}, {"particleLifespanVariance", 0.5},
          {"angle", 90}, {"angleVariance", 20}, {"speed", 60}, {"speedVariance", 20}, {"gravityy", 22},
          {"sourcePositionVariancex", 22}, {"sourcePositionVariancey", 6}, {"startParticleSize", 40},
          {"startParticleSizeVariance", 10}, {"finishParticleSize", 115}, {"finishParticleSizeVariance", 20},
          {"rotationStartVariance", 180}, {"rotationEndVariance", 180}, {"startColorAlpha", 0.45},
          {"startColorVarianceAlpha", 0.1}, {"finishColorAlpha", 0}}},
        // Lotion: rainbow sparkles dance around the applier.
        {"multicolor_shine_star copy.plist", "particle_shine.png", 64, draw_shine,
         {{"maxParticles", 50}, {"duration", -1}, {"particleLifespan", 0.8}, {"particleLifespanVariance", 0.3},
          {"angle", 90}, {"angleVariance", 180}, {"speed", 40}, {"speedVariance", 20},
          {"sourcePositionVariancex", 40}, {"sourcePositionVariancey", 30}, {"startParticleSize", 28},
          {"startParticleSizeVariance", 10}, {"finishParticleSize", 0}, {"rotationStartVariance", 90},
          {"rotationEnd", 0}, {"rotationEndVariance", 180}, {"startColorRed", 0.75}, {"startColorGreen", 0.75},
          {"startColorBlue", 0.75}, {"startColorVarianceRed", 0.25}, {"startColorVarianceGreen", 0.25},
          {"startColorVarianceBlue", 0.25}, {"blendFuncDestination", kAdditive}}},
    };
    return list;
}

// These keys are counts, a mode and GL constants, written as <integer>. Other numbers are written
// as <real>, even whole ones: a duration of -1 becomes -1.0000.
bool is_integer_key(const std::string& k) {
    return k == "maxParticles" || k == "emitterType" || k == "blendFuncSource" || k == "blendFuncDestination";
}

// Walks kDefaults rather than the effect's own keys, so the files share one set of keys in one
// order, whatever order a row lists its overrides in.
std::string plist_text(const Effect& e) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    char buf[64];
    for (const auto& [key, fallback] : kDefaults) {
        double v = fallback;
        // If a row repeats a key, the last value wins. One side is made a std::string so that the
        // text is compared; two char pointers would compare addresses.
        for (const auto& [k, value] : e.keys)
            if (std::string(k) == key) v = value;
        // Rounding to the nearest whole number keeps a value such as 99.9999 from being cut to 99.
        // Reals keep four decimals, so finer steps in the table are lost.
        if (is_integer_key(key))
            std::snprintf(buf, sizeof buf, "<integer>%d</integer>", int(std::lround(v)));
        else
            std::snprintf(buf, sizeof buf, "<real>%.4f</real>", v);
        out += std::string("    <key>") + key + "</key>\n    " + buf + "\n";
    }
    // The texture name goes into the XML as it is, without escaping, so it must not contain & or
    // <.
    out += std::string("    <key>textureFileName</key>\n    <string>") + e.texture + "</string>\n";
    out += "</dict>\n</plist>\n";
    return out;
}

// `write` fills a temporary file beside the target, and only a complete one is renamed over it, so
// a failed write leaves the earlier file as it was. Being in the same folder keeps the rename
// within one file system. content_packer passes over names that contain .tmp.
bool write_atomically(const fs::path& file, const std::function<bool(const fs::path&)>& write) {
    const fs::path tmp = file.string() + ".tmp";
    if (!write(tmp)) {
        std::fprintf(stderr, "particlegen: cannot write %s\n", file.c_str());
        return false;
    }
    std::error_code ec;
    // With an error code the rename reports failure through the return value instead of throwing.
    fs::rename(tmp, file, ec);
    return !ec;
}

bool write_texture(const Effect& e, const fs::path& dir) {
    return write_atomically(dir / e.texture, [&](const fs::path& tmp) {
        // A new ARGB32 surface starts fully transparent, so whatever `draw` leaves untouched stays
        // clear. On failure cairo returns an object in an error state, not null; drawing on it
        // does nothing and the PNG call below reports the error.
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.textureSize, e.textureSize);
        cairo_t* cr = cairo_create(s);
        e.draw(cr, e.textureSize);
        cairo_destroy(cr);
        // The result is taken before the surface is released, so the clean-up runs on success and
        // failure alike.
        const bool ok = cairo_surface_write_to_png(s, tmp.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(s);
        return ok;
    });
}

bool write_plist(const Effect& e, const fs::path& dir) {
    return write_atomically(dir / e.file, [&](const fs::path& tmp) {
        const std::string text = plist_text(e);
        // Binary mode keeps each line end a single byte on every platform.
        std::FILE* f = std::fopen(tmp.c_str(), "wb");
        if (!f) return false;
        const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        // fclose stands first so that the file is closed even after a short write. Its result
        // counts too, because buffered bytes may not reach the disk until then.
        return std::fclose(f) == 0 && ok;
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: particlegen OUTPUT_DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    std::error_code ec;
    // A folder that already exists is no error. The code in `ec` is not looked at: if the folder
    // cannot be made, the writes into it fail and clear `ok`.
    fs::create_directories(out, ec);
    bool ok = true;
    // `ok` comes last so that one failure does not stop the remaining effects from being written.
    // Within an effect the texture goes first, and its plist is skipped if that fails. One failure
    // is enough for exit code 1; wrong arguments give 2.
    for (const Effect& e : effects()) ok = write_texture(e, out) && write_plist(e, out) && ok;
    std::printf("particlegen: %zu particle files in %s\n", effects().size(), out.c_str());
    return ok ? 0 : 1;
}
