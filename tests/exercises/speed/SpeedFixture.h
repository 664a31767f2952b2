#pragma once

#include "support/AreaFixture.h"

namespace speed_tests {

using testing_support::parse;

// A processing-speed exercise brought in by the same cross-fade as in a
// session.
class SpeedFixture : public testing_support::AreaFixture {
protected:
    SpeedFixture() : AreaFixture({.assetMarker = "libraryVehicles.plist", .startOnEmptyScene = true}) {}
};

} // namespace speed_tests
