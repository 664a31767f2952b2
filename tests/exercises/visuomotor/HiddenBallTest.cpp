/*
 * Drives a memory-and-pointing exercise frame by frame on a simulated clock: a ball travels
 * between nine dots, hides, and the user touches where it was. A helper launches a level, ends the
 * demonstration with a tap and waits for trial one; a second waits until an answer is accepted.
 * From there the tests tap, pause or let time pass, then read counters, the events string ("#H"
 * hit, "#F" fail, "#O" omission), the spoken texts and the sounds. Apart from the path test, which
 * calls static functions only, they skip when the generated assets are absent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "VisuomotorFixture.h"
#include "engine/audio/VirtualAudio.h"
#include "exercises/visuomotor/VisioMotor1Test.h"
#include "framework/UiConstants.h"

using namespace engine;
using namespace visuomotor_tests;
using exercises::VisioMotor1Test;

namespace {

class HiddenBallTest : public VisuomotorFixture {
protected:
    // The exercise with its demonstration ended by a touch, at the start of
    // its first trial.
    VisioMotor1Test* firstTrial(int level)
    {
        // Null comes back when the launch fails and also when trial one never starts, so callers
        // must assert on the result before using it. The iteration counter stays at 0 through the
        // demonstration and the voice after it, which is why reaching 1 marks the start of the
        // trial.
        auto* t = launch<VisioMotor1Test>(level);
        if (!t) return nullptr;
        tap({960, 540});
        return waitFor([t] { return t->getCurrentIteration() == 1; }) ? t : nullptr;
    }
    // The 30 s limit has to outlast the ball's visible and hidden time; at level 1 the
    // demonstration alone takes 15 s + 1 s before the stop sign.
    bool untilAnswering(VisioMotor1Test* t) { return waitFor([t] { return t->isAnswering(); }, 30); }

    // Points of the play area as the user touches them.
    static Vec2 onScreen(const VisioMotor1Test* t, Vec2 inArea) { return t->getPlayArea()->convertToWorldSpace(inArea); }

    // Counts direct children only: nine dots, plus one ball during a trial, so 10 means nothing
    // was left over and 9 means that even the ball is gone.
    size_t playAreaChildren(const VisioMotor1Test* t) const { return t->getPlayArea()->getChildrenCount(); }

    // Launching already uses up the cross-fade while the demonstration runs beneath it, so tests
    // subtract this from a time measured from the demonstration's start.
    static constexpr double SceneFlowFade = framework::SceneFlow::kCrossFadeSeconds;
};

// ------------------------------------------------------------------ paths

TEST_F(HiddenBallTest, PathsKeepTheirLevelsRuleOverManySeeds)
{
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const VisioMotor1Test::Level& row = VisioMotor1Test::levelRow(level);
        bool sawColumnLeg = false, sawRowLeg = false, sawOtherLeg = false;
        for (long seed = 1; seed <= 300; ++seed) {
            // Seeding before each draw makes a failing path repeatable from its seed, and 300
            // seeds give each permitted kind of leg a chance to turn up.
            director->getRand48().seed48(seed);
            const std::vector<int> path = VisioMotor1Test::calculaPuntos(row.points, row.rule);
            ASSERT_EQ(static_cast<int>(path.size()), row.points);
            EXPECT_EQ(std::set<int>(path.begin(), path.end()).size(), path.size()) << "a point repeats";
            for (int p : path) ASSERT_TRUE(p >= 0 && p < 9);
            for (size_t k = 1; k < path.size(); ++k) {
                // Points are numbered 0 to 8, three to a row: dividing by 3 gives the row and the
                // remainder gives the column. From 1 to 7 the rows are 0 and 2 but the column is 1
                // both times, so that is a column leg; from 0 to 5 neither matches.
                const bool sameRow = path[k] / 3 == path[k - 1] / 3;
                const bool sameColumn = path[k] % 3 == path[k - 1] % 3;
                sawRowLeg |= sameRow;
                // Row and column agree together only when a point repeats; leaving that case out
                // keeps a repeat from passing as a column leg.
                sawColumnLeg |= sameColumn && !sameRow;
                sawOtherLeg |= !sameRow && !sameColumn;
                if (row.rule == 0) {
                    EXPECT_TRUE(sameRow) << "rule 0 keeps to one row";
                }
                if (row.rule == 1) {
                    EXPECT_TRUE(sameRow || sameColumn) << "rule 1 keeps each leg to a row or a column";
                }
            }
        }
        // Every rule reaches the legs it allows.
        EXPECT_TRUE(sawRowLeg);
        // Comparing for equality checks both directions: rules 1 and 2 must produce a column leg
        // somewhere in the seeds, and rule 0 must never produce one. The next check does the same
        // for legs that are neither, which only rule 2 may have.
        EXPECT_EQ(sawColumnLeg, row.rule >= 1);
        EXPECT_EQ(sawOtherLeg, row.rule == 2);
    }
}

TEST_F(HiddenBallTest, TheBallGoesToThePathsEndAndIsBackAtItsStartAfterTheLegsTime)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // A path whose round trip ends before the ball stops.
    for (long seed = 1; seed <= 20; ++seed) {
        // The seed is set before the launch so that each round draws a different path; rounds
        // whose path is too long are skipped, and the first one that fits decides the test.
        director->getRand48().seed48(seed);
        auto* t = firstTrial(5);
        ASSERT_NE(t, nullptr);
        const std::vector<int> path = t->getPath();
        ASSERT_EQ(path.size(), 3u);
        float length = 0;
        for (size_t k = 1; k < path.size(); ++k) length += t->gridPosition(path[k]).distance(t->gridPosition(path[k - 1]));
        const float speed = t->getLevel().speed;
        // The ball goes to the last point and returns over the same legs, hence twice the length.
        // A path of 600 units at 300 units a second would take 4 s, and the ball should be at the
        // far end after 2 s.
        const double roundTrip = 2 * length / speed;
        // If the ball stopped being visible before the round trip ended, the last position check
        // would say nothing about the return.
        if (roundTrip > t->getLevel().visible) continue;
        const float reach = speed * kFrame + 0.5f;  // the ball moves this far in a frame
        EXPECT_LT(t->getBall()->getPosition().distance(t->gridPosition(path[0])), reach);
        director->advance(roundTrip / 2);
        EXPECT_LT(t->getBall()->getPosition().distance(t->gridPosition(path[2])), reach);
        director->advance(roundTrip / 2);
        EXPECT_LT(t->getBall()->getPosition().distance(t->gridPosition(path[0])), reach);
        return;
    }
    // Reached only if all twenty seeds were skipped; without it the test would pass having checked
    // nothing.
    FAIL() << "no seed gave a short path";
}

// -------------------------------------------------------- demonstration

TEST_F(HiddenBallTest, ATouchAtAnyStageEndsTheDemonstrationForGoodThenTheVoiceThenTrialOne)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // Level 1: the ball is seen 15 s and hidden 1 s; the hand moves 2 s and
    // presses 1 s; the tick fades in and stays 1.5 s; a run takes 20.5 s.
    // Times are into the demonstration, which starts under the cross-fade.
    struct Stage {
        const char* name;
        double seconds;
        int runsBefore;
    };
    // The times follow from the schedule: the hand moves from 16 to 18 s and presses until 19 s,
    // so 19.8 s falls while the tick shows. At 22 s one run of 20.5 s is complete and the second
    // is 1.5 s in.
    const Stage stages[] = {
        {"ball moving", 3.0, 0}, {"ball fading", 15.3, 0}, {"hand moving", 17.0, 0},
        {"tick showing", 19.8, 0}, {"second run", 22.0, 1},
    };
    // A long voice leaves room to look for leftovers: 18 s after the touch it is still speaking
    // and the counter is 0, and trial one follows within the next 5 s.
    host.speechSeconds = 20;
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.name);
        auto* t = launch<VisioMotor1Test>(1);
        ASSERT_NE(t, nullptr);
        director->advance(s.seconds - SceneFlowFade);
        ASSERT_TRUE(t->isTutorialRunning());
        ASSERT_EQ(t->getTutorialRuns(), s.runsBefore);
        EXPECT_FALSE(t->getPauseButton()->isEnabled());
        // Emptied just before the tap, so the single entry expected below can only be the voice
        // the tap started.
        host.spoken.clear();
        tap({300, 700});

        EXPECT_FALSE(t->isTutorialRunning());
        EXPECT_FALSE(t->isTutorialListenerEnabled());
        EXPECT_EQ(t->getBanner(), nullptr);
        EXPECT_EQ(t->getGhostBall(), nullptr);
        EXPECT_EQ(t->getTutorialBall(), nullptr);
        EXPECT_EQ(t->getHand(), nullptr);
        EXPECT_EQ(t->getHitMark(), nullptr);
        EXPECT_FALSE(t->getStopSign()->isVisible());
        EXPECT_EQ(playAreaChildren(t), 9u) << "only the dots stay";
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        ASSERT_EQ(host.spoken.size(), 1u);
        EXPECT_EQ(host.spoken[0], host.texts["VisioMotor1_audio1"]);

        // Nothing of the demonstration comes back while the voice speaks.
        director->advance(18);
        EXPECT_EQ(t->getTutorialRuns(), s.runsBefore);
        EXPECT_EQ(t->getBanner(), nullptr);
        EXPECT_EQ(t->getCurrentIteration(), 0);
        ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1; }, 5));
        EXPECT_TRUE(t->getBall()->isVisible());
        EXPECT_TRUE(t->getPauseButton()->isEnabled());
        EXPECT_EQ(t->getPLabelInstructions()->getString(), host.texts["VisioMotor1_Instruction1"]);
    }
}

TEST_F(HiddenBallTest, TheBottomRightButtonEndsTheDemonstrationAsATouchDoes)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = launch<VisioMotor1Test>(1);
    ASSERT_NE(t, nullptr);
    director->advance(3);
    ASSERT_TRUE(t->getRBottomButton()->isVisible());
    tap(t->getRBottomButton()->getPosition());
    EXPECT_FALSE(t->isTutorialRunning());
    // During a trial the same button records an omission, so the count and the events must still
    // be empty after it has ended the demonstration.
    EXPECT_EQ(t->getOmissionFails(), 0);
    EXPECT_EQ(t->getEventsArray(), "");
    ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1; }, 5));
}

TEST_F(HiddenBallTest, DemonstrationRunsLeaveNothingBehindAndShowOneStopSign)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = launch<VisioMotor1Test>(1);
    ASSERT_NE(t, nullptr);
    audio->clearCalls();
    // At 18 s the hand has finished moving and starts to press. Advancing by exactly three runs of
    // 20.5 s returns to the same moment, so the child counts before and after can be compared
    // directly.
    director->advance(18 - SceneFlowFade);  // the first run's hand is out
    ASSERT_TRUE(t->isHandShowing());
    EXPECT_TRUE(t->getStopSign()->isVisible());
    EXPECT_TRUE(anyEffectOf({"bell"}));
    const size_t layer = t->getChildrenCount(), area = playAreaChildren(t);
    director->advance(3 * 20.5);
    EXPECT_EQ(t->getTutorialRuns(), 3);
    ASSERT_TRUE(t->isHandShowing());
    EXPECT_EQ(t->getChildrenCount(), layer);
    EXPECT_EQ(playAreaChildren(t), area);
    int signs = 0;
    // Signs are recognised by sharing the stop sign's sprite frame, so a second sprite added by a
    // later run would be counted even though no getter returns it.
    for (auto& c : t->getChildren())
        if (auto* s = dynamic_cast<Sprite*>(c.get()); s && s->getSpriteFrame() &&
                                                     s->getSpriteFrame() == t->getStopSign()->getSpriteFrame())
            ++signs;
    EXPECT_EQ(signs, 1);
}

// ---------------------------------------------------------------- answers

TEST_F(HiddenBallTest, ATouchCountsAsAHitOnlyStrictlyInsideTheRadius)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // Level 2: the radius is 2.0 × the ball's half width, 52 units.
    struct Case {
        float dx, dy;
        const char* events;
        const char* sound;
    };
    // The limit itself is a miss: 51.5 from the centre is a hit and exactly 52 is a fail, on
    // either side.
    const Case cases[] = {
        {51.5f, 0, "#H", framework::ui::kSuccessSound},
        {0, -51.5f, "#H", framework::ui::kSuccessSound},
        {52, 0, "#F", framework::ui::kFailSound},
        {-52, 0, "#F", framework::ui::kFailSound},
        {300, 200, "#F", framework::ui::kFailSound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        auto* t = firstTrial(2);
        ASSERT_NE(t, nullptr);
        ASSERT_FLOAT_EQ(t->getHitRadius(), 52);
        ASSERT_TRUE(untilAnswering(t));
        // The ball is moved to round coordinates once answering has begun, so the offsets are
        // exact and do not depend on the drawn path.
        t->getBall()->setPosition(600, 400);
        audio->clearCalls();
        tap(onScreen(t, {600 + c.dx, 400 + c.dy}));
        EXPECT_EQ(t->getEventsArray(), c.events);
        EXPECT_EQ(t->getHits() + t->getFails(), 1);
        EXPECT_TRUE(effectPlayed(c.sound));
        EXPECT_FALSE(t->isAnswering());
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        EXPECT_FALSE(t->getPLabelNext()->isVisible());
        // The hidden ball shows where it was, for a while, then the next trial.
        director->advance(0.3);
        EXPECT_EQ(t->getBall()->getOpacity(), 255);
        EXPECT_TRUE(t->getBall()->isVisible());
        // 3.1 s after the answer the trial is still the first, and at 3.3 s the second has begun,
        // which pins the length of the feedback.
        director->advance(2.8);
        EXPECT_EQ(t->getCurrentIteration(), 1);
        director->advance(0.2);
        EXPECT_EQ(t->getCurrentIteration(), 2);
        EXPECT_EQ(t->getEventsArray(), c.events) << "one answer a trial";
    }
}

TEST_F(HiddenBallTest, AnOmissionAddsTheAnswerTimeAndRecordsO)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        const char* name;
        bool button;  // the bottom-right button after 3.5 s, or the window running out
        float answerTime;
    };
    const Case cases[] = {{"the window runs out", false, 10.0f}, {"the button", true, 3.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* t = firstTrial(1);
        ASSERT_NE(t, nullptr);
        audio->clearCalls();
        ASSERT_TRUE(untilAnswering(t));
        EXPECT_TRUE(t->getStopSign()->isVisible());
        EXPECT_TRUE(anyEffectOf({"bell"}));
        ASSERT_TRUE(t->getRBottomButton()->isVisible());
        ASSERT_TRUE(t->getPLabelNext()->isVisible());
        if (c.button) {
            director->advance(3.5);
            tap(t->getRBottomButton()->getPosition());
        } else {
            ASSERT_TRUE(waitFor([t] { return !t->isAnswering(); }, 11));
        }
        EXPECT_EQ(t->getEventsArray(), "#O");
        // An omission adds to the effective time but leaves no entry among the reaction times.
        EXPECT_EQ(t->getTimeArray(), "");
        EXPECT_EQ(t->getOmissionFails(), 1);
        EXPECT_NEAR(t->getEffectiveTime(), c.answerTime, 3 * kFrame);
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        EXPECT_FALSE(t->getPLabelNext()->isVisible());
        // The next trial starts at once after an omission, without the three seconds of feedback
        // that follow a hit or a fail.
        EXPECT_EQ(t->getCurrentIteration(), 2);
        EXPECT_FALSE(t->getStopSign()->isVisible());
        EXPECT_TRUE(t->getBall()->isVisible()) << "the next trial's ball";
        EXPECT_EQ(t->getBall()->getOpacity(), 255);
    }
}

TEST_F(HiddenBallTest, TheButtonDoesNothingOnceTheWindowHasRunOut)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = firstTrial(1);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(untilAnswering(t));
    // Read while the button is showing, because the tap comes after it has been hidden.
    const Vec2 button = t->getRBottomButton()->getPosition();
    ASSERT_TRUE(waitFor([t] { return !t->isAnswering(); }, 11));
    ASSERT_EQ(t->getCurrentIteration(), 2);
    director->advance(2);
    tap(button);
    // Calling the callback directly also covers the case where the tap never reaches it, so the
    // callback itself must ignore a late press.
    t->menuRightBottomCallback(nullptr);
    EXPECT_EQ(t->getEventsArray(), "#O");
    EXPECT_EQ(t->getOmissionFails(), 1);
    EXPECT_EQ(t->getCurrentIteration(), 2);
    EXPECT_EQ(playAreaChildren(t), 10u) << "the dots and one ball";
    // The second trial runs once: its answer comes at its own time.
    ASSERT_TRUE(untilAnswering(t));
    EXPECT_EQ(t->getCurrentIteration(), 2);
}

TEST_F(HiddenBallTest, ATouchOnAButtonIsNoAnswer)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = firstTrial(1);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(untilAnswering(t));
    tap(t->getPauseButton()->getPosition());
    EXPECT_TRUE(t->isPaused());
    EXPECT_EQ(t->getEventsArray(), "");
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
    t->menuResumeCallback(nullptr);
    director->advance(0.6);
    EXPECT_TRUE(t->isAnswering());
}

TEST_F(HiddenBallTest, PauseHoldsTheBallAndTheWindow)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = firstTrial(1);
    ASSERT_NE(t, nullptr);
    director->advance(3);
    // A paused ball must not move at all, so its position is compared exactly rather than within a
    // tolerance.
    const Vec2 moving = t->getBall()->getPosition();
    t->menuPauseCallback(nullptr);
    director->advance(30);
    EXPECT_EQ(t->getBall()->getPosition(), moving);
    EXPECT_FALSE(t->isAnswering());
    t->menuResumeCallback(nullptr);
    director->advance(0.6);
    EXPECT_NE(t->getBall()->getPosition(), moving);

    ASSERT_TRUE(untilAnswering(t));
    director->advance(4);
    t->menuPauseCallback(nullptr);
    // Three times the ten-second window: had the clock kept running, an "#O" would have been
    // recorded.
    director->advance(30);
    EXPECT_TRUE(t->isAnswering());
    EXPECT_EQ(t->getEventsArray(), "");
    t->menuResumeCallback(nullptr);
    director->advance(0.5);  // the panel shrinks; the window still waits
    // 4 s were used before the pause, so 5.8 s more makes 9.8 s and the window is still open;
    // another 0.4 s makes 10.2 s and closes it.
    director->advance(5.8);
    EXPECT_TRUE(t->isAnswering());
    director->advance(0.4);
    EXPECT_FALSE(t->isAnswering());
    EXPECT_EQ(t->getEventsArray(), "#O");
}

TEST_F(HiddenBallTest, ASelfAdministeredWindowIsAThousandSeconds)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // Set before the launch, so the exercise starts with the self-administered setting already in
    // place.
    host::ContextManager::setSelfAdministratedTime(1);
    auto* t = firstTrial(4);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->getAnswerWindow(), 1000);
    ASSERT_TRUE(untilAnswering(t));
    director->advance(990);
    EXPECT_TRUE(t->isAnswering());
    ASSERT_TRUE(t->dueAnswer());
    // The due answer's window is the time left, not the full length: 1000 s less the 990 s passed
    // leaves about 10 s.
    EXPECT_NEAR(t->dueAnswer()->window, 10, 0.1);
    director->advance(10.2);
    EXPECT_FALSE(t->isAnswering());
    EXPECT_EQ(t->getEventsArray(), "#O");
}

TEST_F(HiddenBallTest, EveryBallFoundGivesAHundred)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    auto* t = firstTrial(1);
    ASSERT_NE(t, nullptr);
    for (int trial = 1; trial <= 3; ++trial) {
        ASSERT_TRUE(untilAnswering(t));
        // Waiting 1 s before each touch gives the report known figures: three answers make about 3
        // s of effective time and an average reaction of 1 s.
        director->advance(1);
        ASSERT_TRUE(t->dueAnswer());
        EXPECT_EQ(t->dueAnswer()->at, t->ballOnScreen());
        tap(t->ballOnScreen());
        EXPECT_FALSE(t->dueAnswer());
        // The marks and the burst of a trial are gone by the next one.
        ASSERT_TRUE(waitFor([t, trial] { return t->getCurrentIteration() > trial; }, 5));
        EXPECT_EQ(playAreaChildren(t), 10u) << "the dots and one ball";
    }
    ASSERT_TRUE(waitFor([this] { return !host.reports.empty(); }, 5));
    auto d = parse(host.reports[0]);
    EXPECT_EQ(d["exerciseID"].GetInt(), 16);
    EXPECT_EQ(d["result"].GetInt(), 100);
    EXPECT_EQ(d["rawHits"].GetInt(), 3);
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
    EXPECT_EQ(d["expiredTime"].GetInt(), 0);
    EXPECT_STREQ(d["eventsArray"].GetString(), "#H#H#H");
    EXPECT_NEAR(d["effectiveTime"].GetDouble(), 3.0, 0.2);
    EXPECT_NEAR(d["averageReactionTime"].GetDouble(), 1.0, 0.1);
}

} // namespace
