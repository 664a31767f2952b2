#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CellBoardFixture.h"
#include "exercises/memory/Memory21Test.h"

using namespace trial_tests;
using engine::KeyCode;
using engine::Vec2;
using exercises::CellBoard;
using exercises::Memory21Test;

namespace {

// The cells on a board that turns over, on the real director, driven by
// touches and keys.
class TurnedBoardTest : public CellBoardFixture<Memory21Test> {
protected:
    // Up to the first frame of the turn.
    void toTurn(Memory21Test* t)
    {
        ASSERT_TRUE(stepUntil([&] { return t->getBoard()->getRotationY() < 0; }, 30));
    }

    // The screen centre of cell (column, row) as the board is seen before the
    // turn: centred on its resting place, at its scale.
    static Vec2 unturnedScreen(const Memory21Test* t, int column, int row)
    {
        const CellBoard* b = t->getBoard();
        const float s = b->getScaleX();
        const engine::Size size = b->getContentSize();
        const Vec2 local = b->cellCentre(column, row);
        return t->getBoardHome() + Vec2{(local.x - size.width / 2) * s, (local.y - size.height / 2) * s};
    }
    // The screen centre of the place seen at `seenColumn` (from the left) and
    // `row` (from the top) on the turned board, which lies right of where the
    // board rested, its left edge on the old right edge.
    static Vec2 turnedScreen(const Memory21Test* t, int seenColumn, int row)
    {
        const float cell = t->getBoard()->cellSize().width * t->getBoard()->getScaleX();
        const Vec2 at = unturnedScreen(t, seenColumn, row);
        return {at.x + 4 * cell, at.y};
    }
    // From no focus to board column `column`, row `row` from the bottom.
    void focusPlace(int column, int row)
    {
        press(KeyCode::Left);  // (0, 0)
        settle();
        for (int c = 0; c < column; ++c) {
            press(KeyCode::Left);
            settle();
        }
        for (int r = 0; r < row; ++r) {
            press(KeyCode::Up);
            settle();
        }
    }
    // Puts the trial's lit cell i at board cell (column, row).
    static void placeCell(Memory21Test* t, int i, int column, int row)
    {
        t->getBoard()->cells().at(static_cast<size_t>(i))->setPosition(t->getBoard()->cellCentre(column, row));
    }
};

// A cell lit at (c, r) is found where column 3 − c is seen on the turned
// board; where it was seen before the turn there is no board any more.
TEST_F(TurnedBoardTest, ATouchFindsTheCellWhereTheTurnedBoardShowsIt)
{
    struct Case {
        int column, row;
    };
    const Case cases[] = {{0, 0}, {3, 1}, {1, 2}, {2, 3}, {0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("cell " + std::to_string(c.column) + "," + std::to_string(c.row));
        auto* t = launchToAnswers(1);  // K 2, 5 chances
        ASSERT_NE(t, nullptr);
        placeCell(t, 0, c.column, c.row);
        placeCell(t, 1, 3 - c.column, 3 - c.row);

        tap(unturnedScreen(t, c.column, c.row));
        EXPECT_EQ(t->getHits(), 0) << "found where it was before the turn";
        EXPECT_EQ(t->getFails(), 1);

        tap(turnedScreen(t, 3 - c.column, c.row));
        EXPECT_EQ(t->getHits(), 1);
        EXPECT_EQ(t->getBoard()->cells()[0]->getTag(), CellBoard::kFoundTag);
        EXPECT_EQ(t->getBoard()->cells()[1]->getTag(), CellBoard::kLitTag);
        t->menuRightBottomCallback(nullptr);
        director->advance(2.1);
    }
}

// The turn pivots on the board's right edge: moving the anchor there does
// not move the board, the edge stays put through the turn, and the turned
// board lies right of it.
TEST_F(TurnedBoardTest, TheBoardTurnsAboutItsRightEdgeWithoutAJump)
{
    auto* t = launch<Memory21Test>(1);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 1; }));
    CellBoard* b = t->getBoard();
    const engine::Rect before = b->getBoundingBox();
    const float width = before.size.width;
    EXPECT_FLOAT_EQ(width, b->getContentSize().width * 1.2f);
    toTurn(t);  // its first frame: turned by a degree or two
    const engine::Rect pivoted = b->getBoundingBox();
    EXPECT_NEAR(pivoted.getMinX(), before.getMinX(), 0.5);
    EXPECT_NEAR(pivoted.getMaxX(), before.getMaxX(), 0.01);
    EXPECT_NEAR(pivoted.getMidY(), before.getMidY(), 0.01);

    const Vec2 edge = b->convertToWorldSpace({b->getContentSize().width, b->getContentSize().height / 2});
    ASSERT_TRUE(stepUntil([&] { return b->getRotationY() <= -90; }, 2));  // edge-on
    EXPECT_NEAR(b->getBoundingBox().size.width, 0, 10);
    const Vec2 midEdge = b->convertToWorldSpace({b->getContentSize().width, b->getContentSize().height / 2});
    EXPECT_NEAR(midEdge.x, edge.x, 0.01);
    ASSERT_TRUE(stepUntil([&] { return t->isAccepting(); }, 5));
    const engine::Rect after = b->getBoundingBox();
    EXPECT_NEAR(after.getMinX(), before.getMaxX(), 0.5);
    EXPECT_NEAR(after.size.width, width, 0.5);
    EXPECT_LT(after.getMaxX(), t->getChancesPanel()->getBoundingBox().getMinX()) << "clear of the chances panel";
}

// Every cell found at the first touch in every trial scores 100.
TEST_F(TurnedBoardTest, FindingEveryCellScoresAHundred)
{
    for (int level : {1, 6, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        host.reports.clear();
        auto* t = launch<Memory21Test>(level);
        ASSERT_NE(t, nullptr);
        for (int trial = 0; trial < t->getIterations(); ++trial) {
            toAnswers(t);
            for (int i = 0; i < t->getTurnedLevel().cells; ++i) touchCell(t, i);
            EXPECT_FALSE(t->isAccepting());
            EXPECT_EQ(t->getTrialHits(), t->getTurnedLevel().cells);
        }
        ASSERT_TRUE(stepUntil([&] { return !host.reports.empty(); }, 5));
        auto d = report();
        EXPECT_EQ(d["exerciseID"].GetInt(), 70);
        EXPECT_EQ(d["result"].GetInt(), 100);
        EXPECT_EQ(d["rawHits"].GetInt(), 3 * t->getTurnedLevel().cells);
        EXPECT_EQ(d["rawFails"].GetInt(), 0);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
        director->advance(3.5);
    }
}

// A touch on a cell found before is nothing and costs no chance; Enter on
// it is a fail; a touch off every lit cell is a fail and costs a chance.
TEST_F(TurnedBoardTest, AFoundCellCostsNothingByTouchAndFailsByEnter)
{
    expectAFoundCellCostsNothingByTouchAndFailsByEnter([this](int column, int row) { focusPlace(column, row); });
}

// Used-up chances bring the cells not found back on the board before the
// next trial, each an omission.
TEST_F(TurnedBoardTest, UsedUpChancesShowTheCellsNotFound)
{
    auto* t = launchToAnswers(2);  // K 3, 6 chances
    ASSERT_NE(t, nullptr);
    touchCell(t, 0);
    for (int i = 0; i < 5; ++i) tap(emptyCell(t));
    EXPECT_EQ(t->getChancesLeft(), 0);
    EXPECT_FALSE(t->isAccepting());
    EXPECT_FALSE(t->getChancesPanel()->isVisible());
    const auto cells = t->getBoard()->cells();  // kept: the next trial replaces them
    for (size_t i = 1; i < 3; ++i) EXPECT_EQ(cells[i]->getDisplayedOpacity(), 0);
    director->advance(0.6);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(cells[i]->getDisplayedOpacity(), 255) << "cell " << i << " shown again";
        EXPECT_EQ(cells[i]->getColor(), exercises::kLitCellColour);
    }
    EXPECT_EQ(t->getCurrentIteration(), 1);
    director->advance(1.5);
    EXPECT_EQ(t->getCurrentIteration(), 2);
    EXPECT_EQ(t->getEventsArray(), "#H#F#F#F#F#F#O#O");
}

// The last cell found with the last chance ends the trial once: one next
// trial two seconds later, not two.
TEST_F(TurnedBoardTest, ATrialEndsOnceWhenTheLastCellTakesTheLastChance)
{
    auto* t = launchToAnswers(1);  // K 2, 5 chances
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 3; ++i) tap(emptyCell(t));
    touchCell(t, 0);
    audio->clearCalls();
    touchCell(t, 1);
    EXPECT_EQ(t->getChancesLeft(), 0);
    EXPECT_FALSE(t->isAccepting());
    EXPECT_TRUE(positiveVoicePlayed());
    const float play = t->getPlayTime();
    director->advance(2.1);
    EXPECT_EQ(t->getCurrentIteration(), 2);
    EXPECT_GT(play, 0) << "the trial's time was counted";
    director->advance(2.0);
    EXPECT_EQ(t->getCurrentIteration(), 2) << "the trial ended twice";
    EXPECT_FALSE(t->isAccepting()) << "the second trial's cells are still showing";
    EXPECT_GE(t->getPlayTime(), 0);
}

// The time limit closes the answers like any other end: nothing of them
// stays on screen, and the next board's lit cells score nothing while shown.
TEST_F(TurnedBoardTest, TheTimeLimitClosesTheAnswers)
{
    auto* t = launchToAnswers(3);  // K 4, 60 s
    ASSERT_NE(t, nullptr);
    touchCell(t, 0);
    settle();
    press(KeyCode::Left);  // the hand on (0, 0)
    settle();
    press(KeyCode::Right);  // past column 0: the continue focus
    settle();
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 2; }, 70));
    EXPECT_EQ(t->getTimeExpired(), 1);
    EXPECT_FALSE(t->isAccepting());
    EXPECT_FALSE(t->getChancesPanel()->isVisible());
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    EXPECT_FALSE(t->getHand()->isVisible());
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    EXPECT_EQ(t->getFocusIndex(), -1);
    EXPECT_EQ(t->getEventsArray(), "#H#O#O#O");
    for (int i = 0; i < 4; ++i) {
        tap(t->cellWorldPosition(i));
        press(KeyCode::Enter);
        director->advance(0.4);
    }
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_EQ(t->getFails(), 0);
    t->menuRightBottomCallback(nullptr);
    EXPECT_EQ(t->getCurrentIteration(), 2) << "the button does nothing during the show";
    director->advance(2.5);
    EXPECT_EQ(t->getCurrentIteration(), 2);
}

// The bottom-right button gives the trial up; its voice judges the hits
// against the cells of the trials started so far.
TEST_F(TurnedBoardTest, TheBottomRightVoiceFollowsTheScoreSoFar)
{
    auto* t = launchToAnswers(1);  // K 2
    ASSERT_NE(t, nullptr);
    audio->clearCalls();
    t->menuRightBottomCallback(t->getRBottomButton());  // nothing found yet
    EXPECT_TRUE(negativeVoicePlayed());
    EXPECT_FALSE(positiveVoicePlayed());
    EXPECT_FALSE(t->isAccepting());
    EXPECT_FALSE(t->getRBottomButton()->isVisible());

    toAnswers(t);
    touchCell(t, 0);
    touchCell(t, 1);
    toAnswers(t);
    touchCell(t, 0);
    audio->clearCalls();
    t->menuRightBottomCallback(t->getRBottomButton());  // 3 of the 6 cells shown
    EXPECT_TRUE(negativeVoicePlayed());
    ASSERT_TRUE(stepUntil([&] { return !host.reports.empty(); }, 5));
    director->advance(3.5);

    t = launchToAnswers(1);
    ASSERT_NE(t, nullptr);
    touchCell(t, 0);
    touchCell(t, 1);
    toAnswers(t);
    touchCell(t, 0);
    touchCell(t, 1);
    toAnswers(t);
    touchCell(t, 0);
    audio->clearCalls();
    t->menuRightBottomCallback(t->getRBottomButton());  // 5 of 6
    EXPECT_TRUE(positiveVoicePlayed());
    EXPECT_FALSE(negativeVoicePlayed());
}

// The keys over the mirrored board: the first key of each direction, the
// moves (board column c + 1 is seen left of c), and past column 0 or row 0
// the continue focus.
TEST_F(TurnedBoardTest, TheKeysMoveTheHandOverTheMirroredBoard)
{
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        int column, row;  // row from the bottom; -1: the continue focus
    };
    const Case cases[] = {
        {"left first", {KeyCode::Left}, 0, 0},
        {"right first", {KeyCode::DpadRight}, 3, 0},
        {"up first", {KeyCode::Up}, 0, 0},
        {"down first", {KeyCode::DpadDown}, 0, 3},
        {"left moves on", {KeyCode::Left, KeyCode::DpadLeft}, 1, 0},
        {"left stops at column 3", {KeyCode::Right, KeyCode::Left}, 3, 0},
        {"right moves back", {KeyCode::Right, KeyCode::Right}, 2, 0},
        {"up moves on", {KeyCode::Up, KeyCode::DpadUp, KeyCode::Up}, 0, 2},
        {"up stops at row 3", {KeyCode::Down, KeyCode::Up}, 0, 3},
        {"down moves down", {KeyCode::Down, KeyCode::Down}, 0, 2},
        {"right past column 0", {KeyCode::Left, KeyCode::Right}, -1, -1},
        {"down past row 0", {KeyCode::Up, KeyCode::Down}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* t = launchToAnswers(2);
        ASSERT_NE(t, nullptr);
        for (KeyCode k : c.keys) {
            press(k);
            settle();
        }
        if (c.column < 0) {
            EXPECT_TRUE(t->getContinueFocus()->isVisible());
            EXPECT_FALSE(t->getHand()->isVisible());
            const int trial = t->getCurrentIteration();
            press(KeyCode::Enter);
            EXPECT_FALSE(t->isAccepting()) << "Enter on the continue focus gives the trial up";
            EXPECT_FALSE(t->getContinueFocus()->isVisible());
            director->advance(2.1);
            EXPECT_EQ(t->getCurrentIteration(), trial + 1);
        } else {
            EXPECT_EQ(t->getFocusIndex(), c.column * 4 + c.row);
            EXPECT_TRUE(t->getHand()->isVisible());
            // Seen mirrored: board column c is at seen column 3 − c.
            EXPECT_LT(t->getHand()->getPosition().distance(turnedScreen(t, 3 - c.column, 3 - c.row)), 0.01f);
        }
        EXPECT_EQ(t->getHits() + t->getFails(), 0) << "moving answers nothing";
        t->menuRightBottomCallback(nullptr);
        director->advance(2.1);
    }
}

// Enter with no focus does nothing; Enter on a lit cell finds it; one key
// per lock-out.
TEST_F(TurnedBoardTest, EnterAnswersTheHandsPlaceAndKeysWaitTheirLockOut)
{
    auto* t = launchToAnswers(1);
    ASSERT_NE(t, nullptr);
    press(KeyCode::Enter);
    settle();
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
    EXPECT_EQ(t->getChancesLeft(), 5);

    press(KeyCode::Left);
    press(KeyCode::Left);  // within the lock-out
    EXPECT_EQ(t->getFocusIndex(), 0);
    director->advance(0.05);
    press(KeyCode::Left);
    EXPECT_EQ(t->getFocusIndex(), 0) << "0.05 s after";
    settle();
    press(KeyCode::Left);
    EXPECT_EQ(t->getFocusIndex(), 4);
    settle();

    press(KeyCode::Right);
    settle();  // back to (0, 0)
    const auto& c = t->getCells()[1];
    for (int i = 0; i < c.column; ++i) {
        press(KeyCode::Left);
        settle();
    }
    for (int i = 0; i < 3 - c.row; ++i) {
        press(KeyCode::Up);
        settle();
    }
    press(KeyCode::Enter);
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_EQ(t->getBoard()->cells()[1]->getTag(), CellBoard::kFoundTag);
}

// The cells fade the fade delay after the turn starts: at once at levels 7
// to 10, and all have gone when the answers open.
TEST_F(TurnedBoardTest, TheCellsFadeTheirDelayAfterTheTurnStarts)
{
    for (int level : {1, 4, 7, 8, 9, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto* t = launch<Memory21Test>(level);
        ASSERT_NE(t, nullptr);
        toTurn(t);
        const float delay = t->getTurnedLevel().fadeDelay;
        const auto cells = t->getBoard()->cells();
        director->advance(0.1);
        for (const auto& cell : cells)
            if (delay == 0)
                EXPECT_LT(cell->getDisplayedOpacity(), 255) << "fading as the turn starts";
            else
                EXPECT_EQ(cell->getDisplayedOpacity(), 255);
        if (delay > 0) {
            director->advance(delay);
            for (const auto& cell : cells) EXPECT_LT(cell->getDisplayedOpacity(), 255);
        }
        ASSERT_TRUE(stepUntil([&] { return t->isAccepting(); }, 5));
        for (const auto& cell : cells) EXPECT_EQ(cell->getDisplayedOpacity(), 0);
        t->menuRightBottomCallback(nullptr);
        director->advance(2.1);
    }
}

// The K cells of a trial are distinct, all lit at once while shown.
TEST_F(TurnedBoardTest, TheCellsOfATrialAreDistinctAndLitTogether)
{
    for (long seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        director->getRand48().seed48(seed);
        auto* t = launch<Memory21Test>(10);  // K 7
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 1; }));
        director->advance(0.5);
        std::set<std::pair<float, float>> places;
        for (const auto& cell : t->getBoard()->cells()) {
            places.insert({cell->getPositionX(), cell->getPositionY()});
            EXPECT_EQ(cell->getDisplayedOpacity(), 255);
        }
        EXPECT_EQ(t->getBoard()->cells().size(), 7u);
        EXPECT_EQ(places.size(), 7u);
        director->advance(3.5);
    }
}

// Self-administered, the show lasts until a touch or a key, and the limit
// is twenty times the time.
TEST_F(TurnedBoardTest, ASelfAdministeredShowWaitsForATouchOrAKey)
{
    auto* t = launch<Memory21Test>(1, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->getAvaibleTime(), 1200);
    ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 1; }));
    director->advance(20);
    EXPECT_TRUE(t->isWaitingForTouch());
    EXPECT_EQ(t->getBoard()->getRotationY(), 0);
    EXPECT_FALSE(t->isAccepting());
    press(KeyCode::Enter);
    EXPECT_FALSE(t->isWaitingForTouch());
    EXPECT_EQ(t->getHits() + t->getFails(), 0) << "the key only starts the turn";
    toAnswers(t);
    touchCell(t, 0);
    touchCell(t, 1);
    ASSERT_TRUE(stepUntil([&] { return t->isWaitingForTouch(); }, 5));
    director->advance(5);
    tap({960, 540});
    EXPECT_FALSE(t->isWaitingForTouch());
    EXPECT_EQ(t->getFails(), 0) << "the touch only starts the turn";
    director->advance(1.0);
    EXPECT_LT(t->getBoard()->getRotationY(), 0);
}

// The effective time is the time spent answering: the shows, the turns and
// the second voice (the presentation total) are left out.
TEST_F(TurnedBoardTest, TheEffectiveTimeLeavesOutThePresentation)
{
    host.speechSeconds = 2.0;
    auto* t = launch<Memory21Test>(1);
    ASSERT_NE(t, nullptr);
    for (int trial = 0; trial < 3; ++trial) {
        toAnswers(t);
        director->advance(3.0);
        touchCell(t, 0);
        director->advance(1.0);
        touchCell(t, 1);
    }
    ASSERT_TRUE(stepUntil([&] { return !host.reports.empty(); }, 5));
    // Each trial: 2.5 s show and 2 s turn, and the voice on the first.
    EXPECT_GT(t->getPresentationTotal(), 3 * 4.5f);
    auto d = report();
    EXPECT_NEAR(d["effectiveTime"].GetDouble(), 3 * 4.0, 0.3);
}

// The pause holds the turn: the board stays where it was in its turn.
TEST_F(TurnedBoardTest, APauseHoldsTheTurn)
{
    auto* t = launch<Memory21Test>(1);
    ASSERT_NE(t, nullptr);
    toTurn(t);
    director->advance(0.5);
    const float angle = t->getBoard()->getRotationY();
    t->menuPauseCallback(nullptr);
    director->advance(10);
    EXPECT_EQ(t->getBoard()->getRotationY(), angle);
    EXPECT_FALSE(t->isAccepting());
    t->menuResumeCallback(nullptr);
    ASSERT_TRUE(stepUntil([&] { return t->isAccepting(); }, 4));
    EXPECT_FLOAT_EQ(t->getBoard()->getRotationY(), -180);
}

} // namespace
