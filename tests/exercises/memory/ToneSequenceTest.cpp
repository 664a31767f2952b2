#include <gtest/gtest.h>

#include "MemoryTrialsFixture.h"
#include "exercises/memory/Memory6Tables.h"

using namespace trial_tests;
using engine::KeyCode;
using exercises::Memory6Test;

namespace {

// The coloured button sequence on the real director, driven by touches and keys.
class ToneSequenceTest : public MemoryTrialsFixture {
protected:
    void SetUp() override
    {
        MemoryTrialsFixture::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    static constexpr engine::Vec2 kStrip{960, 60};

    Memory6Test* launchToStart(int level, int selfAdministered = 0)
    {
        auto* t = launch<Memory6Test>(level, selfAdministered);
        if (t) {
            EXPECT_TRUE(stepUntil([&] { return t->isWaitingForStart(); })) << "no start label";
        }
        return t;
    }

    bool turning(Memory6Test* t) const
    {
        for (int i = 0; i < 4; ++i)
            if (t->getButton(i)->getNumberOfRunningActions() > 0) return true;
        return false;
    }

    // Starts the trial and waits for the bell and its turn.
    void toPressing(Memory6Test* t)
    {
        ASSERT_TRUE(stepUntil([&] { return t->isWaitingForStart(); }, 5));
        tap(kStrip);
        ASSERT_TRUE(stepUntil([&] { return t->isAccepting() && !turning(t); }, 60)) << "presses never opened";
    }

    void pressButton(Memory6Test* t, int i) { tap(t->buttonWorldPosition(i)); }
    int expected(Memory6Test* t) const { return t->getSequence()[static_cast<size_t>(t->getNextPosition())]; }
    int notExpected(Memory6Test* t) const { return (expected(t) + 1) % 4; }

    void pressRest(Memory6Test* t)
    {
        while (t->isAccepting()) pressButton(t, expected(t));
    }
};

// No button twice in a row, every button drawn (the last one too), and the
// next trial's sequence grown, kept or fresh as the mode and the trial say.
TEST_F(ToneSequenceTest, SequencesNeverRepeatAButtonInARow)
{
    auto* t = launch<Memory6Test>(1);
    ASSERT_NE(t, nullptr);
    int seen[4] = {0, 0, 0, 0};
    auto checkRun = [&](const std::vector<int>& s) {
        for (size_t i = 0; i < s.size(); ++i) {
            ASSERT_GE(s[i], 0);
            ASSERT_LT(s[i], 4);
            ++seen[s[i]];
            if (i > 0) {
                EXPECT_NE(s[i], s[i - 1]) << "position " << i;
            }
        }
    };
    for (long seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        director->getRand48().seed48(seed);
        const std::vector<int> fresh = Memory6Test::freshSequence(6);
        ASSERT_EQ(fresh.size(), 6u);
        checkRun(fresh);

        const std::vector<int> grown = Memory6Test::nextSequence(fresh, 6, true, true);
        ASSERT_EQ(grown.size(), 7u);
        EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), grown.begin())) << "grown keeps the sequence";
        checkRun(grown);
        EXPECT_EQ(Memory6Test::nextSequence(fresh, 6, true, false), fresh) << "a faulty trial repeats";
        const std::vector<int> anew = Memory6Test::nextSequence(grown, 3, false, true);
        ASSERT_EQ(anew.size(), 3u) << "not growing: fresh at the starting length";
        checkRun(anew);
    }
    for (int b = 0; b < 4; ++b) EXPECT_GT(seen[b], 300) << "button " << b;
}

// The demonstration lights the sequence's buttons, each once and in order,
// with its own tone, then the bell rings and the buttons turn.
TEST_F(ToneSequenceTest, TheDemonstrationLightsTheSequenceInOrder)
{
    for (int level : {1, 7}) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto* t = launchToStart(level);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        audio->clearCalls();
        tap(kStrip);
        const std::vector<int> s = t->getSequence();
        ASSERT_EQ(static_cast<int>(s.size()), t->getLevel().startLength);
        std::vector<int> lit;
        for (int frame = 0; frame < 60 * 2 * static_cast<int>(s.size()); ++frame) {
            director->step(kFrame);
            for (int i = 0; i < 4; ++i)
                if (t->getOverlay(i)->getOpacity() > 0 && (lit.empty() || lit.back() != i)) lit.push_back(i);
            EXPECT_FALSE(t->dueAnswer()) << "no press during the demonstration";
        }
        EXPECT_EQ(lit, s);
        std::vector<std::string> tones;
        for (int b : s) tones.push_back(exercises::kToneButtons[b].tone);
        EXPECT_EQ(effects(), tones);
        ASSERT_TRUE(stepUntil([&] { return t->isAccepting(); }, 5));
        EXPECT_TRUE(effectPlayed(host.texts["bell"]));
        EXPECT_TRUE(turning(t));
        EXPECT_TRUE(t->getRBottomButton()->isVisible());
        t->menuRightBottomCallback(nullptr);
    }
}

// Wrong, right, right: a fail, a press that only moves on, then a hit; the
// expected button must still be pressed after the wrong one.
TEST_F(ToneSequenceTest, AfterAWrongPressTheNextRightOneScoresNothing)
{
    auto* t = launchToStart(2);  // length 3
    ASSERT_NE(t, nullptr);
    toPressing(t);
    audio->clearCalls();
    pressButton(t, notExpected(t));
    EXPECT_EQ(t->getNextPosition(), 0);
    EXPECT_FALSE(t->isScoring());
    EXPECT_TRUE(negativeVoicePlayed());
    pressButton(t, expected(t));
    EXPECT_EQ(t->getNextPosition(), 1);
    EXPECT_TRUE(t->isScoring());
    pressButton(t, expected(t));
    EXPECT_EQ(t->getEventsArray(), "#F#H");
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_FALSE(t->isFaultless());
}

// Growing: a faulty trial repeats its sequence at the same length, a
// faultless one adds a step; level 3 reports 3 × 2 + 1 = 7 targets whatever
// the lengths played.
TEST_F(ToneSequenceTest, GrowingSequencesRepeatAfterAFault)
{
    {
        auto* t = launchToStart(4);  // 3 trials from 3
        ASSERT_NE(t, nullptr);
        toPressing(t);
        const std::vector<int> first = t->getSequence();
        pressButton(t, notExpected(t));
        pressRest(t);
        ASSERT_TRUE(stepUntil([&] { return t->isWaitingForStart(); }, 5));
        EXPECT_EQ(t->getSequence(), first) << "a faulty trial repeats";
        toPressing(t);
        pressRest(t);
        ASSERT_TRUE(stepUntil([&] { return t->isWaitingForStart(); }, 5));
        ASSERT_EQ(t->getSequence().size(), first.size() + 1) << "a faultless trial grows";
        EXPECT_TRUE(std::equal(first.begin(), first.end(), t->getSequence().begin()));
    }
    host.reports.clear();
    auto* t = launchToStart(3);
    ASSERT_NE(t, nullptr);
    toPressing(t);
    pressButton(t, notExpected(t));
    pressRest(t);
    toPressing(t);
    EXPECT_EQ(t->getSequence().size(), 3u);
    pressRest(t);
    ASSERT_TRUE(stepUntil([&] { return !host.reports.empty(); }, 5));
    EXPECT_EQ(t->getNumberOfTargets(), 7);
    auto d = report();
    EXPECT_EQ(d["rawHits"].GetInt(), 5);
    EXPECT_EQ(d["rawFails"].GetInt(), 1);
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), 1);
    EXPECT_EQ(d["result"].GetInt(), 5 * 100 / 7);
}

// Every press right: the best score at any level.
TEST_F(ToneSequenceTest, RightPressesScoreEveryStep)
{
    for (int level : {1, 5, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        host.reports.clear();
        auto* t = launchToStart(level);
        ASSERT_NE(t, nullptr);
        for (int trial = 0; trial < t->getIterations(); ++trial) {
            toPressing(t);
            audio->clearCalls();
            pressRest(t);
            EXPECT_TRUE(positiveVoicePlayed());
        }
        ASSERT_TRUE(stepUntil([&] { return !host.reports.empty(); }, 5));
        auto d = report();
        EXPECT_EQ(d["exerciseID"].GetInt(), 36);
        EXPECT_EQ(d["result"].GetInt(), 100);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
        EXPECT_GE(d["effectiveTime"].GetDouble(), 0);
        director->advance(2.5);
    }
}

// The pause holds the lights and the bell's turn, which run on the buttons,
// not on the exercise layer.
TEST_F(ToneSequenceTest, APauseHoldsTheLights)
{
    auto* t = launchToStart(2);
    ASSERT_NE(t, nullptr);
    tap(kStrip);
    director->advance(0.3);  // the first light fading in
    const int b = t->getSequence()[0];
    const uint8_t opacity = t->getOverlay(b)->getOpacity();
    ASSERT_GT(opacity, 0);
    press(KeyCode::Back);
    ASSERT_TRUE(t->isPaused());
    director->advance(3);
    EXPECT_EQ(t->getOverlay(b)->getOpacity(), opacity);
    EXPECT_EQ(t->getOverlay(t->getSequence()[1])->getOpacity(), 0) << "the demonstration waits";
    t->menuResumeCallback(nullptr);
    director->advance(1.5);
    EXPECT_NE(t->getOverlay(b)->getOpacity(), opacity);

    ASSERT_TRUE(stepUntil([&] { return t->isAccepting(); }, 10));
    director->advance(0.2);
    const float turned = t->getButton(0)->getRotationY();
    t->menuPauseCallback(nullptr);
    director->advance(2);
    EXPECT_EQ(t->getButton(0)->getRotationY(), turned);
    t->menuResumeCallback(nullptr);
    director->advance(1.5);
    EXPECT_FLOAT_EQ(t->getButton(0)->getRotationY(), 180);
}

// The limit starts at the bell: a long wait at the start label, or a
// demonstration, loses nothing.
TEST_F(ToneSequenceTest, TheTimeLimitStartsAtTheBell)
{
    auto* t = launchToStart(5);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->getAvaibleTime(), 0) << "no limit before the bell";
    tap(kStrip);
    ASSERT_TRUE(stepUntil([&] { return t->isAccepting(); }, 60));
    EXPECT_FLOAT_EQ(t->getAvaibleTime(), 25 + t->getPlayTime());
    ASSERT_TRUE(stepUntil([&] { return !turning(t); }, 2));
    pressRest(t);
    ASSERT_TRUE(stepUntil([&] { return t->isWaitingForStart(); }, 5));
    director->advance(90);
    EXPECT_TRUE(t->isWaitingForStart()) << "the trial waits for its touch";
    EXPECT_EQ(t->getTimeExpired(), 0);
    EXPECT_EQ(t->getOmissionFails(), 0);
    EXPECT_EQ(t->getEventsArray().find('O'), std::string::npos);
    toPressing(t);
    // Nothing pressed: 25 s after the bell the trial is over.
    const int iteration = t->getCurrentIteration();
    director->advance(24);
    EXPECT_EQ(t->getCurrentIteration(), iteration);
    director->advance(2);
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
    EXPECT_EQ(t->getTimeExpired(), 1);
}

// The last press ends the trial: the limit no longer applies to it, so a
// sequence finished just before the limit gets one end, even when the next
// frame comes late (the clock catches up in one go).
TEST_F(ToneSequenceTest, ATrialEndsOnceAfterItsLastPress)
{
    auto* t = launchToStart(1);  // length 2
    ASSERT_NE(t, nullptr);
    toPressing(t);
    pressButton(t, expected(t));
    ASSERT_TRUE(stepUntil([&] { return t->getPlayTime() > t->getAvaibleTime() - 1.0f; }, 30));
    const int iteration = t->getCurrentIteration();
    pressButton(t, expected(t));
    EXPECT_FALSE(t->isAccepting());
    director->step(4.0f);
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
    EXPECT_EQ(t->getTimeExpired(), 0);
    EXPECT_EQ(t->getEventsArray(), "#H#H");
    EXPECT_TRUE(t->isWaitingForStart());
}

// The bottom-right button gives a trial up: an omission for each step not
// pressed, and the next trial's start label.
TEST_F(ToneSequenceTest, TheBottomRightButtonGivesUp)
{
    auto* t = launchToStart(2);
    ASSERT_NE(t, nullptr);
    toPressing(t);
    pressButton(t, expected(t));
    tapNode(t->getRBottomButton());
    EXPECT_EQ(t->getEventsArray(), "#H#O#O");
    EXPECT_TRUE(t->isWaitingForStart());
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    pressButton(t, 0);
    EXPECT_EQ(t->getHits() + t->getFails(), 1) << "no press between trials";
}

// Enter starts a trial; the arrows move the focus over the block as over
// any grid of buttons (the first move lands on a corner), Enter presses the
// focused button, and right of the right column is the bottom-right button.
TEST_F(ToneSequenceTest, TheKeysPlayTheBlock)
{
    auto* t = launchToStart(1);
    ASSERT_NE(t, nullptr);
    press(KeyCode::Up);
    EXPECT_TRUE(t->isWaitingForStart()) << "only Enter starts";
    press(KeyCode::Enter);
    EXPECT_FALSE(t->isWaitingForStart());
    ASSERT_TRUE(stepUntil([&] { return t->isAccepting(); }, 20));
    settle();

    struct Move {
        KeyCode key;
        int focus;
    };
    // Buttons: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    for (const Move& m : {Move{KeyCode::Right, 2}, Move{KeyCode::Right, 3}, Move{KeyCode::Down, 3},
                          Move{KeyCode::Left, 2}, Move{KeyCode::Left, 2}, Move{KeyCode::Up, 0},
                          Move{KeyCode::Down, 2}, Move{KeyCode::Down, 2}}) {
        press(m.key);
        settle();
        EXPECT_EQ(t->getFocusIndex(), m.focus);
        EXPECT_EQ(t->getFocusFrame()->getPosition(), t->buttonWorldPosition(m.focus));
    }
    // To the expected button, and Enter.
    const int want = expected(t);
    if (want % 2 == 1) {
        press(KeyCode::Right);
        settle();
    }
    if (want < 2) {
        press(KeyCode::Up);
        settle();
    }
    ASSERT_EQ(t->getFocusIndex(), want);
    press(KeyCode::Enter);
    settle();
    EXPECT_EQ(t->getNextPosition(), 1);
    EXPECT_EQ(t->getHits(), 1);
    if (t->getFocusIndex() % 2 == 0) {
        press(KeyCode::Right);
        settle();
    }
    press(KeyCode::Right);
    settle();
    EXPECT_TRUE(t->getContinueFocus()->isVisible());
    press(KeyCode::Enter);
    EXPECT_FALSE(t->isAccepting());
    EXPECT_EQ(t->getEventsArray(), "#H#O");
}

// Self-administered: a hundred times the response time, from the bell.
TEST_F(ToneSequenceTest, SelfAdministeredTrialsHaveAHundredTimesTheTime)
{
    auto* t = launchToStart(1, 1);
    ASSERT_NE(t, nullptr);
    tap(kStrip);
    ASSERT_TRUE(stepUntil([&] { return t->isAccepting(); }, 60));
    EXPECT_FLOAT_EQ(t->getAvaibleTime(), 2500 + t->getPlayTime());
}

} // namespace
