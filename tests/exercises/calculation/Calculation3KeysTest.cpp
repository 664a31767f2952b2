// Touch the numbers in order, by keys alone: the arrows move a focus over the
// squares still on the board and past them to the bottom-right button, Enter
// answers the focused square as a touch on it would.
#include <string>

#include "CalculationFixture.h"
#include "exercises/calculation/Calculation3Test.h"
#include "support/KeyLockCheck.h"
#include "support/KeyPath.h"
#include "support/ScreenCases.h"

using namespace engine;
using exercises::Calculation3Test;
using framework::KeyFocus;

namespace {

class Calculation3KeysTest : public CalculationFixture {
protected:
    void waitForBoard()
    {
        ASSERT_TRUE(waitFor([&] { return t->isAnswerOpen(); }, 30)) << "no board came";
    }

    int placeOfSquare(int square) const
    {
        for (int p = 0; p < static_cast<int>(t->getKeyFocus().places().size()); ++p)
            if (t->squareOfPlace(p) == square) return p;
        return -1;
    }
    int focusedSquare() const { return t->squareOfPlace(t->getKeyFocus().index()); }

    void walkTo(int square)
    {
        testing_support::walkByKeys(*director, t->getKeyFocus(), placeOfSquare(square));
        ASSERT_EQ(focusedSquare(), square) << "the arrows did not get there";
    }
    void enter(bool remote = false)
    {
        press(remote ? KeyCode::DpadCenter : KeyCode::Enter);
        settle();
    }

    // Lays the squares of a dealt board, not yet shown, into cells of the
    // board's 6 × 4 grid, given as (column, row from the top).
    void layOut(const std::vector<std::pair<int, int>>& cells)
    {
        const Size b = t->getBoard()->getContentSize();
        const float w = b.width / Calculation3Test::kColumns, h = b.height / Calculation3Test::kRows;
        for (size_t i = 0; i < cells.size(); ++i)
            t->getSquares()[i]->setPosition(w / 2 + static_cast<float>(cells[i].first) * w,
                                            h / 2 + static_cast<float>(Calculation3Test::kRows - 1 - cells[i].second) * h);
    }

    Calculation3Test* t = nullptr;
};

TEST_F(Calculation3KeysTest, PlayedByKeysAloneItScoresAsByTouch)
{
    for (int level : {1, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        host.reports.clear();
        t = launch<Calculation3Test>(level, level);
        for (int board = 0; board < 2; ++board) {
            waitForBoard();
            while (t->isAnswerOpen()) {
                walkTo(t->getNextIndex());
                enter(board == 1);
            }
        }
        ASSERT_TRUE(waitFor([&] { return t->isFinished(); }, 30));
        auto d = report();
        EXPECT_EQ(d["result"].GetInt(), 100);
        EXPECT_EQ(d["rawHits"].GetInt(), 2 * t->getCount());
        EXPECT_EQ(d["rawFails"].GetInt(), 0);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
        director->advance(2.5);
    }
}

TEST_F(Calculation3KeysTest, TheFocusGoesToTheNearestSquareThatWayAndPastTheLastToTheButton)
{
    t = launch<Calculation3Test>(3);
    ASSERT_TRUE(waitFor([&] { return t->getSquares().size() == 5 && !t->isBoardShown(); }, 30));
    //      column 0  1  2  3  4  5
    // row 0        2        0
    // row 1           4
    // row 2                       1
    // row 3              3
    layOut({{3, 0}, {5, 2}, {0, 0}, {2, 3}, {1, 1}});
    waitForBoard();
    struct Step {
        KeyCode key;
        int square;  // −1: the bottom-right button
    };
    const Step walk[] = {
        {KeyCode::Right, 2},      // the first key: the top row's first square
        {KeyCode::Right, 0},      // along the row, over the gap
        {KeyCode::DpadRight, 1},  // none further in the row: the nearest row that has one
        {KeyCode::Right, -1},     // none further anywhere: the button
        {KeyCode::Right, -1},
        {KeyCode::Left, 1},       // back from the button
        {KeyCode::Up, 4},         // the nearest row above, its nearest square
        {KeyCode::DpadUp, 2},
        {KeyCode::Up, 2},
        {KeyCode::Down, 4},
        {KeyCode::Down, 1},
        {KeyCode::Down, 3},
        {KeyCode::DpadDown, -1},  // below the last row: the button
        {KeyCode::Up, 3},
        {KeyCode::Left, 4},       // none left in the bottom row: the nearest row that has
    };
    for (const Step& s : walk) {
        press(s.key);
        settle();
        SCOPED_TRACE("key " + std::to_string(static_cast<int>(s.key)));
        const bool onButton = s.square < 0;
        EXPECT_EQ(t->getContinueFocus()->isVisible(), onButton);
        EXPECT_EQ(t->getKeyFocus().getFrame()->isVisible(), !onButton);
        if (onButton) continue;
        EXPECT_EQ(focusedSquare(), s.square);
        const Rect frame = t->getKeyFocus().getFrame()->getBoundingBox();
        EXPECT_TRUE(frame.containsPoint(t->getSquares()[static_cast<size_t>(s.square)]->getPosition()));
    }
    EXPECT_EQ(t->getHits() + t->getFails(), 0) << "moving answers nothing";
    EXPECT_FALSE(t->hasError());
}

TEST_F(Calculation3KeysTest, EnterAnswersTheFocusedSquareAsATouchAndTheFocusMovesOnFromAFoundOne)
{
    t = launch<Calculation3Test>(3);
    ASSERT_TRUE(waitFor([&] { return t->getSquares().size() == 5 && !t->isBoardShown(); }, 30));
    layOut({{3, 0}, {5, 2}, {0, 0}, {2, 3}, {1, 1}});
    waitForBoard();
    walkTo(3);
    enter();
    EXPECT_TRUE(t->hasError()) << "a wrong square shakes, as when touched";
    EXPECT_EQ(t->getFails(), 0);
    EXPECT_EQ(focusedSquare(), 3) << "it stays a place";
    walkTo(0);
    enter(true);
    EXPECT_EQ(t->getNextIndex(), 1);
    EXPECT_EQ(t->getFails(), 1) << "the error is charged to the find";
    EXPECT_EQ(t->getEventsArray(), "#F");
    // The found square flies to the stack and is no place any more; the next
    // key goes on from where it was.
    EXPECT_EQ(t->getKeyFocus().index(), -1);
    EXPECT_FALSE(t->getKeyFocus().getFrame()->isVisible());
    press(KeyCode::Right);
    settle();
    EXPECT_EQ(focusedSquare(), 1);
    walkTo(1);
    enter();
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_EQ(t->getEventsArray(), "#F#H");

    // Enter on the button gives the board up, as a touch on it does.
    for (int i = 0; i < 4 && !t->getContinueFocus()->isVisible(); ++i) {
        press(KeyCode::Down);
        settle();
    }
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    enter();
    EXPECT_EQ(t->getCurrentIteration(), 2);
    EXPECT_EQ(t->getEventsArray(), "#F#H#O#O#O");
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
}

TEST_F(Calculation3KeysTest, KeysDoNothingUntilTheBoardShowsNorAfterItsLastFind)
{
    host.speechSeconds = 2;
    host.texts["Calc3_audio1"] = "Touch the numbers in order.";
    host.texts["Calc3_audio2a"] = "From the smallest.";
    t = launch<Calculation3Test>(1);
    auto keysDoNothing = [&](const char* when) {
        SCOPED_TRACE(when);
        for (KeyCode k : {KeyCode::Right, KeyCode::Enter, KeyCode::DpadDown, KeyCode::DpadCenter}) {
            press(k);
            EXPECT_TRUE(director->getEventDispatcher().isEnabled()) << "no lock-out for a key that does nothing";
        }
        EXPECT_EQ(t->getKeyFocus().index(), -1);
        EXPECT_FALSE(t->getKeyFocus().getFrame()->isVisible());
        EXPECT_FALSE(t->getContinueFocus()->isVisible());
        EXPECT_EQ(t->getHits() + t->getFails(), 0);
        EXPECT_FALSE(t->hasError());
    };
    ASSERT_EQ(t->getCurrentIteration(), 0);
    keysDoNothing("the instruction");
    ASSERT_TRUE(waitFor([&] { return t->getCurrentIteration() == 1; }, 30));
    director->advance(0.5);
    ASSERT_FALSE(t->isBoardShown());
    keysDoNothing("the order being spoken");

    waitForBoard();
    for (int i = 0; i < 3; ++i) {
        walkTo(t->getNextIndex());
        enter();
    }
    ASSERT_TRUE(t->isIterationOver());
    const int hits = t->getHits();
    for (KeyCode k : {KeyCode::Left, KeyCode::Enter}) press(k);
    EXPECT_FALSE(t->getKeyFocus().getFrame()->isVisible());
    EXPECT_EQ(t->getHits(), hits);
    EXPECT_EQ(t->getCurrentIteration(), 1) << "the button was not pressed by key either";
}

TEST_F(Calculation3KeysTest, OneKeyCountsPerTenthOfASecondAndNoneUnderThePause)
{
    t = launch<Calculation3Test>(3);
    ASSERT_TRUE(waitFor([&] { return t->getSquares().size() == 5 && !t->isBoardShown(); }, 30));
    layOut({{3, 0}, {5, 2}, {0, 0}, {2, 3}, {1, 1}});
    waitForBoard();
    testing_support::expectOneKeyPerTenthAndNoneUnderThePause(*director, *t, [this] { return focusedSquare(); }, 2, 0);
}

// The focus frame as a person sees it, in both languages and on a wider
// screen: on a square of a full board, and on the bottom-right button.
TEST_F(Calculation3KeysTest, Screens)
{
    for (const testing_support::ScreenCase& s : testing_support::kScreenCases) {
        const std::string name = s.name();
        SCOPED_TRACE(name);
        loadTexts(s.language);
        s.apply(*director);
        t = launch<Calculation3Test>(10, 3);
        waitForBoard();
        for (int i = 0; i < 3; ++i) {
            walkTo(t->getNextIndex());
            enter();
        }
        walkTo(t->getNextIndex() + 2);
        director->advance(0.6);
        shoot("keys-calc3-square-" + name + ".png");
        for (int i = 0; i < 8 && !t->getContinueFocus()->isVisible(); ++i) {
            press(KeyCode::Right);
            settle();
        }
        shoot("keys-calc3-button-" + name + ".png");
    }
}

} // namespace
