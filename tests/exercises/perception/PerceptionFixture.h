#pragma once

#include "exercises/perception/Perception4Test.h"
#include "support/AreaFixture.h"

namespace perception_tests {

using testing_support::parse;

// A perception exercise brought in by the cross-fade of a session.
class PerceptionFixture : public testing_support::AreaFixture {
protected:
    PerceptionFixture() : AreaFixture({.assetMarker = "libraryVehicles.plist", .startOnEmptyScene = true}) {}

    // The signal exercise at a level with a seed whose first trial draws
    // these; null when none of the first seeds does. Stops at the trial's
    // start.
    exercises::Perception4Test* launchWithDraws(int level, int longer, int kind, int order)
    {
        for (long seed = 1; seed <= 200; ++seed) {
            director->getRand48().seed48(seed);
            auto* t = launch<exercises::Perception4Test>(level);
            if (!t || !waitFor([t] { return t->isPresenting(); })) return nullptr;
            if (t->getLongerVehicle() == longer && t->getKind() == kind && t->getOrder() == order) return t;
        }
        return nullptr;
    }
};

} // namespace perception_tests
