/*
 * Plays the number-series exercises through simulated taps, keys and clock advances, then checks
 * score, focus, tutorial and final report. Most tests start from play, which ends the tutorial
 * with a tap and waits until the series is shown, or from playUntil, which repeats that over
 * random seeds until the dealt series has the wanted shape. They then touch elements by index,
 * choosing by whether an element is a target. Order matters: the hit on the last target closes the
 * series, so wrong touches have to come before it. Moving on to the next series takes time on the
 * director's clock, so the tests note the iteration first and compare it after an advance.
 */
#include <gtest/gtest.h>

#include <string>

#include "ReasoningFixture.h"
#include "engine/KeyCode.h"
#include "exercises/reasoning/Reasoning5Test.h"
#include "exercises/reasoning/Reasoning6Test.h"
#include "framework/UiConstants.h"

using namespace engine;
using namespace reasoning_tests;
using exercises::NumberSeriesTest;
using exercises::Reasoning5Test;
using exercises::Reasoning6Test;
using exercises::HandPointer;

namespace {

class NumberSeriesPlayTest : public ReasoningFixture {
protected:
    // Past the tutorial (ended by a touch) and the instruction, with the
    // first series grown to its size.
    template <class T>
    T* play(int level)
    {
        // A fatal ASSERT cannot be used in a function that returns a value, so the failure is
        // recorded with EXPECT and null goes back; the callers assert on it.
        T* t = launch<T>(level);
        EXPECT_NE(t, nullptr);
        if (!t) return nullptr;
        tap({100, 500});
        // A series that does not show in time is recorded as a failure, but the exercise is still
        // returned.
        EXPECT_TRUE(waitFor([t] { return t->isSeriesShown(); }));
        return t;
    }

    // Launches the exercise anew for seeds 1 to 59 and returns the first one the predicate
    // accepts, still running, or null when none does. T must be named at the call, because it
    // cannot be deduced from a lambda passed as a std::function.
    template <class T>
    T* playUntil(int level, const std::function<bool(T*)>& wanted)
    {
        for (long seed = 1; seed < 60; ++seed) {
            // Seeded before the launch, so that what the exercise draws from this generator is the
            // same on each run.
            director->getRand48().seed48(seed);
            T* t = play<T>(level);
            if (t && wanted(t)) return t;
        }
        return nullptr;
    }

    void touch(NumberSeriesTest* t, int index) { tap(t->elementWorldPosition(index)); }

    // Index of the first target at or after from, or -1 when there is none. Passing one more than
    // an earlier result finds the next target; the callers first make sure that enough targets
    // exist, since -1 is no valid index for a touch.
    int firstTarget(NumberSeriesTest* t, int from = 0)
    {
        for (int i = from; i < static_cast<int>(t->getElements().size()); ++i)
            if (t->getElements()[static_cast<size_t>(i)]->isTarget()) return i;
        return -1;
    }
    int firstOther(NumberSeriesTest* t)
    {
        for (int i = 0; i < static_cast<int>(t->getElements().size()); ++i)
            if (!t->getElements()[static_cast<size_t>(i)]->isTarget()) return i;
        return -1;
    }
};

TEST_F(NumberSeriesPlayTest, TheTutorialEndsOnATouchOrEnterAndThePointerStillWorks)
{
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Enter" : "touch");
        // Uses launch rather than play, since play would already have ended the tutorial. The
        // second pass launches again and so has a tutorial of its own to end.
        NumberSeriesTest* t = launch<Reasoning5Test>(1);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isTutorialRunning());
        EXPECT_EQ(t->getTutorialElements().size(), 12u);
        ASSERT_NE(t->getTutorialHand(), nullptr);
        EXPECT_EQ(t->getTutorialHand()->getTag(), NumberSeriesTest::kTutorialHandTag);
        // Two separate hands exist at this point. Ending the tutorial must remove only the tagged
        // one, which the checks on the pointer further down rely on.
        EXPECT_NE(t->getTutorialHand(), t->getPointer());
        EXPECT_FALSE(t->getPauseButton()->isEnabled());
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        director->advance(4.5);  // mid-loop: element 4 lit, the hand on its way
        EXPECT_FALSE(t->dueAnswer());
        // Keys other than Enter leave the tutorial running.
        key(KeyCode::Right);
        EXPECT_TRUE(t->isTutorialRunning());
        if (byKey)
            key(KeyCode::Enter);
        else
            tap({960, 540});
        EXPECT_FALSE(t->isTutorialRunning());
        EXPECT_TRUE(t->getTutorialElements().empty());
        EXPECT_EQ(t->getTutorialHand(), nullptr);
        EXPECT_EQ(t->getChildByTag(NumberSeriesTest::kTutorialHandTag), nullptr);
        EXPECT_TRUE(t->getPauseButton()->isEnabled());
        ASSERT_TRUE(waitFor([t] { return t->isSeriesShown(); }));
        // The keyboard pointer outlived the tutorial hand.
        HandPointer* pointer = t->getPointer();
        // Still being a child of the exercise shows that the pointer was not removed together with
        // the tutorial hand.
        ASSERT_EQ(pointer->getParent(), t);
        key(KeyCode::Right);
        EXPECT_EQ(t->getFocusIndex(), 0);
        EXPECT_TRUE(pointer->isVisible());
        EXPECT_EQ(pointer->getPosition(), HandPointer::spotOn(*t->getElements()[0], *t));
        key(KeyCode::Right);
        EXPECT_EQ(t->getFocusIndex(), 1);
    }
}

TEST_F(NumberSeriesPlayTest, TheBlocksTutorialShowsThreeBlocksAndLightsThemInTurn)
{
    // Taken before the launch, so the seconds given to the helper below include the time the
    // launch itself uses. The helper turns a moment into a step: after 3.5, asking for 5.5
    // advances by 2. Moments must therefore be asked for in rising order.
    const double shown = director->getTotalTime();
    NumberSeriesTest* t = launch<Reasoning6Test>(1);
    ASSERT_NE(t, nullptr);
    // Fatal, because elements up to index 12 are read below without a bounds check.
    ASSERT_EQ(t->getTutorialElements().size(), 24u);
    // A reference, not a copy: it stays useful only because this test never ends the tutorial,
    // which would empty the list.
    const auto& e = t->getTutorialElements();
    // To a moment of the demonstration, counted from when the exercise came in.
    auto at = [&](double seconds) { director->advance(shown + seconds - director->getTotalTime()); };
    const Color3B green{70, 123, 64}, orange{255, 127, 0};
    EXPECT_EQ(e[0]->getColor(), green);
    at(3.5);
    EXPECT_EQ(e[0]->getColor(), orange);  // the first pair flashes
    EXPECT_EQ(e[1]->getColor(), orange);
    EXPECT_EQ(e[2]->getColor(), framework::ui::kSlate);
    at(5.5);
    EXPECT_EQ(e[0]->getColor(), green);  // back to the example's green
    at(11.5);
    EXPECT_EQ(e[6]->getColor(), green);  // the second block's start
    at(12.5);
    EXPECT_EQ(e[7]->getColor(), orange);  // its first triple flashes
    EXPECT_EQ(e[6]->getColor(), orange);
    at(16.5);
    EXPECT_EQ(e[9]->getColor(), orange);  // its second triple
    EXPECT_EQ(e[6]->getColor(), green);
    at(19.5);
    EXPECT_EQ(e[12]->getColor(), green);  // the third block's start
    at(23.5);
    // Both block starts were green earlier in the cycle, so slate on the two of them shows that
    // the restart cleared them.
    EXPECT_EQ(e[6]->getColor(), framework::ui::kSlate);  // the cycle began again
    EXPECT_EQ(e[12]->getColor(), framework::ui::kSlate);
}

TEST_F(NumberSeriesPlayTest, TouchesScoreOnceAndTheLastStartEndsTheSeries)
{
    // With a single target, one hit is enough to end the series, which the checks after the hit
    // depend on.
    NumberSeriesTest* t = playUntil<Reasoning5Test>(1, [this](NumberSeriesTest* s) { return s->getSeriesTargets() == 1; });
    ASSERT_NE(t, nullptr);
    // Drops the sounds of the launch and the tutorial, so the checks below hear only what this
    // series played.
    audio->clearCalls();
    const int other = 1;  // the second element is never a start
    touch(t, other);
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_TRUE(effectPlayed(framework::ui::kFailSound));
    touch(t, other);  // touched already: nothing
    EXPECT_EQ(t->getFails(), 1);
    tap({1900, 300});  // no element there
    EXPECT_EQ(t->getHits() + t->getFails(), 1);
    director->advance(0.6);
    EXPECT_EQ(t->getElements()[other]->getColor(), Color3B(174, 48, 71));
    const int iteration = t->getCurrentIteration();
    touch(t, firstTarget(t));
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_TRUE(t->isSeriesOver());
    EXPECT_FALSE(t->isPlayListenerEnabled());
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    // One error in the series: no praise from the repeated-pattern exercise.
    EXPECT_FALSE(positiveVoicePlayed());
    // Four taps leave two events: the repeated touch and the tap on empty space add nothing.
    EXPECT_EQ(t->getEventsArray(), "#F#H");
    director->advance(2.1);
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
    // The next series is dealt at once and shown two seconds later.
    EXPECT_FALSE(t->isPlayListenerEnabled());
    ASSERT_TRUE(waitFor([t] { return t->isSeriesShown(); }, 5));
    EXPECT_EQ(t->getFound(), 0);
}

TEST_F(NumberSeriesPlayTest, TheBlocksExerciseClosesASeriesWithTheVoiceOfItsErrors)
{
    for (bool withError : {false, true}) {
        SCOPED_TRACE(withError ? "an error" : "no error");
        // No seed search here: the test counts on a level 1 series ending with its first hit, and
        // on element 1 not being a target.
        NumberSeriesTest* t = play<Reasoning6Test>(1);
        ASSERT_NE(t, nullptr);
        audio->clearCalls();
        if (withError) touch(t, 1);
        touch(t, firstTarget(t));
        EXPECT_TRUE(t->isSeriesOver());
        EXPECT_EQ(negativeVoicePlayed(), withError);
        EXPECT_EQ(positiveVoicePlayed(), !withError);
    }
}

TEST_F(NumberSeriesPlayTest, ATimeOutWithTwoOfThreeFoundAddsOneOmission)
{
    // Three targets are needed so that two hits leave the series open with exactly one start to
    // miss.
    NumberSeriesTest* t = playUntil<Reasoning5Test>(3, [](NumberSeriesTest* s) { return s->getSeriesTargets() == 3; });
    ASSERT_NE(t, nullptr);
    touch(t, firstTarget(t));
    touch(t, firstTarget(t, firstTarget(t) + 1));
    EXPECT_EQ(t->getFound(), 2);
    const int iteration = t->getCurrentIteration();
    // Advances by the time left plus a margin of 1.1 s. If 30 s were allowed and 4 s played, that
    // would be 27.1 s, enough for the time to run out and the next series to begin.
    director->advance(t->getAvaibleTime() - t->getPlayTime() + 1.1f);
    EXPECT_EQ(t->getOmissionFails(), 1);
    EXPECT_EQ(t->getEventsArray(), "#H#H#O");
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
}

TEST_F(NumberSeriesPlayTest, TheNextButtonAndItsKeyGiveUpTheStartsNotFound)
{
    NumberSeriesTest* t = play<Reasoning6Test>(4);
    ASSERT_NE(t, nullptr);
    // Read now, because the next series will have a count of its own by the time the omissions are
    // compared.
    const int targets = t->getSeriesTargets();
    // Enter with nothing focused touches nothing.
    key(KeyCode::Enter);
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
    // Down from the last element keeps the focus, so it moves on to the button.
    key(KeyCode::Left);
    // With nothing focused, Left enters the series at its last element, the nearest way to the
    // bottom edge.
    EXPECT_EQ(t->getFocusIndex(), static_cast<int>(t->getElements().size()) - 1);
    // Bounds the key presses, so a focus that never reaches the button fails the assertion below
    // instead of looping for ever. The second walk goes on with the same counter up to 20.
    int guard = 0;
    while (!t->getContinueFocus()->isVisible() && guard++ < 10) key(KeyCode::Down);
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    // The button's focus and the hand are never shown together: moving to one hides the other, in
    // both directions.
    EXPECT_FALSE(t->getPointer()->isVisible());
    key(KeyCode::Up);  // back to the pointer
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    EXPECT_TRUE(t->getPointer()->isVisible());
    key(KeyCode::Down);
    while (!t->getContinueFocus()->isVisible() && guard++ < 20) key(KeyCode::Down);
    const int iteration = t->getCurrentIteration();
    key(KeyCode::Enter);
    // Nothing was touched in this series, so the omissions equal its full number of targets.
    EXPECT_EQ(t->getOmissionFails(), targets);
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
}

TEST_F(NumberSeriesPlayTest, ArrowsMoveToTheNearestElementOnTheirSide)
{
    NumberSeriesTest* t = play<Reasoning5Test>(10);
    ASSERT_NE(t, nullptr);
    const auto& e = t->getElements();
    key(KeyCode::DpadRight);
    EXPECT_EQ(t->getFocusIndex(), 0);
    key(KeyCode::Left);  // nothing left of the first: it stays
    EXPECT_EQ(t->getFocusIndex(), 0);
    key(KeyCode::Right);
    EXPECT_EQ(t->getFocusIndex(), 1);
    key(KeyCode::Down);  // below the first row: the nearest of the second
    // Kept to compare heights rather than indexes, since the row lengths depend on the deal. Y
    // grows upwards, so the lower row has the smaller value.
    const int below = t->getFocusIndex();
    EXPECT_LT(e[static_cast<size_t>(below)]->getPositionY(), e[1]->getPositionY());
    key(KeyCode::Up);
    EXPECT_GT(e[static_cast<size_t>(t->getFocusIndex())]->getPositionY(), e[static_cast<size_t>(below)]->getPositionY());
    // Enter touches the focused element.
    key(KeyCode::Enter);
    EXPECT_TRUE(e[static_cast<size_t>(t->getFocusIndex())]->getTouched());
    // The focused element may be a target or not, so only the sum of hits and fails is certain.
    EXPECT_EQ(t->getHits() + t->getFails(), 1);
}

TEST_F(NumberSeriesPlayTest, EveryElementOfTheLongestSeriesIsOnScreen)
{
    for (float width : {1920.0f, 2400.0f}) {
        SCOPED_TRACE(width);
        // The screen is set before the launch, so the exercise lays itself out for this width.
        director->setFrameSize({width, 1080});
        director->setDesignResolutionSize({1920, 1080});
        NumberSeriesTest* t = playUntil<Reasoning5Test>(10, [](NumberSeriesTest* s) { return s->getElements().size() == 30; });
        ASSERT_NE(t, nullptr);
        const Size visible = director->getVisibleSize();
        for (auto& e : t->getElements()) {
            const Rect box = e->getBoundingBox();
            EXPECT_GE(box.getMinX(), 0);
            EXPECT_LE(box.getMaxX(), visible.width);
            // Vertically the limits are the exercise's own floor and top, not the edges of the
            // screen.
            EXPECT_GE(box.getMinY(), t->getFloor());
            EXPECT_LE(box.getMaxY(), t->getTop());
        }
        // Each element answers a tap at its centre (the starts last, as the
        // last one ends the series).
        for (bool starts : {false, true})
            for (int i = 0; i < 30; ++i)
                if (t->getElements()[static_cast<size_t>(i)]->isTarget() == starts) touch(t, i);
        EXPECT_EQ(t->getHits(), t->getSeriesTargets());
        // Thirty taps must give thirty answers. If one element covered the centre of another, a
        // tap would reach an element already touched and the sum would fall short.
        EXPECT_EQ(t->getHits() + t->getFails(), 30);
    }
}

TEST_F(NumberSeriesPlayTest, FailsAreCountedAgainstTheElementsDealtNotTheTableLength)
{
    // Level 10 deals up to 30 elements for N = 24: touching every element of
    // every series makes as many fails as non-targets, never more.
    NumberSeriesTest* t = play<Reasoning5Test>(10);
    ASSERT_NE(t, nullptr);
    int nonTargets = 0;
    for (int series = 0; series < t->getIterations(); ++series) {
        // Also asks that the series is not over, so the loop cannot take the one it has just
        // finished for the next.
        ASSERT_TRUE(waitFor([t] { return t->isSeriesShown() && !t->isSeriesOver(); }, 20));
        const int n = static_cast<int>(t->getElements().size());
        // Added up from the series really dealt: 30 elements with 4 targets, for example, would
        // add 26.
        nonTargets += n - t->getSeriesTargets();
        // Non-targets go first, because the last target touched in the next loop closes the
        // series.
        for (int i = 0; i < n; ++i)
            if (!t->getElements()[static_cast<size_t>(i)]->isTarget()) touch(t, i);
        for (int i = 0; i < n; ++i)
            if (t->getElements()[static_cast<size_t>(i)]->isTarget()) touch(t, i);
    }
    EXPECT_EQ(t->getNumberOfNonTargers(), nonTargets);
    ASSERT_TRUE(waitFor([this] { return !host.reports.empty(); }, 5));
    auto r = report();
    EXPECT_EQ(r["exerciseID"].GetInt(), 59);
    EXPECT_EQ(r["rawFails"].GetInt(), nonTargets);
    EXPECT_EQ(r["fails"].GetInt(), 100);
    EXPECT_EQ(r["hits"].GetInt(), 100);
    // With hits and fails both at 100 per cent: 1 × 0.5 × (2 − 1) × 100 = 50.
    EXPECT_EQ(r["result"].GetInt(), 50);
}

TEST_F(NumberSeriesPlayTest, TheBlocksReportCountsStartsNotFoundAsOmissions)
{
    NumberSeriesTest* t = play<Reasoning6Test>(9);
    ASSERT_NE(t, nullptr);
    int targets = 0;
    for (int series = 0; series < t->getIterations(); ++series) {
        ASSERT_TRUE(waitFor([t] { return t->isSeriesShown() && !t->isSeriesOver(); }, 20));
        // Added before the touch, while this series is still the current one.
        targets += t->getSeriesTargets();
        touch(t, firstTarget(t));
        tap(t->getRBottomButton()->getPosition());
    }
    ASSERT_TRUE(waitFor([this] { return !host.reports.empty(); }, 5));
    auto r = report();
    EXPECT_EQ(r["exerciseID"].GetInt(), 60);
    EXPECT_EQ(r["rawHits"].GetInt(), 3);
    // One start is found in each of the three series and the button gives up the rest, so the
    // omissions are the targets dealt less three.
    EXPECT_EQ(r["rawOmissionFails"].GetInt(), targets - 3);
}

} // namespace
