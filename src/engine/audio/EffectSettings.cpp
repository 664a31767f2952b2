/*
 * Turns arbitrary pitch, pan and gain into values a back end can play.
 */
#include "engine/audio/EffectSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

EffectSettings EffectSettings::from(float pitch, float pan, float gain)
{
    EffectSettings s;
    // Finiteness is tested first because clamp would let NaN through. Pitch 10 becomes 4, but -2
    // becomes 1.
    s.pitch = std::isfinite(pitch) && pitch > 0 ? std::clamp(pitch, 0.25f, 4.0f) : 1.0f;
    s.pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    s.gain = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    return s;
}

} // namespace engine
