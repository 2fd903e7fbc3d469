/*
 * Reads a PNG through cairo and finds where its pixels lie in design units, with y up, for an
 * image centred on a given point. Point lookups turn a design point into a pixel, while the centre
 * searches average pixel indices and turn the mean back into a design point. Both go through the
 * same bounds-checked alpha read.
 */
#include "rig_image.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace rig_test {

LayerImage::LayerImage(const std::string& file) {
    const std::string path = std::string(GAME_ASSETS_DIR) + "/" + file;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns an error surface, not null, so the status decides.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return;
    }
    surface_.reset(s);
    cairo_surface_flush(s);
    w_ = cairo_image_surface_get_width(s);
    h_ = cairo_image_surface_get_height(s);
    stride_ = cairo_image_surface_get_stride(s);
    data_ = cairo_image_surface_get_data(s);
}

double LayerImage::alpha(int i, int j) const {
    if (!data_ || i < 0 || j < 0 || i >= w_ || j >= h_) return 0;
    uint32_t px;  // cairo's ARGB32: one native-endian word per pixel
    std::memcpy(&px, data_ + j * stride_ + i * 4, sizeof px);
    return (px >> 24) / 255.0;
}

namespace {
// Pixel centre (i, j) of an image w x h placed at `placed`, in design units.
Pt design_of(Pt placed, int w, int h, double i, double j) {
    return {placed.x - w / 2.0 + i + 0.5, placed.y + h / 2.0 - j - 0.5};
}
}  // namespace

double LayerImage::alpha_at(Pt placed, Pt p) const {
    // Floor keeps a point 0.3 left of the image at column -1, which reads as 0; a plain cast would
    // give column 0.
    const int i = int(std::floor(p.x - (placed.x - w_ / 2.0)));
    const int j = int(std::floor(placed.y + h_ / 2.0 - p.y));
    return alpha(i, j);
}

template <typename Weight>
static std::optional<Pt> weighted_centre(const LayerImage& im, Pt placed, std::optional<LayerImage::Box> box,
                                         Weight weight) {
    double sum = 0, si = 0, sj = 0;
    for (int j = 0; j < im.height(); ++j)
        for (int i = 0; i < im.width(); ++i) {
            if (box) {
                const Pt d = design_of(placed, im.width(), im.height(), i, j);
                if (std::abs(d.x - box->centre.x) > box->half.x || std::abs(d.y - box->centre.y) > box->half.y)
                    continue;
            }
            const double a = weight(im.alpha(i, j));
            sum += a;
            si += a * i;
            sj += a * j;
        }
    // No weight means no centre, and dividing would give NaN.
    if (sum <= 0) return std::nullopt;
    // The mean may be fractional: equal weights in columns 0 and 1 give 0.5, their shared edge.
    return design_of(placed, im.width(), im.height(), si / sum, sj / sum);
}

std::optional<Pt> LayerImage::visible_centre(Pt placed, std::optional<Box> box) const {
    return weighted_centre(*this, placed, box, [](double a) { return a; });
}

std::optional<Pt> LayerImage::hole_centre(Pt placed, Box box) const {
    // Each pixel under half opacity counts fully, so faint edges don't skew the centre.
    return weighted_centre(*this, placed, box, [](double a) { return a < 0.5 ? 1.0 : 0.0; });
}

double distance(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace rig_test
