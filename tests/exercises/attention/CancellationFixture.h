#pragma once

#include <vector>

#include "engine/Scene.h"
#include "exercises/attention/Atention1Test.h"
#include "exercises/attention/Atention2Test.h"
#include "exercises/attention/Atention3Test.h"
#include "exercises/attention/Atention4Test.h"
#include "framework/GenericTest.h"
#include "support/AreaFixture.h"

namespace attention_tests {

using exercises::CancellationTest;
using testing_support::parse;

// How to build one member's scene, for tables over the four members.
struct Member {
    const char* name;
    engine::Ref<engine::Scene> (*make)();
    int testId;
};

inline const Member kLetters{"letters", &framework::GenericTest::createScene<exercises::Atention1Test>, 6};
inline const Member kDigits{"digits", &framework::GenericTest::createScene<exercises::Atention2Test>, 7};
inline const Member kColours{"colours", &framework::GenericTest::createScene<exercises::Atention3Test>, 9};
inline const Member kShapes{"shapes", &framework::GenericTest::createScene<exercises::Atention4Test>, 8};

// A cancellation exercise on the virtual clock; one test can play several
// grids.
class CancellationFixture : public testing_support::AreaFixture {
protected:
    CancellationFixture() : AreaFixture({.assetMarker = "libraryAuxiliar.plist"}) {}

    CancellationTest* running() const { return AreaFixture::running<CancellationTest>(); }

    CancellationTest* launch(const Member& m, int level)
    {
        showScene(m.make, level);
        return running();
    }

    // Runs the instruction and the announcement until the grid is on screen.
    void waitForGrid(CancellationTest* t, double limit = 30)
    {
        for (double waited = 0; !t->isGridShown() && waited < limit; waited += kFrame) director->step(kFrame);
        ASSERT_TRUE(t->isGridShown()) << "the grid never appeared";
    }

    CancellationTest* launchToGrid(const Member& m, int level)
    {
        CancellationTest* t = launch(m, level);
        if (t) waitForGrid(t);
        return t;
    }

    // A tap on grid item k, and the frame that delivers it.
    void tapItem(CancellationTest* t, int k)
    {
        director->queueTap(t->getItemWorldPosition(k));
        director->step(kFrame);
    }

    std::vector<int> itemsWhere(CancellationTest* t, bool targets) const
    {
        std::vector<int> found;
        const auto& items = t->getGridItems();
        for (size_t k = 0; k < items.size(); ++k)
            if (t->isTarget(items[k]->getNumber()) == targets) found.push_back(static_cast<int>(k));
        return found;
    }

    int checkedCount(CancellationTest* t) const
    {
        int n = 0;
        for (auto& item : t->getGridItems()) n += item->getChecked() ? 1 : 0;
        return n;
    }
};

} // namespace attention_tests
