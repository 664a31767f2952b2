/*
 * Plays the vehicle exercise through real touches and keys and compares its counters, event string
 * and report with what each answer should give. A trial opens when a vehicle comes and closes with
 * an answer or when its window runs out, so the tests wait for an open trial before they ask what
 * the vehicle is. Yes is the left key and no the right one. Each closed trial adds #H, #F or #O to
 * the events, while only answers add a time. Tests that launch the exercise repeatedly call moveOn
 * between the runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "SpeedFixture.h"
#include "exercises/speed/Speed1Test.h"

using namespace engine;
using namespace speed_tests;
using exercises::Speed1Test;
using host::ContextManager;

namespace {

// Each entry in the event and time strings starts with '#', so counting that sign counts entries:
// "#H#F#O#H" gives 4.
int entries(const std::string& list) { return static_cast<int>(std::count(list.begin(), list.end(), '#')); }

class VehiclesTest : public SpeedFixture {
protected:
    // Returns null when the launch fails, so callers assert the pointer before using it.
    Speed1Test* launchToTrial(int level)
    {
        Speed1Test* t = launch<Speed1Test>(level);
        if (t) waitForTrial(t);
        return t;
    }
    // A fatal assertion leaves only the function it stands in: after a failed wait the calling
    // test goes on to its next line, with the failure recorded.
    void waitForTrial(Speed1Test* t) { ASSERT_TRUE(waitFor([t] { return t->isAnswerOpen(); })) << "no vehicle came"; }

    Vec2 buttonOf(Speed1Test* t, bool yes) const { return (yes ? t->getYesButton() : t->getNoButton())->getPosition(); }

    // Answers the open trial rightly by touch and waits for the next one.
    void answerRightly(Speed1Test* t)
    {
        // The kind of vehicle has to be read while its trial is open, since the tap ends that
        // trial and the wait moves on to another vehicle.
        tap(buttonOf(t, t->isCar()));
        waitForTrial(t);
    }
};

TEST_F(VehiclesTest, EveryAnswerScoresByCarAndButtonAndFreezesTheVehicle)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        const char* name;
        bool car, sayYes, byKey;
        bool hit;
    };
    // All eight combinations of vehicle, answer and input are listed. The expected hit is true
    // exactly when car and sayYes are equal.
    const Case cases[] = {
        {"car, yes by touch", true, true, false, true},     {"car, no by touch", true, false, false, false},
        {"other, yes by touch", false, true, false, false}, {"other, no by touch", false, false, false, true},
        {"car, yes by key", true, true, true, true},        {"car, no by key", true, false, true, false},
        {"other, yes by key", false, true, true, false},    {"other, no by key", false, false, true, true},
    };
    long seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director->getRand48().seed48(seed++);
        Speed1Test* t = launchToTrial(1);
        ASSERT_NE(t, nullptr);
        // The kind of vehicle is random, so trials of the other kind are answered rightly until
        // the wanted one comes. Level 1 has four trials, and three skips at most still leave one
        // open.
        for (int guard = 0; t->isCar() != c.car && guard < 3; ++guard) answerRightly(t);
        ASSERT_EQ(t->isCar(), c.car) << "no vehicle of the kind in the first trials";

        director->advance(0.5);  // mid-approach (2 s at level 1)
        Sprite* vehicle = t->getCurrentVehicle();
        ASSERT_NE(vehicle, nullptr);
        // These bounds prove that the vehicle is on its way, already grown but not yet at five
        // times its starting scale. Without them the later check that it stopped would say
        // nothing.
        ASSERT_GT(vehicle->getScale(), Speed1Test::kStartScale);
        ASSERT_LT(vehicle->getScale(), Speed1Test::kStartScale * 5);
        // Counts are compared as differences because the skipped trials have already scored hits
        // and times.
        const int hits = t->getHits(), fails = t->getFails(), times = entries(t->getTimeArray());
        const int iteration = t->getCurrentIteration();
        // Forgets the success sounds of skipped trials, which would otherwise satisfy the sound
        // check below.
        audio->clearCalls();

        if (c.byKey)
            press(c.sayYes ? KeyCode::Left : KeyCode::Right);
        else
            tap(buttonOf(t, c.sayYes));

        EXPECT_EQ(t->getHits() - hits, c.hit ? 1 : 0);
        EXPECT_EQ(t->getFails() - fails, c.hit ? 0 : 1);
        const std::string events = t->getEventsArray();
        // Each event takes two characters, so the last two are this answer's, whatever the skipped
        // trials wrote before.
        EXPECT_EQ(events.substr(events.size() - 2), c.hit ? "#H" : "#F");
        EXPECT_EQ(entries(t->getTimeArray()), times + 1) << "a decision carries its time";
        EXPECT_TRUE(effectPlayed(c.hit ? framework::ui::kSuccessSound : framework::ui::kFailSound));
        EXPECT_EQ(t->getCurrentIteration(), iteration + 1) << "the answer ends the trial";
        EXPECT_FALSE(t->isAnswerOpen());
        // A key answer takes no more input, the pause button's included, until
        // the next vehicle; a touch answer leaves input on.
        EXPECT_EQ(dispatchOn(), !c.byKey);
        EXPECT_EQ(vehicle->getNumberOfRunningActions(), 0u) << "the vehicle stops where the answer caught it";
        director->advance(0.5);
        if (c.byKey) {
            const Sprite* title = t->getTitleBackground();
            tap({title->getContentSize().width - 50, title->getPositionY() + 5});  // the pause button
            EXPECT_FALSE(t->isPaused()) << "the pause button is not taken";
            press(KeyCode::Back);
            EXPECT_FALSE(t->isPaused()) << "nor the back key";
        }
        waitForTrial(t);
        EXPECT_TRUE(dispatchOn()) << "the next vehicle switches input on";
        moveOn();
    }
}

// A key answers only while a vehicle is on the road: elsewhere it would score
// a vehicle that is not there and start a trial over the one coming.
TEST_F(VehiclesTest, KeysOutsideAnOpenTrialAnswerNothingAndStartNoTrial)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    enum class Phase { Instruction, LeadIn, AfterOmission };
    struct Case {
        const char* name;
        Phase phase;
    };
    for (const Case& c : {Case{"during the instruction", Phase::Instruction}, Case{"in the lead-in", Phase::LeadIn},
                          Case{"after an omission", Phase::AfterOmission}}) {
        SCOPED_TRACE(c.name);
        // Four seconds of speech hold the exercise in its instruction while the keys are pressed;
        // the other phases want to get past it quickly.
        host.speechSeconds = c.phase == Phase::Instruction ? 4 : 0;
        Speed1Test* t = launch<Speed1Test>(1);
        ASSERT_NE(t, nullptr);
        int omissions = 0;
        switch (c.phase) {
        case Phase::Instruction: ASSERT_EQ(t->getCurrentIteration(), 0); break;
        case Phase::LeadIn:
            // The iteration turns 1 when the lead-in starts, before the vehicle is there, so half
            // a second later the trial is counted but not open.
            ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1; }));
            director->advance(0.5);
            break;
        case Phase::AfterOmission:
            waitForTrial(t);
            // Just past the window, the omission is recorded and the half-second pause before the
            // next trial is still running.
            director->advance(t->getAnswerWindow() + 0.1);
            omissions = 1;
            break;
        }
        ASSERT_FALSE(t->isAnswerOpen());
        const int iteration = t->getCurrentIteration();
        const std::string events = t->getEventsArray();
        for (KeyCode k : {KeyCode::Left, KeyCode::Right, KeyCode::DpadLeft, KeyCode::DpadRight}) press(k);
        EXPECT_EQ(t->getHits() + t->getFails(), 0);
        EXPECT_EQ(t->getEventsArray(), events);
        EXPECT_EQ(t->getCurrentIteration(), iteration);
        EXPECT_TRUE(dispatchOn()) << "a key that answers nothing locks nothing";

        // The trial that was coming comes, once: one trial per iteration.
        waitForTrial(t);
        // A lead-in has already counted its trial, so its iteration stays. From the instruction it
        // goes from 0 to 1, and after the omission from 1 to 2.
        EXPECT_EQ(t->getCurrentIteration(), c.phase == Phase::LeadIn ? iteration : iteration + 1);
        EXPECT_EQ(t->getCurrentIteration(), omissions + 1);
        press(t->isCar() ? KeyCode::Left : KeyCode::Right);
        EXPECT_EQ(t->getHits(), 1);
        // After an omission the events read "#O#H", two entries; in the other phases there is only
        // "#H".
        EXPECT_EQ(entries(t->getEventsArray()), omissions + 1);
        moveOn();
    }
}

TEST_F(VehiclesTest, TheBackKeyInATrialPausesAndAnswersNothing)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    Speed1Test* t = launchToTrial(3);
    ASSERT_NE(t, nullptr);
    press(KeyCode::Back);
    EXPECT_TRUE(t->isPaused());
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
    EXPECT_TRUE(t->isAnswerOpen());
    // Arrows under the veil move the panel's selection, not the answer.
    press(KeyCode::Left);
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
    EXPECT_EQ(t->getKeySelection(), 0);
    // Right leaves entry 0 and Enter takes the entry then selected, which resumes the exercise.
    // The 0.6 s let the panel go before the state is checked.
    press(KeyCode::Right);
    press(KeyCode::Enter);
    director->advance(0.6);
    EXPECT_FALSE(t->isPaused());
    EXPECT_TRUE(t->isAnswerOpen()) << "the omission's wait was held by the pause";
    press(t->isCar() ? KeyCode::DpadLeft : KeyCode::DpadRight);
    EXPECT_EQ(t->getHits(), 1);
}

TEST_F(VehiclesTest, NoAnswerInTheWindowIsAnOmissionWithoutTimeAndTheNextTrialHalfASecondLater)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        int level;
        float window;
    };
    // Level 4 drives up in 1.0 s but waits 2.5 s for the answer.
    for (const Case& c : {Case{1, 4.0f}, Case{4, 2.5f}, Case{10, 0.6f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Speed1Test* t = launchToTrial(c.level);
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->getAnswerWindow(), c.window);
        const int iteration = t->getCurrentIteration();
        // The two advances bracket the end of the window. At level 10, with 0.6 s, the trial must
        // be open after 0.55 s and closed after 0.65 s.
        director->advance(c.window - 0.05);
        EXPECT_TRUE(t->isAnswerOpen());
        EXPECT_EQ(t->getEventsArray(), "");
        director->advance(0.1);
        EXPECT_FALSE(t->isAnswerOpen());
        EXPECT_EQ(t->getEventsArray(), "#O");
        EXPECT_EQ(t->getTimeArray(), "") << "an omission has no time";
        EXPECT_EQ(t->getAnswerMenu()->getOpacity(), Speed1Test::kDimmed);
        EXPECT_FALSE(t->dueAnswer());
        // The clock is now about 0.05 s past the omission. Adding 0.4 gives 0.45 s, still inside
        // the half-second pause, and another 0.1 gives 0.55 s, just beyond it.
        director->advance(0.4);
        EXPECT_EQ(t->getCurrentIteration(), iteration);
        director->advance(0.1);
        EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
        EXPECT_EQ(t->getCurrentVehicle(), nullptr) << "the next lead-in";
        moveOn();
    }
}

// The next trial's lead-in puts every vehicle back out of sight; after the
// last trial the answered one stays, as it was caught, until the exercise
// hands over.
TEST_F(VehiclesTest, TheLastAnsweredVehicleStaysWhereItWasCaught)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    Speed1Test* t = launchToTrial(1);
    ASSERT_NE(t, nullptr);
    // Three right answers use up all but the last of the four trials at level 1.
    for (int i = 0; i < 3; ++i) answerRightly(t);
    // One second is half of the 2 s approach, so the vehicle is caught between its start and end
    // heights; y falls as it comes closer.
    director->advance(1.0);
    Sprite* vehicle = t->getCurrentVehicle();
    ASSERT_NE(vehicle, nullptr);
    const Vec2 at = vehicle->getPosition();
    const float scale = vehicle->getScale();
    EXPECT_GT(at.y, Speed1Test::kEndY);
    EXPECT_LT(at.y, Speed1Test::kStartY);
    tap(buttonOf(t, t->isCar()));
    ASSERT_TRUE(t->isFinished());
    // Longer than the half-second after which a further trial would have begun, so a reset of the
    // vehicles would show here.
    director->advance(1.5);
    EXPECT_TRUE(vehicle->isVisible());
    EXPECT_EQ(vehicle->getPosition(), at);
    EXPECT_FLOAT_EQ(vehicle->getScale(), scale);
}

TEST_F(VehiclesTest, SelfAdministeredTrialsWaitForTheAnswer)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // Set before the launch, so that the exercise runs in this mode from its first trial.
    ContextManager::setSelfAdministratedTime(1);
    Speed1Test* t = launchToTrial(10);
    ASSERT_NE(t, nullptr);
    // 0.3 s of extra time at level 10, a thousand times over.
    director->advance(250);
    EXPECT_TRUE(t->isAnswerOpen());
    EXPECT_EQ(t->getEventsArray(), "");
    // A lone "#H" afterwards also proves that no omission was written during the long wait.
    press(t->isCar() ? KeyCode::Left : KeyCode::Right);
    EXPECT_EQ(t->getEventsArray(), "#H");
}

TEST_F(VehiclesTest, OverManyTrialsCarsComeInAboutHalfAndEveryVehicleComes)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    std::map<std::string, int> seen;
    int trials = 0, cars = 0;
    // Each seed gives one full run, and twelve runs of twelve trials make the 144 expected below.
    for (long seed = 1; seed <= 12; ++seed) {
        director->getRand48().seed48(seed);
        Speed1Test* t = launch<Speed1Test>(10);
        ASSERT_NE(t, nullptr);
        while (!t->isFinished()) {
            waitForTrial(t);
            ++trials;
            cars += t->isCar() ? 1 : 0;
            const std::string frame = t->getCurrentVehicle()->getName();
            ++seen[frame];
            // The picture's name is compared with isCar, so the scoring flag can't drift from what
            // is shown on the road.
            const bool isCarPicture = frame == "coche.png" || frame == "coche2.png";
            EXPECT_EQ(isCarPicture, t->isCar()) << frame;
            press(t->isCar() ? KeyCode::Left : KeyCode::Right);
            // Once the iteration passes the last trial no vehicle comes, and another wait would
            // fail.
            if (t->getCurrentIteration() > t->getIterations()) break;
        }
        moveOn();
    }
    EXPECT_EQ(trials, 12 * 12);
    // A share of 0.5 give or take 0.12 means from 55 to 89 cars in 144 trials.
    EXPECT_NEAR(static_cast<double>(cars) / trials, 0.5, 0.12);
    EXPECT_EQ(seen.size(), 6u) << "all six vehicles";
}

TEST_F(VehiclesTest, TheReportCountsTrialsAndTakesTheLeadInsAndOmissionPausesOffTheTime)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    Speed1Test* t = launchToTrial(1);
    ASSERT_NE(t, nullptr);
    auto answer = [&](bool right) {
        director->advance(0.5);
        // Yes is chosen when right and isCar agree: a right answer to a car is yes, a right answer
        // to another vehicle is no, and a wrong answer turns both round.
        const bool yes = right == t->isCar();
        tap(buttonOf(t, yes));
    };
    answer(true);
    waitForTrial(t);
    answer(false);
    waitForTrial(t);
    director->advance(4.0 + 0.1);  // an omission
    waitForTrial(t);
    answer(true);
    ASSERT_TRUE(t->isFinished());
    ASSERT_EQ(host.reports.size(), 1u);
    auto d = parse(host.reports[0]);
    EXPECT_EQ(d["exerciseID"].GetInt(), 18);
    // Four trials gave two hits, one fail and one omission, which makes 50, 25 and 25 per cent.
    EXPECT_EQ(d["result"].GetInt(), 50);
    EXPECT_EQ(d["hits"].GetInt(), 50);
    EXPECT_EQ(d["fails"].GetInt(), 25) << "fails are counted over the trials";
    EXPECT_EQ(d["omissionFails"].GetInt(), 25);
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), 1);
    EXPECT_STREQ(d["eventsArray"].GetString(), "#H#F#O#H");
    EXPECT_EQ(entries(d["timeArray"].GetString()), 3);
    // Three answers after about 0.5 s and one window of 4 s; the clock counts
    // in steps of 0.2 s.
    const double effective = d["effectiveTime"].GetDouble();
    // The expected sum is 1.5 + 4.0 = 5.5 s, and 0.8 allows one clock step of 0.2 s for each of
    // the four trials. Lead-ins counted by mistake would push the sum out of this range.
    EXPECT_NEAR(effective, 3 * 0.5 + 4.0, 0.8);
    // The divisor is all four trials, the omission included, although only three times were
    // recorded: 5.5 s would give 1.375 s.
    EXPECT_NEAR(d["averageReactionTime"].GetDouble(), effective / 4, 1e-4);
    EXPECT_EQ(d["expiredTime"].GetInt(), 0);
}

} // namespace
