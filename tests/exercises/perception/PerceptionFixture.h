#pragma once

#include <vector>

#include "exercises/perception/Perception4Test.h"
#include "exercises/perception/Perception6Test.h"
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

    // The triangle pieces that are (or are not) the model.
    static std::vector<int> piecesWhere(const exercises::Perception6Test* t, bool target)
    {
        std::vector<int> out;
        for (size_t k = 0; k < t->getPieces().size(); ++k)
            if ((t->getPieces()[k]->getPieceCode() == t->getTargetCode()) == target) out.push_back(static_cast<int>(k));
        return out;
    }
};

} // namespace perception_tests
