#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MemoryTrialsFixture.h"
#include "exercises/memory/Memory15Test.h"
#include "framework/UiConstants.h"

using namespace trial_tests;
using engine::KeyCode;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using exercises::Memory15Test;

namespace {

bool apart(Vec2 a, Vec2 b, Size s, float gap)
{
    return std::abs(a.x - b.x) >= s.width + gap - 0.01f || std::abs(a.y - b.y) >= s.height + gap - 0.01f;
}

// The numbered squares on the real director, driven by touches and keys.
class SquareOrderTest : public MemoryTrialsFixture {
protected:
    void SetUp() override
    {
        MemoryTrialsFixture::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    Memory15Test* launchToContinue(int level, int selfAdministered = 0)
    {
        auto* t = launch<Memory15Test>(level, selfAdministered);
        if (t) {
            EXPECT_TRUE(stepUntil([&] { return t->moveOnButton() != nullptr; })) << "no start button";
        }
        return t;
    }
    void toAnswers(Memory15Test* t)
    {
        ASSERT_TRUE(stepUntil([&] { return t->moveOnButton() != nullptr; }, 10)) << "no start button";
        tapNode(t->getContinueButton());
        ASSERT_TRUE(stepUntil([&] { return t->isAccepting(); }, 30)) << "answers never opened";
    }
    Memory15Test* launchToAnswers(int level)
    {
        auto* t = launchToContinue(level);
        if (t) toAnswers(t);
        return t;
    }
    void touchSquare(Memory15Test* t, int i) { tap(t->squareWorldPosition(i)); }
    // Moves square i to the area point p.
    void moveSquare(Memory15Test* t, int i, Vec2 p) { t->getSquares()[static_cast<size_t>(i)]->setPosition(p); }
};

// At every level, on a 16:9 screen and wide ones: the squares of the
// exercise, and of many more draws in its area, lie inside the area, apart
// from each other and clear of the watermark.
TEST_F(SquareOrderTest, TheSquaresNeverOverlap)
{
    for (Size frame : {Size{1920, 1080}, Size{1920, 820}, Size{2400, 1080}}) {
        director->setFrameSize(frame);
        director->setDesignResolutionSize({1920, 1080});
        for (int level : {1, 4, 9, 10}) {
            SCOPED_TRACE("frame " + std::to_string(static_cast<int>(frame.width)) + "x" +
                         std::to_string(static_cast<int>(frame.height)) + " level " + std::to_string(level));
            auto* t = launchToContinue(level);
            ASSERT_NE(t, nullptr);
            const int k = t->getLevel().squares;
            const Size area = t->getSquareArea()->getContentSize();
            Rect mark = t->getSpWaterMark()->getBoundingBox();
            mark.origin = t->getSquareArea()->convertToNodeSpace(mark.origin);
            std::vector<std::vector<Vec2>> layouts;
            std::vector<Vec2> shown;
            for (const auto& square : t->getSquares()) shown.push_back(square->getPosition());
            layouts.push_back(shown);
            for (long seed = 1; seed <= 30; ++seed) {
                director->getRand48().seed48(seed);
                layouts.push_back(Memory15Test::placeSquares(area, {200, 200}, k, {mark}));
            }
            for (const auto& at : layouts) {
                ASSERT_EQ(static_cast<int>(at.size()), k);
                for (size_t i = 0; i < at.size(); ++i) {
                    const Vec2 p = at[i];
                    EXPECT_TRUE(p.x >= 100 - 0.01f && p.x <= area.width - 100 + 0.01f) << p.x;
                    EXPECT_TRUE(p.y >= 100 - 0.01f && p.y <= area.height - 100 + 0.01f) << p.y;
                    EXPECT_FALSE(Rect(p.x - 100, p.y - 100, 200, 200).intersectsRect(mark)) << "on the watermark";
                    for (size_t j = 0; j < i; ++j)
                        EXPECT_TRUE(apart(p, at[j], {200, 200}, Memory15Test::kSquareGap)) << j << " and " << i;
                }
            }
            director->advance(3.5);
        }
    }
}

// Where random places keep failing, the grid still holds every square
// apart; placing always ends, even with no room at all.
TEST_F(SquareOrderTest, ACrowdedAreaFallsBackToAGrid)
{
    struct Case {
        Size area;
        int count;
        bool apartExpected;
    };
    const Case cases[] = {
        {{700, 700}, 9, true},   // just room for a 3 × 3 grid
        {{1640, 480}, 9, true},  // a low strip
        {{300, 300}, 9, false},  // no room: still ends
    };
    for (const Case& c : cases) {
        for (long seed = 1; seed <= 10; ++seed) {
            director->getRand48().seed48(seed);
            const auto at = Memory15Test::placeSquares(c.area, {200, 200}, c.count, {});
            ASSERT_EQ(static_cast<int>(at.size()), c.count);
            if (!c.apartExpected) continue;
            for (size_t i = 0; i < at.size(); ++i) {
                EXPECT_TRUE(at[i].x >= 100 - 0.01f && at[i].x <= c.area.width - 100 + 0.01f);
                EXPECT_TRUE(at[i].y >= 100 - 0.01f && at[i].y <= c.area.height - 100 + 0.01f);
                for (size_t j = 0; j < i; ++j) EXPECT_TRUE(apart(at[i], at[j], {200, 200}, 20)) << i << " " << j;
            }
        }
    }
}

// The arrows' rule over a fixed layout: the nearest square that lies more
// that way than across; the same square when there is none.
TEST_F(SquareOrderTest, TheHandMovesToTheNearestSquareThatWay)
{
    using D = Memory15Test::Direction;
    const std::vector<Vec2> at = {
        {500, 500},  // 0
        {800, 520},  // 1: right of 0
        {480, 800},  // 2: above 0
        {200, 450},  // 3: left of 0
        {520, 200},  // 4: below 0
        {1100, 560}, // 5: further right
        {760, 760},  // 6: up and right of 0, on neither side of it
    };
    struct Case {
        int from;
        D direction;
        int to;
    };
    const Case cases[] = {
        {0, D::Right, 1}, {0, D::Left, 3}, {0, D::Up, 2},    {0, D::Down, 4}, {1, D::Right, 5},
        {5, D::Right, 5}, {3, D::Left, 3}, {2, D::Up, 2},    {4, D::Down, 4}, {1, D::Up, 6},
        {6, D::Left, 2},  {5, D::Left, 1}, {4, D::Right, 5}, {6, D::Down, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Memory15Test::nextElement(at, c.from, c.direction), c.to)
            << "from " << c.from << " direction " << static_cast<int>(c.direction);
}

// Every square touched in its order scores 100.
TEST_F(SquareOrderTest, TouchingInOrderScoresAHundred)
{
    for (int level : {1, 5, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        host.reports.clear();
        audio->clearCalls();
        auto* t = launchToContinue(level);
        ASSERT_NE(t, nullptr);
        for (int trial = 0; trial < 4; ++trial) {
            toAnswers(t);
            EXPECT_EQ(effectCount(framework::ui::kPageSound), t->getLevel().squares * (trial + 1));
            for (int i = 0; i < t->getLevel().squares; ++i) touchSquare(t, i);
            EXPECT_FALSE(t->isAccepting());
            EXPECT_EQ(t->getTrialHits(), t->getLevel().squares);
        }
        ASSERT_TRUE(stepUntil([&] { return !host.reports.empty(); }, 5));
        auto d = report();
        EXPECT_EQ(d["exerciseID"].GetInt(), 45);
        EXPECT_EQ(d["result"].GetInt(), 100);
        EXPECT_EQ(d["rawHits"].GetInt(), 4 * t->getLevel().squares);
        EXPECT_TRUE(positiveVoicePlayed());
        director->advance(3.5);
    }
}

// The numbers go when the answers open; before that nothing answers.
TEST_F(SquareOrderTest, TheSquaresPopUpNumberedThenLoseTheirNumbers)
{
    auto* t = launchToContinue(3);  // K 4, 2 s apart
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "nothing to give up before the squares";
    tapNode(t->getContinueButton());
    EXPECT_FALSE(t->getContinueButton()->isVisible());
    for (int i = 0; i < 4; ++i) {
        director->advance(1.0);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(t->getSquares()[static_cast<size_t>(j)]->getDisplayedOpacity() > 0, j <= i) << i << " " << j;
        touchSquare(t, 0);
        director->advance(1.0);
    }
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
    director->step(kFrame);
    ASSERT_TRUE(t->isAccepting());
    for (const auto& s : t->getSquares()) EXPECT_EQ(s->getChildByTag(exercises::kOrderNumberTag), nullptr);
    EXPECT_TRUE(t->getRBottomButton()->isVisible());
}

// A wrong touch still spends the expected square: it turns red and the
// next one is expected.
TEST_F(SquareOrderTest, AWrongTouchSpendsTheExpectedSquare)
{
    auto* t = launchToAnswers(3);
    ASSERT_NE(t, nullptr);
    touchSquare(t, 2);
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_EQ(t->getNextIndex(), 1);
    director->advance(0.6);
    EXPECT_EQ(t->getSquares()[0]->piece(4)->getColor(), exercises::kOrderSquareFail);
    EXPECT_EQ(t->getSquares()[2]->piece(4)->getColor(), exercises::kOrderSquareColour);
    touchSquare(t, 1);
    EXPECT_EQ(t->getHits(), 1);
    tap({5, 5});  // empty space
    EXPECT_EQ(t->getHits() + t->getFails(), 2);
    EXPECT_EQ(t->getEventsArray(), "#F#H");
}

// A touch on two other squares at once is two fails, but never an answer
// past the last square, and the trial ends once.
TEST_F(SquareOrderTest, OneTouchNeverAnswersPastTheLastSquare)
{
    auto* t = launchToAnswers(2);  // K 3
    ASSERT_NE(t, nullptr);
    // Squares 1 and 2 side by side; 0 away.
    moveSquare(t, 0, {150, 150});
    moveSquare(t, 1, {600, 400});
    moveSquare(t, 2, {800, 400});
    const Vec2 edge = t->getSquareArea()->convertToWorldSpace({700, 400});
    tap(edge);
    EXPECT_EQ(t->getFails(), 2) << "the touch covers two squares";
    EXPECT_EQ(t->getNextIndex(), 2);
    settle();

    tap(t->getSquareArea()->convertToWorldSpace({700, 400}));  // 2 is expected: a hit
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_FALSE(t->isAccepting());

    director->advance(2.1);
    EXPECT_EQ(t->getCurrentIteration(), 2);
    EXPECT_EQ(t->getHits() + t->getFails(), 3);

    // The last square expected, the touch on two others: one fail only.
    toAnswers(t);
    touchSquare(t, 0);
    touchSquare(t, 1);
    moveSquare(t, 0, {600, 400});
    moveSquare(t, 1, {800, 400});
    moveSquare(t, 2, {150, 150});
    tap(edge);
    EXPECT_EQ(t->getFails(), 3);
    EXPECT_EQ(t->getNextIndex(), 3);
    EXPECT_FALSE(t->isAccepting());
    director->advance(2.1);
    EXPECT_EQ(t->getCurrentIteration(), 3);
    director->advance(2.0);
    EXPECT_EQ(t->getCurrentIteration(), 3) << "the trial ended twice";
}

// After the K-th answer the response time no longer runs out: answers at
// the last moment end the trial once.
TEST_F(SquareOrderTest, TheLimitStopsWithTheLastAnswer)
{
    auto* t = launchToAnswers(1);  // K 2, 10 s
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(stepUntil([&] { return t->getResponseTimeUsed() >= 9.5f; }, 12));
    touchSquare(t, 0);
    touchSquare(t, 1);
    director->advance(1.0);
    EXPECT_EQ(t->getCurrentIteration(), 1);
    EXPECT_EQ(t->getTimeExpired(), 0);
    director->advance(1.2);
    EXPECT_EQ(t->getCurrentIteration(), 2);
    EXPECT_EQ(t->getOmissionFails(), 0);
}

// The time-out counts every square not answered as an omission; with no
// answer at all the reaction time is the response time.
TEST_F(SquareOrderTest, TheTimeOutLeavesOmissions)
{
    auto* t = launchToContinue(1);
    ASSERT_NE(t, nullptr);
    for (int trial = 0; trial < 4; ++trial) {
        toAnswers(t);
        ASSERT_TRUE(stepUntil([&] { return !t->isAccepting(); }, 12));
        EXPECT_EQ(t->getTimeExpired(), 1);
    }
    ASSERT_TRUE(stepUntil([&] { return !host.reports.empty(); }, 5));
    auto d = report();
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), 8);
    EXPECT_EQ(std::string(d["eventsArray"].GetString()), "#O#O#O#O#O#O#O#O");
    EXPECT_FLOAT_EQ(static_cast<float>(d["averageReactionTime"].GetDouble()), 10);
    EXPECT_EQ(d["expiredTime"].GetInt(), 1);
}

// Any key starts the squares; the arrows then show the hand on a square
// and move it, Enter answers the square under it, and Enter with no hand
// answers nothing. Past the last square to the right is the bottom-right
// button, and Enter there gives the trial up.
TEST_F(SquareOrderTest, TheKeysMoveTheHandAndAnswer)
{
    auto* t = launchToContinue(2);  // K 3
    ASSERT_NE(t, nullptr);
    press(KeyCode::Down);
    settle();
    EXPECT_FALSE(t->getContinueButton()->isVisible());
    ASSERT_TRUE(stepUntil([&] { return t->isAccepting(); }, 10));
    press(KeyCode::Enter);
    settle();
    EXPECT_EQ(t->getNextIndex(), 0) << "Enter with no focus spent a square";
    // A row: 1 left, 0 in the middle, 2 right.
    moveSquare(t, 0, {700, 400});
    moveSquare(t, 1, {300, 400});
    moveSquare(t, 2, {1100, 400});
    press(KeyCode::Up);
    settle();
    ASSERT_GE(t->getFocusIndex(), 0);
    EXPECT_TRUE(t->getHand()->isVisible());
    for (int i = 0; i < 3; ++i) {
        press(KeyCode::Left);
        settle();
    }
    EXPECT_EQ(t->getFocusIndex(), 1);
    EXPECT_EQ(t->getHand()->getPosition(), t->squareWorldPosition(1));
    press(KeyCode::Right);
    settle();
    EXPECT_EQ(t->getFocusIndex(), 0);
    press(KeyCode::Enter);
    settle();
    EXPECT_EQ(t->getHits(), 1);
    press(KeyCode::Right);
    settle();
    press(KeyCode::Right);  // past the last
    settle();
    EXPECT_TRUE(t->getContinueFocus()->isVisible());
    EXPECT_FALSE(t->getHand()->isVisible());
    press(KeyCode::Left);  // back to the squares
    settle();
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    EXPECT_TRUE(t->getHand()->isVisible());
    press(KeyCode::Right);
    settle();
    press(KeyCode::Enter);
    EXPECT_FALSE(t->isAccepting());
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    EXPECT_EQ(t->getCurrentIteration(), 2) << "given up at once";
}

// A pause holds the squares popping up, with the layer.
TEST_F(SquareOrderTest, APauseHoldsTheSquares)
{
    auto* t = launchToContinue(3);  // K 4, 2 s apart
    ASSERT_NE(t, nullptr);
    tapNode(t->getContinueButton());
    director->advance(1.0);
    t->menuPauseCallback(nullptr);
    director->advance(10);
    EXPECT_GT(t->getSquares()[0]->getDisplayedOpacity(), 0);
    EXPECT_EQ(t->getSquares()[1]->getDisplayedOpacity(), 0) << "a square came up under the pause";
    t->menuResumeCallback(nullptr);
    director->advance(0.6 + 1.5);
    EXPECT_GT(t->getSquares()[1]->getDisplayedOpacity(), 0);
    EXPECT_EQ(t->getSquares()[2]->getDisplayedOpacity(), 0);
    EXPECT_FALSE(t->isAccepting());
}

// Self-administered: a hundred times the response time, and the start
// strip waits after the squares; its one touch opens the answers, the next
// touch is an answer.
TEST_F(SquareOrderTest, SelfAdministeredTheStripWaitsOnce)
{
    auto* t = launchToContinue(1, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->getResponseTime(), 1000);
    tapNode(t->getContinueButton());
    ASSERT_TRUE(stepUntil([&] { return t->isWaitingForStart(); }, 10));
    director->advance(5);
    EXPECT_FALSE(t->isAccepting());
    touchSquare(t, 1);
    EXPECT_FALSE(t->isWaitingForStart());
    EXPECT_TRUE(t->isAccepting());
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
    touchSquare(t, 0);
    EXPECT_EQ(t->getHits(), 1);
}

} // namespace
