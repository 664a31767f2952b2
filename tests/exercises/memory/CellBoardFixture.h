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

    // Both boards score a repeated find alike: a touch on a cell found before
    // is nothing and costs no chance, Enter on it is a fail, a touch off
    // every lit cell is a fail. `focusPlace` puts the key focus on a place
    // as that board counts them (column, row from the bottom).
    template <class Focus>
    void expectAFoundCellCostsNothingByTouchAndFailsByEnter(Focus focusPlace)
    {
        auto* t = launchToAnswers(5);  // K 5, 10 chances
        ASSERT_NE(t, nullptr);
        touchCell(t, 0);
        EXPECT_EQ(t->getHits(), 1);
        EXPECT_EQ(t->getChancesLeft(), 9);
        settle();
        touchCell(t, 0);
        EXPECT_EQ(t->getHits(), 1);
        EXPECT_EQ(t->getFails(), 0);
        EXPECT_EQ(t->getChancesLeft(), 9) << "a found cell touched again costs nothing";

        const auto& c = t->getCells()[0];
        focusPlace(c.column, 3 - c.row);
        press(engine::KeyCode::Enter);
        EXPECT_EQ(t->getFails(), 1) << "Enter on a found cell";
        EXPECT_EQ(t->getChancesLeft(), 8);
        settle();

        tap(emptyCell(t));
        EXPECT_EQ(t->getFails(), 2);
        EXPECT_EQ(t->getChancesLeft(), 7);
        EXPECT_EQ(t->getChancesPanel()->getCountLabel()->getString(), "7");
        EXPECT_EQ(t->getEventsArray(), "#H#F#F");
    }
};

} // namespace trial_tests
