#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "MemoryTrialsFixture.h"
#include "exercises/memory/Memory18Test.h"
#include "framework/UiConstants.h"

using namespace trial_tests;
using engine::KeyCode;
using exercises::Memory18Test;
using exercises::MissingSymbolKind;

namespace {

// The missing symbol on the real director, driven by touches and keys.
class MissingSymbolTest : public MemoryTrialsFixture {
protected:
    void SetUp() override
    {
        MemoryTrialsFixture::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    Memory18Test* launchToChoice(int level, int selfAdministered = 0)
    {
        auto* t = launch<Memory18Test>(level, selfAdministered);
        if (t) toChoice(t);
        return t;
    }
    void toChoice(Memory18Test* t)
    {
        EXPECT_TRUE(stepUntil([&] { return t->isChoiceOpen(); }, 40)) << "the candidates never came";
    }
    int candidate(Memory18Test* t, bool correct) const
    {
        for (size_t i = 0; i < t->getCandidates().size(); ++i)
            if (t->getCandidates()[i]->isCorrect() == correct) return static_cast<int>(i);
        return -1;
    }
    void choose(Memory18Test* t, bool correct)
    {
        tapNode(t->getCandidateItems()[static_cast<size_t>(candidate(t, correct))].get());
    }
};

// Over many seeds at every level, with the host's alphabet and with poor
// ones: rows of the level's kind with no symbol twice, never three letters
// running; candidates holding the missing symbol once and nothing else of
// the row, none twice.
TEST_F(MissingSymbolTest, RowsAndCandidatesKeepTheirRules)
{
    for (const char* alphabet : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDE", "AÑBCDEFGHIJK", ""}) {
        SCOPED_TRACE(std::string("alphabet ") + alphabet);
        host.texts["alphabet"] = alphabet;
        const auto table = Memory18Test::symbolTable();
        ASSERT_GE(table.size(), 20u) << "at least ten letters";
        for (const auto& s : table) EXPECT_EQ(s.size(), 1u);
        for (int level = 1; level <= 10; ++level) {
            const auto& row = exercises::kMissingSymbolLevels[level - 1];
            const int pool = Memory18Test::poolSize(row, static_cast<int>(table.size()));
            EXPECT_EQ(pool, row.kind == MissingSymbolKind::Digits ? 10 : static_cast<int>(table.size()));
            for (long seed = 1; seed <= 40; ++seed) {
                SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
                director->getRand48().seed48(seed);
                const auto symbols = Memory18Test::drawRow(row, pool);
                ASSERT_EQ(static_cast<int>(symbols.size()), row.length);
                EXPECT_EQ(std::set<int>(symbols.begin(), symbols.end()).size(), symbols.size()) << "a symbol twice";
                int running = 0;
                for (int s : symbols) {
                    ASSERT_TRUE(s >= 0 && s < pool);
                    const bool letter = s >= 10;
                    if (row.kind != MissingSymbolKind::Mixed) {
                        EXPECT_EQ(letter, row.kind == MissingSymbolKind::Letters);
                    }
                    running = letter ? running + 1 : 0;
                    if (row.kind == MissingSymbolKind::Mixed) {
                        EXPECT_LE(running, 2) << "three letters running";
                    }
                }
                const int blank = static_cast<int>(seed % row.length);
                const auto candidates = Memory18Test::drawCandidates(row, pool, symbols, blank);
                ASSERT_EQ(static_cast<int>(candidates.size()), row.candidates);
                EXPECT_EQ(std::set<int>(candidates.begin(), candidates.end()).size(), candidates.size());
                EXPECT_EQ(std::count(candidates.begin(), candidates.end(), symbols[static_cast<size_t>(blank)]), 1);
                for (int c : candidates) {
                    if (c == symbols[static_cast<size_t>(blank)]) continue;
                    EXPECT_EQ(std::count(symbols.begin(), symbols.end(), c), 0) << "a wrong candidate from the row";
                    if (row.kind != MissingSymbolKind::Mixed) {
                        EXPECT_EQ(c >= 10, row.kind == MissingSymbolKind::Letters);
                    }
                }
            }
        }
    }
}

// The right candidate every time scores 100; by touch and by keys.
TEST_F(MissingSymbolTest, TheRightChoiceEveryTimeScoresAHundred)
{
    struct Case {
        int level;
        bool byKeys;
    };
    for (const Case& c : {Case{1, false}, Case{5, true}, Case{10, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        host.reports.clear();
        audio->clearCalls();
        auto* t = launch<Memory18Test>(c.level);
        ASSERT_NE(t, nullptr);
        for (int trial = 0; trial < 3; ++trial) {
            toChoice(t);
            ASSERT_EQ(static_cast<int>(t->getCandidates().size()), t->getLevel().candidates);
            if (c.byKeys) {
                press(KeyCode::Right);
                settle();
                for (int i = 0; i < candidate(t, true); ++i) {
                    press(KeyCode::Right);
                    settle();
                }
                EXPECT_EQ(t->getFocusIndex(), candidate(t, true));
                press(KeyCode::Enter);
            } else {
                choose(t, true);
            }
            EXPECT_FALSE(t->isChoiceOpen());
            EXPECT_EQ(t->getHits(), trial + 1);
        }
        ASSERT_TRUE(stepUntil([&] { return !host.reports.empty(); }, 5));
        auto d = report();
        EXPECT_EQ(d["exerciseID"].GetInt(), 48);
        EXPECT_EQ(d["result"].GetInt(), 100);
        EXPECT_EQ(d["rawHits"].GetInt(), 3);
        EXPECT_GE(d["effectiveTime"].GetDouble(), 0);
        EXPECT_TRUE(positiveVoicePlayed());
        director->advance(3.5);
    }
}

// The row shows for its length times the show time, then the second voice,
// then the row comes back with a blank and the candidates below.
TEST_F(MissingSymbolTest, TheRowShowsThenComesBackWithABlank)
{
    host.speechSeconds = 1.5;
    auto* t = launch<Memory18Test>(3);  // 4 digits, 0.9 s each
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 1; }));
    EXPECT_EQ(t->getPLabelInstructions()->getString(), host.texts["Memory18_Instruction1a"]);
    EXPECT_EQ(t->getRowNodes().size(), 4u);
    EXPECT_TRUE(t->getMenu()->isVisible());
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    director->advance(3.5);
    EXPECT_EQ(t->getRowNodes().size(), 4u);
    director->advance(0.2);
    EXPECT_TRUE(t->getRowNodes().empty()) << "the row hides after 3.6 s";
    EXPECT_EQ(host.spoken.back(), host.texts["Memory18_audio2a"]);
    EXPECT_EQ(t->getPLabelInstructions()->getString(), host.texts["Memory18_Instruction2a"]);
    EXPECT_FALSE(t->isChoiceOpen());
    toChoice(t);
    EXPECT_EQ(t->getRowNodes().size(), 4u);
    auto* gap = dynamic_cast<engine::Label*>(
        t->getRowNodes()[static_cast<size_t>(t->getBlank())]->getChildByTag(Memory18Test::kBlankTag));
    ASSERT_NE(gap, nullptr) << "the blank holds a label";
    EXPECT_EQ(gap->getString(), "_");
    EXPECT_TRUE(t->getRBottomButton()->isVisible());
    EXPECT_GT(t->getSecondInstructionTime(), 1.0f);
}

// At levels 9 and 10 the row comes back mirrored, the blank with it; at
// level 8 it does not.
TEST_F(MissingSymbolTest, TheHighestLevelsMirrorTheRow)
{
    for (int level : {8, 9, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto* t = launchToChoice(level);
        ASSERT_NE(t, nullptr);
        const bool mirrored = level >= 9;
        const float W = director->getVisibleSize().width;
        const auto& nodes = t->getRowNodes();
        for (int j = 0; j < static_cast<int>(nodes.size()); ++j) {
            const float x = t->rowPosition(j).x;
            EXPECT_FLOAT_EQ(nodes[static_cast<size_t>(j)]->getPositionX(), mirrored ? W - x : x) << "place " << j;
        }
        EXPECT_FLOAT_EQ(nodes[static_cast<size_t>(t->getBlank())]->getPositionX(),
                        mirrored ? W - t->rowPosition(t->getBlank()).x : t->rowPosition(t->getBlank()).x);
    }
}

// A wrong choice turns the tile red and the right one green; the fail sound
// plays twice while a trial remains.
TEST_F(MissingSymbolTest, AWrongChoiceShowsTheRightOne)
{
    auto* t = launchToChoice(2);
    ASSERT_NE(t, nullptr);
    audio->clearCalls();
    const int wrong = candidate(t, false), right = candidate(t, true);
    auto wrongTile = t->getCandidates()[static_cast<size_t>(wrong)];
    auto rightTile = t->getCandidates()[static_cast<size_t>(right)];
    choose(t, false);
    EXPECT_EQ(effectCount(framework::ui::kFailSound), 2);
    director->advance(0.6);
    EXPECT_EQ(wrongTile->getColor(), exercises::kSymbolTileFail);
    EXPECT_EQ(rightTile->getColor(), exercises::kSymbolTileHit);
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_EQ(t->getEventsArray(), "#F");
    director->advance(0.5);
    EXPECT_EQ(t->getCurrentIteration(), 2);
}

// A time-out is one omission with the negative voice, and it stops the
// second voice's chain: no choice opens in the next trial's presentation.
TEST_F(MissingSymbolTest, ATimeOutIsOneOmissionAndStopsTheSecondVoice)
{
    auto* t = launch<Memory18Test>(1);  // 13 s a trial
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 1; }));
    host.speechSeconds = 30;  // the second voice outlasts the trial
    audio->clearCalls();
    ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 2; }, 15));
    EXPECT_EQ(t->getOmissionFails(), 1);
    EXPECT_EQ(t->getEventsArray(), "#O");
    EXPECT_EQ(t->getTimeExpired(), 1);
    EXPECT_TRUE(negativeVoicePlayed());
    host.speechSeconds = 0;
    for (int i = 0; i < 60; ++i) {
        director->step(0.05f);
        ASSERT_FALSE(t->isChoiceOpen()) << "a choice opened in the presentation";
        if (t->getRowNodes().empty()) break;
    }
    EXPECT_EQ(t->getOmissionFails(), 1);
}

// Before the first trial nothing runs out, however long the first voice.
TEST_F(MissingSymbolTest, NothingRunsOutDuringTheFirstVoice)
{
    host.speechSeconds = 40;
    auto* t = launch<Memory18Test>(1);
    ASSERT_NE(t, nullptr);
    audio->clearCalls();
    director->advance(30);
    EXPECT_EQ(t->getCurrentIteration(), 0);
    EXPECT_EQ(t->getOmissionFails(), 0);
    EXPECT_TRUE(t->getEventsArray().empty());
    EXPECT_FALSE(negativeVoicePlayed());
}

// Keys act only on the candidates while they show: an arrow in the
// presentation focuses nothing, Enter with no focus chooses nothing; left
// from nothing is the last candidate, right the first, and right of the
// last is the bottom-right button, whose Enter gives the trial up.
TEST_F(MissingSymbolTest, KeysActOnlyOnTheShownCandidates)
{
    auto* t = launch<Memory18Test>(5);  // 4 candidates
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 1; }));
    press(KeyCode::Right);
    settle();
    EXPECT_EQ(t->getFocusIndex(), -1);
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    toChoice(t);
    press(KeyCode::Enter);
    settle();
    EXPECT_TRUE(t->isChoiceOpen()) << "Enter with no focus chose";
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
    press(KeyCode::Left);
    settle();
    EXPECT_EQ(t->getFocusIndex(), 3);
    EXPECT_EQ(t->getFocusFrame()->getPosition(), t->getCandidateItems()[3]->getPosition());
    press(KeyCode::Right);
    settle();
    EXPECT_TRUE(t->getContinueFocus()->isVisible());
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    press(KeyCode::Left);
    settle();
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    EXPECT_TRUE(t->getFocusFrame()->isVisible());
    for (int i = 0; i < 5; ++i) {
        press(KeyCode::DpadLeft);
        settle();
    }
    EXPECT_EQ(t->getFocusIndex(), 0) << "never onto the row";
    for (int i = 0; i < 4; ++i) {
        press(KeyCode::DpadRight);
        settle();
    }
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    audio->clearCalls();
    press(KeyCode::DpadCenter);
    EXPECT_FALSE(t->isChoiceOpen());
    EXPECT_EQ(t->getOmissionFails(), 1);
    EXPECT_TRUE(negativeVoicePlayed());
    EXPECT_EQ(t->getCurrentIteration(), 2);
}

// Self-administered: a hundred times the time and the show; the row waits
// for a touch, whose one touch ends the presentation; the keys then reach
// the candidates.
TEST_F(MissingSymbolTest, SelfAdministeredTheRowWaitsForOneTouch)
{
    auto* t = launch<Memory18Test>(2, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->getAvaibleTime(), 1400);
    EXPECT_FLOAT_EQ(t->getShowTime(), 100);
    ASSERT_TRUE(stepUntil([&] { return t->isWaitingForTouch(); }));
    director->advance(20);
    EXPECT_EQ(t->getRowNodes().size(), 3u);
    tap({960, 900});
    EXPECT_FALSE(t->isWaitingForTouch());
    EXPECT_NEAR(t->getPresentationTime(), 20, 0.1);
    toChoice(t);
    const auto spoken = host.spoken.size();
    tap({960, 900});  // a touch off the tiles: nothing
    EXPECT_TRUE(t->isChoiceOpen());
    EXPECT_EQ(host.spoken.size(), spoken) << "the presentation ended again";
    press(KeyCode::Right);
    settle();
    EXPECT_EQ(t->getFocusIndex(), 0);
}

} // namespace
