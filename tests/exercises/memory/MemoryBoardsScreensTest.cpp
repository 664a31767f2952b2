/*
 * Drives four memory exercises on the director with injected taps and key presses, and saves a
 * picture at chosen moments, in both languages. Each exercise has a helper that launches it at one
 * level, steps until the wanted state is reached and takes shots under names built from the given
 * prefix. The tests run a helper on the default frame first and on a wide one last, because
 * nothing here sets the frame back within a test. The assertions check that those states are
 * reached, not how the pictures look. The last test takes no shots and measures title texts
 * against their box.
 */
#include <gtest/gtest.h>

#include "MemoryTrialsFixture.h"
#include "exercises/memory/Memory10Test.h"
#include "exercises/memory/Memory12Test.h"
#include "exercises/memory/Memory15Test.h"
#include "exercises/memory/Memory18Test.h"
#include "support/LanguageScreens.h"

using namespace trial_tests;
using engine::KeyCode;
using exercises::Memory10Test;
using exercises::Memory12Test;
using exercises::Memory15Test;
using exercises::Memory18Test;

namespace {

// The screens of the spatial N-back, the lit cells, the numbered squares and
// the missing symbol as a person sees them, saved for review in both
// languages: the start, boards at levels 1 and 10, the moments after a right
// and a wrong answer, the keys' focus, wide screens and the pause panel.
class MemoryBoardsScreensTest : public testing_support::LanguageScreens<MemoryTrialsFixture> {
protected:
    MemoryBoardsScreensTest() : LanguageScreens("memory") {}

    void SetUp() override
    {
        LanguageScreens::SetUp();
        // Read only after the base set-up has run. A skip raised in SetUp keeps the test body from
        // running.
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    // The screen helpers take a parameter called name, which hides the name() function used here,
    // so they have to go through this wrapper.
    void shot(const std::string& what) { shoot(name(what)); }

    void frame(float width, float height)
    {
        // Only the frame varies, the design size stays 1920 by 1080. That is a ratio of about
        // 1.78, against 2.22 for 2400 by 1080 and 2.34 for 1920 by 820.
        director->setFrameSize({width, height});
        director->setDesignResolutionSize({1920, 1080});
    }

    void pausePanel(framework::GenericTest* t, const std::string& what) { pausedShot(t, name(what + "-pause")); }

    // --- spatial N-back -----------------------------------------------------
    void gridScreens(int level, const std::string& name)
    {
        auto* t = launch<Memory10Test>(level);
        // A failed ASSERT returns from this helper only, so the calling test still goes on to its
        // next level.
        ASSERT_NE(t, nullptr);
        stepUntil([&] { return !director->isInTransition(); });
        director->advance(2.5);
        shot(name + "-tutorial");
        tap({960, 540});
        ASSERT_TRUE(stepUntil([&] { return t->isBlockRunning(); }, 30));
        director->advance(0.5);
        shot(name + "-square");
        // One shot of each kind is enough, so the loop stops as soon as both flags are set, or
        // when the level's appearances run out.
        bool hit = false, fail = false;
        for (int i = 0; i < t->getLevel().appearances && !(hit && fail); ++i) {
            // Every appearance is waited for, even one that gets no tap, so that i stays in step
            // with the running block.
            ASSERT_TRUE(stepUntil([&] { return t->getIndex() == i && t->isSquareShown(); }, 10));
            director->advance(0.3);
            const bool target = t->isTarget(i);
            // A kind already shot is let pass without an answer. With a hit taken at appearance 3,
            // a target at 5 is not tapped and the hit picture is not saved again.
            if ((target && hit) || (!target && fail)) continue;
            tap({700, 600});
            director->advance(0.1);
            shot(name + (target ? "-hit" : "-fail"));
            (target ? hit : fail) = true;
        }
        pausePanel(t, name);
        t->menuRightBottomCallback(nullptr);
        director->advance(3.5);
    }

    // --- lit cells ----------------------------------------------------------
    void cellScreens(int level, const std::string& name)
    {
        auto* t = launch<Memory12Test>(level);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 1; }));
        // The cells light in turn, so one cell's time plus 0.3 s falls early in the second cell's
        // light: at 2.5 s a cell, 2.8 s in.
        director->advance(t->getLevel().timePerCell + 0.3f);
        shot(name + "-show");
        ASSERT_TRUE(stepUntil([&] { return t->isAccepting(); }, 30));
        shot(name + "-answers");
        // Leaves the last cell unfound, since finding all of them would end the trial before the
        // focus, pause and give-up shots. With 2 cells only cell 0 is touched.
        for (int i = 0; i + 1 < t->getLevel().cells; ++i) tap(t->cellWorldPosition(i));
        director->advance(0.2);
        shot(name + "-found");
        press(KeyCode::Left);
        settle();
        press(KeyCode::Up);
        settle();
        shot(name + "-focus");
        pausePanel(t, name);
        t->menuRightBottomCallback(nullptr);
        director->advance(0.3);
        shot(name + "-given-up");
        director->advance(3.5);
    }

    // --- numbered squares -------------------------------------------------------
    void squareScreens(int level, const std::string& name)
    {
        auto* t = launch<Memory15Test>(level);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(stepUntil([&] { return t->moveOnButton() != nullptr; }));
        shot(name + "-start");
        tapNode(t->getContinueButton());
        // Stops 0.3 s short of one interval per square, to take the numbers before answers are
        // accepted.
        director->advance(t->getLevel().interval * static_cast<float>(t->getLevel().squares) - 0.3f);
        shot(name + "-numbers");
        ASSERT_TRUE(stepUntil([&] { return t->isAccepting(); }, 5));
        director->advance(0.5);
        // Indices count from 0. A level needs at least three squares here: with two, last would be
        // 1 and both taps would land on the same square.
        const int last = t->getLevel().squares - 1;
        tap(t->squareWorldPosition(last));  // wrong: the first was due
        tap(t->squareWorldPosition(1));     // right
        director->advance(0.6);
        shot(name + "-answers");
        press(KeyCode::Right);
        settle();
        shot(name + "-hand");
        pausePanel(t, name);
        t->menuRightBottomCallback(nullptr);
        director->advance(3.5);
    }

    // --- missing symbol -------------------------------------------------------
    void symbolScreens(int level, const std::string& name)
    {
        auto* t = launch<Memory18Test>(level);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 1; }));
        director->advance(0.3);
        shot(name + "-row");
        ASSERT_TRUE(stepUntil([&] { return t->isChoiceOpen(); }, 30));
        shot(name + "-choice");
        press(KeyCode::Left);
        settle();
        shot(name + "-focus");
        // Candidates and items share their index, so candidate i is answered by tapping item i.
        // The break keeps it to one answer.
        for (size_t i = 0; i < t->getCandidates().size(); ++i)
            if (t->getCandidates()[i]->isCorrect()) {
                tapNode(t->getCandidateItems()[i].get());
                break;
            }
        director->advance(0.6);
        shot(name + "-hit");
        // The wrong answer needs a choice of its own, so this waits for the next one to open.
        ASSERT_TRUE(stepUntil([&] { return t->isChoiceOpen(); }, 30));
        for (size_t i = 0; i < t->getCandidates().size(); ++i)
            if (!t->getCandidates()[i]->isCorrect()) {
                tapNode(t->getCandidateItems()[i].get());
                break;
            }
        director->advance(0.6);
        shot(name + "-fail");
        ASSERT_TRUE(stepUntil([&] { return t->isChoiceOpen(); }, 30));
        pausePanel(t, name);
        director->advance(3.5);
    }
};

TEST_P(MemoryBoardsScreensTest, SpatialNBack)
{
    gridScreens(1, "grid-level1");
    gridScreens(10, "grid-level10");
    frame(2400, 1080);
    gridScreens(8, "grid-wide");
}

TEST_P(MemoryBoardsScreensTest, LitCells)
{
    cellScreens(1, "cells-level1");
    cellScreens(10, "cells-level10");
    frame(2400, 1080);
    cellScreens(10, "cells-wide");
}

TEST_P(MemoryBoardsScreensTest, NumberedSquares)
{
    squareScreens(1, "squares-level1");
    squareScreens(10, "squares-level10");
    frame(1920, 820);
    squareScreens(10, "squares-wide");
}

TEST_P(MemoryBoardsScreensTest, MissingSymbol)
{
    symbolScreens(1, "symbols-level1");
    symbolScreens(10, "symbols-level10");
    frame(2400, 1080);
    symbolScreens(9, "symbols-wide");
}

// Every instruction these exercises put in the title bar fits its box there
// (two lines of the title's font at most).
TEST_P(MemoryBoardsScreensTest, EveryTitleFitsTheTitleBar)
{
    // The spatial N-back texts are joined with a space and measured as one string, the others
    // singly.
    const std::vector<std::string> titles = {
        host.texts["Memory10_Instruction1"] + " " + host.texts["Memory10_Instruction2a"],
        host.texts["Memory10_Instruction1"] + " " + host.texts["Memory10_Instruction2b"],
        host.texts["Memory10_Instruction1"] + " " + host.texts["Memory10_Instruction2c"],
        host.texts["Memory12_Instruction1"],
        host.texts["Memory12_Instruction2a"],
        host.texts["Memory15_Instruction1"],
        host.texts["Memory18_Instruction1a"],
        host.texts["Memory18_Instruction1b"],
        host.texts["Memory18_Instruction1c"],
        host.texts["Memory18_Instruction2a"],
        host.texts["Memory18_Instruction2b"],
        host.texts["Memory18_Instruction2c"],
    };
    // One exercise's title label serves to measure the texts of all four.
    auto* t = launch<Memory12Test>(1);
    ASSERT_NE(t, nullptr);
    engine::Label* title = t->getPLabelInstructions();
    const engine::Size box = title->getDimensions();
    for (const std::string& text : titles) {
        // An empty text would fit any box and prove nothing.
        ASSERT_FALSE(text.empty());
        title->setString(text);
        EXPECT_LE(title->getTextSize().height, box.height) << text;
        EXPECT_LE(title->getTextSize().width, box.width) << text;
    }
}

// The lambda names each run after its language, so a test ends in /en or /es instead of /0 or /1.
INSTANTIATE_TEST_SUITE_P(Languages, MemoryBoardsScreensTest, ::testing::Values("en", "es"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
