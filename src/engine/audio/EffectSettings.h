#pragma once

namespace engine {

// The playable form of an effect's pitch, pan and gain. Callers pass whatever
// an exercise computed; both back ends agree on what a bad value means.
struct EffectSettings {
    float pitch = 1.0f; // playback speed factor, 0.25 .. 4
    float pan = 0.0f;   // -1 left .. 1 right
    float gain = 1.0f;  // 0 .. 1

    // Non-finite or non-positive pitch plays at 1; non-finite pan is centred,
    // non-finite gain is full; everything else is clamped to its range.
    static EffectSettings from(float pitch, float pan, float gain);
};

} // namespace engine
