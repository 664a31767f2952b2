#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PerceptionFixture.h"
#include "exercises/perception/Perception6Test.h"

using namespace engine;
using namespace perception_tests;
using exercises::Perception6Test;

namespace {

// The find-the-triangles grid as a person sees it, saved for review in both
// languages, at 16:9, 20:9 and 21:9: the instruction, the model large, the
// grids of levels 1 and 10 with ticks, dimmed pieces, the hand and the
// chances, the feedback of a right and a wrong touch, and the pause panel.
class FindTrianglesScreensTest : public PerceptionFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        PerceptionFixture::SetUp();
        haveAssets = director->getAssetFiles().isFileExist("Triangles.plist");
        host.texts.clear();
        loadTexts(GetParam());
    }
    std::string name(const std::string& what, const std::string& screen) const
    {
        return "find-triangles-" + what + "-" + GetParam() + screen + ".png";
    }
};

TEST_P(FindTrianglesScreensTest, FindTheTriangles)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    struct Screen {
        float width;
        const char* suffix;
    };
    for (const Screen& s : {Screen{1920, ""}, Screen{2400, "-20x9"}, Screen{2560, "-21x9"}}) {
        SCOPED_TRACE(s.width);
        director->setFrameSize({s.width, 1080});
        director->setDesignResolutionSize({1920, 1080});
        host.speechSeconds = 3;
        director->getUniformRandom().seed(8);

        auto* t = launch<Perception6Test>(1);
        ASSERT_NE(t, nullptr);
        director->advance(1.0);
        shoot(name("instruction", s.suffix));
        ASSERT_TRUE(waitFor([t] { return t->getCurrentIteration() == 1; }, 10));
        director->advance(1.0);
        shoot(name("model", s.suffix));
        ASSERT_TRUE(waitFor([t] { return t->isAccepting(); }, 10));
        director->advance(0.4);
        shoot(name("level1", s.suffix));
        tap(t->screenPositionOf(piecesWhere(t, true)[0]));
        director->advance(0.6);
        shoot(name("right", s.suffix));
        tap(t->screenPositionOf(piecesWhere(t, false)[0]));
        director->advance(0.6);
        shoot(name("wrong", s.suffix));
        pausedShot(t, name("pause", s.suffix));
        t->menuRightBottomCallback(nullptr);
        moveOn();

        host.speechSeconds = 0;
        auto* ten = launch<Perception6Test>(10);
        ASSERT_NE(ten, nullptr);
        ASSERT_TRUE(waitFor([ten] { return ten->isAccepting(); }, 10));
        director->advance(0.4);
        shoot(name("level10", s.suffix));
        const std::vector<int> targets = piecesWhere(ten, true), others = piecesWhere(ten, false);
        for (size_t i = 0; i + 1 < targets.size() && i < 3; ++i) tap(ten->screenPositionOf(targets[i]));
        tap(ten->screenPositionOf(others[0]));
        director->advance(0.2);
        tap(ten->screenPositionOf(others[5]));
        director->advance(0.2);
        press(KeyCode::Up);
        settle();
        press(KeyCode::Left);
        director->advance(0.6);
        shoot(name("level10-answers", s.suffix));
        ten->menuRightBottomCallback(nullptr);
        moveOn();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, FindTrianglesScreensTest, ::testing::Values("en", "es"));

} // namespace
