#pragma once

namespace framework {

// The counters an exercise fills before it is scored.
struct Counts {
    int hits = 0;
    int fails = 0;
    int omissionFails = 0;
    int numberOfTargets = 0;
    int numberOfNonTargers = 0;
};

// The raw counts kept beside the percentages.
struct Normalized {
    int hits, fails, omissionFails;
    int rawHits, rawFails, rawOmissionFails;
};

class Scoring {
public:
    // Mode 0: hits over targets. Mode 1: the same, weighted down by fails over
    // non-targets (mode 0 when there are none). Any other mode: 0. Single
    // precision, truncated. No targets at all scores 0 rather than dividing
    // by zero.
    static int calculateResult(int mode, const Counts& c);

    // Percentages of targets (fails of non-targets when there are any), in
    // integer arithmetic. No targets: hits 100, omissions and fails 0.
    static Normalized normalize(const Counts& c);
};

} // namespace framework
