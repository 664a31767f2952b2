#include <gtest/gtest.h>

#include <filesystem>

#include "CancellationFixture.h"

using namespace engine;
using namespace attention_tests;

namespace {

// The grids as a person sees them, saved for review: mid-game with hits and
// a fail marked, the focus frame on an item, and the target panel while the
// targets are announced.
class CancellationScreensTest : public CancellationFixture {
protected:
    void midGame(const Member& m, int level, const char* file)
    {
        CancellationTest* t = launchToGrid(m, level);
        ASSERT_NE(t, nullptr);
        director->advance(1.2);  // the grid's fade-in
        const auto targets = itemsWhere(t, true), others = itemsWhere(t, false);
        ASSERT_GE(targets.size(), 3u);
        tapItem(t, targets[0]);
        tapItem(t, targets[2]);
        tapItem(t, others[1]);
        director->advance(0.8);
        press(KeyCode::Left);
        director->advance(0.2);
        shoot(file);
        EXPECT_EQ(t->getChancesLabel()->getString(), std::to_string(t->getChances() - 1));
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
};

TEST_F(CancellationScreensTest, GridsMidGame)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    director->getRand48().seed48(3);
    midGame(kLetters, 5, "attention-letters.png");
    midGame(kDigits, 9, "attention-digits.png");
    midGame(kColours, 7, "attention-colours.png");
    midGame(kShapes, 10, "attention-shapes.png");
}

TEST_F(CancellationScreensTest, TargetPanelDuringTheAnnouncement)
{
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    host.speechSeconds = 1.0;
    struct Shot {
        const Member* member;
        int level;
        const char* file;
    };
    for (const Shot& s : {Shot{&kLetters, 9, "attention-targets-letters.png"},
                          Shot{&kColours, 9, "attention-targets-colours.png"},
                          Shot{&kShapes, 4, "attention-targets-shapes.png"}}) {
        CancellationTest* t = launch(*s.member, s.level);
        ASSERT_NE(t, nullptr);
        // Every target named but the last, whose voice is still going.
        while (host.spoken.size() < t->getTargets().size() + 1) director->step(kFrame);
        director->advance(0.6);
        ASSERT_FALSE(t->isGridShown());
        shoot(s.file);
        host.spoken.clear();
        waitForGrid(t);
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
}

} // namespace
