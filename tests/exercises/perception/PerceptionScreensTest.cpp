/*
 * Plays two exercises through set states and hands each state to shot under a fixed name plus the
 * suffix that forEachScreen supplies. Assertions here guard the way to a picture, such as a launch
 * that gave an exercise or a question that opened; nothing compares the pictures. Fixed seeds or
 * searched draws make the tapped place right or wrong by construction.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PerceptionFixture.h"
#include "exercises/perception/Perception3Test.h"
#include "exercises/perception/Perception4Test.h"

using namespace engine;
using namespace perception_tests;
using exercises::Perception3Test;
using exercises::Perception4Test;

namespace {

// Both exercises as a person sees them, saved for review in both languages,
// at 16:9 and on a 20:9 screen: the instruction, boards at levels 1 and 10,
// the feedback after a right and a wrong answer, and the pause panel.
class PerceptionScreensTest : public PerceptionFixture {};

TEST_F(PerceptionScreensTest, LineMidpoint)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    host.speechSeconds = 2;
    forEachScreen([&](const std::string& suffix) {
        // Seeded once per screen, before the first launch, so the later launches draw on from the
        // same state and the boards match between screens.
        director->getRand48().seed48(4);
        Perception3Test* t = launch<Perception3Test>(1);
        ASSERT_NE(t, nullptr);
        director->advance(0.5);
        shot("perception3-instruction", suffix);
        ASSERT_TRUE(waitFor([t] { return t->isAnswerOpen(); }));
        shot("perception3-level1-line", suffix);
        const Vec2 mid = t->getMidpoint();
        // Two hit radii from the midpoint is a clear miss. The offset turns at y 500 to stay
        // towards the middle: a midpoint at y 700 with a radius of 40 is tapped at 620.
        tap(mid + Vec2{0, mid.y > 500 ? -2 * t->getHitRadius() : 2 * t->getHitRadius()});
        director->advance(0.2);
        shot("perception3-wrong", suffix);

        Perception3Test* four = launch<Perception3Test>(4);
        ASSERT_NE(four, nullptr);
        ASSERT_TRUE(waitFor([four] { return four->isAnswerOpen(); }));
        shot("perception3-level4-line", suffix);
        pauseShot(four, "perception3-pause", suffix);
        tap(four->getMidpoint() + Vec2{four->getHitRadius() / 2, 0});
        director->advance(0.5);  // the burst spread, the zone still shown
        shot("perception3-right", suffix);

        Perception3Test* ten = launch<Perception3Test>(10);
        ASSERT_NE(ten, nullptr);
        ASSERT_TRUE(waitFor([ten] { return ten->isAnswerOpen(); }));
        shot("perception3-level10-line", suffix);
    });
}

TEST_F(PerceptionScreensTest, VehicleSignals)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    host.speechSeconds = 2;
    forEachScreen([&](const std::string& suffix) {
        // The lorry comes first and flashes.
        Perception4Test* t = launchWithDraws(1, Perception4Test::kCar, Perception4Test::kCarHorns, Perception4Test::kTruck);
        ASSERT_NE(t, nullptr);
        shot("perception4-start", suffix);
        // The approach takes 2 s, so this is half a second into the first signal.
        director->advance(2.5);
        shot("perception4-lorry-light", suffix);
        pauseShot(t, "perception4-pause", suffix);
        ASSERT_TRUE(waitFor([t] { return t->isAnswerOpen(); }, 40));
        shot("perception4-level1-question", suffix);
        tap(t->getCar()->getPosition());
        shot("perception4-right", suffix);

        // The car comes first and flashes.
        Perception4Test* car = launchWithDraws(10, Perception4Test::kTruck, Perception4Test::kTruckHorns, Perception4Test::kCar);
        ASSERT_NE(car, nullptr);
        director->advance(2.5);
        shot("perception4-car-light", suffix);
        ASSERT_TRUE(waitFor([car] { return car->isAnswerOpen(); }, 40));
        shot("perception4-level10-question", suffix);
        // The lorry was drawn as the longer one, so the car is the wrong answer.
        tap(car->getCar()->getPosition());
        shot("perception4-wrong", suffix);
    });
}

} // namespace
