/*
 * Turns an exercise's counters into a single score or into whole percentages, keeping no state.
 */
#include "framework/Scoring.h"

namespace framework {

int Scoring::calculateResult(int mode, const Counts& c)
{
    if (c.numberOfTargets == 0) return 0;
    float hitShare = static_cast<float>(c.hits) / static_cast<float>(c.numberOfTargets);
    if (mode == 0 || c.numberOfNonTargers == 0) return static_cast<int>(hitShare * 100.0f);
    if (mode == 1) {
        float failShare = static_cast<float>(c.fails) / static_cast<float>(c.numberOfNonTargers);
        // Fails can take away up to half when they reach the non-targets: 3 of 4 hits and 1 of 2
        // fails give 0.75 * 0.5 * 1.5 * 100 = 56.25, so 56.
        return static_cast<int>(hitShare * 0.5f * (2.0f - failShare) * 100.0f);
    }
    return 0;
}

Normalized Scoring::normalize(const Counts& c)
{
    Normalized n{};
    n.rawHits = c.hits;
    n.rawFails = c.fails;
    n.rawOmissionFails = c.omissionFails;
    if (c.numberOfTargets == 0) {
        n.hits = 100;
        n.omissionFails = 0;
        // Fails still count without targets: 3 of 8 non-targets gives 37.
        n.fails = c.numberOfNonTargers ? c.fails * 100 / c.numberOfNonTargers : 0;
        return n;
    }
    n.hits = c.hits * 100 / c.numberOfTargets;
    n.omissionFails = c.omissionFails * 100 / c.numberOfTargets;
    n.fails = c.fails * 100 / (c.numberOfNonTargers ? c.numberOfNonTargers : c.numberOfTargets);
    return n;
}

} // namespace framework
