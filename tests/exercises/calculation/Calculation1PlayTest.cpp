/*
 * Plays the column-arithmetic exercise with queued touches and a clock the tests move on
 * themselves, then checks scoring, cell states, timing and the final report. A test launches a
 * level, often with a seed picked by a predicate so that the operation has the digits it needs,
 * gets past the tutorial, and drags digits from the keypad onto cells. Targets pair a digit with
 * its cell and drop point for the board now shown, so they have to be read after the board appears
 * and again for a later one. A release is evaluated only after half a second, which is why waits
 * of 0.6 s follow the hand-made drags.
 */
#include "Calculation1Fixture.h"

#include "engine/actions/Actions.h"
#include "framework/UiConstants.h"

using namespace engine;
using exercises::ColumnOperation;
using host::ContextManager;
namespace ui = framework::ui;

namespace {

class Calculation1PlayTest : public Calculation1Fixture {
protected:
    // An empty spot of the screen: right of the board, below the keypad.
    static constexpr Vec2 kNowhere{1340, 120};

    // Builds the expected event string: repeat("#H", 3) gives "#H#H#H", and n = 0 gives an empty
    // string.
    static std::string repeat(const char* piece, int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i) s += piece;
        return s;
    }
};

TEST_F(Calculation1PlayTest, LevelTableSetsBoardsAndTimes)
{
    struct Case {
        int level;
        // Time allowed with the self-administered flag off; with it on the expected time is a
        // hundred times longer, so level 3 goes from 60 to 6000 s.
        float seconds;
    };
    for (int selfAdministered : {0, 1}) {
        ContextManager::setSelfAdministratedTime(selfAdministered);
        for (Case c : {Case{1, 40}, Case{2, 40}, Case{3, 60}, Case{4, 120}, Case{5, 120}, Case{6, 240}, Case{7, 240},
                       Case{8, 240}, Case{9, 360}, Case{10, 360}}) {
            launch(c.level);
            EXPECT_EQ(test->getIterations(), 3) << c.level;
            EXPECT_FLOAT_EQ(test->getAvaibleTime(), c.seconds * (selfAdministered ? 100 : 1)) << c.level;
            EXPECT_EQ(test->getTestId(), 1);
            EXPECT_EQ(test->getFunctionId(), 1);
            director->advance(1.1);
        }
    }
}

TEST_F(Calculation1PlayTest, ABoardAnsweredRightScoresEveryDigitAndTheNextFollows)
{
    // A result of 10 or more gives at least two digits, so the board has to stay open after the
    // first hit and close only after the last.
    launch(3, seedFor(3, [](const ColumnOperation& o) { return o.result >= 10; }));
    startPlaying();
    auto targets = resultTargets();
    const int n = static_cast<int>(targets.size());
    ASSERT_EQ(n, test->getResultDigitCount());
    EXPECT_TRUE(test->getRBottomButton()->isVisible());
    for (const Target& t : targets) drag(t.digit, t.at);
    // The last drop was evaluated 0.1 s before drag returned, so 0.6 s have now passed. That is
    // short of the 2 s gap, and the 1.6 s further down bring it to 2.2 s.
    director->advance(0.5);
    EXPECT_EQ(test->getHits(), n);
    EXPECT_EQ(test->getIterationHits(), n);
    EXPECT_EQ(test->getFails(), 0);
    EXPECT_EQ(test->getEventsArray(), repeat("#H", n));
    for (const Target& t : targets) {
        EXPECT_EQ(t.cell->getColor(), ui::kMoss);
        EXPECT_EQ(answerOf(t.cell), std::to_string(t.digit));
    }
    // The list of open result cells is empty once the board is complete, so the loop above reaches
    // the cells through the targets collected beforehand.
    EXPECT_TRUE(test->getResultCells().empty());
    EXPECT_FALSE(test->isPlayListenerEnabled()) << "a finished board takes no more drops";
    EXPECT_FALSE(test->getRBottomButton()->isVisible());

    EXPECT_EQ(test->getCurrentIteration(), 1);
    director->advance(1.6);
    EXPECT_EQ(test->getCurrentIteration(), 2) << "2 s after the last digit";
    EXPECT_EQ(test->getOmissionFails(), 0);
    waitForBoard();
    // The target count runs over the whole exercise: a first board of 2 digits and a second of 3
    // give 5.
    EXPECT_EQ(test->getNumberOfTargets(), n + test->getResultDigitCount());
}

TEST_F(Calculation1PlayTest, AWrongDigitTintsFlipsAndShowsTheRightOne)
{
    launch(2);
    startPlaying();
    const Target t = resultTargets().front();
    // The modulo wraps 9 to 0, so the wrong digit is still a key on the keypad and differs from
    // the right one.
    const int wrong = (t.digit + 1) % 10;
    const float s = test->getCellScale();
    drag(wrong, t.at);  // evaluated 0.1 s ago
    EXPECT_EQ(test->getFails(), 1);
    EXPECT_EQ(test->getHits(), 0);
    EXPECT_EQ(test->getEventsArray(), "#F");
    EXPECT_EQ(answerOf(t.cell), std::to_string(wrong));
    director->advance(1.0);  // half-way through the flip
    // The flip narrows the cell in x only, so the height must stay at the cell scale. About 1.1 s
    // after the evaluation the width is under three quarters; at 1.5 s it is full again and shows
    // the corrected digit.
    EXPECT_LT(t.cell->getScaleX(), 0.75f * s);
    EXPECT_FLOAT_EQ(t.cell->getScaleY(), s);
    EXPECT_EQ(t.cell->getColor(), ui::kRose);
    director->advance(0.4);
    EXPECT_EQ(answerOf(t.cell), std::to_string(t.digit)) << "the right digit after the flip";
    EXPECT_FLOAT_EQ(t.cell->getScaleX(), s);
}

TEST_F(Calculation1PlayTest, ASecondDropOnAnAnsweredCellScoresNothing)
{
    launch(3, seedFor(3, [](const ColumnOperation& o) { return o.result >= 10; }));
    startPlaying();
    const Target t = resultTargets().front();
    drag(t.digit, t.at);
    // Neither drop may count: this digit would be a fail and the next one a second hit if the cell
    // were still open.
    drag((t.digit + 3) % 10, t.at);
    drag(t.digit, t.at);
    EXPECT_EQ(test->getHits(), 1);
    EXPECT_EQ(test->getFails(), 0);
    EXPECT_EQ(test->getEventsArray(), "#H");
    EXPECT_EQ(answerOf(t.cell), std::to_string(t.digit));
    EXPECT_EQ(test->getDraggedTile(), nullptr) << "the copy is discarded";
}

TEST_F(Calculation1PlayTest, ACarryCellTakesAnyDigitKeepsTheLastAndScoresNothing)
{
    launch(3);
    startPlaying();
    ASSERT_FALSE(test->getScratchCells().empty());
    Sprite* carry = test->getScratchCells().front().get();
    // The cast gives null both when the child is absent and when it is not a Label, so the
    // assertion below covers the two cases before the label is used.
    auto* label = dynamic_cast<Label*>(carry->getChildByTag(Calculation1Test::kScratchLabelTag));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isVisible());
    drag(3, Calculation1Test::worldCentre(carry));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "3");
    drag(8, Calculation1Test::worldCentre(carry));
    // The second digit replaces the first; appending would give "38".
    EXPECT_EQ(label->getString(), "8");
    EXPECT_EQ(label->getColor(), ui::kDarkGrey);
    EXPECT_EQ(test->getHits() + test->getFails(), 0);
    EXPECT_EQ(test->getEventsArray(), "");
    // Scratch work leaves the result cells open: as many remain as the result has digits.
    EXPECT_EQ(static_cast<int>(test->getResultCells().size()), test->getResultDigitCount());
}

TEST_F(Calculation1PlayTest, ADropOutsideEveryCellOnlyDiscardsTheCopy)
{
    launch(1);
    startPlaying();
    drag(4, kNowhere);
    EXPECT_EQ(test->getDraggedTile(), nullptr);
    EXPECT_FALSE(test->isDragging());
    EXPECT_EQ(test->getHits() + test->getFails(), 0);
}

TEST_F(Calculation1PlayTest, ATouchWithinHalfASecondOfAReleaseContinuesTheDrag)
{
    launch(2);
    startPlaying();
    const Target t = resultTargets().front();
    // The phases are queued by hand because the drag helper returns only after the drop has been
    // evaluated, too late to pick the tile up again.
    director->queueTouch(TouchPhase::Began, keyAt(t.digit));
    director->step(kFrame);
    Sprite* copy = test->getDraggedTile();
    ASSERT_NE(copy, nullptr);
    // The tag of the copy is the digit it stands for.
    EXPECT_EQ(copy->getTag(), t.digit);
    director->queueTouch(TouchPhase::Moved, kNowhere);
    director->queueTouch(TouchPhase::Ended, kNowhere);
    director->advance(0.3);
    EXPECT_EQ(test->getDraggedTile(), copy) << "not dropped yet";

    // Picked up again where it was let go.
    director->queueTouch(TouchPhase::Began, kNowhere);
    director->step(kFrame);
    // Together with the 0.3 s above, more than 0.7 s have passed since the first release. The half
    // second is over, so a copy that is still held shows that the second touch cancelled the
    // pending drop.
    director->advance(0.4);
    EXPECT_EQ(test->getDraggedTile(), copy) << "the first release is never evaluated";
    director->queueTouch(TouchPhase::Moved, t.at);
    director->step(kFrame);
    EXPECT_NEAR(Calculation1Test::worldCentre(copy).distance(t.at), 0, 0.5f) << "the copy follows the finger";
    director->queueTouch(TouchPhase::Ended, t.at);
    // Just over the half second, counted from the second release; the first one must not add a hit
    // of its own.
    director->advance(0.6);
    EXPECT_EQ(test->getDraggedTile(), nullptr);
    EXPECT_EQ(test->getHits(), 1) << "evaluated after the second release";
    EXPECT_EQ(answerOf(t.cell), std::to_string(t.digit));

    // Past the half second a touch is a new one: off the keypad it takes nothing.
    director->queueTouch(TouchPhase::Began, keyAt(5));
    director->queueTouch(TouchPhase::Ended, kNowhere);
    // Lets the half second run out, so the 5 released off the board is discarded and the next
    // touch cannot resume it.
    director->advance(0.6);
    director->queueTouch(TouchPhase::Began, kNowhere);
    director->step(kFrame);
    EXPECT_EQ(test->getDraggedTile(), nullptr);
    EXPECT_FALSE(test->isDragging());
    director->queueTouch(TouchPhase::Ended, kNowhere);
    director->step(kFrame);
    // Still the single hit from before: neither the discarded 5 nor the refused touch has scored.
    EXPECT_EQ(test->getHits() + test->getFails(), 1);
}

// Let go in one place and picked up again in another within the half second:
// the tile comes back under the finger and stays there, on screen.
TEST_F(Calculation1PlayTest, ATileReGrabbedAwayFromWhereItWasLetGoFollowsTheFinger)
{
    launch(2);
    startPlaying();
    const Target t = resultTargets().front();
    // The two points are 300 apart in x and 360 in y, about 469 in all. A tile that kept its old
    // offset from the finger would miss the half-unit tolerance below by far.
    const Vec2 lift{1500, 240}, regrab{1200, 600};
    director->queueTouch(TouchPhase::Began, keyAt(t.digit));
    director->step(kFrame);
    Sprite* copy = test->getDraggedTile();
    ASSERT_NE(copy, nullptr);
    director->queueTouch(TouchPhase::Moved, lift);
    director->queueTouch(TouchPhase::Ended, lift);
    // Short of the half second, so the drop is still pending and the tile can be taken up again.
    director->advance(0.2);
    shoot("calculation1-regrab-1-let-go.png");

    director->queueTouch(TouchPhase::Began, regrab);
    director->step(kFrame);
    // A small move, the midpoint and the target are checked one by one, because an offset or a
    // jump could show in one move and not in another.
    for (Vec2 finger : {regrab + Vec2(-40, 10), (regrab + t.at) / 2, t.at}) {
        director->queueTouch(TouchPhase::Moved, finger);
        director->step(kFrame);
        EXPECT_NEAR(Calculation1Test::worldCentre(copy).distance(finger), 0, 0.5f)
            << "finger at " << finger.x << ", " << finger.y;
        // The exact comparison of floats holds because the loop value was computed by the very
        // same expression.
        if (finger == (regrab + t.at) / 2) shoot("calculation1-regrab-2-carried.png");
    }
    const Vec2 at = Calculation1Test::worldCentre(copy);
    EXPECT_TRUE(at.x >= 0 && at.x <= 1920 && at.y >= 0 && at.y <= 1080) << "the tile stays on screen";
    director->queueTouch(TouchPhase::Ended, t.at);
    director->advance(0.6);
    EXPECT_EQ(test->getHits(), 1);
    shoot("calculation1-regrab-3-dropped.png");
}

// Three of five result digits answered when the board ends: by its time
// running out or by the "next" button.
TEST_F(Calculation1PlayTest, ABoardEndedEarlyCountsEachMissingDigitAsAnOmission)
{
    // Both endings must lead to the same counts and events; only the expired-time counter differs.
    for (bool byTimeOut : {true, false}) {
        SCOPED_TRACE(byTimeOut ? "time-out" : "next");
        host.reports.clear();
        // At least 10000 is needed for five digits; the assertion below stops the test if the
        // result has another length.
        launch(5, seedFor(5, [](const ColumnOperation& o) { return o.result >= 10000; }));
        startPlaying();
        ASSERT_EQ(test->getResultDigitCount(), 5);
        auto targets = resultTargets();
        for (int i = 0; i < 3; ++i) drag(targets[i].digit, targets[i].at);
        ASSERT_EQ(test->getHits(), 3);
        if (byTimeOut) {
            // Level 5 allows 120 s, so 200 steps of one second are enough for the time-out, and a
            // board that never ends fails the test instead of hanging it.
            for (int guard = 0; guard < 200 && test->getCurrentIteration() == 1; ++guard) director->advance(1.0);
            EXPECT_EQ(test->getTimeExpired(), 1);
        } else {
            // The button's position is relative to its parent, while taps are given in world
            // coordinates.
            Vec2 button = test->getRBottomButton()->getParent()->convertToWorldSpace(
                test->getRBottomButton()->getPosition());
            director->queueTap(button);
            director->step(kFrame);
            EXPECT_EQ(test->getTimeExpired(), 0);
        }
        EXPECT_EQ(test->getCurrentIteration(), 2);
        // Five digits less the three answered leave two omissions, logged after the hits as
        // "#O#O".
        EXPECT_EQ(test->getOmissionFails(), 2);
        EXPECT_EQ(test->getEventsArray(), "#H#H#H#O#O");
        // The second board has not been shown yet, so its digits are not in the total.
        EXPECT_EQ(test->getNumberOfTargets(), 5);
        EXPECT_FALSE(test->getBoardPanel()->isVisible());
        director->advance(1.1);
    }
}

// Mend: a finger that still holds a tile when its board ends leaves nothing
// behind; the first touch of the next board is a touch of its own.
TEST_F(Calculation1PlayTest, ANewBoardStartsWithNoDragAndNoPendingDrop)
{
    for (bool byTimeOut : {true, false}) {
        SCOPED_TRACE(byTimeOut ? "time-out" : "next");
        launch(1);
        startPlaying();
        // The touch has no end yet: the finger must still be down when the board finishes.
        director->queueTouch(TouchPhase::Began, keyAt(4));
        director->queueTouch(TouchPhase::Moved, {600, 600});
        director->step(kFrame);
        ASSERT_TRUE(test->isDragging());
        // Level 1 allows 40 s, so 60 steps are enough. In the other case the callback is called
        // directly, which ends the board while the first finger still holds the tile.
        if (byTimeOut)
            for (int guard = 0; guard < 60 && test->getCurrentIteration() == 1; ++guard) director->advance(1.0);
        else
            test->menuRightBottomCallback(nullptr);
        ASSERT_EQ(test->getCurrentIteration(), 2);
        EXPECT_FALSE(test->isDragging());
        EXPECT_FALSE(test->isDropPending());
        EXPECT_EQ(test->getDraggedTile(), nullptr);
        waitForBoard();

        // The old finger lets go over the new board: nothing is dropped.
        const Target t = resultTargets().front();
        // The release is aimed at an open cell on purpose: a drag left over from the old board
        // would score there once the half second is over.
        director->queueTouch(TouchPhase::Ended, t.at);
        director->advance(0.6);
        EXPECT_EQ(test->getHits() + test->getFails(), 0);
        // A touch off the keypad is refused rather than taken for a resumed drag.
        director->queueTouch(TouchPhase::Began, kNowhere);
        director->step(kFrame);
        // A drop still pending from the stray release would make this touch resume a drag even
        // though it is off the keypad.
        EXPECT_FALSE(test->isDragging());
        EXPECT_EQ(test->getDraggedTile(), nullptr);
        director->queueTouch(TouchPhase::Ended, kNowhere);
        director->advance(0.6);
        drag(t.digit, t.at);
        EXPECT_EQ(test->getHits(), 1) << "and the next drag works as ever";
        director->advance(1.1);
    }
}

// Mend: where two result rectangles overlap, one drop answers one cell, the
// one nearest the drop point.
TEST_F(Calculation1PlayTest, OneDropAnswersOnlyTheNearestCell)
{
    // The last two digits must differ, as in 47 but not 44. Otherwise the units digit would also
    // be right in the tens cell, and the second drop could not count as a fail.
    launch(3, seedFor(3, [](const ColumnOperation& o) { return o.result >= 10 && o.result % 10 != (o.result / 10) % 10; }));
    startPlaying();
    auto targets = resultTargets();
    ASSERT_GE(targets.size(), 2u);
    Target units = targets[0], tens = targets[1];
    // Pushed together so their rectangles overlap by 80 px.
    tens.cell->setPosition(units.cell->getPosition() - Vec2{40, 0});
    // The stored drop point went stale when the cell moved, so it is worked out again from the new
    // position.
    tens.at = Calculation1Test::worldCentre(tens.cell);

    // The tens cell now lies to the left. A drop 15 towards it from the units centre is still
    // nearer the units: 15 against 25, with the 40 between the centres unscaled.
    drag(units.digit, units.at - Vec2{15, 0});
    EXPECT_EQ(test->getHits(), 1);
    EXPECT_EQ(answerOf(units.cell), std::to_string(units.digit));
    EXPECT_EQ(answerOf(tens.cell), "<none>");
    EXPECT_EQ(test->getEventsArray(), "#H");

    // The mirror case, nearer the tens. The units cell is already answered and must keep its
    // digit, while the units digit is wrong for the tens and scores a fail.
    drag(units.digit, tens.at + Vec2{15, 0});
    EXPECT_EQ(test->getFails(), 1) << "nearer the tens cell: only the tens cell answers";
    EXPECT_EQ(answerOf(units.cell), std::to_string(units.digit));
    EXPECT_EQ(test->getEventsArray(), "#H#F");
}

// Mend: the hidden gap before each board is not answering time, and the
// button stays away while no board is shown.
TEST_F(Calculation1PlayTest, EffectiveTimeCountsTheBoardsOnly)
{
    launch(2);
    // The tutorial is ended on its own, without waiting for the board, so that the hidden gap can
    // be measured apart from the time the board is shown.
    endTutorial();
    const double timerStart = director->getTotalTime();
    waitForBoard();
    const double shown = director->getTotalTime();
    // Six seconds without an answer put a clear stretch of answering time on the clock, well above
    // the tolerance of about one second.
    director->advance(6.0);
    answerBoard();
    // The last drag returns 0.1 s after its drop was evaluated, and the answering time ends at the
    // evaluation.
    const double answered = director->getTotalTime() - 0.1;
    director->advance(2.1);
    ASSERT_EQ(test->getCurrentIteration(), 2);
    // Effective time covers the stretch from shown to answered, whereas the sum below also takes
    // in the gaps before and after the board.
    EXPECT_NEAR(test->getEffectiveTime(), answered - shown, 1.01);
    EXPECT_NEAR(test->getTotalSpentTime() + test->getPlayTime(), director->getTotalTime() - timerStart, 1.01)
        << "every second is still spent";

    EXPECT_FALSE(test->getRBottomButton()->isVisible());
    // The direct call goes past the hidden button, so the callback itself has to ignore a request
    // while no board is shown.
    test->menuRightBottomCallback(nullptr);
    EXPECT_EQ(test->getCurrentIteration(), 2) << "no board to skip yet";
    EXPECT_EQ(test->getOmissionFails(), 0);
    waitForBoard();
    EXPECT_TRUE(test->getRBottomButton()->isVisible());
}

TEST_F(Calculation1PlayTest, AfterATimeOutTheButtonCannotSkipTheNextBoard)
{
    launch(1);
    startPlaying();
    // Read while the first board is up; the omissions are compared with this number after that
    // board has gone.
    const int digits = test->getResultDigitCount();
    for (int guard = 0; guard < 60 && test->getCurrentIteration() == 1; ++guard) director->advance(1.0);
    ASSERT_EQ(test->getCurrentIteration(), 2);
    EXPECT_FALSE(test->getRBottomButton()->isVisible());
    const Vec2 button =
        test->getRBottomButton()->getParent()->convertToWorldSpace(test->getRBottomButton()->getPosition());
    // Taps the spot where the hidden button would be, then calls its callback, so neither way in
    // may skip the board.
    director->queueTap(button);
    director->advance(0.5);
    test->menuRightBottomCallback(nullptr);
    EXPECT_EQ(test->getCurrentIteration(), 2);
    // Only the unanswered digits of the first board count; a skip of the second would have raised
    // the number.
    EXPECT_EQ(test->getOmissionFails(), digits);
}

TEST_F(Calculation1PlayTest, APerfectExerciseScoresOneHundred)
{
    launch(1);
    playPerfectly();
    ASSERT_TRUE(test->isFinished());
    ASSERT_EQ(host.reports.size(), 1u);
    auto r = report();
    EXPECT_EQ(r["exerciseID"].GetInt(), 1);
    EXPECT_EQ(r["exerciseLevel"].GetInt(), 1);
    // The report gives results on a scale of 100, while the raw number of right digits comes from
    // getRawHits.
    EXPECT_EQ(r["result"].GetInt(), 100);
    EXPECT_EQ(r["hits"].GetInt(), 100);
    EXPECT_EQ(r["fails"].GetInt(), 0);
    EXPECT_EQ(r["omissionFails"].GetInt(), 0);
    const int targets = test->getRawHits();
    // Three boards with at least one result digit each.
    EXPECT_GE(targets, 3);
    EXPECT_EQ(std::string(r["eventsArray"].GetString()), repeat("#H", targets));
    EXPECT_GT(test->getEffectiveTime(), 0);
    EXPECT_FLOAT_EQ(test->getAverageReactionTime(), test->getEffectiveTime() / targets);
    director->advance(2.5);
    EXPECT_EQ(host.signals, (std::vector<std::string>{"freeTestEnds"}));
}

TEST_F(Calculation1PlayTest, WithNothingAnsweredEveryDigitIsAnOmission)
{
    launch(1);
    startPlaying();
    for (int board = 0; board < 3; ++board) {
        test->menuRightBottomCallback(nullptr);
        // No board follows the third, so waiting after it would be waiting for nothing.
        if (board < 2) waitForBoard();
    }
    ASSERT_TRUE(test->isFinished());
    auto r = report();
    EXPECT_EQ(r["result"].GetInt(), 0);
    EXPECT_EQ(r["hits"].GetInt(), 0);
    EXPECT_EQ(r["omissionFails"].GetInt(), 100);
    EXPECT_EQ(std::string(r["eventsArray"].GetString()), repeat("#O", test->getNumberOfTargets()));
    EXPECT_EQ(std::string(r["timeArray"].GetString()), "");
    // With no answers to divide by, the average is the whole effective time.
    EXPECT_FLOAT_EQ(test->getAverageReactionTime(), test->getEffectiveTime());
}

} // namespace
