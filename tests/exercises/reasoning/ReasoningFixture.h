#pragma once

#include "support/AreaFixture.h"

namespace reasoning_tests {

using testing_support::parse;

// A reasoning exercise brought in by the same cross-fade as in a session.
class ReasoningFixture : public testing_support::AreaFixture {
protected:
    ReasoningFixture() : AreaFixture({.assetMarker = "libraryAuxiliar.plist", .startOnEmptyScene = true}) {}
};

} // namespace reasoning_tests
