/*
 * Chooses the next level and trend by comparing the level played with the stored one, then walking
 * a fixed table until a row fits that relation, the score and the trend. The row's step is applied
 * to the level played, not to the stored one. Nothing is remembered between calls, so the caller
 * has to store the pair that comes back.
 */
#include "framework/AutoLevel.h"

#include <climits>

namespace framework {
namespace {

enum class Played { Above, Same, Below };     // L compared with A
enum class TrendIs { Any, One, NotOne };
enum class NewTrend { Keep, Zero, One, OneIfZero };

struct Rule {
    Played played;
    int minResult, maxResult;
    TrendIs trend;
    int levelStep;
    NewTrend newTrend;
};

// Read down the table: the first row that matches decides.
constexpr Rule kRules[] = {
    {Played::Above, INT_MIN, 59, TrendIs::Any, 0, NewTrend::Keep},
    {Played::Above, 60, INT_MAX, TrendIs::Any, +1, NewTrend::One},
    {Played::Same, 90, INT_MAX, TrendIs::Any, +1, NewTrend::One},
    {Played::Same, 60, 89, TrendIs::Any, 0, NewTrend::OneIfZero},
    {Played::Same, INT_MIN, 59, TrendIs::One, 0, NewTrend::Zero},
    {Played::Same, INT_MIN, 59, TrendIs::NotOne, -1, NewTrend::Zero},
    {Played::Below, 60, INT_MAX, TrendIs::Any, 0, NewTrend::Keep},
    {Played::Below, INT_MIN, 59, TrendIs::One, 0, NewTrend::Zero},
    // Trend 1 here, unlike the matching row for the same level.
    {Played::Below, INT_MIN, 59, TrendIs::NotOne, -1, NewTrend::One},
};

bool trendMatches(TrendIs want, int trend)
{
    switch (want) {
    case TrendIs::Any: return true;
    case TrendIs::One: return trend == 1;
    case TrendIs::NotOne: return trend != 1;
    }
    return false;
}

} // namespace

LevelAndTrend AutoLevel::next(int played, int stored, int trend, int result)
{
    Played relation = played > stored ? Played::Above : played == stored ? Played::Same : Played::Below;
    for (const Rule& r : kRules) {
        if (r.played != relation || result < r.minResult || result > r.maxResult || !trendMatches(r.trend, trend))
            continue;
        // Level 4 played and stored with a score of 92 fits the third row and gives 5, trend 1.
        // From level 10 the same row would give 11, so the check below keeps 10.
        int level = played + r.levelStep;
        // A step that would leave 1..10 (or land on 0) keeps the level played.
        if (level == 0 || level > 10) level = played;
        int newTrend = trend;
        switch (r.newTrend) {
        case NewTrend::Keep: break;
        case NewTrend::Zero: newTrend = 0; break;
        case NewTrend::One: newTrend = 1; break;
        case NewTrend::OneIfZero: newTrend = trend == 0 ? 1 : trend; break;
        }
        return {level, newTrend};
    }
    // The rows cover every score and trend for all three relations, so this answer matters only if
    // an edited table leaves a gap.
    return {played, trend};
}

} // namespace framework
