// Touch the numbers in order: the deal, the touches, the ends of an
// iteration and the screens.
#include <algorithm>
#include <set>

#include "CalculationFixture.h"
#include "exercises/calculation/Calculation3Test.h"

using namespace engine;
using exercises::Calculation3Test;

namespace {

// Square indices follow the touching order, not the places on the board: index 0 is the first
// number to touch. Tests that launch more than once overwrite `t`, so a pointer, size or position
// read from an earlier exercise must not be kept across a launch.
class Calculation3PlayTest : public CalculationFixture {
protected:
    // The seed goes to the director's generator before the exercise is made, so a test that passes
    // the same level and seed gets the same deal on every run.
    Calculation3Test* launchToBoard(int level, long seed = 7)
    {
        t = launch<Calculation3Test>(level, seed);
        waitForBoard();
        return t;
    }
    // A shown board is not enough, as touches may still be off, so both are awaited. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void waitForBoard()
    {
        ASSERT_TRUE(waitFor([&] { return t->isBoardShown() && t->isTouchEnabled(); }, 30)) << "no board came";
    }
    // The position is asked for at the moment of the tap, so it is where the square is now, even
    // after it has moved.
    void touchSquare(int i) { tap(t->squareWorldPosition(i)); }
    // The square of the next number, then the frame that tints and moves it.
    void findNext() { touchSquare(t->getNextIndex()); }

    Calculation3Test* t = nullptr;
};

TEST_F(Calculation3PlayTest, EveryDealHasTheLevelsCountRangeAndOrderWithMatchingTextAndVoice)
{
    struct Case {
        int level, count, low, high;
        bool bothOrders;
    };
    // The columns are level, count, lowest and highest number, and whether descending deals may
    // come. Level 4 is the one row whose range begins at neither 1 nor 100.
    const Case cases[] = {{1, 3, 1, 9, false},    {2, 3, 1, 9, false},    {3, 5, 1, 99, true},
                          {4, 7, 30, 59, true},   {5, 10, 100, 999, true}, {8, 13, 100, 999, true},
                          {10, 15, 100, 999, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        launchToBoard(c.level, c.level);
        EXPECT_EQ(t->getTestId(), 3);
        EXPECT_EQ(t->getIterations(), 2);
        EXPECT_FLOAT_EQ(t->getAvaibleTime(), 60);
        int ascending = 0, descending = 0;
        // Deal 0 is the one made by the launch; the other 29 come from calling generateTest
        // directly, with no wait for the board in between.
        for (int deal = 0; deal < 30; ++deal) {
            if (deal > 0) t->generateTest();
            const std::vector<int> drawn = t->getDrawn(), sorted = t->getSorted();
            ASSERT_EQ(static_cast<int>(drawn.size()), c.count);
            ASSERT_EQ(t->getSquares().size(), drawn.size());
            // A set drops repeats, so it is as large as the list only when no number was drawn
            // twice.
            EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), drawn.size()) << "all different";
            for (int v : drawn) {
                EXPECT_GE(v, c.low);
                EXPECT_LE(v, c.high);
            }
            EXPECT_TRUE(std::is_permutation(drawn.begin(), drawn.end(), sorted.begin()));
            const bool up = t->isAscending();
            // A descending list read from its back is ascending: 9, 5, 2 becomes 2, 5, 9. The
            // reverse iterators let is_sorted serve both orders.
            EXPECT_TRUE(up ? std::is_sorted(sorted.begin(), sorted.end())
                           : std::is_sorted(sorted.rbegin(), sorted.rend()));
            (up ? ascending : descending)++;
            // One letter picks both the written second instruction and the spoken one, so a deal
            // whose text and voice disagree about the order fails here.
            const char* suffix = up ? "a" : "b";
            EXPECT_EQ(t->getPLabelInstructions()->getString(),
                      text("Calc3_Instruction1") + text(std::string("Calc3_Instruction2") + suffix));
            ASSERT_FALSE(host.spoken.empty());
            // Only the latest utterance is compared, so the order has to be the last thing said
            // for each new deal.
            EXPECT_EQ(host.spoken.back(), text(std::string("Calc3_audio2") + suffix));
            // Square i shows the i-th number to touch.
            for (size_t i = 0; i < sorted.size(); ++i) {
                // The number must be the last child added to a square. Anything added after it
                // would make the cast give null and stop the test at the next line.
                auto* label = dynamic_cast<Label*>(t->getSquares()[i]->getChildren().back().get());
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->getString(), std::to_string(sorted[i]));
            }
        }
        EXPECT_GT(ascending, 0);
        if (c.bothOrders)
            EXPECT_GT(descending, 0) << "both orders from level 3";
        else
            EXPECT_EQ(descending, 0) << "always ascending at levels 1 and 2";
    }
}

TEST_F(Calculation3PlayTest, SquaresNeverOverlapAndStayOnTheBoardAtAnyWidth)
{
    struct Case {
        Size frame;
        int level;
    };
    for (const Case& c : {Case{{1920, 1080}, 10}, Case{{2400, 1080}, 10}, Case{{2400, 1080}, 8}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.frame.width)) + " wide, level " + std::to_string(c.level));
        // Both sizes are set before the launch, because the board is measured once per launch and
        // all 20 deals are held against that measure.
        director->setFrameSize(c.frame);
        director->setDesignResolutionSize({1920, 1080});
        launchToBoard(c.level);
        const Size board = t->getBoard()->getContentSize();
        for (int deal = 0; deal < 20; ++deal) {
            if (deal > 0) t->generateTest();
            const auto& squares = t->getSquares();
            ASSERT_EQ(static_cast<int>(squares.size()), t->getCount()) << "every square dealt";
            for (size_t i = 0; i < squares.size(); ++i) {
                const Rect r = squares[i]->getBoundingBox();
                EXPECT_GE(r.getMinX(), 0);
                EXPECT_GE(r.getMinY(), 0);
                EXPECT_LE(r.getMaxX(), board.width);
                EXPECT_LE(r.getMaxY(), board.height);
                // Comparing with earlier squares only takes each pair once: 15 squares make 105
                // pairs per deal.
                for (size_t j = 0; j < i; ++j) EXPECT_FALSE(r.intersectsRect(squares[j]->getBoundingBox())) << i << " " << j;
            }
        }
    }
}

TEST_F(Calculation3PlayTest, WrongTouchesAreChargedOnceToTheNextFind)
{
    launchToBoard(3);
    // Square 0 is due, so 2 and 3 are both wrong. They leave a single pending error, which turns
    // the next find into one fail instead of a hit.
    touchSquare(2);
    touchSquare(3);
    EXPECT_TRUE(t->hasError());
    EXPECT_EQ(t->getFails(), 0) << "nothing counted before the find";
    findNext();
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_EQ(t->getHits(), 0);
    EXPECT_FLOAT_EQ(t->getBar()->getPercentage(), 0) << "the bar does not move";
    EXPECT_EQ(t->getEventsArray(), "#F");
    findNext();
    EXPECT_EQ(t->getHits(), 1);
    // One clean find of five numbers is 20 per cent; the find charged with the error added
    // nothing.
    EXPECT_FLOAT_EQ(t->getBar()->getPercentage(), 20);
    EXPECT_EQ(t->getEventsArray(), "#F#H");
}

TEST_F(Calculation3PlayTest, AFoundSquareIsNoLongerLookedAt)
{
    launchToBoard(3);
    // Kept before the tap because the square leaves this place once found. Below, both its new
    // place and this empty one are tapped, and neither may count as an error or a find.
    const Vec2 first = t->squareWorldPosition(0);
    tap(first);
    ASSERT_EQ(t->getNextIndex(), 1);
    director->advance(0.6);  // on the stack now
    tap(t->squareWorldPosition(0));
    tap(first);
    EXPECT_FALSE(t->hasError());
    EXPECT_EQ(t->getNextIndex(), 1);
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_EQ(t->getFails(), 0);
}

TEST_F(Calculation3PlayTest, ATimeOutRecordsAnOmissionForEveryNumberNotFound)
{
    launchToBoard(5);
    ASSERT_EQ(t->getCount(), 10);
    for (int i = 0; i < 7; ++i) findNext();
    // One second past the 60-second limit. With 7 of 10 found, three omissions follow the seven
    // hits.
    director->advance(61);
    ASSERT_EQ(t->getCurrentIteration(), 2) << "the second iteration came";
    EXPECT_EQ(t->getTimeExpired(), 1);
    EXPECT_EQ(t->getEventsArray(), "#H#H#H#H#H#H#H#O#O#O");
    waitForBoard();
    director->advance(61);
    ASSERT_TRUE(t->isFinished());
    auto d = report();
    EXPECT_EQ(d["rawHits"].GetInt(), 7);
    // Two iterations of 10 numbers make 20 targets. The second board is left untouched, so its 10
    // omissions join the 3 of the first.
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), 20 - 7) << "targets less hits less fails";
    EXPECT_EQ(d["exerciseID"].GetInt(), 3);
}

TEST_F(Calculation3PlayTest, ThePositiveVoiceNeedsMoreThanSixtyPerCentFoundCleanly)
{
    // N = 5: an error before the first k finds leaves 5 - k clean ones.
    struct Case {
        int errors;
        bool praised;
    };
    // The bound is strict: 4 clean of 5 is 80 per cent and is praised, 3 of 5 is exactly 60 and is
    // not. Four errors is the most this loop can make, since at the last find no later square is
    // left to touch wrongly.
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{4, false}}) {
        SCOPED_TRACE(std::to_string(5 - c.errors) + " of 5 clean");
        launchToBoard(3, 11);
        ASSERT_EQ(t->getCount(), 5);
        // Cleared after the launch, so that a voice played earlier cannot pass for praise of this
        // board.
        audio->clearCalls();
        for (int i = 0; i < 5; ++i) {
            if (i < c.errors) touchSquare(t->getNextIndex() + 1);
            findNext();
        }
        EXPECT_EQ(t->getCleanFinds(), 5 - c.errors);
        EXPECT_EQ(positiveVoicePlayed(), c.praised);
        director->advance(3);
    }
}

TEST_F(Calculation3PlayTest, AfterATimeOutNothingOfTheHiddenBoardAnswersWhileTheNextVoicePlays)
{
    // Five seconds of speech keep the second board hidden when the test looks one second after the
    // iteration changes.
    host.speechSeconds = 5;
    launchToBoard(3);
    findNext();
    ASSERT_TRUE(waitFor([&] { return t->getCurrentIteration() == 2; }, 70));
    director->advance(1);
    ASSERT_FALSE(t->isBoardShown()) << "the next voice is playing";
    EXPECT_FALSE(t->isTouchEnabled());
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    EXPECT_FALSE(t->dueAnswer());
    const int hits = t->getHits();
    for (int i = 0; i < t->getCount(); ++i) tap(t->squareWorldPosition(i));
    tap(t->getRBottomButton()->getPosition());
    EXPECT_EQ(t->getHits(), hits);
    EXPECT_EQ(t->getCurrentIteration(), 2) << "the unseen iteration was not skipped";
    waitForBoard();
    EXPECT_TRUE(t->getRBottomButton()->isVisible());
}

TEST_F(Calculation3PlayTest, TheLastFindJustBeforeTheLimitEndsTheIterationOnce)
{
    launchToBoard(1);
    for (int i = 0; i < 2; ++i) findNext();
    // The timer ticks each second: the last find just before the 60th.
    while (t->getPlayTime() < 59.5f) director->step(kFrame);
    findNext();
    director->advance(2.5);
    EXPECT_EQ(t->getCurrentIteration(), 2);
    EXPECT_EQ(t->getEventsArray(), "#H#H#H") << "no omission after the iteration ended";
    EXPECT_EQ(t->getTimeExpired(), 0);
}

TEST_F(Calculation3PlayTest, TheBottomRightButtonGivesUpTheBoardAndOnlyWhileItShows)
{
    launchToBoard(2);
    findNext();
    tap(t->getRBottomButton()->getPosition());
    EXPECT_EQ(t->getCurrentIteration(), 2);
    // Level 2 has three numbers: one found, two given up. The time-out count staying at 0 tells
    // this end from one by the clock.
    EXPECT_EQ(t->getEventsArray(), "#H#O#O");
    EXPECT_EQ(t->getTimeExpired(), 0);
}

TEST_F(Calculation3PlayTest, TheWaitForEachVoiceIsNotAnsweringTime)
{
    host.speechSeconds = 3;
    launchToBoard(1);
    director->advance(2);
    for (int i = 0; i < 3; ++i) findNext();
    director->advance(1.1);
    waitForBoard();
    for (int i = 0; i < 3; ++i) findNext();
    director->advance(1.1);
    ASSERT_TRUE(t->isFinished());
    auto d = report();
    EXPECT_EQ(d["result"].GetInt(), 100);
    // About 2 s of looking on the first board, the voices taken away.
    EXPECT_LT(d["effectiveTime"].GetDouble(), 3.5);
    EXPECT_GT(t->getWaitingTime(), 5);
}

TEST_F(Calculation3PlayTest, Screens)
{
    for (const char* lang : {"en", "es"}) {
        loadTexts(lang);
        const std::string l = lang;
        launch<Calculation3Test>(1);
        // The cast is unchecked and relies on the exercise being the first child of the running
        // scene.
        t = static_cast<Calculation3Test*>(director->getRunningScene()->getChildren()[0].get());
        shoot("calc3-start-" + l + ".png");
        waitForBoard();
        shoot("calc3-level1-" + l + ".png");
        pausedShot(t, "calc3-pause-" + l + ".png");
        for (const Size frame : {Size{1920, 1080}, Size{2400, 1080}}) {
            director->setFrameSize(frame);
            director->setDesignResolutionSize({1920, 1080});
            launchToBoard(10);
            for (int i = 0; i < 4; ++i) findNext();
            // A wrong touch before the find puts a charged find among the clean ones in the
            // picture. The later wrong touch is shot after only 0.1 s, while its error still
            // shows.
            touchSquare(t->getNextIndex() + 2);
            findNext();
            director->advance(0.7);
            touchSquare(t->getNextIndex() + 1);
            director->advance(0.1);
            shoot("calc3-level10-" + std::to_string(static_cast<int>(frame.width)) + "-" + l + ".png");
        }
        // Without this the next language would take its start, level 1 and pause pictures on the
        // wide frame.
        director->setFrameSize({1920, 1080});
        director->setDesignResolutionSize({1920, 1080});
    }
}

} // namespace
