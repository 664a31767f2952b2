/*
 * Plays the exercise at levels 1 and 10 on a driven clock and takes named screenshots at chosen
 * moments, once per language and, within each, once per aspect. Clock advances before shots let
 * the display move on, and waitFor holds back the taps until the grid takes answers. Tests are
 * skipped without generated assets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PerceptionFixture.h"
#include "exercises/perception/Perception6Test.h"
#include "support/LanguageScreens.h"

using namespace engine;
using namespace perception_tests;
using exercises::Perception6Test;

namespace {

// The find-the-triangles grid as a person sees it, saved for review in both
// languages, at 16:9, 20:9 and 21:9: the instruction, the model large, the
// grids of levels 1 and 10 with ticks, dimmed pieces, the hand and the
// chances, the feedback of a right and a wrong touch, and the pause panel.
class FindTrianglesScreensTest : public testing_support::LanguageScreens<PerceptionFixture> {
protected:
    FindTrianglesScreensTest() : LanguageScreens("find-triangles", "Triangles.plist") {}
};

TEST_P(FindTrianglesScreensTest, FindTheTriangles)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    forEachAspect([&](const std::string& aspect) {
        // Three seconds of speech, so the instruction shot at 1 s falls while it is still being
        // spoken; level 10 sets this to 0.
        host.speechSeconds = 3;
        director->getUniformRandom().seed(8);

        auto* t = launch<Perception6Test>(1);
        ASSERT_NE(t, nullptr);
        director->advance(1.0);
        shoot(name("instruction", aspect));
        ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1; }, 10));
        director->advance(1.0);
        shoot(name("model", aspect));
        ASSERT_TRUE(waitFor([t] { return t->isAccepting(); }, 10));
        director->advance(0.4);
        shoot(name("level1", aspect));
        tap(t->screenPositionOf(piecesWhere(t, true)[0]));
        director->advance(0.6);
        shoot(name("right", aspect));
        tap(t->screenPositionOf(piecesWhere(t, false)[0]));
        director->advance(0.6);
        shoot(name("wrong", aspect));
        pausedShot(t, name("pause", aspect));
        t->menuRightBottomCallback(nullptr);
        moveOn();

        host.speechSeconds = 0;
        auto* ten = launch<Perception6Test>(10);
        ASSERT_NE(ten, nullptr);
        ASSERT_TRUE(waitFor([ten] { return ten->isAccepting(); }, 10));
        director->advance(0.4);
        shoot(name("level10", aspect));
        const std::vector<int> targets = piecesWhere(ten, true), others = piecesWhere(ten, false);
        // At most three targets are tapped and one is left over, since the last target would end
        // the trial before its shot: with two targets only one is tapped.
        for (size_t i = 0; i + 1 < targets.size() && i < 3; ++i) tap(ten->screenPositionOf(targets[i]));
        // Two wrong touches, one short of the third that ends the trial.
        tap(ten->screenPositionOf(others[0]));
        director->advance(0.2);
        tap(ten->screenPositionOf(others[5]));
        director->advance(0.2);
        press(KeyCode::Up);
        // The hand must arrive before the next key, because a key pressed while it moves is
        // dropped.
        settle();
        press(KeyCode::Left);
        director->advance(0.6);
        shoot(name("level10-answers", aspect));
        ten->menuRightBottomCallback(nullptr);
        moveOn();
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, FindTrianglesScreensTest, ::testing::Values("en", "es"));

} // namespace
