/*
 * Checks an exercise in which two balls bounce in separate boxes and the user must answer when a
 * ball's colour comes to differ from its walls. Many tests do not leave this to chance: they park
 * a ball or give it a place and speed, force its next colour, and advance the clock until the wall
 * hits or colour changes have moved on. The balls must be running before they are placed, and a
 * colour must be forced before the hit that uses it. The last tests run the exercise to its end
 * and read the report.
 */
#include <gtest/gtest.h>

#include <string>

#include "ExecutiveFixture.h"

using namespace engine;
using namespace executive_tests;
using exercises::ExecFuncs2Test;

namespace {

constexpr auto L = ExecFuncs2Test::kLeft;
constexpr auto R = ExecFuncs2Test::kRight;
constexpr int kBlue = 1, kRed = 2;

class BouncingBallsTest : public ExecutiveFixture {
protected:
    // Returns nullptr if the exercise could not be shown, so callers check it. If the balls never
    // start, that is only recorded as a failure and the pointer is still returned.
    ExecFuncs2Test* launchToBalls(int level)
    {
        auto* t = show<ExecFuncs2Test>(level);
        if (t) {
            EXPECT_TRUE(waitFor([t] { return t->isRunning(); }, 30)) << "the balls never came";
        }
        return t;
    }

    // A ball standing still in the middle of its box hits nothing (and, at
    // levels 1 to 4, never changes).
    void park(ExecFuncs2Test* t, ExecFuncs2Test::Side s)
    {
        const Rect box = t->getBox(s);
        t->placeBall(s, {box.getMidX(), box.getMidY()}, {0, 0});
    }

    // The left ball just above the middle of the bottom wall, falling onto it.
    void dropOntoBottom(ExecFuncs2Test* t, int colour)
    {
        const Rect box = t->getBox(L);
        // Set before the ball is placed, because the wall hit that follows uses it up.
        t->forceNextColour(L, colour);
        // The speed of 96 px a second is level 1's own, 3 m/s at 32 px a metre. The 24 px to the
        // wall take at most 0.25 s, well inside the 2 s the callers wait.
        t->placeBall(L, {box.getMidX(), box.getMinY() + 24}, {0, -96});
    }

    // A point on the left side, where a tap counts as an answer for the left ball.
    Vec2 leftHalf(ExecFuncs2Test* t) const
    {
        const Rect box = t->getBox(L);
        return {box.getMidX(), box.getMidY()};
    }

    // At level 1 with the right ball parked and the first half-second gone,
    // the left ball drops onto the bottom wall and changes to `colour`.
    ExecFuncs2Test* changedOnTheLeft(int colour)
    {
        auto* t = launchToBalls(1);
        if (!t) return nullptr;
        // With the right ball at rest, the counts of hits, fails and omissions shared by both
        // sides come from the left one alone.
        park(t, R);
        park(t, L);
        // A wall hit less than half a second after the last one changes no colour, so the drop has
        // to wait.
        director->advance(1.0);
        dropOntoBottom(t, colour);
        EXPECT_TRUE(waitFor([t] { return t->getColourChanges(L) == 1; }, 2)) << "no change at the bottom wall";
        return t;
    }
};

TEST_F(BouncingBallsTest, LevelsSetSpeedMarginChangesAndTime)
{
    struct Row {
        int level;
        float speed, margin;
        bool inFlight;
        float seconds;
    };
    // Levels 4 and 5 share a speed; from 5 on, colours also change in flight, with a smaller
    // margin and less time.
    for (const Row& r : {Row{1, 3, 0.30f, false, 80}, Row{4, 6, 0.30f, false, 80}, Row{5, 6, 0.25f, true, 70},
                         Row{7, 9, 0.25f, true, 60}, Row{10, 12, 0.20f, true, 60}}) {
        SCOPED_TRACE(r.level);
        host::ContextManager::setSelfAdministratedTime(1);  // no factor here
        auto* t = show<ExecFuncs2Test>(r.level);
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->getSpeed(), r.speed);
        EXPECT_FLOAT_EQ(t->getMargin(), r.margin);
        EXPECT_EQ(t->changesInFlight(), r.inFlight);
        EXPECT_FLOAT_EQ(t->getAvaibleTime(), r.seconds);
        EXPECT_EQ(t->getTestId(), 52);
    }
}

TEST_F(BouncingBallsTest, BallsRunAtTheLevelSpeedInsideBoxesThatFitUnderTheTitleBar)
{
    for (Size frame : {Size{1920, 1080}, Size{2400, 1080}}) {
        SCOPED_TRACE(frame.width);
        director->setFrameSize(frame);
        director->setDesignResolutionSize({1920, 1080});
        auto* t = launchToBalls(10);
        ASSERT_NE(t, nullptr);
        const float top = director->getVisibleSize().height - t->getTitleBackground()->getContentSize().height;
        const Rect left = t->getBox(L), right = t->getBox(R);
        EXPECT_GT(left.getMinX(), 0);
        EXPECT_LT(left.getMaxX(), 960);
        EXPECT_GT(right.getMinX(), 960);
        EXPECT_LT(right.getMaxX() + 20, 1920);
        EXPECT_LT(t->getWall(L, ExecFuncs2Test::kTop)->getBoundingBox().getMaxY(), top);
        const Vec2 before = t->getBall(L)->getPosition();
        // In a quarter of a second the ball covers 96 px. A bounce shortens the straight distance
        // between the two places, hence the wide tolerance of 40.
        director->advance(0.25);
        const float moved = t->getBall(L)->getPosition().distance(before);
        // 12 m/s at 32 px a metre, unless a wall was met on the way.
        EXPECT_NEAR(moved, 12 * 32 * 0.25, 40);
        // Samples the ball's centre every half second for 20 s, long enough at top speed for many
        // bounces.
        for (double s = 0; s < 20; s += 0.5) {
            director->advance(0.5);
            for (auto side : {L, R}) EXPECT_TRUE(t->getBox(side).containsPoint(t->getBall(side)->getPosition()));
        }
    }
}

TEST_F(BouncingBallsTest, ATouchBeforeAnyChangeIsOneFail)
{
    auto* t = launchToBalls(1);
    ASSERT_NE(t, nullptr);
    park(t, L);
    park(t, R);
    tap(leftHalf(t));
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_FALSE(t->isAnswerAllowed(L));
    // The second tap finds the side closed and must be ignored, not counted as another fail.
    tap(leftHalf(t));
    EXPECT_EQ(t->getFails(), 1) << "one answer until the next hit or change";
    EXPECT_EQ(t->getEventsArray(), "#F");
    EXPECT_EQ(t->getNumberOfTargets(), 0);
}

TEST_F(BouncingBallsTest, AnAnsweredChangeIsAHitWithItsTimeAndTheNextWallHitNetsNoNonTarget)
{
    auto* t = changedOnTheLeft(kRed);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getBallColour(L), kRed);
    // The walls keep their old colour until the change is answered; that difference is what the
    // user has to notice.
    EXPECT_NE(t->getWallColour(L), kRed);
    // Taken before the answer. The hit takes one non-target off and the next wall hit, with equal
    // colours, puts one back, so the two counts must agree.
    const int nonTargets = t->getNumberOfNonTargers();
    director->advance(0.5);
    press(KeyCode::Left);
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_EQ(t->getNumberOfTargets(), 1);
    EXPECT_EQ(t->getWallColour(L), kRed);
    EXPECT_EQ(t->getWall(L, ExecFuncs2Test::kTop)->getColor(), ExecFuncs2Test::paletteColour(kRed));
    EXPECT_NEAR(t->getReactionTimeSum(), 0.5, 0.05);
    EXPECT_EQ(t->getEventsArray(), "#H");
    EXPECT_EQ(t->getTimeArray().substr(0, 3), "#0.");

    // Up to the top wall: equal colours there, and the hit's non-target was
    // taken off beforehand.
    t->forceNextColour(L, kRed);
    const int hits = t->getWallHits(L);
    ASSERT_TRUE(waitFor([&] { return t->getWallHits(L) > hits; }, 10));
    EXPECT_EQ(t->getNumberOfNonTargers(), nonTargets);
    EXPECT_EQ(t->getOmissionFails(), 0);
}

TEST_F(BouncingBallsTest, AChangeLeftUnansweredIsAnOmissionAtTheNextWallHit)
{
    auto* t = changedOnTheLeft(kBlue);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getOmissionFails(), 0);
    // After the drop the ball rebounds by itself, so it is enough to wait for one more hit than
    // now.
    const int hits = t->getWallHits(L);
    ASSERT_TRUE(waitFor([&] { return t->getWallHits(L) > hits; }, 10));
    EXPECT_EQ(t->getOmissionFails(), 1);
    EXPECT_EQ(t->getNumberOfTargets(), 1);
    EXPECT_EQ(t->getWallColour(L), kBlue) << "the walls catch up with the ball";
    // Only the start is compared, as the same wall hit may bring a new change.
    EXPECT_EQ(t->getEventsArray().substr(0, 2), "#O");
    EXPECT_EQ(t->getTimeArray(), "") << "an omission carries no time";
}

TEST_F(BouncingBallsTest, AChangeToTheWallsColourNeedsNoAnswer)
{
    auto* t = changedOnTheLeft(kBlue);
    ASSERT_NE(t, nullptr);
    // Answers the first change, a hit, and turns the walls blue so that the forced second blue
    // matches them.
    press(KeyCode::Left);  // blue walls
    director->advance(1.0);
    dropOntoBottom(t, kBlue);
    ASSERT_TRUE(waitFor([t] { return t->getColourChanges(L) == 2; }, 2));
    EXPECT_FALSE(t->dueAnswer()) << "nothing changed for the user";
    press(KeyCode::Left);
    // The first press was the hit and this second one the fail, which shows that a change without
    // a difference is no target.
    EXPECT_EQ(t->getFails(), 1);
}

TEST_F(BouncingBallsTest, TwoWallHitsWithinHalfASecondAreOneForOmissionsAndChanges)
{
    auto* t = changedOnTheLeft(kRed);
    ASSERT_NE(t, nullptr);
    const int nonTargets = t->getNumberOfNonTargers();
    // Straight on into the left wall, 0.2 s after the bottom one.
    const Rect box = t->getBox(L);
    // At 150 px a second the 40 px take less than 0.27 s, which keeps this hit within half a
    // second of the bottom one.
    t->placeBall(L, {box.getMinX() + 40, box.getMidY()}, {-150, 0});
    ASSERT_TRUE(waitFor([t] { return t->getWallHits(L) == 2; }, 0.4));
    EXPECT_EQ(t->getOmissionFails(), 0) << "too close to the last hit to be a miss";
    EXPECT_EQ(t->getColourChanges(L), 1) << "and to change again";
    // The hit still counts as a non-target, although it neither closes the open change nor makes a
    // new one.
    EXPECT_EQ(t->getNumberOfNonTargers(), nonTargets + 1);
    EXPECT_TRUE(t->isAnswerAllowed(L));
}

TEST_F(BouncingBallsTest, AContactThatLastsIsOneWallHit)
{
    auto* t = launchToBalls(1);
    ASSERT_NE(t, nullptr);
    park(t, R);
    park(t, L);
    director->advance(1.0);
    const Rect box = t->getBox(L);
    const int hits = t->getWallHits(L), nonTargets = t->getNumberOfNonTargers();
    // At rest against the left wall: the two touch for as long as it stays.
    t->placeBall(L, {box.getMinX() + 19.5f, box.getMidY()}, {0, 0});
    int touching = 0;
    // Stepped frame by frame to count how many frames the contact lasts. Without more than 30 of
    // the 60, a single wall hit would prove nothing.
    for (int frame = 0; frame < 60; ++frame) {
        director->step(kFrame);
        touching += t->getContactListener(L).contacts().empty() ? 0 : 1;
    }
    EXPECT_GT(touching, 30) << "the contact was to last";
    EXPECT_EQ(t->getWallHits(L), hits + 1);
    EXPECT_EQ(t->getNumberOfNonTargers(), nonTargets + 1);
}

TEST_F(BouncingBallsTest, InFlightAtMostTwoChangesComeBetweenWallHits)
{
    auto* t = launchToBalls(5);
    ASSERT_NE(t, nullptr);
    park(t, R);
    park(t, L);
    // Level 5 is the first with changes in flight. A parked ball meets no wall, so even 30 s must
    // bring no more than two.
    director->advance(30);
    EXPECT_EQ(t->getColourChanges(L), 2);
    EXPECT_EQ(t->getChangesSinceWallHit(L), 2);
    // A wall hit opens the way for more.
    const Rect box = t->getBox(L);
    // At 200 px a second the ball reaches the wall within the 0.3 s below, and the hit sets the
    // count back to 0.
    t->placeBall(L, {box.getMinX() + 40, box.getMidY()}, {-200, 0});
    director->advance(0.3);
    EXPECT_EQ(t->getChangesSinceWallHit(L), 0);
    t->placeBall(L, {box.getMidX(), box.getMidY()}, {0, 0});
    director->advance(30);
    // Two before the hit and two after it; the hit itself adds none.
    EXPECT_EQ(t->getColourChanges(L), 4);
}

TEST_F(BouncingBallsTest, ArrowsDoNothingBeforeTheBallsRun)
{
    // Uses show() and not launchToBalls(), because the keys have to come before the balls run.
    auto* t = show<ExecFuncs2Test>(3);
    ASSERT_NE(t, nullptr);
    ASSERT_FALSE(t->isRunning());
    press(KeyCode::Left);
    press(KeyCode::DpadRight);
    EXPECT_EQ(t->getFails(), 0);
    EXPECT_EQ(t->getEventsArray(), "");
}

TEST_F(BouncingBallsTest, WithNoChangeToAnswerTheRunEndsWithResultZero)
{
    auto* t = launchToBalls(2);
    ASSERT_NE(t, nullptr);
    park(t, L);
    park(t, R);
    // The wait of 90 s exceeds the 80 s of level 2, so the exercise ends by its own clock.
    ASSERT_TRUE(waitFor([t] { return t->isFinished(); }, 90));
    ASSERT_EQ(host.reports.size(), 1u);
    auto d = parse(host.reports[0]);
    // Without any target there is nothing to divide by, and the result must still be a plain 0.
    EXPECT_EQ(d["result"].GetInt(), 0);
    EXPECT_EQ(d["rawHits"].GetInt(), 0);
    EXPECT_EQ(d["expiredTime"].GetInt(), 1);
    // With no hit to average, the full time of 80 s is reported.
    EXPECT_DOUBLE_EQ(d["averageReactionTime"].GetDouble(), 80.0);
    EXPECT_EQ(d["exerciseID"].GetInt(), 52);
}

TEST_F(BouncingBallsTest, OneSeedAndOneScriptReplayTheSameReport)
{
    std::string reports[2];
    for (std::string& report : reports) {
        host.reports.clear();
        // Seeded before the launch, so that everything drawn from the start on is the same in both
        // runs.
        director->getRand48().seed48(21);
        auto* t = launchToBalls(6);
        ASSERT_NE(t, nullptr);
        // Taps on alternate halves every 0.7 s, frames of uneven length.
        int k = 0;
        // k makes the script: even rounds tap the left half and odd ones the right, and every
        // third step is a longer frame. The 90 s limit ends the loop if the exercise does not.
        for (double s = 0; !t->isFinished() && s < 90; s += 0.7, ++k) {
            director->queueTap({k % 2 ? 1440.0f : 480.0f, 400});
            director->step(k % 3 ? 1.0f / 60 : 1.0f / 45);
            director->advance(0.68);
        }
        ASSERT_EQ(host.reports.size(), 1u);
        report = host.reports[0];
        director->advance(2.5);
    }
    // The whole text is compared, so a difference in a single reaction time would show.
    EXPECT_EQ(reports[0], reports[1]);
    auto d = parse(reports[0]);
    // Makes sure the taps were counted at all, as two runs without answers would also be equal.
    EXPECT_GT(d["rawHits"].GetInt() + d["rawFails"].GetInt(), 0);
}

} // namespace
