#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Rand48.h"

using namespace engine;

TEST(Rand48, MatchesTheCLibraryForSeveralSeeds)
{
    for (long seed : {0L, 1L, 42L, 1766463600L, -7L, 2147483647L}) {
        Rand48 ours(seed);
        srand48(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(ours.next(), lrand48()) << "seed " << seed << " draw " << i;
    }
}

TEST(Rand48, FractionIsTheDrawTimesTwoToTheMinus31InSinglePrecision)
{
    Rand48 a(99), b(99);
    for (int i = 0; i < 100; ++i) {
        float f = a.fraction();
        EXPECT_EQ(f, static_cast<float>(b.next()) / 2147483648.0f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
}

TEST(Rand48, IndexIsClampedWhenTheFractionRoundsUpToOne)
{
    // Find a state whose next draw is within float rounding of 2^31.
    Rand48 r(0);
    bool found = false;
    for (int i = 0; i < 50'000'000 && !found; ++i) {
        uint64_t before = r.state();
        if (r.next() >= 2147483584) {  // rounds to 2^31 as a float
            Rand48 probe(0);
            // Re-run to the same draw, then ask for an index.
            while (probe.state() != before) probe.next();
            EXPECT_EQ(probe.index(3), 2);
            found = true;
        }
    }
    EXPECT_TRUE(found);
    Rand48 z(5);
    EXPECT_EQ(z.index(0), 0);
    EXPECT_EQ(z.index(1), 0);
}
