#include "engine/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Affine Affine::rotation(float degrees) {
    // Quarter turns are common (and easy to get exactly); keep them exact so
    // rotated boxes do not pick up rounding noise.
    double d = std::fmod(double(degrees), 360.0);
    if (d < 0) d += 360.0;
    double s, c;
    if (d == 0) {
        s = 0, c = 1;
    } else if (d == 90) {
        s = 1, c = 0;
    } else if (d == 180) {
        s = 0, c = -1;
    } else if (d == 270) {
        s = -1, c = 0;
    } else {
        double rad = d * M_PI / 180.0;
        s = std::sin(rad), c = std::cos(rad);
    }
    // Clockwise with y up: (1, 0) turns towards (0, -1).
    return {float(c), float(-s), float(s), float(c), 0, 0};
}

Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d,        a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    if (det == 0) {
        // Nothing maps back through a flattened transform: points converted
        // with it are NaN and so lie inside no rectangle.
        float n = std::numeric_limits<float>::quiet_NaN();
        return {n, n, n, n, n, n};
    }
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Affine::applyToRect(const Rect& r) const {
    const Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                             apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

}  // namespace engine
