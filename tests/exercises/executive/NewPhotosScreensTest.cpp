#include <gtest/gtest.h>

#include <string>

#include "NewPhotosFixture.h"

using namespace engine;
using namespace executive_tests;

namespace {

// The new-photo exercise as a person sees it, saved for review in both
// languages and on a wide screen.
class NewPhotosScreensTest : public NewPhotosFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        NewPhotosFixture::SetUp();
        host.texts.clear();
        loadTexts(GetParam());
    }
    std::string name(const std::string& what) const { return "newphotos-" + what + "-" + GetParam() + ".png"; }
};

TEST_P(NewPhotosScreensTest, StudyRoundsFeedbackAndPause)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    host.speechSeconds = 3;
    auto* t = launch<Test>(1);
    ASSERT_NE(t, nullptr);
    director->advance(1.5);
    shoot(name("instruction"));
    ASSERT_TRUE(stepUntil([t] { return t->getCurrentIteration() == 1 && t->getRBottomButton()->isVisible(); }));
    director->advance(0.5);
    shoot(name("study-level1"));
    t->menuPauseCallback(nullptr);
    director->advance(0.6);
    shoot(name("pause"));
    t->menuResumeCallback(nullptr);
    director->advance(0.6);
    tap(t->getRBottomButton()->getPosition());
    director->advance(0.5);
    shoot(name("turned-over"));
    untilAnswerable(t, 2);
    shoot(name("round-level1"));
    findAll(t);
    director->advance(0.4);
    shoot(name("found-level1"));
    leave();

    for (bool wide : {false, true}) {
        if (wide) {
            director->setFrameSize({2400, 1080});
            director->setDesignResolutionSize({1920, 1080});
        }
        const std::string w = wide ? "-wide" : "";
        auto* s = study(10);
        ASSERT_NE(s, nullptr);
        director->advance(0.5);
        shoot(name("study-level10" + w));
        nextRoundByButton(s);
        touch(s, photos(s, true).front());
        touch(s, photos(s, false).front());
        director->advance(0.6);
        press(KeyCode::Right);
        director->advance(0.2);
        shoot(name("round-level10-hit-and-wrong" + w));
        leave();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, NewPhotosScreensTest, ::testing::Values("en", "es"));

} // namespace
