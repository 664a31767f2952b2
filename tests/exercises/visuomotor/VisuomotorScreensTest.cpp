/*
 * Plays two visuomotor exercises from launch to answer and saves pictures at chosen moments, once
 * in each of two languages. The director moves simulated time by hand, and waits on an exercise's
 * own state stand between the fixed advances, so that a picture is taken in the phase its name
 * gives. The assertions cover the launches and the waits; the rest is left to the eye.
 */
#include <gtest/gtest.h>

#include <string>

#include "VisuomotorFixture.h"
#include "exercises/visuomotor/VisioMotor1Test.h"
#include "exercises/visuomotor/VisioMotor2Test.h"
#include "support/LanguageScreens.h"

using namespace engine;
using namespace visuomotor_tests;
using exercises::VisioMotor1Test;
using exercises::VisioMotor2Test;

namespace {

// The visuomotor exercises as a person sees them, saved for review in both
// languages and on a wide screen.
class VisuomotorScreensTest : public testing_support::LanguageScreens<VisuomotorFixture> {
protected:
    VisuomotorScreensTest() : LanguageScreens("visuomotor") {}

    bool untilAnswering(VisioMotor1Test* t) { return waitFor([t] { return t->isAnswering(); }, 30); }
    // The point is looked up by number on each call and given in screen coordinates, the ones that
    // drags and queued touches use.
    static Vec2 at(const VisioMotor2Test* t, int n) { return t->onScreen(t->pointNumbered(n)); }
};

TEST_P(VisuomotorScreensTest, HiddenBall)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    host.speechSeconds = 4;
    // Level 3: seen 10 s, hidden 1.1 s; then the hand moves 2 s and presses 1 s.
    auto* t = launch<VisioMotor1Test>(3);
    ASSERT_NE(t, nullptr);
    // Traced with the durations above: 4 s falls while the ball is seen, 10.6 s while it is hidden
    // (10 to 11.1 s), 13.1 s as the hand ends its move, and 14.4 s after the press has ended at
    // 14.1 s.
    director->advance(4);
    shoot(name("ball-demo-moving"));
    director->advance(6.6);
    shoot(name("ball-demo-hidden"));
    director->advance(2.5);
    shoot(name("ball-demo-hand"));
    director->advance(1.3);
    shoot(name("ball-demo-tick"));
    tap({960, 540});
    director->advance(1);
    shoot(name("ball-instruction"));
    ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1; }, 10));
    director->advance(3);
    shoot(name("ball-moving"));
    ASSERT_TRUE(untilAnswering(t));
    director->advance(0.5);
    shoot(name("ball-answer"));
    // About 22 units off the ball's centre, for the hit pictures; the later tap at (250, -180) is
    // about 308 units off, for the fail picture.
    tap(t->ballOnScreen() + Vec2{20, 10});
    director->advance(0.4);
    shoot(name("ball-hit-burst"));
    director->advance(1.2);
    shoot(name("ball-hit-reveal"));
    ASSERT_TRUE(untilAnswering(t));
    tap(t->ballOnScreen() + Vec2{250, -180});
    director->advance(0.4);
    shoot(name("ball-fail-reveal"));
    pausedShot(t, name("ball-pause"));

    auto* ten = launch<VisioMotor1Test>(10);
    ASSERT_NE(ten, nullptr);
    tap({960, 540});
    ASSERT_TRUE(waitFor([ten] { return ten->getCurrentIteration() == 1; }, 10));
    director->advance(2);
    shoot(name("ball-level10"));

    wide();
    auto* w = launch<VisioMotor1Test>(5);
    ASSERT_NE(w, nullptr);
    director->advance(12.5);
    shoot(name("ball-demo-hand-wide"));
    tap({960, 400});
    ASSERT_TRUE(waitFor([w] { return w->getCurrentIteration() == 1; }, 10));
    ASSERT_TRUE(untilAnswering(w));
    tap(w->ballOnScreen() + Vec2{90, 0});
    director->advance(0.4);
    shoot(name("ball-fail-reveal-wide"));
}

TEST_P(VisuomotorScreensTest, ConnectThePoints)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    host.speechSeconds = 3;
    auto* t = launch<VisioMotor2Test>(1);
    ASSERT_NE(t, nullptr);
    director->advance(1);
    shoot(name("points-instruction"));
    ASSERT_TRUE(waitFor([t] { return t->isListenerEnabled(); }, 10));
    director->advance(0.5);
    shoot(name("points-level1"));
    drag(at(t, 1), at(t, 2));
    drag(at(t, 2), at(t, 3));
    // A line under the finger, on its way.
    director->queueTouch(TouchPhase::Began, at(t, 3));
    // One frame for each queued touch, so the line can be photographed between the move and the
    // release.
    director->step(kFrame);
    director->queueTouch(TouchPhase::Moved, (at(t, 3) + at(t, 4)) / 2 + Vec2{0, 60});
    director->step(kFrame);
    shoot(name("points-dragging"));
    // Released on point 5 although 4 comes next. The drag below starts from 3 again, since the
    // wrong line leaves the chain where it was.
    director->queueTouch(TouchPhase::Ended, at(t, 5));
    director->step(kFrame);
    director->advance(0.1);
    shoot(name("points-wrong-undone"));
    drag(at(t, 3), at(t, 4));
    director->advance(0.3);
    shoot(name("points-red-link"));
    pausedShot(t, name("points-pause"));

    for (int level : {7, 9, 10}) {
        // Seeding before the launch makes whatever the exercise draws from this generator repeat
        // from run to run.
        director->getRand48().seed48(level);
        auto* s = launch<VisioMotor2Test>(level);
        ASSERT_NE(s, nullptr);
        ASSERT_TRUE(waitFor([s] { return s->isListenerEnabled(); }, 15));
        drag(at(s, 1), at(s, 2));
        drag(at(s, 2), at(s, 3));
        director->advance(0.3);
        shoot(name("points-level" + std::to_string(level)));
    }

    wide();
    for (int level : {1, 9}) {
        auto* w = launch<VisioMotor2Test>(level);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(waitFor([w] { return w->isListenerEnabled(); }, 15));
        drag(at(w, 1), at(w, 2));
        director->advance(0.3);
        shoot(name("points-level" + std::to_string(level) + "-wide"));
    }
}

// The language code becomes the suffix of the test name, where gtest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, VisuomotorScreensTest, ::testing::Values("en", "es"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
