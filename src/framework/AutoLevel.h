#pragma once

namespace framework {

struct LevelAndTrend {
    int level;
    int trend;
};

// The next automatic level and trend of an exercise, from the level played
// (L), the stored automatic level (A), the stored trend (T) and the score (R).
class AutoLevel {
public:
    static LevelAndTrend next(int played, int stored, int trend, int result);
};

} // namespace framework
