#pragma once

#include "support/AreaFixture.h"

namespace reading_tests {

using testing_support::parse;

// A reading exercise, its tests timed from the frame that shows it (`show`,
// a cross-fade or not), with every log line kept.
class ReadingFixture : public testing_support::AreaFixture {
protected:
    ReadingFixture() : AreaFixture({.assetMarker = "libraryAuxiliar.plist", .keepLog = true}) {}
};

} // namespace reading_tests
