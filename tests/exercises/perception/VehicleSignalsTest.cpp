/*
 * Tests the vehicle signal exercise from its random draws to its final report, with a simulated
 * clock, recorded audio calls and a fake host. A trial runs through a presentation, in which each
 * vehicle approaches and signals in turn, then an open question that ends in a hit, a fail or an
 * omission. The tests fix the draws by seed or search for them, step or advance the director, and
 * compare what is visible, the audio calls, the event string and the report. Exercises are
 * launched in a loop over cases, so reports and recorded calls are cleared before they are counted
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PerceptionFixture.h"
#include "exercises/perception/Perception4Test.h"
#include "framework/UiConstants.h"

using namespace engine;
using namespace perception_tests;
using exercises::Perception4Test;
using exercises::TouchableVehicle;
using host::ContextManager;
using Call = engine::VirtualAudio::CallKind;

namespace {

constexpr int kTruck = Perception4Test::kTruck, kCar = Perception4Test::kCar;

// Counts the entries of a result string, in which each entry opens with '#': "#H#F#O" gives 3 and
// an empty string 0.
int entries(const std::string& list) { return static_cast<int>(std::count(list.begin(), list.end(), '#')); }

// Adds to the shared fixture a recorder for one presentation and helpers that bring a trial to its
// question and tell the right vehicle from the wrong one.
class VehicleSignalsTest : public PerceptionFixture {
protected:
    // One signal as it was seen: from when to when (s from the start of the
    // presentation), where (a light) or which file (a horn).
    struct Signal {
        bool seen = false;
        // An off of 0 also means that no end has been seen yet; watch relies on this to take the
        // first stop after the horn.
        double on = 0, off = 0;
        Vec2 at;
        std::string path;
        // These defaults are the opposite of what a horn should have (no loop, pitch 1, pan 0,
        // gain 1), so a value that was not filled in fails the test.
        bool loop = true;
        float pitch = 0, pan = 1, gain = 0;
    };
    struct Presentation {
        Signal horn, light;
        // Where the vehicles are when the first signal starts.
        Vec2 truckAt, carAt;
        float truckScale = 0, carScale = 0;
        // Seconds from the start of the presentation to the frame in which it was seen to be over.
        double question = 0;
    };

    // The trial's presentation, watched frame by frame from its start until
    // the question.
    Presentation watch(Perception4Test* t)
    {
        Presentation p;
        // The recorded audio calls carry times on this same clock, so subtracting t0 puts horn and
        // light on one scale.
        const double t0 = director->getTotalTime();
        // Drops the sounds made before the presentation; otherwise an earlier effect could be
        // taken for the horn.
        audio->clearCalls();
        bool lit = false, snapped = false;
        // The limit of 30 s keeps a presentation that hangs from looping for good. The longest one
        // in the table of cases ends at 13.75 s.
        while (t->isPresenting() && director->getTotalTime() - t0 < 30) {
            director->step(kFrame);
            const double now = director->getTotalTime() - t0;
            const bool on = t->getLight()->isVisible();
            // The light has no event to read, so its start and end are found by comparing
            // visibility with the frame before. Both times are therefore exact to a frame.
            if (on && !lit) {
                p.light.seen = true;
                p.light.on = now;
                p.light.at = t->getLight()->getPosition();
            }
            if (!on && lit) p.light.off = now;
            lit = on;
            // One snapshot, 0.05 s after the first approach should be over: the first vehicle has
            // then arrived, and the second cannot have set off, since the shortest signal lasts
            // 2.5 s.
            if (!snapped && now >= Perception4Test::kApproach + 0.05) {
                snapped = true;
                p.truckAt = t->getTruck()->getPosition();
                p.carAt = t->getCar()->getPosition();
                p.truckScale = t->getTruck()->getScale();
                p.carScale = t->getCar()->getScale();
            }
        }
        p.question = director->getTotalTime() - t0;
        // The horn is read afterwards from the record: the first effect played is its start, and
        // the first stop after that its end. Stops before the horn are passed over because seen is
        // still false.
        for (const auto& c : audio->calls()) {
            if (c.kind == Call::PlayEffect && !p.horn.seen) {
                p.horn.seen = true;
                p.horn.on = c.time - t0;
                p.horn.path = c.path;
                p.horn.loop = c.loop;
                p.horn.pitch = c.pitch;
                p.horn.pan = c.pan;
                p.horn.gain = c.gain;
            } else if (c.kind == Call::StopAllEffects && p.horn.seen && p.horn.off == 0) {
                p.horn.off = c.time - t0;
            }
        }
        return p;
    }

    // Returns null when the launch fails. A question that does not come is recorded as a failure
    // by waitForQuestion, but the exercise is still returned and the caller goes on.
    Perception4Test* launchToQuestion(int level)
    {
        Perception4Test* t = launch<Perception4Test>(level);
        if (t) waitForQuestion(t);
        return t;
    }
    // Kept apart and void because a fatal ASSERT can only be used in a function that returns
    // nothing; it leaves this helper, not the test that called it.
    void waitForQuestion(Perception4Test* t)
    {
        ASSERT_TRUE(waitFor([t] { return t->isAnswerOpen(); }, 40)) << "no question came";
    }

    // Reads the lorry's flag alone, on the rule that exactly one of the two is correct. The flag
    // follows the trial's draw, so ask again for each trial instead of keeping the pointer.
    TouchableVehicle* rightVehicle(Perception4Test* t) const
    {
        return t->getTruck()->getIsCorrect() ? t->getTruck() : t->getCar();
    }
    TouchableVehicle* wrongVehicle(Perception4Test* t) const
    {
        return t->getTruck()->getIsCorrect() ? t->getCar() : t->getTruck();
    }
    Vec2 buttonOf(Perception4Test* t) const { return t->getRBottomButton()->getPosition(); }
};

// Which vehicle horns, which flashes, which comes first and which signal is
// the long one are three draws of their own; the horn is cut when its
// signal ends, the light is put out, and the question comes after both.
TEST_F(VehicleSignalsTest, TheDrawsDecideWhoHornsWhoFlashesWhoComesFirstAndWhoSignalsLonger)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        int level;
        int longer, kind, order;
        const char* hornKey;  // "horn": the lorry's horn, "car": the car's
        bool truckFlashes;
        // Start and length in seconds. In the first row the lorry approaches for 2 s and horns
        // from 2 to 7, the car approaches until 9 and flashes from 9 to 11.5. In the last row the
        // car flashes from 2 to 6.75, the lorry approaches until 8.75 and horns until 13.75.
        double hornAt, hornFor, lightAt, lightFor;
    };
    const int truckHorns = Perception4Test::kTruckHorns, carHorns = Perception4Test::kCarHorns;
    // Level 1: T 5 s, p 2.5 s; levels 9 and 10: p 4.75 s. Each approach takes 2 s.
    const Case cases[] = {
        {1, kTruck, truckHorns, kTruck, "horn", false, 2, 5, 9, 2.5},
        {1, kTruck, truckHorns, kCar, "horn", false, 6.5, 5, 2, 2.5},
        {1, kTruck, carHorns, kTruck, "car", true, 9, 2.5, 2, 5},
        {1, kTruck, carHorns, kCar, "car", true, 2, 2.5, 6.5, 5},
        {1, kCar, truckHorns, kTruck, "horn", false, 2, 2.5, 6.5, 5},
        {1, kCar, truckHorns, kCar, "horn", false, 9, 2.5, 2, 5},
        {1, kCar, carHorns, kTruck, "car", true, 6.5, 5, 2, 2.5},
        {1, kCar, carHorns, kCar, "car", true, 2, 5, 9, 2.5},
        {9, kCar, carHorns, kTruck, "car", true, 8.75, 5, 2, 4.75},
        {10, kTruck, truckHorns, kCar, "horn", false, 8.75, 5, 2, 4.75},
    };
    constexpr double kSlack = 0.03;  // two frames
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", longer " + std::to_string(c.longer) + ", kind " +
                     std::to_string(c.kind) + ", order " + std::to_string(c.order));
        // The search leaves the exercise at the start of its presentation, which watch needs: its
        // times count from the moment it is called.
        Perception4Test* t = launchWithDraws(c.level, c.longer, c.kind, c.order);
        ASSERT_NE(t, nullptr) << "no seed draws this trial";
        EXPECT_EQ(t->getTruck()->getIsCorrect(), c.longer == kTruck);
        EXPECT_EQ(t->getCar()->getIsCorrect(), c.longer == kCar);
        // Checked before watch moves the clock, while both vehicles still stand at their far
        // positions.
        EXPECT_EQ(t->getTruck()->getPosition(), Perception4Test::kTruckStart);
        EXPECT_EQ(t->getCar()->getPosition(), Perception4Test::kCarStart);

        const Presentation p = watch(t);
        ASSERT_TRUE(p.horn.seen);
        // The path is compared with the host's text under the key, so the test holds whatever file
        // the host names.
        EXPECT_EQ(p.horn.path, host.texts[c.hornKey]);
        EXPECT_FALSE(p.horn.loop);
        EXPECT_FLOAT_EQ(p.horn.pitch, 1.0f);
        EXPECT_FLOAT_EQ(p.horn.pan, 0.0f);
        EXPECT_FLOAT_EQ(p.horn.gain, 1.0f);
        EXPECT_NEAR(p.horn.on, c.hornAt, kSlack);
        EXPECT_NEAR(p.horn.off - p.horn.on, c.hornFor, kSlack) << "the horn is stopped when its signal ends";
        ASSERT_TRUE(p.light.seen);
        EXPECT_NEAR(p.light.on, c.lightAt, kSlack);
        EXPECT_NEAR(p.light.off - p.light.on, c.lightFor, kSlack);
        EXPECT_EQ(p.light.at, c.truckFlashes ? Vec2(600, 365) : Vec2(1350, 340)) << "below the vehicle that flashes";
        // Either signal may be the last, depending on the order drawn, hence the larger of the two
        // ends.
        EXPECT_NEAR(p.question, std::max(p.horn.off, p.light.off), kSlack) << "the question follows the last signal";

        // The first vehicle has come up when it signals; the other waits far off.
        const bool truckFirst = c.order == kTruck;
        // Exact comparison is possible because neither vehicle is moving at the snapshot: one has
        // reached its end and the other is still at its start.
        EXPECT_EQ(p.truckAt, truckFirst ? Perception4Test::kTruckEnd : Perception4Test::kTruckStart);
        EXPECT_EQ(p.carAt, truckFirst ? Perception4Test::kCarStart : Perception4Test::kCarEnd);
        EXPECT_FLOAT_EQ(p.truckScale, truckFirst ? 3.0f : 0.2f);
        EXPECT_FLOAT_EQ(p.carScale, truckFirst ? 0.2f : 2.4f);
        // By the question both have come up, so the first vehicle has kept its place and size
        // while the second approached.
        EXPECT_EQ(t->getTruck()->getPosition(), Perception4Test::kTruckEnd);
        EXPECT_EQ(t->getCar()->getPosition(), Perception4Test::kCarEnd);
        EXPECT_FLOAT_EQ(t->getTruck()->getScale(), 3.0f);
        EXPECT_FLOAT_EQ(t->getCar()->getScale(), 2.4f);
        moveOn();
    }
}

TEST_F(VehicleSignalsTest, ATouchOnTheLongerVehicleIsAHitOnTheOtherAFailAndElsewhereNothing)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    enum class Where { Longer, Shorter, Between, Sky };
    struct Case {
        const char* name;
        Where where;
        // One entry per counted result: "#H" a hit, "#F" a fail, "#O" an omission.
        const char* events;  // "" : nothing counted
    };
    for (const Case& c : {Case{"the longer", Where::Longer, "#H"}, Case{"the shorter", Where::Shorter, "#F"},
                          Case{"between them", Where::Between, ""}, Case{"the sky", Where::Sky, ""}}) {
        SCOPED_TRACE(c.name);
        // The same seed for each row gives the same trial, so the rows differ in the place touched
        // and nothing else.
        director->getRand48().seed48(3);
        Perception4Test* t = launchToQuestion(3);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->getRBottomButton()->isVisible()) << "the question shows the button";
        EXPECT_TRUE(t->getPLabelNext()->isVisible());
        const int iteration = t->getCurrentIteration();
        audio->clearCalls();
        Vec2 at;
        switch (c.where) {
        // Off the centre on purpose, to show that the picture around it takes the touch and not
        // just its middle point.
        case Where::Longer: at = rightVehicle(t)->getPosition() + Vec2{60, -40}; break;
        case Where::Shorter: at = wrongVehicle(t)->getPosition() + Vec2{-60, 40}; break;
        case Where::Between: at = {1000, 300}; break;
        case Where::Sky: at = {960, 800}; break;
        }
        // A known wait before the touch, which the recorded answer time is compared with below.
        director->advance(1.0);
        tap(at);
        EXPECT_EQ(t->getEventsArray(), c.events);
        if (*c.events == '\0') {
            EXPECT_TRUE(t->isAnswerOpen()) << "the answer time runs on";
            EXPECT_TRUE(t->getRBottomButton()->isVisible());
            // One second has been used already, so this stops 0.1 s before the answer time runs
            // out; the 0.2 s that follow step over the end. The pair shows that the stray touch
            // neither ended the question nor restarted its time.
            director->advance(t->getAnswerTime() - 1.0 - 0.1);
            EXPECT_EQ(t->getEventsArray(), "");
            director->advance(0.2);
            EXPECT_EQ(t->getEventsArray(), "#O");
            EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
            moveOn();
            continue;
        }
        const bool hit = c.where == Where::Longer;
        EXPECT_TRUE(effectPlayed(hit ? framework::ui::kSuccessSound : framework::ui::kFailSound));
        EXPECT_EQ(entries(t->getTimeArray()), 1) << "an answer carries its time";
        // Skips the leading '#'; stod then reads the number up to the end or the next '#'.
        EXPECT_NEAR(std::stod(t->getTimeArray().substr(1)), 1.0, 0.05);
        EXPECT_FALSE(t->isAnswerOpen());
        // The answer takes the button away at once: pressed in the half second
        // before the next trial it would count an omission on the answered
        // trial and start the next one twice.
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        EXPECT_FALSE(t->getPLabelNext()->isVisible());
        // Both taps fall in the half second between answer and next trial. The button is hidden
        // but keeps its position, so the first tap lands where it was; neither may add an entry.
        tap(buttonOf(t));
        tap(at);
        EXPECT_EQ(t->getEventsArray(), c.events);
        EXPECT_TRUE(t->getTruck()->isVisible()) << "the answered scene stays a moment";
        director->advance(0.5);
        EXPECT_EQ(t->getCurrentIteration(), iteration + 1) << "one trial on, not two";
        EXPECT_TRUE(t->isPresenting()) << "the next trial from its start";
        // The far scale is 0.2. The bound leaves a little room because the approach may already
        // have begun to enlarge the vehicles, while a vehicle left from the last trial would be at
        // 3.0 or 2.4.
        EXPECT_LT(t->getTruck()->getScale(), 0.21f) << "both vehicles far off again";
        EXPECT_LT(t->getCar()->getScale(), 0.21f);
        EXPECT_EQ(t->getEventsArray(), c.events);
        moveOn();
    }
}

// The end of the answer time counts one omission and takes the scene away;
// after the last trial nothing of it stays on the road.
TEST_F(VehicleSignalsTest, TheEndOfTheAnswerTimeIsOneOmissionAndClearsTheRoad)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        int level;
        bool selfAdministered;
        double answerTime;
    };
    for (const Case& c : {Case{2, false, 10}, Case{5, false, 5}, Case{10, false, 2}, Case{10, true, 400}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.selfAdministered ? ", self-administered" : ""));
        // Set before each launch, so that a row does not inherit the setting of the one before. At
        // level 10 it makes the difference between 2 s and 400 s.
        ContextManager::setSelfAdministratedTime(c.selfAdministered ? 1 : 0);
        Perception4Test* t = launch<Perception4Test>(c.level);
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->getAnswerTime(), static_cast<float>(c.answerTime));
        // Answers all trials but the last rightly, which leaves the omission as the final entry
        // and the hits at one less than the number of trials.
        for (int trial = 1; trial < t->getIterations(); ++trial) {
            waitForQuestion(t);
            tap(rightVehicle(t)->getPosition());
        }
        waitForQuestion(t);
        // Puts the focus frame on the button first; without it, the check that the frame is gone
        // at the end would prove nothing.
        press(KeyCode::Down);
        ASSERT_TRUE(t->getContinueFocus()->isVisible());
        // Stops 0.1 s short of the end to show that the question is still open, then steps 0.1 s
        // past it.
        director->advance(c.answerTime - 0.1);
        EXPECT_TRUE(t->isAnswerOpen());
        EXPECT_FALSE(t->isFinished());
        director->advance(0.2);
        ASSERT_TRUE(t->isFinished());
        const std::string events = t->getEventsArray();
        // An entry is two characters long, so the last two are the last trial's result.
        EXPECT_EQ(events.substr(events.size() - 2), "#O");
        EXPECT_EQ(entries(events), t->getIterations());
        EXPECT_EQ(entries(t->getTimeArray()), t->getIterations() - 1) << "an omission has no time";
        EXPECT_FALSE(t->getTruck()->isVisible());
        EXPECT_FALSE(t->getCar()->isVisible());
        EXPECT_FALSE(t->getLight()->isVisible());
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        EXPECT_FALSE(t->getContinueFocus()->isVisible()) << "no focus frame left round a hidden button";
        ASSERT_EQ(host.reports.size(), 1u);
        auto d = parse(host.reports[0]);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 1);
        EXPECT_EQ(d["rawHits"].GetInt(), t->getIterations() - 1);
        // Emptied for the next row, which again expects exactly one report.
        host.reports.clear();
        moveOn();
    }
}

// Left and right stand for the lorry and the car, whichever is correct. Down moves the focus to
// the button, and the confirming key acts only while the focus is there.
TEST_F(VehicleSignalsTest, KeysChooseTheLorryOrTheCarAndDownReachesTheContinueButton)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    enum class Then { Truck, Car, Omission, Nothing };
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        Then then;
        bool focusShown;  // after the keys
    };
    const Case cases[] = {
        {"left", {KeyCode::Left}, Then::Truck, false},
        {"D-pad left", {KeyCode::DpadLeft}, Then::Truck, false},
        {"right", {KeyCode::Right}, Then::Car, false},
        {"D-pad right", {KeyCode::DpadRight}, Then::Car, false},
        {"up and Enter answer nothing", {KeyCode::Up, KeyCode::Enter}, Then::Nothing, false},
        {"down", {KeyCode::Down}, Then::Nothing, true},
        {"D-pad down", {KeyCode::DpadDown}, Then::Nothing, true},
        {"down, Enter", {KeyCode::Down, KeyCode::Enter}, Then::Omission, false},
        {"D-pad down, centre", {KeyCode::DpadDown, KeyCode::DpadCenter}, Then::Omission, false},
        // With the focus on the button, an arrow first takes the focus away.
        {"down, left", {KeyCode::Down, KeyCode::Left}, Then::Nothing, false},
        {"down, left, left", {KeyCode::Down, KeyCode::Left, KeyCode::Left}, Then::Truck, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from the same draws, so the result depends on its keys alone.
        director->getRand48().seed48(5);
        Perception4Test* t = launchToQuestion(1);
        ASSERT_NE(t, nullptr);
        const int iteration = t->getCurrentIteration();
        for (KeyCode k : c.keys) press(k);
        // Read after the last key of the row. It tells "down" from "down, left", which both count
        // nothing: the first leaves the frame on the button, the second has taken it away.
        EXPECT_EQ(t->getContinueFocus()->isVisible(), c.focusShown);
        std::string expected;
        switch (c.then) {
        // The key fixes the vehicle and the draw decides whether that is a hit, so the expected
        // entry is worked out from the trial and not written in the table.
        case Then::Truck: expected = t->getTruck()->getIsCorrect() ? "#H" : "#F"; break;
        case Then::Car: expected = t->getCar()->getIsCorrect() ? "#H" : "#F"; break;
        case Then::Omission: expected = "#O"; break;
        case Then::Nothing: break;
        }
        EXPECT_EQ(t->getEventsArray(), expected);
        EXPECT_EQ(t->isAnswerOpen(), c.then == Then::Nothing);
        if (c.then == Then::Omission) {
            // No time is advanced here: an omission by the button moves on in the same step,
            // whereas an answer on a vehicle holds the scene for half a second.
            EXPECT_EQ(t->getCurrentIteration(), iteration + 1) << "the button ends the trial at once";
            EXPECT_FALSE(t->getRBottomButton()->isVisible());
        }
        if (c.then == Then::Truck || c.then == Then::Car) {
            // Pressed while the answered scene still stands. Left and right would add a second
            // answer, and down would bring the focus frame back round a hidden button.
            for (KeyCode k : {KeyCode::Left, KeyCode::Right, KeyCode::Down}) press(k);
            EXPECT_EQ(t->getEventsArray(), expected) << "one answer per trial";
            EXPECT_FALSE(t->getContinueFocus()->isVisible());
        }
        moveOn();
    }
}

TEST_F(VehicleSignalsTest, KeysAndTouchesDuringThePresentationAnswerNothing)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    Perception4Test* t = launch<Perception4Test>(1);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(waitFor([t] { return t->isPresenting(); }));
    EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "no button while it cannot act";
    // At level 1 the first signal starts at 2 s and lasts at least 2.5 s, so 3 s falls inside it
    // whatever is drawn, and far from the question at 11.5 s.
    director->advance(3);
    // Down followed by Enter would count an omission if the question were open, so the order of
    // these keys matters.
    for (KeyCode k : {KeyCode::Left, KeyCode::Right, KeyCode::Down, KeyCode::Enter}) press(k);
    tap(t->getTruck()->getPosition());
    tap(t->getCar()->getPosition());
    EXPECT_EQ(t->getEventsArray(), "");
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    EXPECT_TRUE(t->isPresenting());
    EXPECT_FALSE(t->dueAnswer());
}

// Grown pictures can overlap: one touch inside both answers once, for the
// vehicle whose centre is nearer.
TEST_F(VehicleSignalsTest, ATouchOnOverlappingPicturesChoosesTheVehicleWhoseCentreIsNearer)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        const char* name;
        float x;  // the lorry's centre at 600, the car's moved to 800
        int chosen;
    };
    for (const Case& c : {Case{"nearer the lorry", 680, kTruck}, Case{"nearer the car", 720, kCar},
                          Case{"on the car's centre", 800, kCar}, Case{"only on the lorry", 450, kTruck}}) {
        SCOPED_TRACE(c.name);
        director->getRand48().seed48(2);
        Perception4Test* t = launchToQuestion(1);
        ASSERT_NE(t, nullptr);
        // Moved after the question has opened, when the approaches are over and no longer set the
        // position.
        t->getCar()->setPosition({800, 450});
        const Vec2 at{c.x, 450};
        TouchableVehicle* expected = c.chosen == kTruck ? t->getTruck() : t->getCar();
        // The choice is checked directly first, then through a real touch. At x 680 the lorry is
        // 80 away and the car 120; at 720 it is the other way round; at 450 the lorry's picture
        // alone is hit.
        EXPECT_EQ(t->vehicleAt(at), expected);
        tap(at);
        // The sum shows that one touch did not count for both vehicles, which would give a hit and
        // a fail together.
        EXPECT_EQ(t->getHits() + t->getFails(), 1);
        EXPECT_EQ(t->getEventsArray(), expected->getIsCorrect() ? "#H" : "#F");
        moveOn();
    }
}

// The question is spoken on the first trial only, and its time is no
// answering time: a longer voice leaves the effective time as it was.
TEST_F(VehicleSignalsTest, TheFirstQuestionsVoiceIsLeftOutOfTheEffectiveTime)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    std::vector<double> effective;
    // The same two trials are played with voices of 0 s and 4 s; the seed below makes the draws
    // equal, so the voice is the one thing that changes.
    for (double speech : {0.0, 4.0}) {
        SCOPED_TRACE("voices of " + std::to_string(speech) + " s");
        host.speechSeconds = speech;
        host.spoken.clear();
        director->getRand48().seed48(8);
        Perception4Test* t = launch<Perception4Test>(1);
        ASSERT_NE(t, nullptr);
        // One right and one wrong answer give the result of 50 checked below, with one hit and one
        // fail.
        bool right = true;
        for (int trial = 0; trial < 2; ++trial) {
            waitForQuestion(t);
            director->advance(1.0);
            tap((right ? rightVehicle(t) : wrongVehicle(t))->getPosition());
            right = !right;
        }
        ASSERT_TRUE(waitFor([t] { return t->isFinished(); }, 2));
        const std::string question = host.texts["Perception4_audio2"];
        // Two trials have been played by now, so a count of one shows that the second question was
        // silent.
        EXPECT_EQ(std::count(host.spoken.begin(), host.spoken.end(), question), 1);
        EXPECT_GE(t->getQuestionVoiceTime(), speech);
        ASSERT_EQ(host.reports.size(), 1u);
        auto d = parse(host.reports[0]);
        EXPECT_EQ(d["exerciseID"].GetInt(), 15);
        EXPECT_EQ(d["result"].GetInt(), 50);
        EXPECT_EQ(d["rawHits"].GetInt(), 1);
        EXPECT_EQ(d["rawFails"].GetInt(), 1);
        // Each trial: the answer after 1 s and the half second before the next.
        EXPECT_NEAR(d["effectiveTime"].GetDouble(), 2 * (1.0 + 0.5), 0.1);
        // Two trials share the time: about 3.0 s of effective time gives an average of about 1.5
        // s.
        EXPECT_NEAR(d["averageReactionTime"].GetDouble(), d["effectiveTime"].GetDouble() / 2, 1e-4);
        effective.push_back(d["effectiveTime"].GetDouble());
        host.reports.clear();
        moveOn();
    }
    ASSERT_EQ(effective.size(), 2u);
    // The direct comparison of the two runs: if the voice were counted, they would lie about 4 s
    // apart.
    EXPECT_NEAR(effective[0], effective[1], 0.05);
}

// Under the pause panel a horn would sound on to the end of its file and a
// light stay lit, while the signal's clock stands still: both are held with
// it and come back for the rest of the signal, so each signal lasts its
// drawn time of play, and the answering time is as without a pause.
TEST_F(VehicleSignalsTest, APauseHoldsTheSignalHornAndLightAlike)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Case {
        const char* name;
        // A pause at 3 s leaves 1.5 s of the horn to come, and one at 8 s leaves 3.5 s of the
        // light. The pause at 1 s comes before either signal.
        double pauseAt;  // s into the presentation
        bool horning, lit;
    };
    // The lorry horns first for 2.5 s (from 2 s), then the car flashes for 5 s (from 6.5 s).
    for (const Case& c : {Case{"in the first approach", 1.0, false, false}, Case{"during the horn", 3.0, true, false},
                          Case{"during the light", 8.0, false, true}}) {
        SCOPED_TRACE(c.name);
        Perception4Test* t = launchWithDraws(1, kCar, Perception4Test::kTruckHorns, kTruck);
        ASSERT_NE(t, nullptr);
        audio->clearCalls();
        double litFor = 0;
        // Steps frame by frame instead of advancing in one go, to add up the time in which the
        // light is visible.
        auto play = [&](double seconds) {
            for (double s = 0; s < seconds; s += kFrame) {
                director->step(kFrame);
                if (t->getLight()->isVisible()) litFor += kFrame;
            }
        };
        play(c.pauseAt);
        EXPECT_EQ(t->getLight()->isVisible(), c.lit);
        // The number of calls before the pause, so that a stop made by the pause can be told from
        // older ones. The size is tested before back(), which must not be called on an empty list.
        const size_t before = audio->calls().size();
        press(KeyCode::Back);
        ASSERT_TRUE(t->isPaused());
        EXPECT_FALSE(t->getLight()->isVisible()) << "no light under the panel";
        const bool stopped = audio->calls().size() > before && audio->calls().back().kind == Call::StopAllEffects;
        EXPECT_EQ(stopped, c.horning) << "no horn under the panel";
        const double litBefore = litFor;
        // Longer than the rest of any signal: a clock that ran on under the panel would use the
        // signal up and show in the totals below.
        play(6);
        EXPECT_EQ(litFor, litBefore) << "nothing lit while paused";
        const size_t paused = audio->calls().size();
        t->menuResumeCallback(nullptr);
        // The panel takes a moment to close after the resume call. The horn must wait for that,
        // which the unchanged number of calls shows.
        ASSERT_TRUE(waitFor([t] { return !t->isPaused(); }, 1));
        EXPECT_EQ(audio->calls().size(), paused) << "no sound while the panel closes";
        // The condition also does the counting that play did before, so the light's total goes on
        // until the presentation ends.
        ASSERT_TRUE(waitFor([&] {
            if (t->getLight()->isVisible()) litFor += kFrame;
            return !t->isPresenting();
        }));
        // Still the first trial: the pause has neither skipped it nor started it again.
        EXPECT_EQ(t->getCurrentIteration(), 1);

        double hornFor = 0;
        int horns = 0;
        const auto& calls = audio->calls();
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].kind != Call::PlayEffect) continue;
            EXPECT_EQ(calls[i].path, host.texts["horn"]);
            ++horns;
            // Pairs each horn with the next stop after it and adds the lengths. Paused at 3 s, the
            // horn gives 1 s before the pause and 1.5 s after it, together the drawn 2.5 s;
            // unpaused, a single pair gives it all.
            for (size_t j = i + 1; j < calls.size(); ++j)
                if (calls[j].kind == Call::StopAllEffects) {
                    hornFor += calls[j].time - calls[i].time;
                    break;
                }
        }
        EXPECT_EQ(horns, c.horning ? 2 : 1) << "the horn comes back after the pause";
        EXPECT_NEAR(hornFor, 2.5, 0.05) << "the horn sounds its drawn time";
        EXPECT_NEAR(litFor, 5.0, 0.05) << "the light shows its drawn time";

        // Answers both trials of the level rightly after 1 s each, so the report can be compared
        // with that of a run without a pause: 1.5 s a trial, 3.0 s in all.
        for (int trial = 0; trial < 2; ++trial) {
            waitForQuestion(t);
            director->advance(1.0);
            tap(rightVehicle(t)->getPosition());
        }
        ASSERT_TRUE(waitFor([t] { return t->isFinished(); }, 2));
        ASSERT_EQ(host.reports.size(), 1u);
        auto d = parse(host.reports[0]);
        EXPECT_EQ(d["result"].GetInt(), 100);
        EXPECT_NEAR(d["effectiveTime"].GetDouble(), 2 * (1.0 + 0.5), 0.1);
        host.reports.clear();
        moveOn();
    }
}

} // namespace
