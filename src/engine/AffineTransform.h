#pragma once

#include "engine/Rect.h"
#include "engine/Vec2.h"

namespace engine {

// 2-D affine map  x' = a x + c y + tx,  y' = b x + d y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // (this * o)(p) = this(o(p)): o is applied first.
    AffineTransform operator*(const AffineTransform& o) const
    {
        return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
                b * o.c + d * o.d,         a * o.tx + c * o.ty + tx,  b * o.tx + d * o.ty + ty};
    }

    float determinant() const { return a * d - b * c; }
    // A node turned edge-on has no inverse; every point then maps to a point
    // no touch can reach rather than to NaN.
    bool isInvertible() const;
    AffineTransform inverse() const;

    // Bounding box of the transformed rectangle.
    Rect applyToRect(const Rect& r) const;
};

} // namespace engine
