/*
 * Plays the task switching exercise, in which a shape appears in one of two panels and the panel's
 * question decides whether yes or no is right. A run goes from the instruction to a start strip,
 * then through trials: a lead-in, the shape with its answer window, and a pause. The tests wait
 * for the shape, ask the exercise for the expected answer and give it, its opposite or none. They
 * then compare counters, events and the final report. Answers count only while the shape is shown,
 * so a test has to wait for it in each trial.
 */
#include <gtest/gtest.h>

#include "ExecutiveFixture.h"

using namespace engine;
using namespace executive_tests;
using exercises::ExecFuncs7Test;

namespace {

// The tests fix neither question nor shape. They read the current ones from the exercise, so they
// hold for whatever order of trials it draws.
class TaskSwitchingTest : public ExecutiveFixture {
protected:
    // Through the instruction to the start strip, and a touch on it.
    ExecFuncs7Test* launchAndStart(int level)
    {
        // Returns null if the level does not show. On return the first trial has begun but its
        // shape is still hidden for the lead-in, so call untilShown before answering.
        auto* t = show<ExecFuncs7Test>(level);
        if (!t) return nullptr;
        EXPECT_TRUE(waitFor([t] { return t->isWaitingStart(); }, 30)) << "no start strip";
        tap({960, 600});
        EXPECT_TRUE(t->isStarted());
        return t;
    }

    // A failed assertion here leaves only this helper, not the test that called it; the checks
    // after it still run and may fail as well.
    void untilShown(ExecFuncs7Test* t) { ASSERT_TRUE(waitFor([t] { return t->isShapeShown(); }, 10)); }

    Vec2 button(ExecFuncs7Test* t, bool yes) const { return (yes ? t->getYesButton() : t->getNoButton())->getPosition(); }
};

// The rule is a static function, so no scene is needed. Question 1 asks for the colour and is yes
// for blue; question 2 asks for the shape and is yes for a circle.
TEST(TaskSwitchingRule, TheRightAnswerFollowsTheQuestionOfThePanel)
{
    struct Case {
        int question;
        bool blue;
        int shape;
        bool yes;
    };
    // A blue square and an orange circle get opposite answers from the two questions, so these
    // rows would show the questions being swapped.
    const Case cases[] = {
        {1, true, ExecFuncs7Test::kSquare, true},    // a blue square, colour question
        {2, true, ExecFuncs7Test::kSquare, false},   // the same shape, shape question
        {1, false, ExecFuncs7Test::kCircle, false},  // an orange circle
        {2, false, ExecFuncs7Test::kCircle, true},
        {1, true, ExecFuncs7Test::kCircle, true},
        {2, false, ExecFuncs7Test::kSquare, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExecFuncs7Test::expectedAnswer(c.question, c.blue, c.shape), c.yes)
            << "question " << c.question << " blue " << c.blue << " shape " << c.shape;
}

TEST_F(TaskSwitchingTest, LevelsSetTrialsSwitchingAndTimes)
{
    struct Row {
        int level, trials;
        float switching, leadIn, window;
    };
    // Higher levels switch question more often and leave less time: from level 1 to 10 the
    // probability goes from 0.3 to 0.7 and the window from 6 s to 1 s.
    for (const Row& r : {Row{1, 20, 0.3f, 0.5f, 6.0f}, Row{4, 30, 0.4f, 0.4f, 3.0f}, Row{7, 40, 0.6f, 0.2f, 1.75f},
                         Row{10, 40, 0.7f, 0.1f, 1.0f}}) {
        SCOPED_TRACE(r.level);
        auto* t = show<ExecFuncs7Test>(r.level);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getIterations(), r.trials);
        // Each trial wants one answer, so the number of targets is the number of trials.
        EXPECT_EQ(t->getNumberOfTargets(), r.trials);
        EXPECT_FLOAT_EQ(t->getSwitchProbability(), r.switching);
        EXPECT_FLOAT_EQ(t->getLeadIn(), r.leadIn);
        EXPECT_FLOAT_EQ(t->getAnswerWindow(), r.window);
        EXPECT_EQ(t->getTestId(), 81);
    }
}

TEST_F(TaskSwitchingTest, RightAnswersByTouchAndKeysScoreHitsInTheirPanel)
{
    auto* t = launchAndStart(3);
    ASSERT_NE(t, nullptr);
    for (int trial = 1; trial <= t->getIterations(); ++trial) {
        SCOPED_TRACE(trial);
        untilShown(t);
        // The shape stands in the panel of the question asked, which is lit.
        const Vec2 shapeAt = t->getShape(t->getCurrentShape())->getPosition();
        EXPECT_EQ(shapeAt, t->getPanel(t->getCurrentQuestion())->getPosition());
        EXPECT_EQ(t->getQuestionBox(t->getCurrentQuestion())->piece(4)->getColor(), (Color3B{70, 123, 64}));
        // Read before answering, because the next trial brings a new expected answer.
        const bool yes = t->getExpectedAnswer();
        // Odd trials are answered by touch and even ones by key, where left means yes and right
        // means no.
        if (trial % 2)
            tap(button(t, yes));
        else
            press(yes ? KeyCode::Left : KeyCode::DpadRight);
        // The answer closes at once, so a second touch or key cannot score in the same trial.
        EXPECT_FALSE(t->isAnswerOpen());
    }
    ASSERT_TRUE(waitFor([t] { return t->isFinished(); }, 2));
    auto d = parse(host.reports.at(0));
    EXPECT_EQ(d["result"].GetInt(), 100);
    EXPECT_EQ(d["rawHits"].GetInt(), 20);
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
    EXPECT_GT(t->getSwitches(), 0);
}

TEST_F(TaskSwitchingTest, AWrongAnswerIsAFailAndNoAnswerInTheWindowOneOmission)
{
    auto* t = launchAndStart(5);
    ASSERT_NE(t, nullptr);
    untilShown(t);
    tap(button(t, !t->getExpectedAnswer()));
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_EQ(t->getEventsArray(), "#F");

    untilShown(t);
    // Taken while the second trial is open, to compare with the counter once it has moved on.
    const int trial = t->getCurrentIteration();
    director->advance(2.5);  // the whole window
    EXPECT_FALSE(t->isShapeShown());
    EXPECT_FALSE(t->isCountdownRunning());
    EXPECT_EQ(t->getOmissionFails(), 0) << "counted when the pause after it ends";
    // Enough for the pause after the window. The omission is booked at its end, together with the
    // step to the next trial.
    director->advance(0.35);
    EXPECT_EQ(t->getOmissionFails(), 1);
    EXPECT_EQ(t->getCurrentIteration(), trial + 1) << "the next trial follows";
    EXPECT_EQ(t->getEventsArray(), "#F#O");
}

TEST_F(TaskSwitchingTest, ButtonsAndArrowsDoNothingWhileTheShapeIsHidden)
{
    auto* t = launchAndStart(1);
    ASSERT_NE(t, nullptr);
    // The touches and keys below must fall within the 0.5 s lead-in of level 1, so nothing may
    // advance the time much before them.
    ASSERT_FALSE(t->isShapeShown());  // the lead-in
    tap(button(t, true));
    tap(button(t, false));
    press(KeyCode::Left);
    press(KeyCode::Right);
    press(KeyCode::Enter);
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
    EXPECT_EQ(t->getEventsArray(), "");
    EXPECT_EQ(t->getYesButton()->getOpacity(), 100) << "shown as not answering";
    untilShown(t);
    // Enter starts the exercise at the strip but stands for neither yes nor no, so the window must
    // stay open.
    press(KeyCode::Enter);
    EXPECT_TRUE(t->isAnswerOpen()) << "Enter is no answer";
    EXPECT_EQ(t->getYesButton()->getOpacity(), 255);
}

TEST_F(TaskSwitchingTest, OnlyATouchCentreOrEnterStartsAndOnlyAtTheStartStrip)
{
    auto* t = show<ExecFuncs7Test>(2);
    ASSERT_NE(t, nullptr);
    // The strip is not there yet, so the key must not start the trials early.
    press(KeyCode::Enter);  // during the instruction
    EXPECT_FALSE(t->isStarted());
    ASSERT_TRUE(waitFor([t] { return t->isWaitingStart(); }, 30));
    press(KeyCode::Left);
    press(KeyCode::Right);
    EXPECT_FALSE(t->isStarted()) << "an arrow starts nothing";
    EXPECT_EQ(t->getEventsArray(), "");
    press(KeyCode::DpadCenter);
    EXPECT_TRUE(t->isStarted());
    EXPECT_EQ(t->getCurrentIteration(), 1);
}

TEST_F(TaskSwitchingTest, TheBottomRightButtonMissesOnlyTrialsNotAnswered)
{
    struct Case {
        const char* name;
        bool answerFirst;
        int omissions;
    };
    // An answered trial in its pause is already a hit and must not be missed as well: 1 + 19 = 20.
    // With the trial still open all 20 are omissions.
    for (const Case& c : {Case{"answered, in its pause", true, 19}, Case{"still open", false, 20}}) {
        SCOPED_TRACE(c.name);
        // Both cases read the report at index 0, so that of the first must go.
        host.reports.clear();
        auto* t = launchAndStart(1);
        ASSERT_NE(t, nullptr);
        untilShown(t);
        if (c.answerFirst) tap(button(t, t->getExpectedAnswer()));
        ASSERT_TRUE(t->getRBottomButton()->isVisible());
        tap(t->getRBottomButton()->getPosition());
        ASSERT_TRUE(t->isFinished());
        auto d = parse(host.reports.at(0));
        EXPECT_EQ(d["rawHits"].GetInt(), c.answerFirst ? 1 : 0);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), c.omissions);
        EXPECT_EQ(d["rawHits"].GetInt() + d["rawOmissionFails"].GetInt(), 20);
        EXPECT_GE(d["effectiveTime"].GetDouble(), 0.0);
        director->advance(2.5);
    }
}

TEST_F(TaskSwitchingTest, ANewTrialStopsTheShakeOfAWrongAnswer)
{
    auto* t = launchAndStart(10);  // a 0.1 s pause: the shake outlasts it
    ASSERT_NE(t, nullptr);
    for (int trial = 0; trial < 6; ++trial) {
        untilShown(t);
        const int shape = t->getCurrentShape();
        // An exact comparison: a shake still running from the trial before would leave the shape
        // off the panel's centre.
        EXPECT_EQ(t->getShape(shape)->getPosition(), t->getPanel(t->getCurrentQuestion())->getPosition());
        tap(button(t, !t->getExpectedAnswer()));
        // Longer than the 0.1 s pause, so the next trial has begun. Both shapes are checked
        // because that trial may show the other one.
        director->advance(0.15);
        EXPECT_EQ(t->getShape(ExecFuncs7Test::kCircle)->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(t->getShape(ExecFuncs7Test::kSquare)->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(TaskSwitchingTest, TheRingEmptiesOverTheWindow)
{
    auto* t = launchAndStart(1);
    ASSERT_NE(t, nullptr);
    untilShown(t);
    EXPECT_NEAR(t->getCountdown()->getPercentage(), 100, 1);
    // Half of the 6 s window of level 1. The tolerances allow for the little time between the
    // shape appearing and the wait noticing it.
    director->advance(3.0);
    EXPECT_NEAR(t->getCountdown()->getPercentage(), 50, 2);
    // 6.1 s in all, just past the window, so the ring must be exactly empty.
    director->advance(3.1);
    EXPECT_FLOAT_EQ(t->getCountdown()->getPercentage(), 0);
}

} // namespace
