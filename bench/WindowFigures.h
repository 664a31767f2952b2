#pragma once

#include <string>

namespace bench {

class BenchTable;

// The window path, on the bench's display or on an Xvfb of its own: the
// velkora program idle on the letter grid (CPU a second, and its peak
// resident size) and from its start to its first presented frame; in this
// process, the same grid in a window (what one drawn frame costs on the
// renderer in use, what is presented while nothing moves) and how soon a
// press, a release or a key, pushed as an SDL event at any moment of a
// frame, reaches the scene.
class WindowFigures {
public:
    static constexpr int kStarts = 7;
    // Of the program's run: the grid is up and has faded in by then.
    static constexpr double kIdleFrom = 14;
    static constexpr double kIdleSeconds = 10;
    static constexpr int kDrawnFrames = 60;
    static constexpr double kStillSeconds = 5;
    static constexpr int kInputs = 60;

    static void run(BenchTable& table, const std::string& velkora, const std::string& assets);
};

} // namespace bench
