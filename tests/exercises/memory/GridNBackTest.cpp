#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MemoryTrialsFixture.h"
#include "app/common/Autoplay.h"
#include "exercises/memory/Memory10Test.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/UiConstants.h"

using namespace trial_tests;
using engine::KeyCode;
using exercises::Memory10Test;

namespace {

// The spatial N-back on the real director, driven by touches and keys.
class GridNBackTest : public MemoryTrialsFixture {
protected:
    void SetUp() override
    {
        MemoryTrialsFixture::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    // Past the tutorial and both voices, at the first square.
    Memory10Test* launchToBlock(int level)
    {
        auto* t = launch<Memory10Test>(level);
        if (!t) return nullptr;
        stepUntil([&] { return !director->isInTransition(); });
        tap({960, 540});
        EXPECT_TRUE(stepUntil([&] { return t->isBlockRunning(); }, 30)) << "the block never started";
        return t;
    }

    // Steps until square i shows.
    void toSquare(Memory10Test* t, int i)
    {
        ASSERT_TRUE(stepUntil([&] { return t->getIndex() == i && t->isSquareShown(); }, 200)) << "square " << i;
    }

    void touchScreen() { tap({700, 600}); }
};

// Over many seeds at every level: a block has its appearances, exactly t
// targets after the first N, and every other square avoids each of the N
// cells before it; all inside the grid.
TEST_F(GridNBackTest, EveryBlockHoldsExactlyItsTargets)
{
    for (int level = 1; level <= 10; ++level) {
        const auto& row = exercises::kGridNBackLevels[level - 1];
        for (long seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            director->getRand48().seed48(seed);
            const auto cells = Memory10Test::drawPositions(row);
            ASSERT_EQ(static_cast<int>(cells.size()), row.appearances);
            int targets = 0;
            for (int i = 0; i < row.appearances; ++i) {
                const auto& c = cells[static_cast<size_t>(i)];
                EXPECT_TRUE(c.column >= 0 && c.column < row.columns && c.row >= 0 && c.row < row.rows);
                if (i < row.n) continue;
                if (c == cells[static_cast<size_t>(i - row.n)]) {
                    ++targets;
                    continue;
                }
                for (int back = 1; back <= row.n; ++back)
                    EXPECT_FALSE(c == cells[static_cast<size_t>(i - back)]) << "square " << i << " repeats " << back
                                                                             << " back without being a target";
            }
            EXPECT_EQ(targets, row.targets);
        }
    }
}

// The tutorial shows the picture of the level's N and holds the pause
// button; the first touch (or Enter) ends it, then the first voice and the
// level's second voice are said, and the grid shows.
TEST_F(GridNBackTest, TheTutorialWaitsThenBothVoicesAreSaid)
{
    struct Case {
        int level;
        const char* picture;
        const char* secondVoice;
        bool byKey;
    };
    const Case cases[] = {
        {1, "Tutorial_NBack_1.png", "Memory10_audio2a", false},
        {5, "Tutorial_NBack_2.png", "Memory10_audio2b", true},
        {10, "Tutorial_NBack_3.png", "Memory10_audio2c", false},
    };
    host.speechSeconds = 1.5;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        host.spoken.clear();
        auto* t = launch<Memory10Test>(c.level);
        ASSERT_NE(t, nullptr);
        director->advance(5);
        ASSERT_TRUE(t->isTutorial());
        ASSERT_NE(t->getTutorialPicture(), nullptr);
        EXPECT_EQ(t->getTutorialPicture()->getSpriteFrame(),
                  director->service<engine::SpriteFrameCache>().getSpriteFrameByName(c.picture).get());
        EXPECT_FALSE(t->getPauseButton()->isEnabled());
        EXPECT_TRUE(host.spoken.empty()) << "a voice before the touch";
        if (c.byKey)
            press(KeyCode::Enter);
        else
            touchScreen();
        EXPECT_FALSE(t->isTutorial());
        EXPECT_EQ(t->getTutorialPicture(), nullptr);
        EXPECT_TRUE(t->getPauseButton()->isEnabled());
        EXPECT_TRUE(t->getGrid()->isVisible());
        ASSERT_TRUE(stepUntil([&] { return t->isBlockRunning(); }, 30));
        EXPECT_EQ(host.spoken, (std::vector<std::string>{host.texts["Memory10_audio1"], host.texts[c.secondVoice]}));
        t->menuRightBottomCallback(nullptr);
        director->advance(3);
    }
}

// A touch on every target and on nothing else scores 100; by touch and by
// Enter alike.
TEST_F(GridNBackTest, PerfectPlayScoresAHundred)
{
    struct Case {
        int level;
        bool byKey;
    };
    for (const Case& c : {Case{1, false}, Case{5, true}, Case{10, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        host.reports.clear();
        auto* t = launchToBlock(c.level);
        ASSERT_NE(t, nullptr);
        const int count = t->getLevel().appearances;
        for (int i = 0; i < count; ++i) {
            toSquare(t, i);
            if (!t->isTarget(i)) continue;
            director->advance(0.3);
            if (c.byKey)
                press(KeyCode::Enter);
            else
                touchScreen();
            EXPECT_TRUE(t->isAnswered()) << "square " << i;
        }
        ASSERT_TRUE(stepUntil([&] { return !host.reports.empty(); }, 10));
        auto d = report();
        EXPECT_EQ(d["exerciseID"].GetInt(), 40);
        EXPECT_EQ(d["result"].GetInt(), 100);
        EXPECT_EQ(d["rawHits"].GetInt(), t->getLevel().targets);
        EXPECT_EQ(d["rawFails"].GetInt(), 0);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
        EXPECT_NEAR(d["averageReactionTime"].GetDouble(), 0.3, 0.05);
        director->advance(3.5);
    }
}

// Answers count only while a square shows, once each: a touch between two
// squares is nothing, a second touch on a square is nothing, a touch on one
// of the first N squares is a fail.
TEST_F(GridNBackTest, OnlyAShownSquareIsAnsweredOnce)
{
    auto* t = launchToBlock(4);  // N = 2
    ASSERT_NE(t, nullptr);
    audio->clearCalls();
    touchScreen();  // the first square: no square N before it
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_TRUE(effectPlayed(framework::ui::kFailSound));
    touchScreen();
    EXPECT_EQ(t->getFails(), 1) << "one answer per square";
    ASSERT_TRUE(stepUntil([&] { return !t->isSquareShown(); }, 5));
    director->advance(0.3);  // the empty grid between two squares
    touchScreen();
    press(KeyCode::Enter);
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_EQ(t->getHits(), 0);
    toSquare(t, 1);
    press(KeyCode::Enter);  // still one of the first N
    EXPECT_EQ(t->getFails(), 2);
    EXPECT_EQ(t->getEventsArray(), "#F#F");
}

// Touches during the instructions and the blank interlude before the first
// square answer nothing.
TEST_F(GridNBackTest, TouchesBeforeTheFirstSquareCountNothing)
{
    host.speechSeconds = 2;
    auto* t = launch<Memory10Test>(1);
    ASSERT_NE(t, nullptr);
    touchScreen();  // ends the tutorial
    for (int i = 0; i < 40 && !t->isBlockRunning(); ++i) {
        touchScreen();
        press(KeyCode::Enter);
        director->advance(0.12);
    }
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
    EXPECT_TRUE(t->getEventsArray().empty());
}

// The bottom-right button gives up the rest of the block, which ends the
// exercise at once: every target not hit is an omission, no hit reports the
// visible time as the reaction time, and no square shows again.
TEST_F(GridNBackTest, TheBottomRightButtonEndsTheExerciseForGood)
{
    auto* t = launchToBlock(3);
    ASSERT_NE(t, nullptr);
    toSquare(t, 2);
    EXPECT_TRUE(t->getRBottomButton()->isVisible());
    t->menuRightBottomCallback(t->getRBottomButton());
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_TRUE(t->isFinished());
    EXPECT_EQ(t->getAppearAction(), nullptr) << "the kept action is let go";
    EXPECT_FALSE(t->getSquare()->isVisible());
    for (int i = 0; i < 120; ++i) {
        director->step(kFrame);
        ASSERT_FALSE(t->getSquare()->isVisible()) << "a square after the end";
    }
    auto d = report();
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), t->getLevel().targets);
    EXPECT_EQ(d["result"].GetInt(), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(d["averageReactionTime"].GetDouble()), t->getLevel().visibleTime);
    EXPECT_EQ(std::string(d["eventsArray"].GetString()), "#O#O#O#O#O");
    EXPECT_EQ(host.reports.size(), 1u);
}

// The kept appear action runs for every square: each grows from half size
// to full in its cell.
TEST_F(GridNBackTest, EverySquareGrowsInItsCell)
{
    auto* t = launchToBlock(2);
    ASSERT_NE(t, nullptr);
    for (int i = 0; i < 3; ++i) {
        toSquare(t, i);
        EXPECT_NEAR(t->getSquare()->getScale(), 0.5f, 0.05f);
        director->advance(0.5);
        EXPECT_FLOAT_EQ(t->getSquare()->getScale(), 1.0f);
        EXPECT_EQ(t->getSquare()->getPosition(), t->calculateRealPosition(t->getPositions()[static_cast<size_t>(i)]));
        EXPECT_EQ(t->getSquare()->getDisplayedOpacity(), 255);
    }
}

// A hands-off player never presses the bottom-right button here: the block
// runs to its last square by itself and everything is an omission.
TEST_F(GridNBackTest, AHandsOffPlayerLetsTheBlockRunToItsEnd)
{
    auto* t = launch<Memory10Test>(1);
    ASSERT_NE(t, nullptr);
    app::Autoplay player(0, 3);
    int last = 0;
    for (int frame = 0; frame < 60 * 200 && host.reports.empty(); ++frame) {
        player.beforeFrame(*director);
        director->step(kFrame);
        if (t->isBlockRunning()) last = std::max(last, t->getIndex());
    }
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(last, t->getLevel().appearances - 1);
    EXPECT_EQ(report()["rawOmissionFails"].GetInt(), t->getLevel().targets);
}

} // namespace
