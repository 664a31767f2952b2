#pragma once

#include <string>

namespace bench {

class BenchTable;

// What only a process of its own shows: the velkora program from its start
// to its first frame (and out again), and the resident memory of a long
// headless session under the soak's monkey, read after each exercise.
class ProcessFigures {
public:
    static constexpr int kStarts = 7;
    static constexpr int kSoakExercises = 100;
    static constexpr int kSessionExercises = 20;

    static void run(BenchTable& table, const std::string& velkora, const std::string& assets);
};

} // namespace bench
