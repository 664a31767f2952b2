#include <gtest/gtest.h>

#include <string>

#include "MemoryTrialsFixture.h"
#include "exercises/memory/Memory21Test.h"
#include "support/LanguageScreens.h"

using namespace trial_tests;
using engine::KeyCode;
using exercises::Memory21Test;

namespace {

// The turning board as a person sees it, saved for review in both
// languages: the lit board, the board edge-on in its turn, the turned board
// with found cells, the hand and the chances panel, the omissions after the
// chances ran out, the pause panel, at levels 1 and 10 and on a wide screen.
class TurnedBoardScreensTest : public testing_support::LanguageScreens<MemoryTrialsFixture> {
protected:
    TurnedBoardScreensTest() : LanguageScreens("memory21") {}

    void SetUp() override
    {
        LanguageScreens::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    void shot(const std::string& what) { shoot(name(what)); }

    void screens(int level, const std::string& name)
    {
        auto* t = launch<Memory21Test>(level);
        ASSERT_NE(t, nullptr);
        stepUntil([&] { return !director->isInTransition(); });
        shot(name + "-start");
        ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 1; }));
        director->advance(0.3);
        shot(name + "-lit");
        ASSERT_TRUE(stepUntil([&] { return t->getBoard()->getRotationY() < 0; }, 10));
        director->advance(0.7);
        shot(name + "-turning");
        director->advance(0.3);
        shot(name + "-edge-on");
        ASSERT_TRUE(stepUntil([&] { return t->isAccepting(); }, 30));
        shot(name + "-answers");
        for (int i = 0; i + 1 < t->getTurnedLevel().cells; ++i) tap(t->cellWorldPosition(i));
        director->advance(0.2);
        press(KeyCode::Left);
        settle();
        press(KeyCode::Up);
        settle();
        shot(name + "-found-hand");
        pausedShot(t, LanguageScreens::name(name + "-pause"));
        // The chances run out off the board: the last cell comes back.
        for (int i = 0; i < 20 && t->isAccepting(); ++i) tap({60, 300});
        director->advance(0.6);
        shot(name + "-omissions");
        t->menuRightBottomCallback(nullptr);
        director->advance(3.5);
    }
};

TEST_P(TurnedBoardScreensTest, TheBoardBeforeDuringAndAfterItsTurn)
{
    screens(1, "level1");
    screens(10, "level10");
    director->setFrameSize({2400, 1080});
    director->setDesignResolutionSize({1920, 1080});
    screens(5, "wide");
}

// The instructions fit the title bar.
TEST_P(TurnedBoardScreensTest, EveryTitleFitsTheTitleBar)
{
    auto* t = launch<Memory21Test>(1);
    ASSERT_NE(t, nullptr);
    engine::Label* title = t->getPLabelInstructions();
    const engine::Size box = title->getDimensions();
    for (const char* key : {"Memory21_Instruction1", "Memory21_Instruction2"}) {
        const std::string text = host.texts[key];
        ASSERT_FALSE(text.empty()) << key;
        title->setString(text);
        EXPECT_LE(title->getTextSize().height, box.height) << text;
        EXPECT_LE(title->getTextSize().width, box.width) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TurnedBoardScreensTest, ::testing::Values("en", "es"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
