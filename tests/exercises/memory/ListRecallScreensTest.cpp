#include <gtest/gtest.h>

#include "ListRecallFixture.h"
#include "support/LanguageScreens.h"

using namespace memory_tests;
using engine::KeyCode;

namespace {

// The screens as a person sees them, saved for review in both languages:
// the first instruction, an item of the list on show, the second
// instruction, the grids (level 2 with its missing cell, level 10 after a hit
// and a fail with the focus on a button), a wide screen and the pause panel.
class ListRecallScreensTest : public testing_support::LanguageScreens<ListRecallFixture> {
protected:
    ListRecallScreensTest() : LanguageScreens("memory") {}

    void SetUp() override
    {
        LanguageScreens::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
        host.speechSeconds = 1.5;
    }

    // From the first instruction to the second item of the list.
    void listScreens(const Member& m, int level, const char* prefix)
    {
        ListRecallTest* t = launch(m, level);
        ASSERT_NE(t, nullptr);
        director->advance(0.5);
        shoot(name((std::string(prefix) + "-start").c_str()));
        while (t->getShownIndex() < 1) director->step(kFrame);
        director->advance(0.5);
        shoot(name((std::string(prefix) + "-item").c_str()));
        while (t->getPresentation()->isVisible()) director->step(kFrame);
        director->advance(0.5);
        shoot(name((std::string(prefix) + "-instruction2").c_str()));
        waitForGrid(t);
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }

    // Level 10 after a hit and a fail, the focus on a button.
    void feedbackGrid(const Member& m, const char* what)
    {
        ListRecallTest* t = launchToGrid(m, 10);
        ASSERT_NE(t, nullptr);
        tapCell(t, cellsWhere(t, true)[0]);
        tapCell(t, cellsWhere(t, false)[0]);
        director->advance(0.6);
        for (KeyCode k : {KeyCode::Left, KeyCode::Up, KeyCode::Up}) {
            press(k);
            settle();
        }
        shoot(name(what));
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
};

TEST_P(ListRecallScreensTest, TheListOnShow)
{
    listScreens(kWords, 9, "words");
    listScreens(kPictures, 4, "pictures");
}

TEST_P(ListRecallScreensTest, Grids)
{
    {
        ListRecallTest* t = launchToGrid(kWords, 2);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->getButtons().size(), 5u);
        shoot(name("words-level2"));
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
    {
        ListRecallTest* t = launchToGrid(kPictures, 1);
        ASSERT_NE(t, nullptr);
        tapCell(t, cellsWhere(t, true)[0]);
        director->advance(0.6);
        shoot(name("pictures-level1-hit"));
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
    feedbackGrid(kPictures, "pictures-level10");
    feedbackGrid(kWords, "words-level10");
}

TEST_P(ListRecallScreensTest, AWideScreen)
{
    director->setFrameSize({2400, 1080});
    director->setDesignResolutionSize({1920, 1080});
    feedbackGrid(kPictures, "pictures-level10-wide");
    ListRecallTest* t = launch(kPictures, 3);
    ASSERT_NE(t, nullptr);
    while (!t->getPresentation()->isVisible()) director->step(kFrame);
    director->advance(0.5);
    shoot(name("pictures-item-wide"));
}

TEST_P(ListRecallScreensTest, ThePausePanel)
{
    for (const Member* m : {&kWords, &kPictures}) {
        ListRecallTest* t = launchToGrid(*m, 5);
        ASSERT_NE(t, nullptr);
        t->menuPauseCallback(nullptr);
        director->advance(0.7);
        shoot(name((std::string(m->name) + "-pause").c_str()));
        t->menuResumeCallback(nullptr);
        director->advance(0.7);
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ListRecallScreensTest, ::testing::Values("en", "es"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
