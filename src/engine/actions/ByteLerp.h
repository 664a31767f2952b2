#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// Opacity and colour channels between two byte values, rounded. Clamped,
// because an overshooting ease (back-out) would otherwise wrap 256 to 0.
inline uint8_t lerpByte(float from, float to, float t)
{
    float v = std::lerp(from, to, t);
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

} // namespace engine
