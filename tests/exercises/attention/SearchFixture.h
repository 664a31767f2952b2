#pragma once

#include "support/AreaFixture.h"

namespace attention_tests {

using testing_support::parse;

// One search exercise (T) on the virtual clock, each run once its
// cross-fade has ended.
template <class T>
class SearchFixture : public testing_support::AreaFixture {
protected:
    SearchFixture() : AreaFixture({.assetMarker = "libraryAuxiliar.plist"}) {}

    T* running() const { return AreaFixture::running<T>(); }
    T* launch(int level) { return AreaFixture::launch<T>(level); }
};

} // namespace attention_tests
