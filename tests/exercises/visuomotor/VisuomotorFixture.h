#pragma once

#include "support/AreaFixture.h"

namespace visuomotor_tests {

using testing_support::parse;

// A visuomotor exercise brought in by the cross-fade of a session.
class VisuomotorFixture : public testing_support::AreaFixture {
protected:
    VisuomotorFixture() : AreaFixture({.assetMarker = "libraryTutorial.plist", .startOnEmptyScene = true}) {}
};

} // namespace visuomotor_tests
