#include <gtest/gtest.h>

#include <vector>

#include "ListRecallFixture.h"

using namespace memory_tests;
using engine::KeyCode;

namespace {

// The grid by arrows, D-pad and Enter.
class ListRecallInputTest : public ListRecallFixture {
protected:
    void SetUp() override
    {
        ListRecallFixture::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }
};

TEST_F(ListRecallInputTest, KeysMoveTheFocusOverTheCellsThatExist)
{
    struct Case {
        int level;
        std::vector<KeyCode> before;  // each past the lock-out
        KeyCode key;
        int focus;
    };
    const Case cases[] = {
        // The first key, with no focus yet.
        {1, {}, KeyCode::Left, 2},
        {1, {}, KeyCode::DpadRight, 0},
        {1, {}, KeyCode::Up, 0},
        {1, {}, KeyCode::DpadDown, 1},
        {10, {}, KeyCode::DpadLeft, 15},
        {10, {}, KeyCode::Down, 4},
        // Moves within the grid, and none past its edges.
        {10, {KeyCode::Right}, KeyCode::Right, 5},
        {10, {KeyCode::Right, KeyCode::Up}, KeyCode::DpadUp, 2},
        {10, {KeyCode::Left, KeyCode::Up}, KeyCode::Down, 15},
        {10, {KeyCode::Right}, KeyCode::Down, 0},
        {10, {KeyCode::Right}, KeyCode::Left, 0},
        {10, {KeyCode::Down}, KeyCode::Up, 4},
        // Level 2 has no top cell in its second column (index 5): the moves
        // into it stop at the last cell that exists.
        {2, {KeyCode::Up, KeyCode::Up, KeyCode::Up}, KeyCode::Right, 4},
        {2, {KeyCode::Left, KeyCode::Up}, KeyCode::Up, 4},
        // Enter with no focus does nothing.
        {1, {}, KeyCode::Enter, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " after " + std::to_string(c.before.size()) +
                     " keys, key " + std::to_string(static_cast<int>(c.key)));
        ListRecallTest* t = launchToGrid(kWords, c.level);
        ASSERT_NE(t, nullptr);
        for (KeyCode k : c.before) {
            press(k);
            settle();
        }
        press(c.key);
        settle();
        EXPECT_EQ(t->getFocusIndex(), c.focus);
        EXPECT_EQ(t->getFocusFrame()->isVisible(), c.focus >= 0);
        EXPECT_EQ(t->getHits() + t->getFails(), 0) << "a move answered";
        if (c.focus >= 0) {
            EXPECT_EQ(t->getFocusFrame()->getPosition(), t->getButtonWorldPosition(c.focus))
                << "the frame on the focused button";
        }
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
}

// Enter and the D-pad centre answer as a touch on the focused button would.
TEST_F(ListRecallInputTest, EnterAnswersTheFocusedButton)
{
    for (KeyCode enter : {KeyCode::Enter, KeyCode::DpadCenter}) {
        ListRecallTest* t = launchToGrid(kPictures, 1);
        ASSERT_NE(t, nullptr);
        press(KeyCode::Right);  // cell 0
        settle();
        const bool target = !cellsWhere(t, true).empty() && cellsWhere(t, true)[0] == 0;
        press(enter);
        settle();
        EXPECT_EQ(target ? t->getHits() : t->getFails(), 1);
        EXPECT_FALSE(t->getButtons()[0]->isEnabled());
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
}

// Past the last column the focus goes to the bottom-right button, where
// Enter ends the exercise and any other key comes back to the grid.
TEST_F(ListRecallInputTest, PastTheLastColumnTheBottomRightButtonTakesTheFocus)
{
    ListRecallTest* t = launchToGrid(kWords, 3);
    ASSERT_NE(t, nullptr);
    for (KeyCode k : {KeyCode::Right, KeyCode::Right, KeyCode::Right}) {
        press(k);
        settle();
    }
    EXPECT_TRUE(t->getContinueFocus()->isVisible());
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    press(KeyCode::Up);
    settle();
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    EXPECT_TRUE(t->getFocusFrame()->isVisible());
    EXPECT_EQ(t->getFocusIndex(), 3);
    press(KeyCode::Right);
    settle();
    press(KeyCode::Enter);
    EXPECT_TRUE(t->isFinished());
    EXPECT_EQ(report()["rawOmissionFails"].GetInt(), 3);
}

// One key per 0.1 s: a second key inside the lock-out is lost.
TEST_F(ListRecallInputTest, OneKeyCountsPerTenthOfASecond)
{
    ListRecallTest* t = launchToGrid(kWords, 10);
    ASSERT_NE(t, nullptr);
    press(KeyCode::Right);
    press(KeyCode::Up);
    EXPECT_EQ(t->getFocusIndex(), 0) << "the second key came inside the lock-out";
    EXPECT_FALSE(t->dueAnswer()) << "no answer is due while input is locked";
    settle();
    press(KeyCode::Up);
    EXPECT_EQ(t->getFocusIndex(), 1);
}

// No key acts before the grid takes answers: not during the list, not
// during the second instruction.
TEST_F(ListRecallInputTest, NoKeyActsBeforeTheGridShows)
{
    host.speechSeconds = 2;
    ListRecallTest* t = launch(kWords, 1);
    ASSERT_NE(t, nullptr);
    auto tryKeys = [&] {
        for (KeyCode k : {KeyCode::Right, KeyCode::Enter, KeyCode::Down}) {
            press(k);
            settle();
        }
        EXPECT_EQ(t->getFocusIndex(), -1);
        EXPECT_FALSE(t->getFocusFrame()->isVisible());
        EXPECT_EQ(t->getHits() + t->getFails(), 0);
    };
    tryKeys();  // the first instruction
    while (!t->getPresentation()->isVisible()) director->step(kFrame);
    tryKeys();
    while (t->getPresentation()->isVisible()) director->step(kFrame);
    tryKeys();
    EXPECT_FALSE(t->isAnswering());
    waitForGrid(t);
    press(KeyCode::Right);
    EXPECT_EQ(t->getFocusIndex(), 0);
}

} // namespace
