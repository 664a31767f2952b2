#include <gtest/gtest.h>

#include <string>

#include "ExecutiveFixture.h"
#include "exercises/executive/ExecFuncs6Test.h"
#include "support/LanguageScreens.h"

using namespace engine;
using namespace executive_tests;
using exercises::ExecFuncs6Test;

namespace {

// The triangle matching exercise as a person sees it, saved for review in
// both languages, at 16:9, 20:9 and 21:9: the instruction, the model large,
// boards at levels 1, 7 (with the hand) and 10, the solution after a right
// and after a wrong pick, and the pause panel.
class TriangleScreensTest : public testing_support::LanguageScreens<ExecutiveFixture> {
protected:
    TriangleScreensTest() : LanguageScreens("triangles", "Triangles.plist") {}
    void finish() { director->advance(120); }
};

TEST_P(TriangleScreensTest, TriangleMatching)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    forEachAspect([&](const std::string& aspect) {
        host.speechSeconds = 3;
        director->getRand48().seed48(21);

        auto* t = show<ExecFuncs6Test>(1);
        ASSERT_NE(t, nullptr);
        director->advance(1.5);
        shoot(name("instruction", aspect));
        ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1; }, 30));
        director->advance(1.0);
        shoot(name("model", aspect));
        untilAnswers(t);
        shoot(name("level1", aspect));
        tap(t->screenPositionOf(0));
        director->advance(0.7);
        shoot(name("right", aspect));
        pausedShot(t, name("pause", aspect));
        finish();

        host.speechSeconds = 0;
        auto* seven = show<ExecFuncs6Test>(7);
        ASSERT_NE(seven, nullptr);
        ASSERT_TRUE(waitFor([seven] { return seven->getCurrentIteration() == 1; }, 30));
        director->advance(1.0);
        shoot(name("model-level7", aspect));
        untilAnswers(seven);
        press(KeyCode::Right);
        settle();
        press(KeyCode::Up);
        director->advance(0.2);
        shoot(name("level7-hand", aspect));
        tap(seven->screenPositionOf(1));
        director->advance(0.7);
        shoot(name("wrong", aspect));
        finish();

        auto* ten = show<ExecFuncs6Test>(10);
        ASSERT_NE(ten, nullptr);
        untilAnswers(ten);
        shoot(name("level10", aspect));
        finish();
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, TriangleScreensTest, ::testing::Values("en", "es"));

} // namespace
