/*
 * Checks the arithmetic that turns an exercise's counts into percentages, and the rule that turns
 * a result into the next level and trend. Both parts are driven by tables of inputs and expected
 * outputs, and the level rule is also swept over its ordinary input range.
 */
#include <gtest/gtest.h>

#include "framework/AutoLevel.h"
#include "framework/Scoring.h"

using namespace framework;

struct ResultCase {
    int mode;
    // In order: hits, fails, omission fails, targets, non-targets.
    Counts counts;
    int expected;
};

TEST(Scoring, CalculateResult)
{
    const ResultCase cases[] = {
        {0, {3, 0, 0, 4, 0}, 75},
        {1, {4, 2, 0, 4, 4}, 75},   // 4/4 × 0.5 × (2 − 0.5) × 100
        {1, {4, 0, 0, 4, 4}, 100},
        {1, {4, 4, 0, 4, 4}, 50},
        {1, {2, 1, 0, 4, 0}, 50},   // no non-targets: as mode 0
        {2, {3, 1, 0, 4, 3}, 0},
        {2, {3, 1, 0, 4, 0}, 75},   // no non-targets wins over the mode
        {0, {2, 0, 0, 3, 0}, 66},   // truncated
        {0, {0, 0, 0, 0, 0}, 0},    // no targets: no division by zero
        {1, {0, 3, 0, 0, 5}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scoring::calculateResult(c.mode, c.counts), c.expected)
            << "mode " << c.mode << " hits " << c.counts.hits << "/" << c.counts.numberOfTargets;
}

TEST(Scoring, NormalizeKeepsRawCountsAndTruncatesPercentages)
{
    // Without non-targets the fails are taken over the targets: 1 of 3 gives 33.
    Normalized n = Scoring::normalize({2, 1, 1, 3, 0});
    EXPECT_EQ(n.hits, 66);
    EXPECT_EQ(n.omissionFails, 33);
    EXPECT_EQ(n.fails, 33);
    EXPECT_EQ(n.rawHits, 2);
    EXPECT_EQ(n.rawFails, 1);
    EXPECT_EQ(n.rawOmissionFails, 1);

    // With non-targets they are the divisor instead: 2 of 8 gives 25, not 2 of 4.
    Normalized withNonTargets = Scoring::normalize({4, 2, 0, 4, 8});
    EXPECT_EQ(withNonTargets.fails, 25);

    // No targets counts as 100 percent hits here, whereas calculateResult gives 0 for the same
    // case. The two fails survive only in the raw count.
    Normalized none = Scoring::normalize({0, 2, 0, 0, 0});
    EXPECT_EQ(none.hits, 100);
    EXPECT_EQ(none.omissionFails, 0);
    EXPECT_EQ(none.fails, 0);
    EXPECT_EQ(none.rawFails, 2);
}

struct LevelCase {
    int played, stored, trend, result;
    int level, newTrend;
};

TEST(AutoLevel, EveryRowOfTheRule)
{
    // The next level builds on the level played, not the stored one: played 3 with 5 stored and a
    // result of 60 gives 3. At the stored level 90 moves up and 60 to 89 stays. Below 60, a trend
    // of exactly 1 is spent to stay at 5, while 0 or 2 drops to 4.
    const LevelCase cases[] = {
        // played above the stored level
        {5, 3, 0, 59, 5, 0}, {5, 3, 1, 0, 5, 1}, {5, 3, 0, 60, 6, 1}, {5, 3, 1, 100, 6, 1},
        // played at the stored level
        {5, 5, 0, 90, 6, 1}, {5, 5, 1, 89, 5, 1}, {5, 5, 0, 89, 5, 1}, {5, 5, 0, 60, 5, 1},
        {5, 5, 7, 75, 5, 7},  // a trend other than 0 is kept
        {5, 5, 1, 59, 5, 0}, {5, 5, 0, 59, 4, 0}, {5, 5, 2, 10, 4, 0},
        // played below the stored level
        {3, 5, 0, 60, 3, 0}, {3, 5, 1, 99, 3, 1}, {3, 5, 1, 59, 3, 0}, {3, 5, 0, 59, 2, 1},
        // the bounds
        {10, 10, 1, 95, 10, 1}, {1, 1, 0, 10, 1, 0}, {10, 9, 1, 60, 10, 1}, {1, 4, 0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        LevelAndTrend got = AutoLevel::next(c.played, c.stored, c.trend, c.result);
        EXPECT_EQ(got.level, c.level) << "L=" << c.played << " A=" << c.stored << " T=" << c.trend << " R=" << c.result;
        EXPECT_EQ(got.trend, c.newTrend) << "L=" << c.played << " A=" << c.stored << " T=" << c.trend
                                         << " R=" << c.result;
    }
}

TEST(AutoLevel, LevelsOneToTenNeverLeaveTheRange)
{
    // Steps of 5 land on 60 and 90 but skip 59 and 89; the table above covers those edges.
    for (int l = 1; l <= 10; ++l)
        for (int a = 1; a <= 10; ++a)
            for (int t = 0; t <= 1; ++t)
                for (int r = 0; r <= 100; r += 5) {
                    int level = AutoLevel::next(l, a, t, r).level;
                    EXPECT_GE(level, 1);
                    EXPECT_LE(level, 10);
                }
}
