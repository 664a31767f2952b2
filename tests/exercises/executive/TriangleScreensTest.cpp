#include <gtest/gtest.h>

#include <string>

#include "ExecutiveFixture.h"
#include "exercises/executive/ExecFuncs6Test.h"

using namespace engine;
using namespace executive_tests;
using exercises::ExecFuncs6Test;

namespace {

// The triangle matching exercise as a person sees it, saved for review in
// both languages, at 16:9, 20:9 and 21:9: the instruction, the model large,
// boards at levels 1, 7 (with the hand) and 10, the solution after a right
// and after a wrong pick, and the pause panel.
class TriangleScreensTest : public ExecutiveFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ExecutiveFixture::SetUp();
        haveAssets = director->getAssetFiles().isFileExist("Triangles.plist");
        host.texts.clear();
        loadTexts(GetParam());
    }
    std::string name(const std::string& what, const std::string& screen) const
    {
        return "triangles-" + what + "-" + GetParam() + screen + ".png";
    }
    void untilAnswers(ExecFuncs6Test* t) { ASSERT_TRUE(stepUntil([t] { return t->isAnswerOpen(); }, 60)); }
    void finish() { director->advance(120); }
};

TEST_P(TriangleScreensTest, TriangleMatching)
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
        director->getRand48().seed48(21);

        auto* t = launch<ExecFuncs6Test>(1);
        ASSERT_NE(t, nullptr);
        director->advance(1.5);
        shoot(name("instruction", s.suffix));
        ASSERT_TRUE(stepUntil([t] { return t->getCurrentIteration() == 1; }, 30));
        director->advance(1.0);
        shoot(name("model", s.suffix));
        untilAnswers(t);
        shoot(name("level1", s.suffix));
        tap(t->screenPositionOf(0));
        director->advance(0.7);
        shoot(name("right", s.suffix));
        t->menuPauseCallback(nullptr);
        director->advance(0.6);
        shoot(name("pause", s.suffix));
        t->menuResumeCallback(nullptr);
        finish();

        host.speechSeconds = 0;
        auto* seven = launch<ExecFuncs6Test>(7);
        ASSERT_NE(seven, nullptr);
        ASSERT_TRUE(stepUntil([seven] { return seven->getCurrentIteration() == 1; }, 30));
        director->advance(1.0);
        shoot(name("model-level7", s.suffix));
        untilAnswers(seven);
        press(KeyCode::Right);
        director->advance(0.12);
        press(KeyCode::Up);
        director->advance(0.2);
        shoot(name("level7-hand", s.suffix));
        tap(seven->screenPositionOf(1));
        director->advance(0.7);
        shoot(name("wrong", s.suffix));
        finish();

        auto* ten = launch<ExecFuncs6Test>(10);
        ASSERT_NE(ten, nullptr);
        untilAnswers(ten);
        shoot(name("level10", s.suffix));
        finish();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TriangleScreensTest, ::testing::Values("en", "es"));

} // namespace
