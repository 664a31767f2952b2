#pragma once

#include <string>

namespace bench {

class BenchTable;

// How faithfully a reaction time is recorded. On the letter grid at its
// largest level, every target is touched a known time T after the stimulus
// (the grid's stopwatch start, then each hit's restart), the touch reaching
// the engine in the first frame at or after that moment, as a real touch
// would. The error of what the stopwatch held and of what the report's
// "timeArray" says (two decimals) is given in frames, at 30, 60 and 144
// frames a second and at 60 with dropped frames (every tenth frame lasting
// three); and at 30 and 60 with the touch stepped when it comes, as a window
// does: the clock brought up to it, then the touch in a frame of no time.
class ReactionFidelity {
public:
    static constexpr int kSeeds = 4;

    static void run(BenchTable& table, const std::string& assets);
};

} // namespace bench
