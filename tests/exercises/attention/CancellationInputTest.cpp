/*
 * Checks how the cancellation grids answer keys and touches, and how they are drawn. A test
 * launches a member at some level, usually waits until the grid is shown, then queues input on the
 * Director and steps a frame to deliver it. A key that acts holds back further input for 0.1 s, so
 * settle() stands between one key and the next input. Later tests cover the redraw of a grid that
 * came out without targets and the alphabet the letters are taken from.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CancellationFixture.h"
#include "engine/KeyCode.h"

using namespace engine;
using namespace attention_tests;
using host::ContextManager;

namespace {

class CancellationInputTest : public CancellationFixture {};

// The letter grid of level 1 is 4 columns of 4 rows: item k is column k / 4,
// row k % 4, row 0 at the bottom.
TEST_F(CancellationInputTest, ArrowKeysMoveTheFocusOverTheGridAndOnToTheButton)
{
    using K = KeyCode;
    struct Case {
        const char* name;
        std::vector<K> keys;
        // The expected index, or -1 when nothing has had the focus. It keeps the last item while
        // the button is focused, so it must be read together with the two visibility flags.
        int focus;
        bool frameShown, continueShown;
        int checked;
    };
    // Up adds 1 to the index and right adds 4. With no focus yet, up picks 0, down 3, left 15 and
    // right 4. Four rights thus go 4, 8, 12 and then the button, with the index still 12. In the
    // case after it, left gives 15, right goes to the button and down only brings back 15 without
    // moving.
    const Case cases[] = {
        {"first up: bottom of the first column", {K::Up}, 0, true, false, 0},
        {"first down: top of the first column", {K::Down}, 3, true, false, 0},
        {"first left: the last item", {K::Left}, 15, true, false, 0},
        {"first right: bottom of the second column", {K::Right}, 4, true, false, 0},
        {"pad keys as arrows", {K::DpadUp, K::DpadUp, K::DpadRight}, 5, true, false, 0},
        {"up and down within the column", {K::Up, K::Up, K::Up, K::Down}, 1, true, false, 0},
        {"no move past the top", {K::Down, K::Up, K::Up}, 3, true, false, 0},
        {"no move past the bottom", {K::Up, K::Down}, 0, true, false, 0},
        {"no move left of the first column", {K::Right, K::Left, K::Left}, 0, true, false, 0},
        {"left by a column", {K::Left, K::DpadLeft}, 11, true, false, 0},
        {"right of the last column: the button", {K::Right, K::Right, K::Right, K::Right}, 12, false, true, 0},
        {"any key there hands the focus back", {K::Left, K::Right, K::Down}, 15, true, false, 0},
        {"enter selects the focused item", {K::Up, K::Up, K::Enter}, 1, true, false, 1},
        {"pad centre as enter", {K::Left, K::DpadCenter}, 15, true, false, 1},
        {"enter without a focus does nothing", {K::Enter, K::DpadCenter}, -1, false, false, 0},
        {"other keys do nothing", {static_cast<K>(40), K::Back}, -1, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new grid for each case, so each starts without a focus and with nothing checked.
        CancellationTest* t = launchToGrid(kLetters, 1);
        ASSERT_NE(t, nullptr);
        t->setPauseEnabled(false);  // the back key stays with the grid
        ASSERT_EQ(t->getColumns(), 4);
        ASSERT_EQ(t->getRows(), 4);
        for (K k : c.keys) {
            press(k);
            settle();
        }
        EXPECT_EQ(t->getFocusIndex(), c.focus);
        EXPECT_EQ(t->getFocusFrame()->isVisible(), c.frameShown);
        EXPECT_EQ(t->getContinueFocus()->isVisible(), c.continueShown);
        EXPECT_EQ(checkedCount(t), c.checked);
        if (c.focus >= 0 && c.frameShown) {
            EXPECT_EQ(t->getFocusFrame()->getPosition(), t->getItemWorldPosition(c.focus)) << "the frame is on it";
        }
        // Gives up the grid as the button does, then lets its end run out before the next case
        // launches a scene.
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
}

TEST_F(CancellationInputTest, EnterOnTheButtonGivesUpTheGrid)
{
    CancellationTest* t = launchToGrid(kDigits, 1);
    ASSERT_NE(t, nullptr);
    // The digit grid also has 4 columns at this level, so three presses reach the last column and
    // the fourth goes on to the button.
    for (int i = 0; i < 4; ++i) {
        press(KeyCode::DpadRight);
        settle();
    }
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    press(KeyCode::Enter);
    EXPECT_TRUE(t->isFinished());
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    auto d = parse(host.reports.at(0));
    // Nothing was selected, so giving up counts each target as an omission.
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), t->getNumberOfTargets());
}

TEST_F(CancellationInputTest, OneKeyCountsPerTenthOfASecond)
{
    CancellationTest* t = launchToGrid(kLetters, 1);
    ASSERT_NE(t, nullptr);
    director->queueKey(KeyCode::Up, true);
    director->queueKey(KeyCode::Up, true);
    director->step(kFrame);
    EXPECT_EQ(t->getFocusIndex(), 0) << "the second key of the frame is dropped";
    // The tenth runs from the last key that acted. The key after 0.06 s is dropped and does not
    // start a new wait: the next one comes only 0.05 s later, but about 0.11 s after the first,
    // and moves the focus from 0 to 1.
    director->advance(0.06);
    press(KeyCode::Up);
    EXPECT_EQ(t->getFocusIndex(), 0) << "within 0.1 s";
    director->advance(0.05);
    press(KeyCode::Up);
    EXPECT_EQ(t->getFocusIndex(), 1) << "after 0.1 s";
    // Touches are held for the same tenth.
    director->queueTap(t->getItemWorldPosition(8));
    director->step(kFrame);
    EXPECT_FALSE(t->getGridItems()[8]->getChecked());
    // The dropped tap is not kept for later, so after the wait the item has to be tapped again.
    settle();
    tapItem(t, 8);
    EXPECT_TRUE(t->getGridItems()[8]->getChecked());
}

// The keys, Enter and the bottom-right button wait for the grid: while the
// targets are still announced the grid is not on screen.
TEST_F(CancellationInputTest, NothingActsOnTheGridDuringTheAnnouncement)
{
    // With speech lasting 2 s, the announcement is still running 3 s after the launch. The asserts
    // below make sure the test really is in that gap, with the grid made but not yet shown.
    host.speechSeconds = 2.0;
    CancellationTest* t = launch(kLetters, 5);
    ASSERT_NE(t, nullptr);
    director->advance(3.0);
    ASSERT_EQ(t->getCurrentIteration(), 1) << "the grid is made";
    ASSERT_FALSE(t->isGridShown());
    EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "no button is offered while it cannot act";
    EXPECT_FALSE(t->getPLabelNext()->isVisible());

    for (KeyCode k : {KeyCode::Up, KeyCode::Enter, KeyCode::Right, KeyCode::DpadCenter}) {
        press(k);
        settle();
    }
    director->queueTap(t->getRBottomButton()->getPosition());
    director->step(kFrame);
    // The items already have their positions, so this tap lands where a target will appear.
    tapItem(t, itemsWhere(t, true)[0]);
    director->advance(0.2);

    EXPECT_FALSE(t->isFinished()) << "the button did not give up an unseen grid";
    EXPECT_EQ(t->getFocusIndex(), -1);
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    EXPECT_EQ(checkedCount(t), 0);
    EXPECT_EQ(t->getHits() + t->getFails(), 0);

    waitForGrid(t);
    EXPECT_TRUE(t->getRBottomButton()->isVisible()) << "the button comes with the grid";
    EXPECT_TRUE(t->getPLabelNext()->isVisible());
    press(KeyCode::Up);
    // Index 0 and not 1: the keys pressed during the announcement left no focus behind.
    EXPECT_EQ(t->getFocusIndex(), 0) << "and everything acts once it is shown";
    settle();
    press(KeyCode::Enter);
    EXPECT_EQ(checkedCount(t), 1);
    // Without this wait the tap on the button would fall within the tenth after Enter and be
    // dropped.
    settle();
    director->queueTap(t->getRBottomButton()->getPosition());
    director->step(kFrame);
    EXPECT_TRUE(t->isFinished());
}

// The letters' touch areas meet: each spans its whole cell height.
TEST_F(CancellationInputTest, ATouchOnTheEdgeBetweenTwoItemsSelectsOne)
{
    CancellationTest* t = launchToGrid(kLetters, 1);
    ASSERT_NE(t, nullptr);
    auto& items = t->getGridItems();
    // Items 0 and 1 are the two lowest of the first column, so the top edge of one is the bottom
    // edge of the other.
    const Rect below = items[0]->touchRect(), above = items[1]->touchRect();
    ASSERT_FLOAT_EQ(below.getMaxY(), above.getMinY()) << "the fixture needs touching items";
    // Touch areas are in the panel's own coordinates, while taps are queued in world coordinates.
    const Vec2 edge = t->getGridPanel()->convertToWorldSpace({below.getMidX(), below.getMaxY()});
    director->queueTap(edge);
    director->step(kFrame);
    EXPECT_EQ(checkedCount(t), 1);
    // The point belongs to both items, so one touch could count twice; hits and fails together
    // must be 1, whichever item takes it.
    EXPECT_EQ(t->getHits() + t->getFails(), 1);
    EXPECT_TRUE(items[0]->getChecked() || items[1]->getChecked());

    // The other one is still there for the next touch, even while the first
    // pulses over it.
    director->advance(0.15);
    director->queueTap(edge);
    director->step(kFrame);
    // An item already checked does not take the touch again, so the same point now reaches its
    // neighbour.
    EXPECT_EQ(checkedCount(t), 2);
}

// Found by search: with this seed the level 1 digit grid is drawn first
// without its target.
constexpr long kSeedWithEmptyGrid = 536013953;

TEST_F(CancellationInputTest, AGridWithoutTargetsIsMadeAnewAndItsChancesCountOnce)
{
    // Seeded before the launch, because the grid is drawn from this generator while the exercise
    // starts.
    director->getRand48().seed48(kSeedWithEmptyGrid);
    CancellationTest* t = launchToGrid(kDigits, 1);
    ASSERT_NE(t, nullptr);
    // Guards the test itself: if the order of draws changes, the seed may give a good grid at once
    // and the checks below would prove nothing.
    ASSERT_GE(t->getDiscardedGrids(), 1) << "the seed no longer draws an empty grid first";
    EXPECT_GT(t->getNumberOfTargets(), 0);
    EXPECT_EQ(t->getNumberOfNonTargers(), 4) << "the chances of the shown grid only";
    EXPECT_EQ(static_cast<int>(t->getGridItems().size()), 16);
    EXPECT_EQ(static_cast<int>(t->getGridPanel()->getChildrenCount()), 16) << "the discarded grid is gone";
    EXPECT_EQ(t->getSampleItems().size(), 1u);
    EXPECT_EQ(t->getTargetPanel()->getChildrenCount(), 2u) << "the frame and one sample";
    int targetItems = 0;
    for (auto& item : t->getGridItems()) targetItems += t->isTarget(item->getNumber()) ? 1 : 0;
    // The count of targets must match the grid on screen; targets carried over from a discarded
    // draw would make it impossible to finish.
    EXPECT_EQ(targetItems, t->getNumberOfTargets());
    for (int k : itemsWhere(t, true)) tapItem(t, k);
    ASSERT_TRUE(t->isFinished());
    EXPECT_EQ(parse(host.reports.at(0))["result"].GetInt(), 100);
}

TEST_F(CancellationInputTest, LettersComeFromAUsableAlphabet)
{
    struct Case {
        const char* host;
        const char* letters;
    };
    // Only the letters A to Z count, and repeats count once. Too few different letters bring back
    // the full alphabet: twenty As are one letter and "A.B;C-D7E" has five, while the eleven of
    // the last case are enough. The bytes \xc3\x91 are one accented letter in UTF-8, and neither
    // may end up as a letter of the grid.
    const Case cases[] = {
        {"", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"AB", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"AAAAAAAAAAAAAAAAAAAA", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"A, B, C, D, E, F, G, H, I, J, K, L", "ABCDEFGHIJKL"},
        {"ABCDEFGHIJKLMN\xc3\x91OPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        // Digits and punctuation are not letters: five letters are too few.
        {"A.B;C-D7E", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"A.B;C-D7EFGHIJ0K", "ABCDEFGHIJK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("alphabet \"") + c.host + "\"");
        // Set before the launch, so that the exercise starting below finds this text.
        host.texts["alphabet"] = c.host;
        CancellationTest* t = launchToGrid(kLetters, 10);  // five targets
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getAlphabet(), c.letters);
        EXPECT_EQ(ContextManager::getAlphabet(), c.host) << "the session keeps the host's text";
        const auto targets = t->getTargets();
        // The set drops duplicates, so its size of 5 shows that the five targets are different
        // letters.
        EXPECT_EQ(std::set<int>(targets.begin(), targets.end()).size(), 5u);
        // An item's number is an index into the alphabet in use, so with a short one like the
        // eleven letters it must stay below 11.
        for (auto& item : t->getGridItems())
            EXPECT_LT(item->getNumber(), static_cast<int>(t->getAlphabet().size()));
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
}

} // namespace
