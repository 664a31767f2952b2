/*
 * Plays the card-matching board with keys and checks where the focus goes, what Enter does there
 * and when a key is ignored. The tests take a fresh level 4 game from the fixture, send keys, then
 * read the focus index, the frame round the card and the highlight on the button. The index and
 * the highlight are separate state: the index keeps its card while the button is focused, so the
 * next key can return to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LongTermFixture.h"

using namespace engine;
using namespace longterm_tests;

namespace {

class CardPairsInputTest : public LongTermFixture {};

// Level 4: 4 columns × 3 rows, card k = column × 3 + row, column 0 on the
// right, row 0 on top.
TEST_F(CardPairsInputTest, TheArrowsMoveTheFocusOverTheCardsAndOffToTheButton)
{
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        int focus;
        bool onButton;
    };
    // A first Left lands on column 0, row 2, index 0 × 3 + 2 = 2; a second adds a column and gives
    // 5. On the button the index still reads 2.
    const Case cases[] = {
        {"left first: the right column's bottom card", {KeyCode::Left}, 2, false},
        {"right first: the left column's bottom card", {KeyCode::DpadRight}, 11, false},
        {"up first: the last card", {KeyCode::Up}, 11, false},
        {"down first: the left column's top card", {KeyCode::DpadDown}, 9, false},
        {"left goes one column left", {KeyCode::Left, KeyCode::DpadLeft}, 5, false},
        {"left stops at the left column", {KeyCode::Up, KeyCode::Left}, 11, false},
        {"right goes one column right", {KeyCode::Up, KeyCode::Right}, 8, false},
        {"up goes one row up", {KeyCode::Left, KeyCode::DpadUp}, 1, false},
        {"up stops at the top row", {KeyCode::DpadDown, KeyCode::Up}, 9, false},
        {"down goes one row down", {KeyCode::DpadDown, KeyCode::Down}, 10, false},
        {"right from the right column: the button", {KeyCode::Left, KeyCode::Right}, 2, true},
        {"down from the bottom row: the button", {KeyCode::Left, KeyCode::Down}, 2, true},
        {"any key leaves the button for the cards", {KeyCode::Left, KeyCode::Right, KeyCode::Up}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryLT1* t = cardsBoard(4);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->getFocusFrame()->isVisible());
        for (KeyCode k : c.keys) key(k);
        EXPECT_EQ(t->getFocusIndex(), c.focus);
        EXPECT_EQ(t->getContinueFocus()->isVisible(), c.onButton);
        EXPECT_EQ(t->getFocusFrame()->isVisible(), !c.onButton);
        if (!c.onButton) {
            const Vec2 at = t->convertToWorldSpace(t->getFocusFrame()->getPosition());
            EXPECT_LT(at.distance(t->getCardWorldPosition(c.focus)), 0.5f) << "framing the card";
        }
    }
}

// One pair is found by keys, then the game is given up from the button, so five of the six pairs
// are reported as omissions.
TEST_F(CardPairsInputTest, EnterTurnsTheFocusedCardAndOnTheButtonEndsTheGame)
{
    MemoryLT1* t = cardsBoard(4);
    ASSERT_NE(t, nullptr);
    key(KeyCode::Enter);
    for (auto& card : t->getCards()) EXPECT_FALSE(card->isFaceUp()) << "no focus, no turn";
    key(KeyCode::Left);
    key(KeyCode::DpadCenter);
    EXPECT_TRUE(t->getCards()[2]->isFaceUp());
    EXPECT_EQ(t->getFirstCard(), t->getCards()[2].get());
    // Its partner, reached by keys, makes the pair.
    const auto [p, q] = pairOf(t, t->getLayout()[2]);
    const int partner = p == 2 ? q : p;
    // The focus is still on card 2, column 0 and row 2, so both loops count from there: a partner
    // at 7 takes two Lefts to 8 and one Up to 7.
    for (int column = 0; column < partner / 3; ++column) key(KeyCode::Left);
    for (int row = 2; row > partner % 3; --row) key(KeyCode::Up);
    ASSERT_EQ(t->getFocusIndex(), partner);
    key(KeyCode::Enter);
    EXPECT_EQ(t->getHits(), 1);

    key(KeyCode::Down);
    // Down leads straight to the button only from the bottom row. From 7 it goes to 8; Rights then
    // pass 5 to 2, and one more leaves the grid.
    if (!t->getContinueFocus()->isVisible()) {
        while (t->getFocusIndex() >= 3) key(KeyCode::Right);
        key(KeyCode::Right);
    }
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    key(KeyCode::Enter);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(parse(host.reports[0])["rawOmissionFails"].GetInt(), 5);
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
}

// One key per tenth of a second: a second arrow in the same frame is lost.
TEST_F(CardPairsInputTest, AKeyLocksTheKeysOutForATenthOfASecond)
{
    MemoryLT1* t = cardsBoard(4);
    ASSERT_NE(t, nullptr);
    // Raw events with a single step between them, so that the second Left falls inside the lock
    // and the focus stays on 2.
    director->queueKey(KeyCode::Left, true);
    director->queueKey(KeyCode::Left, false);
    director->step(kFrame);
    director->queueKey(KeyCode::Left, true);
    director->queueKey(KeyCode::Left, false);
    director->step(kFrame);
    EXPECT_EQ(t->getFocusIndex(), 2);
    director->advance(0.15);
    key(KeyCode::Left);
    EXPECT_EQ(t->getFocusIndex(), 5);
}

// Keys act on the board only: not while the instruction is spoken.
TEST_F(CardPairsInputTest, KeysDoNothingBetweenTheDemonstrationAndTheBoard)
{
    MemoryLT1* t = launch<MemoryLT1>(4);
    ASSERT_NE(t, nullptr);
    // Ends the demonstration. The index is -1 as long as no card has had the focus.
    press(KeyCode::Enter);
    ASSERT_FALSE(t->isTutorialRunning());
    press(KeyCode::Left);
    EXPECT_EQ(t->getFocusIndex(), -1);
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
}

} // namespace
