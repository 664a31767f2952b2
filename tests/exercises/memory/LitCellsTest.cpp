#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CellBoardFixture.h"
#include "exercises/memory/Memory12Test.h"
#include "framework/UiConstants.h"

using namespace trial_tests;
using engine::KeyCode;
using exercises::CellBoard;
using exercises::Memory12Test;

namespace {

// The lit cells on the real director, driven by touches and keys.
class LitCellsTest : public CellBoardFixture<Memory12Test> {
protected:
    // Moves the keyboard focus onto a place, from no focus.
    void focusPlace(int column, int rowFromBottom)
    {
        press(KeyCode::Right);  // (0, 0)
        settle();
        for (int c = 0; c < column; ++c) {
            press(KeyCode::Right);
            settle();
        }
        for (int r = 0; r < rowFromBottom; ++r) {
            press(KeyCode::Up);
            settle();
        }
    }
};

TEST_F(LitCellsTest, TheCellsOfATrialAreDistinct)
{
    for (int k = 1; k <= 16; ++k)
        for (long seed = 1; seed <= 40; ++seed) {
            director->getRand48().seed48(seed);
            const auto cells = Memory12Test::drawCells(k);
            ASSERT_EQ(static_cast<int>(cells.size()), k);
            std::set<std::pair<int, int>> seen;
            for (const auto& c : cells) {
                EXPECT_TRUE(c.column >= 0 && c.column < 4 && c.row >= 0 && c.row < 4);
                EXPECT_TRUE(seen.insert({c.column, c.row}).second) << "k " << k << " seed " << seed;
            }
        }
}

// The cells light one after another, each for its time, behind the board;
// touches open once the last has gone, with the second voice on the first
// trial only.
TEST_F(LitCellsTest, TheCellsLightOneAfterAnother)
{
    host.speechSeconds = 1.2;
    auto* t = launch<Memory12Test>(3);  // K 4, 2.5 s each
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 1; }));
    const auto& cells = t->getBoard()->cells();
    ASSERT_EQ(cells.size(), 4u);
    const size_t spoken = host.spoken.size();
    for (size_t i = 0; i < cells.size(); ++i) {
        director->advance(1.0);
        for (size_t j = 0; j < cells.size(); ++j)
            EXPECT_EQ(cells[j]->getDisplayedOpacity() > 0, j == i) << "at cell " << i << ", cell " << j;
        EXPECT_LT(cells[i]->getLocalZOrder(), 0) << "drawn behind the board";
        EXPECT_FALSE(t->isAccepting());
        EXPECT_FALSE(t->dueAnswer());
        director->advance(1.5);
    }
    ASSERT_TRUE(stepUntil([&] { return t->isAccepting(); }, 10));
    EXPECT_EQ(host.spoken.size(), spoken + 1);
    EXPECT_EQ(host.spoken.back(), host.texts["Memory12_audio2a"]);
    EXPECT_GT(t->getInstructionTime(), 1.0f);
    EXPECT_TRUE(t->getChancesPanel()->isVisible());
    EXPECT_EQ(t->getChancesPanel()->getCountLabel()->getString(), "8");
    EXPECT_TRUE(t->getRBottomButton()->isVisible());
}

// Every cell found at the first touch in every trial scores 100.
TEST_F(LitCellsTest, FindingEveryCellScoresAHundred)
{
    for (int level : {1, 5, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        host.reports.clear();
        auto* t = launch<Memory12Test>(level);
        ASSERT_NE(t, nullptr);
        for (int trial = 0; trial < t->getIterations(); ++trial) {
            toAnswers(t);
            for (int i = 0; i < t->getLevel().cells; ++i) touchCell(t, i);
            EXPECT_FALSE(t->isAccepting());
            EXPECT_EQ(t->getTrialHits(), t->getLevel().cells);
        }
        ASSERT_TRUE(stepUntil([&] { return !host.reports.empty(); }, 5));
        auto d = report();
        EXPECT_EQ(d["exerciseID"].GetInt(), 42);
        EXPECT_EQ(d["result"].GetInt(), 100);
        EXPECT_EQ(d["rawHits"].GetInt(), 3 * t->getLevel().cells);
        EXPECT_EQ(d["rawFails"].GetInt(), 0);
        EXPECT_GE(d["effectiveTime"].GetDouble(), 0);
        director->advance(3.5);
    }
}

// A touch on a cell found before is nothing and costs no chance; Enter on
// it is a fail. A touch between cells, or on an empty cell, is a fail.
TEST_F(LitCellsTest, AFoundCellCostsNothingByTouchAndFailsByEnter)
{
    expectAFoundCellCostsNothingByTouchAndFailsByEnter([this](int column, int row) { focusPlace(column, row); });
}

// The focus moves over the board as the arrows say, rows counted from the
// bottom; right of the last column is the bottom-right button, whose Enter
// gives the trial up.
TEST_F(LitCellsTest, TheArrowsMoveTheFocusOverTheBoard)
{
    struct Case {
        std::vector<KeyCode> keys;
        int column, row;  // row from the bottom; -1: the bottom-right button
    };
    const Case cases[] = {
        {{KeyCode::Left}, 3, 0},
        {{KeyCode::Right}, 0, 0},
        {{KeyCode::DpadUp}, 0, 0},
        {{KeyCode::Down}, 0, 3},
        {{KeyCode::Right, KeyCode::Right, KeyCode::Up, KeyCode::Up}, 1, 2},
        {{KeyCode::Down, KeyCode::Down, KeyCode::DpadLeft}, 0, 2},
        {{KeyCode::Down, KeyCode::Up}, 0, 3},
        {{KeyCode::Left, KeyCode::Down}, 3, 0},
        {{KeyCode::Left, KeyCode::Right}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("case ending at " + std::to_string(c.column) + "," + std::to_string(c.row));
        auto* t = launchToAnswers(2);
        ASSERT_NE(t, nullptr);
        for (KeyCode k : c.keys) {
            press(k);
            settle();
        }
        if (c.column < 0) {
            EXPECT_TRUE(t->getContinueFocus()->isVisible());
            EXPECT_FALSE(t->getFocusFrame()->isVisible());
            press(KeyCode::Left);  // back to the board
            settle();
            EXPECT_FALSE(t->getContinueFocus()->isVisible());
            EXPECT_TRUE(t->getFocusFrame()->isVisible());
        } else {
            EXPECT_EQ(t->getFocusIndex(), c.column * 4 + c.row);
            EXPECT_TRUE(t->getFocusFrame()->isVisible());
            EXPECT_EQ(t->getFocusFrame()->getPosition(), t->getBoard()->placeCentre(c.column, c.row));
        }
        EXPECT_EQ(t->getHits() + t->getFails(), 0) << "moving answers nothing";
    }
}

// Enter on the bottom-right button's focus gives the trial up.
TEST_F(LitCellsTest, EnterOnTheBottomRightFocusGivesTheTrialUp)
{
    auto* t = launchToAnswers(2);
    ASSERT_NE(t, nullptr);
    press(KeyCode::Left);  // the last column
    settle();
    press(KeyCode::Right);  // past it
    settle();
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    const int trial = t->getCurrentIteration();
    press(KeyCode::Enter);
    EXPECT_FALSE(t->isAccepting());
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    director->advance(2.1);
    EXPECT_EQ(t->getCurrentIteration(), trial + 1);
}

// Enter finds a lit cell at the focus, and on an empty place it is a fail;
// with no focus it does nothing.
TEST_F(LitCellsTest, EnterAnswersTheFocusedPlace)
{
    auto* t = launchToAnswers(1);
    ASSERT_NE(t, nullptr);
    press(KeyCode::Enter);
    settle();
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
    const auto& c = t->getCells()[1];
    focusPlace(c.column, 3 - c.row);
    press(KeyCode::Enter);
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_EQ(t->getBoard()->cells()[1]->getTag(), CellBoard::kFoundTag);
    EXPECT_EQ(t->getBoard()->cells()[1]->getColor(), exercises::kFoundCellColour);
}

// The focus frame over a lit cell does not stop a touch finding it, and a
// touch on the line between two lit cells finds one of them.
TEST_F(LitCellsTest, ATouchFindsOneCellWhateverLiesOverIt)
{
    auto* t = launchToAnswers(5);
    ASSERT_NE(t, nullptr);
    const auto& c = t->getCells()[0];
    focusPlace(c.column, 3 - c.row);
    ASSERT_TRUE(t->getFocusFrame()->isVisible());
    touchCell(t, 0);
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_EQ(t->getFails(), 0);

    // Two lit cells side by side: a touch on their shared edge.
    CellBoard* board = t->getBoard();
    auto* a = board->cells()[1].get();
    auto* b = board->cells()[2].get();
    a->setPosition(board->cellCentre(0, 0));
    b->setPosition(board->cellCentre(1, 0));
    const engine::Vec2 edge = (board->cellCentre(0, 0) + board->cellCentre(1, 0)) * 0.5f;
    settle();
    tap(board->convertToWorldSpace(edge));
    EXPECT_EQ(t->getHits(), 2);
    EXPECT_EQ(t->getChancesLeft(), 8);
    EXPECT_EQ((a->getTag() == CellBoard::kLitTag) + (b->getTag() == CellBoard::kLitTag), 1);
}

// The last cell found with the last chance ends the trial once: one next
// trial two seconds later, not two.
TEST_F(LitCellsTest, ATrialEndsOnceWhenTheLastCellTakesTheLastChance)
{
    auto* t = launchToAnswers(1);  // K 2, 5 chances
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 3; ++i) {
        tap(emptyCell(t));
        settle();
    }
    touchCell(t, 0);
    audio->clearCalls();
    touchCell(t, 1);
    EXPECT_EQ(t->getChancesLeft(), 0);
    EXPECT_FALSE(t->isAccepting());
    EXPECT_TRUE(positiveVoicePlayed());
    EXPECT_EQ(t->getCurrentIteration(), 1);
    director->advance(2.1);
    EXPECT_EQ(t->getCurrentIteration(), 2);
    director->advance(2.0);
    EXPECT_EQ(t->getCurrentIteration(), 2) << "the trial ended twice";
    EXPECT_FALSE(t->isAccepting()) << "the second trial's cells are still showing";
}

// The time-out ends touching: the cells not found are omissions, and
// touches during the next trial's show count nothing.
TEST_F(LitCellsTest, TheTimeOutEndsTouching)
{
    auto* t = launchToAnswers(3);  // 60 s
    ASSERT_NE(t, nullptr);
    touchCell(t, 0);
    ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 2; }, 70));
    EXPECT_EQ(t->getTimeExpired(), 1);
    EXPECT_FALSE(t->isAccepting());
    EXPECT_EQ(t->getEventsArray(), "#H#O#O#O");
    for (int i = 0; i < 4; ++i) {
        director->advance(1.0);
        touchCell(t, i);
    }
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_EQ(t->getFails(), 0);
}

// The bottom-right button gives the trial up; its voice judges the hits
// against the cells of the trials shown so far.
TEST_F(LitCellsTest, TheBottomRightVoiceJudgesTheTrialsShownSoFar)
{
    auto* t = launchToAnswers(1);  // K 2
    ASSERT_NE(t, nullptr);
    audio->clearCalls();
    t->menuRightBottomCallback(t->getRBottomButton());  // nothing found yet
    EXPECT_TRUE(negativeVoicePlayed());
    EXPECT_FALSE(positiveVoicePlayed());
    EXPECT_FALSE(t->isAccepting());
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    EXPECT_FALSE(t->getChancesPanel()->isVisible());

    toAnswers(t);
    touchCell(t, 0);
    touchCell(t, 1);
    toAnswers(t);
    touchCell(t, 0);
    audio->clearCalls();
    t->menuRightBottomCallback(t->getRBottomButton());  // 3 of the 6 cells shown: 50
    EXPECT_TRUE(negativeVoicePlayed());
    ASSERT_TRUE(stepUntil([&] { return !host.reports.empty(); }, 5));
    director->advance(3.5);

    t = launchToAnswers(1);
    ASSERT_NE(t, nullptr);
    touchCell(t, 0);
    touchCell(t, 1);
    toAnswers(t);
    touchCell(t, 0);
    audio->clearCalls();
    t->menuRightBottomCallback(t->getRBottomButton());  // 3 of 4: 75
    EXPECT_TRUE(positiveVoicePlayed());
    EXPECT_FALSE(negativeVoicePlayed());
}

// The pause holds the show: the lit cell stays as it was and touches open
// only after the rest of the show.
TEST_F(LitCellsTest, APauseHoldsTheShow)
{
    auto* t = launch<Memory12Test>(1);  // K 2, 2.5 s each
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 1; }));
    director->advance(1.0);
    const auto& cells = t->getBoard()->cells();
    ASSERT_GT(cells[0]->getDisplayedOpacity(), 0);
    t->menuPauseCallback(nullptr);
    director->advance(10);
    EXPECT_GT(cells[0]->getDisplayedOpacity(), 0);
    EXPECT_EQ(cells[1]->getDisplayedOpacity(), 0);
    EXPECT_FALSE(t->isAccepting());
    t->menuResumeCallback(nullptr);
    director->advance(0.6 + 2.0);
    EXPECT_EQ(cells[0]->getDisplayedOpacity(), 0);
    EXPECT_GT(cells[1]->getDisplayedOpacity(), 0);
    EXPECT_FALSE(t->isAccepting());
    ASSERT_TRUE(stepUntil([&] { return t->isAccepting(); }, 3));
}

TEST_F(LitCellsTest, ASelfAdministeredPlanningGivesThirtyTimesTheTime)
{
    for (int self : {0, 1}) {
        auto* t = launch<Memory12Test>(4, self);
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->getAvaibleTime(), self ? 60 * 30 : 60);
        director->advance(3.5);
    }
}

} // namespace
