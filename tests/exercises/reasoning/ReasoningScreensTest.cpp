/*
 * Brings exercises to chosen moments and saves a picture of each, named by the moment plus the
 * suffix that forEachScreen passes in. The assertions only make sure that an exercise launched and
 * reached the awaited state; the pictures are not compared with anything here. Seeds are set
 * inside the repeated body, so the same boards are dealt in each round and the pictures can be
 * laid side by side. Within a round the order of steps matters, since a later picture shows the
 * state left by the taps and keys before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ReasoningFixture.h"
#include "engine/KeyCode.h"
#include "exercises/reasoning/Reasoning1Test.h"
#include "exercises/reasoning/Reasoning2Test.h"
#include "exercises/reasoning/Reasoning5Test.h"
#include "exercises/reasoning/Reasoning6Test.h"

using namespace engine;
using namespace reasoning_tests;
using exercises::NumberSeriesTest;
using exercises::Reasoning1Test;
using exercises::Reasoning2Test;
using exercises::Reasoning5Test;
using exercises::Reasoning6Test;

namespace {

// The four exercises as a person sees them, saved for review in both
// languages, at 16:9 and on a wider screen: the instruction, boards at low
// and high levels, the feedback after a right and a wrong answer, and the
// pause panel.
class ReasoningScreensTest : public ReasoningFixture {
protected:
    // Launches a level, ends its tutorial with a tap and waits for the series. The result of the
    // wait is not checked, so the exercise is returned even if the series is not up yet; null
    // means only that the launch failed.
    template <class T>
    T* seriesShown(int level)
    {
        T* t = launch<T>(level);
        if (!t) return nullptr;
        tap({100, 500});
        waitFor([t] { return t->isSeriesShown(); });
        return t;
    }
};

TEST_F(ReasoningScreensTest, LetterSeries)
{
    // Stands in the test body, not in the lambda: the skip returns from the function it is written
    // in, and from the lambda it would end only one round.
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    forEachScreen([&](const std::string& suffix) {
        director->getRand48().seed48(3);
        Reasoning1Test* t = launch<Reasoning1Test>(1);
        // A fatal assertion inside the lambda leaves only this round; forEachScreen gets control
        // back, not the end of the test.
        ASSERT_NE(t, nullptr);
        director->advance(0.5);
        shot("reasoning1-instruction", suffix);
        ASSERT_TRUE(waitFor([t] { return t->areOptionsActive(); }));
        shot("reasoning1-level1-options", suffix);
        pauseShot(t, "reasoning1-pause", suffix);

        Reasoning1Test* six = launch<Reasoning1Test>(6);
        ASSERT_NE(six, nullptr);
        ASSERT_TRUE(waitFor([six] { return six->areOptionsActive(); }));
        // Moves the focus onto an option so that the picture shows it.
        key(KeyCode::Right);
        shot("reasoning1-level6-options", suffix);
        for (int i = 0; i < six->getOptionCount(); ++i)
            if (six->optionTile(i)->getIsCorrect()) tap(six->optionWorldPosition(i));
        director->advance(1.2);
        shot("reasoning1-level6-right", suffix);
        // The answer above has closed its board, so the wrong answer needs the options of the next
        // one to be active first.
        ASSERT_TRUE(waitFor([six] { return six->areOptionsActive(); }));
        // Stops after one tap, since several options are wrong, unlike the search for the right
        // one above.
        for (int i = 0; i < six->getOptionCount(); ++i)
            if (!six->optionTile(i)->getIsCorrect()) {
                tap(six->optionWorldPosition(i));
                break;
            }
        director->advance(1.2);
        shot("reasoning1-level6-wrong", suffix);

        director->getRand48().seed48(5);
        Reasoning1Test* ten = launch<Reasoning1Test>(10);
        ASSERT_NE(ten, nullptr);
        ASSERT_TRUE(waitFor([ten] { return ten->areOptionsActive(); }));
        shot("reasoning1-level10-options", suffix);
    });
}

TEST_F(ReasoningScreensTest, BusTimetable)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    forEachScreen([&](const std::string& suffix) {
        director->getRand48().seed48(3);
        Reasoning2Test* t = launch<Reasoning2Test>(1);
        ASSERT_NE(t, nullptr);
        director->advance(0.5);
        shot("reasoning2-instruction", suffix);
        ASSERT_TRUE(waitFor([t] { return t->isMenuActive(); }));
        director->advance(2.1);
        shot("reasoning2-level1", suffix);
        pauseShot(t, "reasoning2-pause", suffix);
        // Played on after the pause picture, so this relies on pauseShot leaving the exercise
        // running again.
        tap(t->optionWorldPosition(t->getRightSlot()));
        director->advance(0.6);
        shot("reasoning2-right", suffix);

        Reasoning2Test* nine = launch<Reasoning2Test>(9);
        ASSERT_NE(nine, nullptr);
        ASSERT_TRUE(waitFor([nine] { return nine->isMenuActive(); }));
        director->advance(2.1);
        key(KeyCode::Right);
        shot("reasoning2-level9", suffix);
        // Picks a slot that is surely wrong: slot 1 when the right one is 0, otherwise slot 0.
        tap(nine->optionWorldPosition(nine->getRightSlot() == 0 ? 1 : 0));
        director->advance(0.6);
        shot("reasoning2-level9-wrong", suffix);
    });
}

TEST_F(ReasoningScreensTest, RepeatedPatternSeries)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    forEachScreen([&](const std::string& suffix) {
        director->getRand48().seed48(3);
        Reasoning5Test* t = launch<Reasoning5Test>(3);
        ASSERT_NE(t, nullptr);
        director->advance(4.6);
        shot("reasoning5-tutorial", suffix);
        tap({100, 500});
        director->advance(0.3);
        shot("reasoning5-instruction", suffix);
        ASSERT_TRUE(waitFor([t] { return t->isSeriesShown(); }));
        shot("reasoning5-level3", suffix);
        pauseShot(t, "reasoning5-pause", suffix);
        // One hit on the first target, then a fail on element 1, so both feedbacks are in the same
        // picture.
        for (size_t i = 0; i < t->getElements().size(); ++i)
            if (t->getElements()[i]->isTarget()) {
                tap(t->elementWorldPosition(static_cast<int>(i)));
                break;
            }
        tap(t->elementWorldPosition(1));
        // Right and then Down bring up the pointer and move it, so it is drawn beside the answered
        // elements.
        key(KeyCode::Right);
        key(KeyCode::Down);
        director->advance(0.5);
        shot("reasoning5-hit-fail-pointer", suffix);

        NumberSeriesTest* ten = nullptr;
        // Looks through seeds 1 to 39 for a series of 30 elements, the fullest screen. When none
        // has that length, the last exercise launched is the one pictured.
        for (long seed = 1; seed < 40; ++seed) {
            director->getRand48().seed48(seed);
            ten = seriesShown<Reasoning5Test>(10);
            if (ten && ten->getElements().size() == 30) break;
        }
        ASSERT_NE(ten, nullptr);
        shot("reasoning5-level10-30", suffix);
    });
}

TEST_F(ReasoningScreensTest, BlockSeries)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    forEachScreen([&](const std::string& suffix) {
        director->getRand48().seed48(3);
        Reasoning6Test* t = launch<Reasoning6Test>(1);
        ASSERT_NE(t, nullptr);
        // Far enough in for the tutorial to have reached its second block.
        director->advance(12.5);
        shot("reasoning6-tutorial", suffix);
        tap({100, 500});
        ASSERT_TRUE(waitFor([t] { return t->isSeriesShown(); }));
        shot("reasoning6-level1", suffix);

        director->getRand48().seed48(4);
        Reasoning6Test* ten = seriesShown<Reasoning6Test>(10);
        ASSERT_NE(ten, nullptr);
        // A fail, then every start but the last, so the series stays up.
        tap(ten->elementWorldPosition(2));
        // Counts the hits so that the loop stops one short of the end: with 4 targets it taps 3
        // and leaves the fourth.
        int hitsMade = 0;
        for (size_t i = 0; i < ten->getElements().size() && hitsMade < ten->getSeriesTargets() - 1; ++i)
            if (ten->getElements()[i]->isTarget()) {
                tap(ten->elementWorldPosition(static_cast<int>(i)));
                ++hitsMade;
            }
        director->advance(0.6);
        shot("reasoning6-level10-hits-fail", suffix);
        pauseShot(ten, "reasoning6-pause", suffix);
    });
}

} // namespace
