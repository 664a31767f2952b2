#pragma once

#include <gtest/gtest.h>

#include "exercises/executive/ExecFuncs1Test.h"
#include "exercises/executive/ExecFuncs2Test.h"
#include "exercises/executive/ExecFuncs6Test.h"
#include "exercises/executive/ExecFuncs7Test.h"
#include "support/AreaFixture.h"

namespace executive_tests {

using testing_support::parse;

// An executive exercise on the virtual clock, its tests timed from the frame
// that shows it (`show`, a cross-fade or not).
class ExecutiveFixture : public testing_support::AreaFixture {
protected:
    explicit ExecutiveFixture(testing_support::AreaSetUp setUp = {.assetMarker = "secuencias.plist"})
        : AreaFixture(setUp)
    {
    }

    // The item that holds a step of the sequence, or -1.
    static int itemOfStep(const exercises::ExecFuncs1Test* t, int step)
    {
        const auto& items = t->getItems();
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->getTag() == step) return static_cast<int>(i);
        return -1;
    }

    // The triangle matching open for answers.
    void untilAnswers(exercises::ExecFuncs6Test* t) { ASSERT_TRUE(waitFor([t] { return t->isAnswerOpen(); }, 60)); }
};

} // namespace executive_tests
