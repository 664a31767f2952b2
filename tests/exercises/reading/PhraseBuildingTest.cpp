// Phrase building played through injected touches and keys on the real
// director.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ReadingFixture.h"
#include "exercises/reading/Reading1Test.h"

using namespace reading_tests;
using engine::KeyCode;
using exercises::Reading1Test;

namespace {

class PhraseBuildingTest : public ReadingFixture {
protected:
    void SetUp() override
    {
        ReadingFixture::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    // One phrase of the level's length, of these words.
    void onlyPhrase(int words, const std::string& text)
    {
        host.texts["testPhrase"] = text;
        writeAsset("phrasses.json", "{\"" + std::to_string(words) + "\": [\"testPhrase\"]}");
    }

    Reading1Test* launchToWords(int level)
    {
        auto* t = show<Reading1Test>(level);
        if (t) {
            EXPECT_TRUE(waitFor([&] { return t->isPicking(); })) << "the words never came";
        }
        return t;
    }

    // An item left on the grid whose word is (or is not) the current one.
    int itemFor(Reading1Test* t, bool right) const
    {
        const auto& items = t->getItems();
        const std::string& due = t->getWords()[std::min<size_t>(t->getStep(), t->getWords().size() - 1)];
        for (size_t k = 0; k < items.size(); ++k)
            if (items[k]->isEnabled() && (t->wordOf(items[k].get()) == due) == right) return static_cast<int>(k);
        return -1;
    }

    // R a right word, W a wrong one (where none is left: any word, and with
    // none left at all, where the first word was), B the bottom-right button.
    void play(Reading1Test* t, const std::string& picks)
    {
        for (char p : picks) {
            if (p == 'B') {
                tap(t->getRBottomButton()->getPosition());
                continue;
            }
            int k = itemFor(t, p == 'R');
            if (k < 0) k = itemFor(t, p != 'R');
            tap(k >= 0 ? t->getItemWorldPosition(k) : t->calculateFocusPos(0, 0));
        }
    }
};

TEST_F(PhraseBuildingTest, PicksScoreEachWordOnceAndTheClosingVoiceFollowsTheErrors)
{
    enum Voice { None, Positive, Negative };
    struct Case {
        const char* name;
        int level;
        const char* picks;
        int hits, fails, omissions;
        Voice voice;
        const char* events;
    };
    const Case cases[] = {
        {"level 1 in order", 1, "RRRR", 4, 0, 0, Positive, "#H#H#H#H"},
        {"two wrong picks on a word count one fail", 1, "WWRRRR", 3, 1, 0, Positive, "#F#F#H#H#H#H"},
        {"as many errors as first tries", 1, "WRWRRR", 2, 2, 0, Negative, "#F#H#F#H#H#H"},
        {"an error on the third word", 1, "RRWRR", 3, 1, 0, Positive, "#H#H#F#H#H"},
        // The last word's first pick ends the phrase; later picks do nothing.
        {"picks after the last word", 1, "RRRRWR", 4, 0, 0, Positive, "#H#H#H#H"},
        {"the bottom-right button leaves the rest as omissions", 4, "RRWB", 2, 1, 3, None, "#H#H#F#O#O#O"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.reports.clear();
        audio->clearCalls();
        Reading1Test* t = launchToWords(c.level);
        ASSERT_NE(t, nullptr);
        play(t, c.picks);
        director->advance(2.5);
        ASSERT_TRUE(t->isFinished());
        auto d = report();
        ASSERT_TRUE(d.IsObject() && d.HasMember("rawHits"));
        EXPECT_EQ(d["rawHits"].GetInt(), c.hits);
        EXPECT_EQ(d["rawFails"].GetInt(), c.fails);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), c.omissions);
        EXPECT_EQ(d["eventsArray"].GetString(), std::string(c.events));
        EXPECT_EQ(positiveVoicePlayed(), c.voice == Positive);
        EXPECT_EQ(negativeVoicePlayed(), c.voice == Negative);
        EXPECT_EQ(d["result"].GetInt(), 100 * c.hits / static_cast<int>(t->getWords().size()));
        director->advance(2.5);
    }
}

// Completing takes the 2 s pause off the answering time once, whatever is
// picked afterwards: no second closing call is latched.
TEST_F(PhraseBuildingTest, AFinishedPhraseIsClosedOnce)
{
    Reading1Test* t = launchToWords(1);
    ASSERT_NE(t, nullptr);
    play(t, "WRRRR");
    ASSERT_TRUE(t->isCompleted());
    const float played = t->getPlayTime();
    audio->clearCalls();
    // Touches where the words were, keys, and the word buttons called as
    // a key would.
    for (int k = 0; k < 4; ++k) tap(t->calculateFocusPos(k, 0));
    press(KeyCode::Left);
    settle();
    press(KeyCode::Enter);
    for (const auto& item : t->getItems()) t->selectWordCallback(item.get());
    t->menuRightBottomCallback(nullptr);
    EXPECT_FLOAT_EQ(t->getPlayTime(), played);
    EXPECT_FALSE(positiveVoicePlayed() || negativeVoicePlayed());
    EXPECT_EQ(t->getEventsArray(), "#F#H#H#H#H");
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    director->advance(2.1);
    EXPECT_TRUE(t->isFinished());
    EXPECT_EQ(host.reports.size(), 1u);
    // The pause is not answering time: 2 s came off the last second's count.
    auto d = report();
    EXPECT_LE(d["effectiveTime"].GetDouble(), d["totalTime"].GetDouble() - 2.0);
}

// "the" twice: either of its buttons is right at either of its places.
TEST_F(PhraseBuildingTest, ARepeatedWordIsRightOnEitherButton)
{
    onlyPhrase(5, "the cat sees the dog");
    Reading1Test* t = launchToWords(2);
    ASSERT_NE(t, nullptr);
    // The button of the second "the" (phrase position 3) for the first step.
    int second = -1;
    for (size_t k = 0; k < t->getItems().size(); ++k)
        if (t->getItems()[k]->getTag() == 3) second = static_cast<int>(k);
    ASSERT_GE(second, 0);
    tap(t->getItemWorldPosition(second));
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_EQ(t->getFails(), 0);
    play(t, "RRRR");
    EXPECT_EQ(t->getHits(), 5);
    EXPECT_EQ(t->getFails(), 0);
    EXPECT_TRUE(t->isCompleted());
}

TEST_F(PhraseBuildingTest, WithoutAPhraseItEndsAtOnceAndSaysWhy)
{
    const char* files[] = {"{\"4\": [", "{\"5\": [\"Reading1_phrase5_1\"]}", "{\"4\": []}", "[]",
                           "{\"4\": [\"noSuchKey\"]}"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        host.reports.clear();
        log.clear();
        writeAsset("phrasses.json", file);
        Reading1Test* t = show<Reading1Test>(1);
        ASSERT_NE(t, nullptr);
        director->advance(0.1);
        EXPECT_TRUE(t->isFinished());
        EXPECT_TRUE(t->getItems().empty());
        EXPECT_TRUE(logged("no phrase of 4 words")) << "not logged";
        auto d = report();
        ASSERT_TRUE(d.IsObject() && d.HasMember("result"));
        EXPECT_EQ(d["result"].GetInt(), 0);
        director->advance(3);
    }
}

TEST_F(PhraseBuildingTest, APhraseWithMoreWordsThanCellsIsSkipped)
{
    host.texts["tooLong"] = "one two three four five";
    host.texts["fits"] = "one two three four";
    writeAsset("phrasses.json", R"({"4": ["tooLong", "fits", "tooLong"]})");
    for (long seed : {1, 2, 3, 4}) {
        director->getRand48().seed48(seed);
        Reading1Test* t = launchToWords(1);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getPhraseKeys(), std::vector<std::string>{"fits"});
        EXPECT_EQ(t->getPhraseKey(), "fits");
        EXPECT_EQ(t->getItems().size(), 4u);
        EXPECT_TRUE(logged("tooLong has 5 words, more than the 4 cells"));
        tap(t->getRBottomButton()->getPosition());
        director->advance(3);
    }
}

TEST_F(PhraseBuildingTest, TheGridShowsEveryWordOnceInItsCell)
{
    for (int level : {1, 3, 6, 8, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Reading1Test* t = launchToWords(level);
        ASSERT_NE(t, nullptr);
        const auto& row = *t->getLevel();
        ASSERT_EQ(static_cast<int>(t->getWords().size()), row.words);
        EXPECT_EQ(t->getNumberOfTargets(), row.words);
        // The order is a permutation and cell k shows word order[k].
        std::vector<int> sorted = t->getOrder();
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < row.words; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
        for (size_t k = 0; k < t->getItems().size(); ++k) {
            const int column = static_cast<int>(k) / row.rows, r = static_cast<int>(k) % row.rows;
            EXPECT_EQ(t->getItems()[k]->getPosition(), t->calculateFocusPos(column, r));
            EXPECT_EQ(t->wordOf(t->getItems()[k].get()), t->getWords()[static_cast<size_t>(t->getOrder()[k])]);
        }
        // Columns across the screen, row 0 lowest.
        if (row.rows > 1) {
            EXPECT_LT(t->calculateFocusPos(0, 0).y, t->calculateFocusPos(0, 1).y);
        }
        EXPECT_FLOAT_EQ(t->calculateFocusPos(1, 0).x, 2 * 1920.0f / static_cast<float>(row.columns + 1));
        EXPECT_TRUE(t->getRBottomButton()->isVisible());
        tap(t->getRBottomButton()->getPosition());
        director->advance(3);
    }
}

TEST_F(PhraseBuildingTest, TheLevelSetsTheTimeAndATimeOutLeavesTheRestAsOmissions)
{
    struct Case {
        int level, selfAdministered;
        float time;
    };
    for (const Case& c : {Case{1, 0, 80}, Case{9, 0, 150}, Case{1, 1, 1600}}) {
        host::ContextManager::setSelfAdministratedTime(c.selfAdministered);
        Reading1Test* t = show<Reading1Test>(c.level);
        ASSERT_NE(t, nullptr);
        EXPECT_FLOAT_EQ(t->getAvaibleTime(), c.time);
        director->advance(3);
    }
    host::ContextManager::setSelfAdministratedTime(0);
    host.reports.clear();
    Reading1Test* t = launchToWords(1);
    ASSERT_NE(t, nullptr);
    play(t, "R");
    director->advance(81);
    ASSERT_TRUE(t->isFinished());
    auto d = report();
    EXPECT_EQ(d["expiredTime"].GetInt(), 1);
    EXPECT_EQ(d["rawHits"].GetInt(), 1);
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), 3);
}

// A word placed wraps the answer line before passing 80 % of the width,
// starting again at 15 %, one line lower.
TEST_F(PhraseBuildingTest, TheAnswerLineWraps)
{
    Reading1Test* t = launchToWords(1);
    ASSERT_NE(t, nullptr);
    const float W = 1920, step = Reading1Test::kLineStep * t->getWordScale();
    const engine::Vec2 a = t->calculateWordPos(500);
    const engine::Vec2 b = t->calculateWordPos(500);
    const engine::Vec2 c = t->calculateWordPos(248);  // ends exactly at 80 %
    const engine::Vec2 d = t->calculateWordPos(10);
    EXPECT_FLOAT_EQ(a.x, 0.15f * W + 250);
    EXPECT_FLOAT_EQ(b.x, 0.15f * W + 750);
    EXPECT_FLOAT_EQ(c.x, 0.15f * W + 1000 + 124);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(c.y, a.y);
    EXPECT_FLOAT_EQ(d.x, 0.15f * W + 5);
    EXPECT_FLOAT_EQ(d.y, a.y - step);
    EXPECT_FLOAT_EQ(t->getWordScale(), 1.0f) << "a four-word row needs no smaller words";
}

TEST_F(PhraseBuildingTest, KeysWalkTheWordsLeftAndReachTheContinueButton)
{
    onlyPhrase(4, "one two three four");
    Reading1Test* t = launchToWords(1);
    ASSERT_NE(t, nullptr);
    // A touch pick leaves the focus at none.
    const int first = itemFor(t, true);
    tap(t->getItemWorldPosition(first));
    EXPECT_EQ(t->getFocusIndex(), -1);
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    settle();
    // The first key goes to the first word left on the grid.
    press(KeyCode::Right);
    settle();
    const int firstLeft = first == 0 ? 1 : 0;
    EXPECT_EQ(t->getFocusIndex(), firstLeft);
    EXPECT_TRUE(t->getFocusFrame()->isVisible());
    // Right along the row to its end, then to the continue button.
    int last = 3;
    while (!t->getItems()[static_cast<size_t>(last)]->isEnabled()) --last;
    for (int guard = 0; t->getFocusIndex() != last && guard < 4; ++guard) {
        press(KeyCode::Right);
        settle();
    }
    EXPECT_EQ(t->getFocusIndex(), last);
    press(KeyCode::Right);
    settle();
    EXPECT_TRUE(t->getContinueFocus()->isVisible());
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    // Any other key brings the frame back to the word.
    press(KeyCode::Up);
    settle();
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    EXPECT_TRUE(t->getFocusFrame()->isVisible());
    EXPECT_EQ(t->getFocusIndex(), last);
    // Enter on a focused word picks it; on the continue button it ends.
    const bool right = t->wordOf(t->getItems()[static_cast<size_t>(last)].get()) == t->getWords()[1];
    press(KeyCode::Enter);
    settle();
    EXPECT_EQ(t->getEventsArray(), right ? "#H#H" : "#H#F");
    press(KeyCode::Right);
    settle();
    ASSERT_TRUE(t->getContinueFocus()->isVisible());
    press(KeyCode::Enter);
    EXPECT_TRUE(t->isFinished());
    EXPECT_EQ(report()["rawOmissionFails"].GetInt(), 2);
}

TEST_F(PhraseBuildingTest, AfterARightKeyPickTheFocusMovesToTheNearestWordLeft)
{
    onlyPhrase(7, "one two three four five six seven");
    Reading1Test* t = launchToWords(6);
    ASSERT_NE(t, nullptr);
    press(KeyCode::Right);
    settle();
    ASSERT_EQ(t->getFocusIndex(), 0);
    // Walk to the first word of the phrase by keys, then pick it.
    int target = -1;
    for (size_t k = 0; k < t->getItems().size(); ++k)
        if (t->getItems()[k]->getTag() == 0) target = static_cast<int>(k);
    const engine::Vec2 at = t->getItems()[static_cast<size_t>(target)]->getPosition();
    for (int guard = 0; t->getFocusIndex() != target && guard < 12; ++guard) {
        const engine::Vec2 f = t->getItems()[static_cast<size_t>(t->getFocusIndex())]->getPosition();
        press(at.x > f.x ? KeyCode::Right : at.x < f.x ? KeyCode::Left : at.y > f.y ? KeyCode::Up : KeyCode::Down);
        settle();
    }
    ASSERT_EQ(t->getFocusIndex(), target);
    press(KeyCode::Enter);
    settle();
    EXPECT_EQ(t->getHits(), 1);
    ASSERT_GE(t->getFocusIndex(), 0);
    EXPECT_NE(t->getFocusIndex(), target);
    // No word left on the grid is nearer than the new focus.
    const float d = t->getItems()[static_cast<size_t>(t->getFocusIndex())]->getPosition().distance(at);
    for (const auto& item : t->getItems())
        if (item->isEnabled()) {
            EXPECT_GE(item->getPosition().distance(at), std::floor(d));
        }
}

} // namespace
