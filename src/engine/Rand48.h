#pragma once

#include <cstdint>

namespace engine {

// The 48-bit linear congruential generator of the drand48 family, written out
// so that a seed gives the same sequence on every platform and a run can be
// replayed.  X(n+1) = (0x5DEECE66D * X(n) + 0xB) mod 2^48.
class Rand48 {
public:
    explicit Rand48(long seed = 0) { seed48(seed); }

    // As srand48: the high 32 bits of the state are the seed, the low 16 are 0x330E.
    void seed48(long seed);

    // A non-negative 31-bit draw, as lrand48.
    int32_t next();

    // next() × 2^-31 in single precision. The rounding to float can make this
    // exactly 1.0, which is why indexes go through index().
    float fraction();

    // ⌊fraction × n⌋ clamped to n − 1: the uniform index into n things.
    // n ≤ 0 gives 0.
    int index(int n);

    uint64_t state() const { return state_; }

private:
    uint64_t state_ = 0;
};

} // namespace engine
