#pragma once

#include "MemoryTrialsFixture.h"

namespace trial_tests {

// The exercises on the 4 × 4 cell board (lit cells, the turning board):
// launched up to their answers, with touches on their lit cells and on
// empty places of the board as it is seen.
template <class T>
class CellBoardFixture : public MemoryTrialsFixture {
protected:
    void SetUp() override
    {
        MemoryTrialsFixture::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    T* launchToAnswers(int level, int selfAdministered = 0)
    {
        auto* t = this->template launch<T>(level, selfAdministered);
        if (t) toAnswers(t);
        return t;
    }
    void toAnswers(T* t)
    {
        EXPECT_TRUE(stepUntil([&] { return t->isAccepting(); }, 70)) << "touches never opened";
    }
    void touchCell(T* t, int i) { tap(t->cellWorldPosition(i)); }
    // The screen point of a cell of the board that is not lit in this trial.
    engine::Vec2 emptyCell(T* t) const
    {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                if (!T::isPositionOccupied(t->getCells(), {c, r}, static_cast<int>(t->getCells().size())))
                    return t->getBoard()->convertToWorldSpace(t->getBoard()->cellCentre(c, r));
        return {};
    }
};

} // namespace trial_tests
