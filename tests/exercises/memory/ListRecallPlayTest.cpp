#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ListRecallFixture.h"
#include "exercises/memory/ListRecallTables.h"
#include "framework/UiConstants.h"

using namespace memory_tests;
using engine::KeyCode;

namespace {

// Playing through injected touches on the real director.
class ListRecallPlayTest : public ListRecallFixture {
protected:
    void SetUp() override
    {
        ListRecallFixture::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    // The colour every piece of a button's panel shows.
    static engine::Color3B panelColour(const ListRecallTest* t, int k)
    {
        auto* panel = static_cast<framework::Scale9Fake*>(t->getButtons()[k]->getNormalImage());
        return panel->piece(4)->getColor();
    }
};

TEST_F(ListRecallPlayTest, TheLevelSetsTargetsNonTargetsAndTime)
{
    struct Case {
        const Member* member;
        int level;
        int selfAdministered;
        int targets, nonTargets;
        float time;
    };
    const Case cases[] = {
        // Level 2's missing top cell of the second column is a non-target too.
        {&kWords, 2, 0, 2, 4, 40},
        {&kWords, 1, 1, 2, 2, 900},
        {&kWords, 9, 0, 7, 9, 150},
        // The picture member puts at most 5 of the list in the grid.
        {&kPictures, 9, 0, 5, 9, 150},
        {&kPictures, 10, 1, 5, 13, 6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member->name) + " level " + std::to_string(c.level));
        host::ContextManager::setSelfAdministratedTime(c.selfAdministered);
        ListRecallTest* t = launch(*c.member, c.level);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getNumberOfTargets(), c.targets);
        EXPECT_EQ(t->getNumberOfNonTargers(), c.nonTargets);
        EXPECT_FLOAT_EQ(t->getAvaibleTime(), c.time);
        EXPECT_EQ(t->getButtons().size(), 0u) << "no grid before the list";
    }
}

// Touching every target ends the exercise on the last hit, with praise and
// the best score.
TEST_F(ListRecallPlayTest, TouchingEveryTargetEndsOnTheLastHit)
{
    struct Case {
        const Member* member;
        int level;
        int targets;
    };
    for (const Case& c : {Case{&kWords, 1, 2}, Case{&kWords, 10, 7}, Case{&kPictures, 5, 4},
                          Case{&kPictures, 9, 5}}) {
        SCOPED_TRACE(std::string(c.member->name) + " level " + std::to_string(c.level));
        host.reports.clear();
        audio->clearCalls();
        ListRecallTest* t = launchToGrid(*c.member, c.level);
        ASSERT_NE(t, nullptr);
        const std::vector<int> targets = cellsWhere(t, true);
        ASSERT_EQ(static_cast<int>(targets.size()), c.targets);
        for (size_t i = 0; i + 1 < targets.size(); ++i) tapCell(t, targets[i]);
        EXPECT_EQ(t->getHits(), c.targets - 1);
        EXPECT_FALSE(t->isFinished()) << "finished before the last hit";
        EXPECT_FALSE(positiveVoicePlayed());
        tapCell(t, targets.back());
        EXPECT_TRUE(t->isFinished());
        EXPECT_TRUE(positiveVoicePlayed());
        EXPECT_EQ(t->getNumberOfTargets(), c.targets);
        auto d = report();
        ASSERT_TRUE(d.IsObject() && d.HasMember("result"));
        EXPECT_EQ(d["result"].GetInt(), 100);
        EXPECT_EQ(d["rawHits"].GetInt(), c.targets);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
        EXPECT_EQ(d["expiredTime"].GetInt(), 0);
        director->advance(2.5);
    }
}

// A wrong word tints its panel red, counts a fail and cannot be chosen
// again, by touch or by key; a right one turns green.
TEST_F(ListRecallPlayTest, AWrongTouchCountsOnceAndDisablesTheButton)
{
    ListRecallTest* t = launchToGrid(kPictures, 10);
    ASSERT_NE(t, nullptr);
    const int wrong = cellsWhere(t, false).front(), right = cellsWhere(t, true).front();
    tapCell(t, wrong);
    tapCell(t, right);
    director->advance(0.6);
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_EQ(panelColour(t, wrong), exercises::kCellFail);
    EXPECT_EQ(panelColour(t, right), exercises::kCellHit);
    EXPECT_FALSE(t->getButtons()[wrong]->isEnabled());
    EXPECT_EQ(t->getEventsArray(), "#F#H");

    tapCell(t, wrong);
    settle();
    // Right from no focus lands on the first cell; walk the focus to the
    // wrong cell and press Enter on it.
    const int rows = t->getLevel()->rows;
    press(KeyCode::Right);
    settle();
    for (int c = 0; c < wrong / rows; ++c) {
        press(KeyCode::Right);
        settle();
    }
    for (int r = 0; r < wrong % rows; ++r) {
        press(KeyCode::Up);
        settle();
    }
    ASSERT_EQ(t->getFocusIndex(), wrong);
    press(KeyCode::Enter);
    settle();
    EXPECT_EQ(t->getFails(), 1) << "a disabled button answered again";
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_FALSE(t->isFinished());
}

// The bottom-right button ends it: the targets not touched are omissions.
TEST_F(ListRecallPlayTest, TheBottomRightButtonEndsWithTheRestAsOmissions)
{
    for (const Member* m : {&kWords, &kPictures}) {
        SCOPED_TRACE(m->name);
        host.reports.clear();
        ListRecallTest* t = launchToGrid(*m, 7);
        ASSERT_NE(t, nullptr);
        tapCell(t, cellsWhere(t, true)[0]);
        tapCell(t, cellsWhere(t, false)[0]);
        director->queueTap(t->getRBottomButton()->getPosition());
        director->step(kFrame);
        ASSERT_TRUE(t->isFinished());
        auto d = report();
        EXPECT_EQ(d["rawHits"].GetInt(), 1);
        EXPECT_EQ(d["rawFails"].GetInt(), 1);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 4);
        EXPECT_EQ(d["eventsArray"].GetString(), std::string("#H#F#O#O#O#O"));
        // 1/5 × ½ × (2 − 1/10) × 100
        EXPECT_EQ(d["result"].GetInt(), 19);
        director->advance(2.5);
    }
}

// The button is not offered while it can do nothing.
TEST_F(ListRecallPlayTest, TheBottomRightButtonShowsWithTheGridOnly)
{
    host.speechSeconds = 2;
    ListRecallTest* t = launch(kWords, 1);
    ASSERT_NE(t, nullptr);
    while (!t->getPresentation()->isVisible()) director->step(kFrame);
    EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "during the list";
    while (t->getPresentation()->isVisible()) director->step(kFrame);
    EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "during the second instruction";
    t->menuRightBottomCallback(nullptr);
    EXPECT_FALSE(t->isFinished());
    waitForGrid(t);
    EXPECT_TRUE(t->getRBottomButton()->isVisible());
}

// Running out of time while the list is still on show: every target missed.
TEST_F(ListRecallPlayTest, ATimeOutDuringTheListCountsEveryTargetAsAnOmission)
{
    for (const Member* m : {&kWords, &kPictures}) {
        SCOPED_TRACE(m->name);
        host.reports.clear();
        ListRecallTest* t = launch(*m, 3);
        ASSERT_NE(t, nullptr);
        while (!t->getPresentation()->isVisible()) director->step(kFrame);
        t->setAvaibleTime(4);
        director->advance(5.5);
        ASSERT_TRUE(t->isFinished());
        EXPECT_EQ(t->getButtons().size(), 6u);
        auto d = report();
        EXPECT_EQ(d["expiredTime"].GetInt(), 1);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 3);
        EXPECT_EQ(d["result"].GetInt(), 0);
        EXPECT_GE(d["effectiveTime"].GetDouble(), 0.0) << "the list is no answering time";
        EXPECT_LT(d["effectiveTime"].GetDouble(), 0.01);
        director->advance(2.5);
    }
}

// The answering time leaves out the list and the second instruction.
TEST_F(ListRecallPlayTest, EffectiveTimeIsTheAnsweringTimeOnly)
{
    host.speechSeconds = 3;  // each spoken text, the second instruction too
    ListRecallTest* t = launchToGrid(kPictures, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_GE(t->getSecondInstructionTime(), 3.0f);
    const double gridAt = director->getTotalTime();
    director->advance(4.0);
    tapCell(t, cellsWhere(t, true)[0]);
    director->advance(2.0);
    const double answering = director->getTotalTime() - gridAt;
    t->menuRightBottomCallback(nullptr);
    ASSERT_TRUE(t->isFinished());
    auto d = report();
    EXPECT_NEAR(d["effectiveTime"].GetDouble(), answering, 0.1);
    // Two answers' worth: the time over the one touch.
    EXPECT_NEAR(d["averageReactionTime"].GetDouble(), answering, 0.1);
}

// The host says each word of the list as it is shown, in order; pictures
// are not spoken.
TEST_F(ListRecallPlayTest, TheHostSpeaksEachPresentedWordInOrder)
{
    for (const Member* m : {&kWords, &kPictures}) {
        SCOPED_TRACE(m->name);
        host.spoken.clear();
        ListRecallTest* t = launch(*m, 9);
        ASSERT_NE(t, nullptr);
        host.spoken.clear();  // the first instruction
        while (!t->getPresentation()->isVisible()) director->step(kFrame);
        while (t->getPresentation()->isVisible()) director->step(kFrame);
        std::vector<std::string> words = host.spoken;
        // The second instruction follows the list.
        ASSERT_FALSE(words.empty());
        EXPECT_EQ(words.back(), host.texts[std::string(t->getMember().keyPrefix) + "_audio2"]);
        words.pop_back();
        if (m->pictures)
            EXPECT_TRUE(words.empty());
        else
            EXPECT_EQ(words, t->getPresentedItems());
        waitForGrid(t);
        t->menuRightBottomCallback(nullptr);
        director->advance(2.5);
    }
}

// Picture names written with a capital still score (both sides of the
// comparison are lower-cased).
TEST_F(ListRecallPlayTest, APictureNameWithACapitalScoresAHit)
{
    writeCatalogue(5, 27, true);
    ListRecallTest* t = launchToGrid(kPictures, 4);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->getPresentedItems()[0][0], 'C');
    for (int k : cellsWhere(t, true)) tapCell(t, k);
    EXPECT_TRUE(t->isFinished());
    EXPECT_EQ(t->getFails(), 0);
    EXPECT_EQ(report()["result"].GetInt(), 100);
}

} // namespace
