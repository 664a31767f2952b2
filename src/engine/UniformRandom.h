#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's own uniform generator, kept apart from Rand48 so the few
// picks that use it do not shift the main sequence. The conversion to float
// is ours, so results do not depend on the standard library's distributions.
class UniformRandom {
public:
    explicit UniformRandom(uint32_t seed = 5489u) : engine_(seed) {}

    void seed(uint32_t s) { engine_.seed(s); }
    // Uniform in [0, 1).
    float next01() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [lo, hi).
    float range(float lo, float hi) { return lo + (hi - lo) * next01(); }
    // Uniform integer in [lo, hi].
    int rangeInt(int lo, int hi)
    {
        if (hi <= lo) return lo;
        uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
        return lo + static_cast<int>(engine_() % span);
    }
    std::mt19937& raw() { return engine_; }

private:
    std::mt19937 engine_;
};

} // namespace engine
