/*
 * Each test walks one exercise through its stages and takes a picture at each; the assertions here
 * only make sure that a stage was reached before its picture is taken. The random generator is
 * seeded inside the per-screen callback, before the first launch, so every screen size and
 * language starts from the same draws. After that the tests wait on the exercise's own state and
 * ask it for the right answer, instead of relying on what a given seed produces.
 */
#include <gtest/gtest.h>

#include <string>

#include "SpeedFixture.h"
#include "exercises/speed/Speed1Test.h"
#include "exercises/speed/Speed2Test.h"
#include "exercises/speed/Speed4Test.h"

using namespace engine;
using namespace speed_tests;
using exercises::Speed1Test;
using exercises::Speed2Test;
using exercises::Speed4Test;

namespace {

// The three exercises as a person sees them, saved for review in both
// languages, at 16:9 and on a wider screen: the instruction, boards at
// levels 1 and 10, the feedback after a right and a wrong answer, and the
// pause panel.
class SpeedScreensTest : public SpeedFixture {};

TEST_F(SpeedScreensTest, ApproachingVehicles)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    // With two seconds of speech, the picture taken 0.5 s after the launch still shows the
    // instruction.
    host.speechSeconds = 2;
    forEachScreen([&](const std::string& suffix) {
        director->getRand48().seed48(4);
        Speed1Test* t = launch<Speed1Test>(1);
        ASSERT_NE(t, nullptr);
        director->advance(0.5);
        shot("speed1-instruction", suffix);
        ASSERT_TRUE(waitFor([t] { return t->isAnswerOpen(); }));
        director->advance(1.0);
        shot("speed1-level1-approach", suffix);
        pauseShot(t, "speed1-pause", suffix);
        tap((t->isCar() ? t->getYesButton() : t->getNoButton())->getPosition());
        director->step(kFrame);
        shot("speed1-right", suffix);
        ASSERT_TRUE(waitFor([t] { return t->isAnswerOpen(); }));
        director->advance(0.6);
        // The keys are crossed on purpose: Left says yes and Right says no, so Right for a car is
        // the wrong answer.
        press(t->isCar() ? KeyCode::Right : KeyCode::Left);
        director->step(kFrame);
        shot("speed1-wrong", suffix);

        Speed1Test* fast = launch<Speed1Test>(10);
        ASSERT_NE(fast, nullptr);
        ASSERT_TRUE(waitFor([fast] { return fast->isAnswerOpen(); }));
        // The wait is short because level 10 leaves only 0.6 s to answer; a full second, as at
        // level 1, would picture an omission.
        director->advance(0.2);
        shot("speed1-level10-approach", suffix);
    });
}

TEST_F(SpeedScreensTest, ChameleonsLastPlace)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    host.speechSeconds = 2;
    forEachScreen([&](const std::string& suffix) {
        director->getRand48().seed48(5);
        Speed2Test* t = launch<Speed2Test>(3);
        ASSERT_NE(t, nullptr);
        director->advance(0.5);
        shot("speed2-instruction", suffix);
        // The condition is polled from the instruction onwards, so each animal is tested for null
        // before its visibility is asked.
        ASSERT_TRUE(waitFor([t] {
            return t->getChameleon() && t->getChameleon()->isVisible() && t->getSecondAnimal() &&
                   t->getSecondAnimal()->isVisible();
        }));
        shot("speed2-level3-both", suffix);
        ASSERT_TRUE(waitFor([t] { return t->isAwaitingAnswer(); }));
        shot("speed2-question", suffix);
        pauseShot(t, "speed2-pause", suffix);
        tap(t->getPlaces()[static_cast<size_t>(t->getChameleonPlace())]);
        director->advance(0.3);
        shot("speed2-right", suffix);
        ASSERT_TRUE(waitFor([t] { return t->isAwaitingAnswer(); }));
        const Vec2 p = t->getPlaces()[static_cast<size_t>(t->getChameleonPlace())];
        // A wrong place is reached by moving 573 units away from the nearer side: x 400 becomes
        // 973 and x 1200 becomes 627.
        tap({p.x < 960 ? p.x + 573 : p.x - 573, p.y});
        director->advance(0.3);
        shot("speed2-wrong", suffix);

        Speed2Test* hard = launch<Speed2Test>(10);
        ASSERT_NE(hard, nullptr);
        ASSERT_TRUE(waitFor([hard] {
            return hard->getChameleon() && hard->getChameleon()->isVisible() && hard->getSecondAnimal() &&
                   hard->getSecondAnimal()->isVisible();
        }));
        shot("speed2-level10-both", suffix);
    });
}

TEST_F(SpeedScreensTest, MatchingPicture)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    host.speechSeconds = 2;
    // Gives the position of the first circle marked correct. With none marked it returns the
    // origin, so the tap would land there.
    auto correct = [](Speed4Test* t) {
        for (auto& c : t->getCircles())
            if (c->getCorrect()) return c->getPosition();
        return Vec2{};
    };
    // A circle without an image can't match, which makes it a wrong choice whatever was drawn.
    auto empty = [](Speed4Test* t) {
        for (auto& c : t->getCircles())
            if (!c->getHasImage()) return c->getPosition();
        return Vec2{};
    };
    forEachScreen([&](const std::string& suffix) {
        director->getRand48().seed48(6);
        Speed4Test* t = launch<Speed4Test>(1);
        ASSERT_NE(t, nullptr);
        director->advance(0.5);
        shot("speed4-instruction", suffix);
        ASSERT_TRUE(waitFor([t] { return t->areImagesShown(); }));
        shot("speed4-level1-row", suffix);
        pauseShot(t, "speed4-pause", suffix);
        tap(correct(t));
        shot("speed4-right-lit", suffix);
        ASSERT_TRUE(waitFor([t] { return t->areImagesShown(); }));
        tap(empty(t));
        shot("speed4-wrong-lit", suffix);

        // No new seed here: the level 10 row continues the random sequence that the level 1 trials
        // left.
        Speed4Test* full = launch<Speed4Test>(10);
        ASSERT_NE(full, nullptr);
        ASSERT_TRUE(waitFor([full] { return full->areImagesShown(); }));
        shot("speed4-level10-row", suffix);
    });
}

} // namespace
