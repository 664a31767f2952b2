#pragma once

#include <string>

#include "support/AreaFixture.h"

// The calculation exercises on the virtual clock; skipped without the
// generated assets.
class CalculationFixture : public testing_support::AreaFixture {
protected:
    CalculationFixture() : AreaFixture({.assetMarker = "coins.plist"}) {}

    void SetUp() override
    {
        AreaFixture::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    // The exercise at a level with the generator seeded, once its
    // cross-fade has ended.
    template <class T>
    T* launch(int level, long seed = 7)
    {
        director->getRand48().seed48(seed);
        return AreaFixture::launch<T>(level);
    }

    std::string text(const std::string& key) const
    {
        auto it = host.texts.find(key);
        return it == host.texts.end() ? std::string() : it->second;
    }
};
