#pragma once

#include <string>
#include <vector>

namespace app {

// Checks a result report the way a host relies on it: one JSON object of the
// 22 members in their order and with their types, percentages and the score
// in 0..100, the exercise, level, position, user and planning it was run
// under, and event and time lists that agree with each other.
class ReportCheck {
public:
    struct Expected {
        int exerciseId = 0;  // the ID launched; a class serving several IDs reports one of them
        int level = 1;       // as planned; -1 takes any level 1..10
        int position = 1;    // "numExercise"
        int userId = 0;
        int planningId = 0;
        int selfAdministered = 0;
    };

    // Each problem as a sentence; empty when the report is sound.
    static std::vector<std::string> problems(const std::string& report, const Expected& expected);
};

} // namespace app
