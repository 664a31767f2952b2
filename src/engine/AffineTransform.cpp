/*
 * Inverts transforms and bounds transformed rectangles; isInvertible() and inverse() share one
 * threshold, so they agree on which transforms are too flat.
 */
#include "engine/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

bool AffineTransform::isInvertible() const
{
    return std::fabs(determinant()) > 1e-9f;
}

AffineTransform AffineTransform::inverse() const
{
    float det = determinant();
    if (std::fabs(det) <= 1e-9f) {
        const float far = std::numeric_limits<float>::max();
        return {0, 0, 0, 0, far, far};
    }
    float inv = 1.0f / det;
    // The translation is undone after the linear part: scale 2 with tx 6 gives scale 0.5 and tx
    // -3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::applyToRect(const Rect& r) const
{
    // Under a rotation or a negative scale any corner can become an extreme, so two opposite ones
    // are not enough.
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace engine
