/*
 * Checks that the word search can be played with keys alone. A table of key sequences runs on new
 * level 1 boards and compares focus, frame, marks and omissions after the last key; a second test
 * marks runs with Enter, arrows and Enter and expects the verdicts a drag would get. Both go
 * through launchToBoard, whose tap ends the demonstration before the first key is pressed, while
 * the last test stays in the demonstration and looks at how keys treat it. The key helper lets the
 * exercise settle after a press, so the checks read a settled state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WordSearchFixture.h"

using namespace engine;
using namespace attention_tests;

namespace {

class WordSearchKeysTest : public WordSearchFixture {
protected:
    // Keys a little closer than the area fixture spaces them.
    void key(KeyCode k)
    {
        press(k);
        settle();
    }

    // Arrows from the focused letter to `cell`.
    void focusOn(Atention7Test* t, int cell)
    {
        // Without a focus the index is -1, and the first Right only puts the focus on cell 0. From
        // there the columns are walked first and then the rows: with 5 rows, cell 13 is column 2,
        // row 3, so two more Rights and three Downs reach it.
        if (t->getFocusIndex() < 0) key(KeyCode::Right);
        const int rows = t->getRows();
        while (t->getFocusIndex() / rows < cell / rows) key(KeyCode::Right);
        while (t->getFocusIndex() / rows > cell / rows) key(KeyCode::Left);
        while (t->getFocusIndex() % rows < cell % rows) key(KeyCode::Down);
        while (t->getFocusIndex() % rows > cell % rows) key(KeyCode::Up);
        // A failed assertion leaves this helper and not the calling test, which goes on from
        // wherever the focus stopped.
        ASSERT_EQ(t->getFocusIndex(), cell);
    }
};

// Level 1 is 4 columns of 4 rows: letter k is column k / 4, row k % 4 from
// the top.
TEST_F(WordSearchKeysTest, ArrowsMoveTheFocusOverTheLettersAndOnToTheButton)
{
    using K = KeyCode;
    struct Case {
        const char* name;
        std::vector<K> keys;
        int focus;
        bool frameShown, continueShown;
        int checked, omissions;
    };
    const Case cases[] = {
        {"first right: the top-left letter", {K::Right}, 0, true, false, 0, 0},
        {"first down: the top-left letter", {K::DpadDown}, 0, true, false, 0, 0},
        {"first left: the bottom-right letter", {K::Left}, 15, true, false, 0, 0},
        {"first up: the bottom-right letter", {K::DpadUp}, 15, true, false, 0, 0},
        {"down the column", {K::Right, K::Down, K::Down}, 2, true, false, 0, 0},
        {"no move below the bottom", {K::Left, K::Down}, 15, true, false, 0, 0},
        {"no move above the top", {K::Right, K::Up}, 0, true, false, 0, 0},
        {"right by a column", {K::Right, K::DpadRight}, 4, true, false, 0, 0},
        {"no move left of the first column", {K::Right, K::Left}, 0, true, false, 0, 0},
        {"past the last column: the button", {K::Left, K::Right}, 15, false, true, 0, 0},
        {"any other key there hands the focus back", {K::Left, K::Right, K::Down}, 15, true, false, 0, 0},
        {"enter there gives the board up", {K::Left, K::Right, K::Enter}, 15, true, false, 0, 1},
        {"enter begins a mark on the focused letter", {K::Right, K::Down, K::Enter}, 1, true, false, 1, 0},
        {"enter without a focus does nothing", {K::Enter, K::DpadCenter}, -1, false, false, 0, 0},
        {"other keys do nothing", {static_cast<K>(40), K::Back}, -1, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Atention7Test* t = launchToBoard(1);
        ASSERT_NE(t, nullptr);
        t->setPauseEnabled(false);  // the back key stays with the board
        for (K k : c.keys) key(k);
        EXPECT_EQ(t->getFocusIndex(), c.focus);
        EXPECT_EQ(t->getFocusFrame()->isVisible(), c.frameShown);
        EXPECT_EQ(t->getContinueFocus()->isVisible(), c.continueShown);
        EXPECT_EQ(checkedCount(t), c.checked);
        EXPECT_EQ(t->getOmissionFails(), c.omissions);
        EXPECT_EQ(t->getCurrentIteration(), 1 + c.omissions);
        // Rows without a frame may have a focus of -1, for which there is no letter to look up.
        if (c.frameShown) {
            EXPECT_EQ(t->getFocusFrame()->getPosition(), at(t, c.focus)) << "the frame is on it";
        }
        EXPECT_EQ(t->getHits() + t->getFails(), 0);
    }
}

// Enter on one end of a run, the arrows to the other, Enter again: judged as
// a drag over the same letters.
TEST_F(WordSearchKeysTest, EnterArrowsEnterMarkARun)
{
    struct Case {
        const char* name;
        bool fromLastLetter;
        bool wrong;
        int hits, fails;
    };
    for (const Case& c : {Case{"the word from its first letter", false, false, 1, 0},
                          Case{"the word from its last letter", true, false, 1, 0},
                          Case{"a letter that is not the word's", false, true, 0, 1}}) {
        SCOPED_TRACE(c.name);
        // One fixed seed gives the three cases the same board, so they differ just in where the
        // run starts and ends.
        director->getRand48().seed48(9);
        Atention7Test* t = launchToBoard(5);
        ASSERT_NE(t, nullptr);
        const auto& cells = t->getWordCells();
        int from = c.fromLastLetter ? cells.back() : cells.front();
        int to = c.fromLastLetter ? cells.front() : cells.back();
        // The wrong run is a single letter: both ends are the first cell outside the word. If
        // cells 0 and 1 belong to it, the loop stops with from and to at 2.
        if (c.wrong) {
            from = to = 0;
            while (t->getLetters()[from]->getIsRight()) to = ++from;
        }
        focusOn(t, from);
        key(KeyCode::Enter);
        EXPECT_EQ(t->getKeyMark(), from);
        EXPECT_EQ(checkedCount(t), 1);
        focusOn(t, to);
        // The word lies on one line, so the arrows pass over its own cells and the mark grows with
        // them; in the wrong case the focus does not move and one letter stays marked.
        EXPECT_EQ(checkedCount(t), c.wrong ? 1 : static_cast<int>(cells.size())) << "the run so far is marked";
        key(KeyCode::DpadCenter);
        EXPECT_EQ(t->getHits(), c.hits);
        EXPECT_EQ(t->getFails(), c.fails);
        EXPECT_EQ(t->getKeyMark(), -1);
        EXPECT_EQ(checkedCount(t), 0);
        EXPECT_EQ(t->getFocusFrame()->isVisible(), c.wrong) << "a found word takes the focus away";
        if (!c.wrong) {
            director->advance(2.2);
            ASSERT_EQ(t->getCurrentIteration(), 2);
            EXPECT_EQ(t->getFocusIndex(), to) << "kept for the next board";
            EXPECT_TRUE(t->getFocusFrame()->isVisible());
        }
    }
}

TEST_F(WordSearchKeysTest, EnterEndsTheDemonstrationAndArrowsDoNot)
{
    // launch stops short of the tap, so the demonstration is still running when the keys come.
    Atention7Test* t = launch(1);
    ASSERT_NE(t, nullptr);
    for (KeyCode k : {KeyCode::Right, KeyCode::Down, KeyCode::DpadLeft}) key(k);
    EXPECT_TRUE(t->isTutorialRunning());
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    key(KeyCode::DpadCenter);
    EXPECT_FALSE(t->isTutorialRunning());
    EXPECT_EQ(t->getCurrentIteration(), 1);
    EXPECT_EQ(t->getFocusIndex(), -1) << "the start key marks nothing";
}

} // namespace
