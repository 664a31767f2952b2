/*
 * Steps a 48-bit state and derives the other draws from next(), so each call to fraction(), or to
 * index() with positive n, advances the sequence once.
 */
#include "engine/Rand48.h"

namespace engine {
namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;
} // namespace

void Rand48::seed48(long seed)
{
    // Only the seed's low 32 bits count; seed 1 gives state 0x1330E.
    state_ = ((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330E) & kMask;
}

int32_t Rand48::next()
{
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return static_cast<int32_t>(state_ >> 17);
}

float Rand48::fraction()
{
    return static_cast<float>(next()) * (1.0f / 2147483648.0f);
}

int Rand48::index(int n)
{
    if (n <= 0) return 0;
    int i = static_cast<int>(fraction() * static_cast<float>(n));
    return i < n ? i : n - 1;
}

} // namespace engine
