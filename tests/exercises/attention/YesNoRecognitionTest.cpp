// Yes/no recognition of words and pictures: its blocks over many seeds,
// its answers by touch and key, the skip button, the self-administered
// study, the time it counts and its ends on thin catalogues.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "RecallFixture.h"

using namespace attention_tests;
using engine::KeyCode;
using exercises::kRecognitionLevels;
using Phase = exercises::RecognitionTest::Phase;

namespace {

// Base of the tests below, which drive word and picture recognition through the same steps: study,
// second instruction, tests, block end. Its helpers bring the exercise to a first test of a wanted
// kind or give it a small catalogue with known words. Waiting is done on the director's clock, so
// a test can pass minutes of study without taking them.
class YesNoRecognitionTest : public RecallFixture {
protected:
    void SetUp() override
    {
        RecallFixture::SetUp();
        // A skip raised in SetUp keeps the test body from running, so without the generated assets
        // these tests count as skipped and not as failed.
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    // Seeds until the first test of a block at `level` is studied (or new).
    RecognitionTest* launchToFirstTest(const RecognitionMemberCase& m, int level, bool studied)
    {
        for (long seed = 1; seed < 60; ++seed) {
            director->getRand48().seed48(seed);
            RecognitionTest* t = launch(m, level);
            // A launch that fails, or a test that never appears, gives up at once; a first test of
            // the wrong kind just moves on to the next seed.
            if (!t || !untilTestShown(t)) return nullptr;
            if (currentIsStudied(t) == studied) return t;
            director->advance(0.1);
        }
        return nullptr;
    }

    // A words catalogue of fixture keys, each with a text of its own.
    void writeWords(const std::map<std::string, std::vector<std::string>>& categories)
    {
        // The text starts as a single brace, so a size above 1 means a category is already written
        // and a comma is due. One category B with b1 gives {"B":["b1"]}. Keys go in unescaped and
        // must not hold quotes.
        std::string json = "{";
        for (const auto& [category, keys] : categories) {
            if (json.size() > 1) json += ",";
            json += "\"" + category + "\":[";
            for (size_t i = 0; i < keys.size(); ++i) {
                json += (i ? ",\"" : "\"") + keys[i] + "\"";
                // Items are told apart by their text, so two keys with one text would count as one
                // item; a text of its own keeps each key distinct.
                host.texts[keys[i]] = "text of " + keys[i];
            }
            json += "]";
        }
        writeAsset("Words2.json", json + "}");
    }
};

TEST_F(YesNoRecognitionTest, EveryBlockStudiesNDistinctItemsAndTestsUpToTOfThem)
{
    for (const auto& m : kRecognitionMembers) {
        for (int level = 1; level <= 10; ++level) {
            SCOPED_TRACE(std::string(m.name) + " level " + std::to_string(level));
            // Levels count from 1 and the table's rows from 0, so level 1 reads row 0.
            const auto& row = kRecognitionLevels[level - 1];
            // How many of a block's tests were studied, collected over the eight seeds; a set with
            // one value would mean the share is fixed.
            std::set<int> studiedAmongTests;
            for (long seed = 1; seed <= 8; ++seed) {
                // Seeds far apart: neighbouring ones give alike first draws.
                director->getRand48().seed48(7919 * seed * seed + 17);
                RecognitionTest* t = launchToStudy(m, level);
                ASSERT_NE(t, nullptr);
                ASSERT_EQ(t->getIterations(), row.blocks);
                const auto& studied = t->getStudiedItems();
                const auto& tests = t->getTestItems();
                ASSERT_EQ(static_cast<int>(studied.size()), row.studied);
                ASSERT_EQ(static_cast<int>(tests.size()), row.tests);
                // A set drops repeats, so equal sizes show that no item was drawn twice within the
                // block.
                EXPECT_EQ(std::set<std::string>(studied.begin(), studied.end()).size(), studied.size());
                EXPECT_EQ(std::set<std::string>(tests.begin(), tests.end()).size(), tests.size());
                int seen = 0;
                for (const std::string& item : tests) seen += t->isStudied(item) ? 1 : 0;
                // Recounted from the items themselves and compared with the exercise's own count,
                // so a new item that happens to match a studied one is caught.
                EXPECT_EQ(seen, t->getStudiedAmongTests()) << "a new item that was studied, or the reverse";
                studiedAmongTests.insert(seen);
                EXPECT_EQ(static_cast<int>(t->getStudyPanel()->getChildrenCount()), row.studied);
                EXPECT_TRUE(t->getStudyPanel()->isVisible());
                EXPECT_FALSE(t->getAnswerMenu()->isVisible()) << "Yes and No during the study";
                // Each test shows its own item, hidden until its turn.
                for (size_t k = 0; k < tests.size(); ++k) {
                    engine::Node* shown = t->getTestPanel()->getChildByTag(RecognitionTest::kTestBoxTag + static_cast<int>(k));
                    ASSERT_NE(shown, nullptr);
                    EXPECT_FALSE(shown->isVisible());
                    // The label sits inside the box for pictures but beside it, straight in the
                    // test panel, for words. Box and label tags run with the test's index, test 0
                    // having the bare base tag.
                    const auto* label = dynamic_cast<engine::Label*>(
                        m.pictures ? shown->getChildByTag(RecognitionTest::kTestLabelTag + static_cast<int>(k))
                                   : t->getTestPanel()->getChildByTag(RecognitionTest::kTestLabelTag + static_cast<int>(k)));
                    ASSERT_NE(label, nullptr);
                    EXPECT_EQ(label->getString(), tests[k]);
                }
                director->advance(0.1);
            }
            EXPECT_GE(studiedAmongTests.size(), 2u) << "the studied share of the tests never varies";
        }
    }
}

// Levels 7 to 10 take new test words from the studied words' categories;
// below, new words come from any category.
TEST_F(YesNoRecognitionTest, NewTestWordsFollowTheCategoryRule)
{
    for (int level : {3, 6, 7, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const bool rule = kRecognitionLevels[level - 1].categoryRule;
        // Counts new words from categories not studied. At levels without the rule there must be
        // some over the 12 seeds, or these levels would pass even if the rule were in force
        // everywhere.
        int outside = 0;
        for (long seed = 1; seed <= 12; ++seed) {
            director->getRand48().seed48(seed);
            RecognitionTest* t = launchToStudy(kWordRecognition, level);
            ASSERT_NE(t, nullptr);
            const auto& cats = t->getStudiedCategories();
            for (int e : t->getTestEntries()) {
                const auto& entry = t->getCatalogue()[static_cast<size_t>(e)];
                // The rule concerns new words alone; a studied one is from a studied category
                // anyway.
                if (t->isStudied(entry.identity)) continue;
                const bool inside = std::find(cats.begin(), cats.end(), entry.category) != cats.end();
                if (!inside) ++outside;
                if (rule) {
                    EXPECT_TRUE(inside) << entry.key << " from another category";
                }
            }
            director->advance(0.1);
        }
        if (!rule) {
            EXPECT_GT(outside, 0) << "the rule applies below level 7";
        }
    }
}

// A thin catalogue: the draws reach every entry, the last one too, and a
// studied category that runs out hands the new words to the others.
TEST_F(YesNoRecognitionTest, ThinCataloguesReachTheLastEntryAndFallBackToAllCategories)
{
    // Five entries for a level that takes five, so nothing is spare. A draw whose upper bound was
    // one too low would leave entry 4 out of all twenty blocks.
    writeWords({{"Animales", {"w1", "w2", "w3", "w4", "w5"}}});
    std::set<int> drawn;
    for (long seed = 1; seed <= 20; ++seed) {
        director->getRand48().seed48(seed);
        RecognitionTest* t = launchToStudy(kWordRecognition, 1);  // 4 studied + 1 test: all five items
        ASSERT_NE(t, nullptr);
        ASSERT_FALSE(t->isShortOfItems());
        for (int e : t->getStudiedEntries()) drawn.insert(e);
        for (int e : t->getTestEntries()) drawn.insert(e);
        director->advance(0.1);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4})) << "an entry is never drawn";

    // Level 7 needs 12 distinct words; the second category has few.
    writeWords({{"A", {"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10"}}, {"B", {"b1"}}, {"C", {"c1"}}});
    // Ten, one and one make exactly the 12 words of level 7, so once the new words use up the
    // studied categories the rest must come from elsewhere.
    bool fellBack = false;
    for (long seed = 1; seed <= 20; ++seed) {
        director->getRand48().seed48(seed);
        RecognitionTest* t = launchToStudy(kWordRecognition, 7);
        ASSERT_NE(t, nullptr);
        const auto& cats = t->getStudiedCategories();
        // Studied and tested words both leave the pool, so a word counts as free only if it is in
        // neither list.
        std::set<std::string> used(t->getStudiedItems().begin(), t->getStudiedItems().end());
        used.insert(t->getTestItems().begin(), t->getTestItems().end());
        for (int e : t->getTestEntries()) {
            const auto& entry = t->getCatalogue()[static_cast<size_t>(e)];
            // A test word from a studied category follows the rule and proves nothing about the
            // fall-back.
            if (std::find(cats.begin(), cats.end(), entry.category) != cats.end()) continue;
            fellBack = true;
            // Only once the studied categories had nothing left.
            for (const auto& other : t->getCatalogue()) {
                if (std::find(cats.begin(), cats.end(), other.category) != cats.end()) {
                    EXPECT_TRUE(used.count(other.identity)) << other.key << " was still free";
                }
            }
        }
        director->advance(0.1);
    }
    // Without one fall-back in twenty seeds the check inside the loop would have passed by never
    // running.
    EXPECT_TRUE(fellBack);
}

TEST_F(YesNoRecognitionTest, ACatalogueThatCannotServeTheLevelEndsAtOnceWithEveryTestMissed)
{
    struct Case {
        const char* name;
        bool pictures;
        const char* json;
        bool shortOf;
    };
    // Level 1 needs 5 distinct items. The first five rows leave fewer: a word without a text and a
    // picture without a frame are dropped, and perro listed twice is one item, which makes four.
    const Case cases[] = {
        {"a parse error", false, "{\"Animales\": [\"perro\"", true},
        {"four words for five", false, R"({"Animales": ["perro", "gato", "vaca", "leon"]})", true},
        {"words without texts", false, R"({"Animales": ["perro", "gato", "vaca", "leon", "noSuchWord"]})", true},
        {"one text twice", false, R"({"Animales": ["perro", "gato", "vaca", "leon"], "Otros": ["perro"]})", true},
        {"pictures without frames", true, R"({"Animales": ["perro", "gato", "vaca", "leon", "noSuchPicture"]})",
         true},
        // Entries that are no names are passed over; the rest serve the level.
        {"lists and names among other values", false,
         R"({"Animales": ["perro", 3, "gato", null, "vaca"], "n": 7, "Comida": ["pera", {"a": 1}, "pan"]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.reports.clear();
        log.clear();
        writeAsset(c.pictures ? "Objects1.json" : "Words2.json", c.json);
        RecognitionTest* t = launch(c.pictures ? kPictureRecognition : kWordRecognition, 1);
        ASSERT_NE(t, nullptr);
        director->advance(0.1);
        EXPECT_EQ(t->isShortOfItems(), c.shortOf);
        EXPECT_EQ(t->isFinished(), c.shortOf);
        if (!c.shortOf) {
            for (const auto& e : t->getCatalogue()) EXPECT_FALSE(e.identity.empty());
            // perro, gato, vaca, pera and pan: the numbers, the null, the object and the category
            // that is no list are left out.
            EXPECT_EQ(t->getCatalogue().size(), 5u);
            // This row gives a running exercise and no report, so the checks that follow do not
            // apply to it.
            director->advance(3);
            continue;
        }
        EXPECT_EQ(loggedCount("the exercise ends"), 1);
        auto d = report();
        ASSERT_TRUE(d.HasMember("result"));
        EXPECT_EQ(d["result"].GetInt(), 0);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 2) << "one test in each of two blocks";
        EXPECT_STREQ(d["eventsArray"].GetString(), "#O#O");
        EXPECT_TRUE(host.spoken.empty()) << "no instruction for an exercise that does not run";
        director->advance(3);
    }
}

TEST_F(YesNoRecognitionTest, AnswersScoreByTheItemAndTheButton)
{
    enum How { YesTouch, NoTouch, LeftKey, RightKey, None };
    struct Case {
        bool studied;
        How how;
        const char* events;
    };
    // Left stands for Yes and Right for No. Yes on a studied item and No on a new one are hits
    // (#H), the other two are fails (#F), and no answer is an omission (#O).
    const Case cases[] = {
        {true, YesTouch, "#H"}, {true, NoTouch, "#F"}, {false, YesTouch, "#F"}, {false, NoTouch, "#H"},
        {true, LeftKey, "#H"},  {true, RightKey, "#F"}, {false, LeftKey, "#F"}, {false, RightKey, "#H"},
        {true, None, "#O"},     {false, None, "#O"},
    };
    for (const auto& m : kRecognitionMembers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m.name) + (c.studied ? ", studied" : ", new") + ", answer " +
                         std::to_string(c.how));
            RecognitionTest* t = launchToFirstTest(m, 1, c.studied);  // one test a block, 5 s
            ASSERT_NE(t, nullptr);
            EXPECT_TRUE(t->getAnswerMenu()->isVisible());
            EXPECT_TRUE(t->getRBottomButton()->isVisible());
            director->advance(0.5);
            switch (c.how) {
            case YesTouch: tap(t->getButtonWorldPosition(true)); break;
            case NoTouch: tap(t->getButtonWorldPosition(false)); break;
            case LeftKey: press(KeyCode::Left); break;
            case RightKey: press(KeyCode::DpadRight); break;
            case None:
                // With the half second above, 4.4 s makes 4.9 s, just short of the limit; 0.2 s
                // more makes 5.1 s and passes it.
                director->advance(4.4);
                EXPECT_TRUE(t->isAwaitingAnswer()) << "the answer time is 5 s";
                director->advance(0.2);
                EXPECT_EQ(t->getPhase(), Phase::BlockEnd) << "the next comes at once";
                break;
            }
            EXPECT_EQ(t->getEventsArray(), c.events);
            EXPECT_FALSE(t->isAwaitingAnswer());
            if (c.how != None) {
                // A second press of either button is not taken.
                settle();
                tap(t->getButtonWorldPosition(true));
                tap(t->getButtonWorldPosition(false));
                press(KeyCode::Left);
                EXPECT_EQ(t->getEventsArray(), c.events);
                EXPECT_FALSE(t->getAnswerMenu()->isEnabled());
                // An answer is followed by a pause of half a second, which an omission does not
                // have; that is why the two ways reach the block's end by different advances.
                director->advance(0.5);
                EXPECT_EQ(t->getPhase(), Phase::BlockEnd);
            }
            EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "no skip after the last test";
            director->advance(2.1);
            EXPECT_EQ(t->getCurrentIteration(), 2) << "the second block";
            EXPECT_EQ(t->getPhase(), Phase::Study);
            director->advance(0.1);
        }
    }
}

// Every test of a five-test block takes its answer (the buttons come back
// on with each test).
TEST_F(YesNoRecognitionTest, EachTestOfAFiveTestBlockTakesItsAnswer)
{
    for (const auto& m : kRecognitionMembers) {
        SCOPED_TRACE(m.name);
        RecognitionTest* t = launchToStudy(m, 7);
        ASSERT_NE(t, nullptr);
        for (int k = 0; k < 5; ++k) {
            ASSERT_TRUE(untilTestShown(t, 30)) << "test " << k;
            EXPECT_EQ(t->getTestIndex(), k + 1);
            EXPECT_TRUE(t->getAnswerMenu()->isEnabled());
            director->advance(0.3);
            // Alternately by touch and by key.
            const bool studied = currentIsStudied(t);
            // Tests 1, 3 and 5 are answered by touch and 2 and 4 by key, right each time: Yes or
            // Left for a studied item, No or Right for a new one.
            if (k % 2 == 0)
                tap(t->getButtonWorldPosition(studied));
            else
                press(studied ? KeyCode::Left : KeyCode::Right);
        }
        EXPECT_EQ(t->getEventsArray(), "#H#H#H#H#H");
        director->advance(0.6);
        EXPECT_EQ(t->getPhase(), Phase::BlockEnd);
        director->advance(3);
    }
}

// The bottom-right button skips the test on screen as one omission, by
// touch or by down and Enter; it does nothing in the study, the second
// instruction or the pause after an answer.
TEST_F(YesNoRecognitionTest, TheSkipButtonActsOnlyWhileATestAwaitsItsAnswer)
{
    enum How { Touch, Keys };
    for (How how : {Touch, Keys}) {
        SCOPED_TRACE(how == Touch ? "touch" : "down and Enter");
        host.speechSeconds = 2;  // a second instruction that lasts
        RecognitionTest* t = launchToStudy(kWordRecognition, 5);  // three tests, 4 s each
        ASSERT_NE(t, nullptr);
        const engine::Vec2 button = t->getRBottomButton()->getPosition();
        // By keys the button takes two steps, Down to focus it and Enter to press it. Where a skip
        // is not allowed, Down must not even show the focus, which the checks on getContinueFocus
        // look for.
        auto skip = [&] {
            if (how == Touch) {
                tap(button);
            } else {
                press(KeyCode::Down);
                settle();
                press(KeyCode::Enter);
            }
            settle();
        };
        skip();
        EXPECT_EQ(t->getPhase(), Phase::Study);
        ASSERT_TRUE(waitFor([&] { return t->getPhase() == Phase::SecondInstruction; }, 15));
        skip();
        EXPECT_EQ(t->getPhase(), Phase::SecondInstruction);
        EXPECT_FALSE(t->getContinueFocus()->isVisible());
        ASSERT_TRUE(untilTestShown(t, 5));
        EXPECT_EQ(t->getEventsArray(), "");

        skip();
        EXPECT_EQ(t->getEventsArray(), "#O");
        EXPECT_EQ(t->getTestIndex(), 2) << "the next test at once";
        EXPECT_TRUE(t->isAwaitingAnswer());
        // An answer, then the button in the pause after it.
        tap(t->getButtonWorldPosition(currentIsStudied(t)));
        // The last answer has closed the test, so a skip taken here would add a second #O or pass
        // over test 3 unseen.
        skip();
        director->advance(0.5);
        EXPECT_EQ(t->getEventsArray(), "#O#H");
        EXPECT_EQ(t->getTestIndex(), 3) << "a test lost";
        EXPECT_FALSE(t->getContinueFocus()->isVisible());
        director->advance(10);
        host.speechSeconds = 0;
    }
}

TEST_F(YesNoRecognitionTest, SelfAdministeredStudyEndsOnceByATouchOrEnter)
{
    host::ContextManager::setSelfAdministratedTime(1);
    enum How { Touch, Enter, Centre };
    for (How how : {Touch, Enter, Centre}) {
        SCOPED_TRACE(how);
        RecognitionTest* t = launchToStudy(kPictureRecognition, 1);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isWaitingForTouch());
        press(KeyCode::Left);  // no answer yet: nothing happens
        settle();
        director->advance(60);
        EXPECT_EQ(t->getPhase(), Phase::Study) << "10 s × 100 of study";
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        switch (how) {
        case Touch: tap({300, 600}); break;
        case Enter: press(KeyCode::Enter); break;
        case Centre: press(KeyCode::DpadCenter); break;
        }
        EXPECT_EQ(t->getPhase(), Phase::SecondInstruction);
        EXPECT_FALSE(t->isWaitingForTouch());
        ASSERT_TRUE(untilTestShown(t, 5));
        // Kept to compare later: while the second study runs, the time of the first must stay as
        // it was recorded.
        const float studied = t->getStudyTimeSpent();
        // The test waits 500 s; the next block studies for 1000 s. The first
        // study's own time-out, 1000 s after it began, must not end the second.
        director->advance(520);
        ASSERT_EQ(t->getCurrentIteration(), 2);
        ASSERT_EQ(t->getPhase(), Phase::Study);
        // 60 + 520 + 500 = 1080 s have passed since the first study began, past its own time-out
        // at 1000 s. The second began roughly 560 s in and would run to about 1560 s, so the
        // exercise must still be studying.
        director->advance(500);
        EXPECT_EQ(t->getPhase(), Phase::Study) << "the first study ended twice";
        EXPECT_FLOAT_EQ(t->getStudyTimeSpent(), studied);
        t->finishTest();
        director->advance(3);
    }
}

// Effective time is the answering time: the study, the second instruction
// of every block and the pause before each block are left out.
TEST_F(YesNoRecognitionTest, EffectiveTimeCountsOnlyTheAnswering)
{
    host.speechSeconds = 3;
    host.reports.clear();
    RecognitionTest* t = launch(kWordRecognition, 3);  // 3 blocks of 2 tests
    ASSERT_NE(t, nullptr);
    for (int answer = 0; answer < 6; ++answer) {
        ASSERT_TRUE(untilTestShown(t, 40));
        director->advance(1.0);
        tap(t->dueAnswer()->at);
    }
    ASSERT_TRUE(waitFor([&] { return t->isFinished(); }, 10));
    auto d = report();
    // Six answers of 1 s, with a frame for each tap, and six pauses of 0.5 s come to about 9 s.
    // Counting one 3 s instruction by mistake would break the 0.3 s tolerance.
    EXPECT_NEAR(d["effectiveTime"].GetDouble(), 6 * (1.0 + kFrame) + 6 * 0.5, 0.3)
        << "six answers of a second, and the half-second pause after each";
    EXPECT_NEAR(t->getSecondInstructionTime(), 9, 0.2) << "three second instructions of 3 s";
    EXPECT_EQ(d["result"].GetInt(), 100);
    // The pauses are in the mean too: about 9 / 6 = 1.5 s, not the 1 s of the answer alone.
    EXPECT_NEAR(d["averageReactionTime"].GetDouble(), d["effectiveTime"].GetDouble() / 6, 0.01);
    host.speechSeconds = 0;
}

TEST_F(YesNoRecognitionTest, APerfectRunScores100AndReportsItsId)
{
    for (const auto& m : kRecognitionMembers) {
        // The two ends of the level table, each played with blocks × tests answers, and the
        // report's hits must come to the same number.
        for (int level : {1, 10}) {
            SCOPED_TRACE(std::string(m.name) + " level " + std::to_string(level));
            host.reports.clear();
            RecognitionTest* t = launch(m, level);
            ASSERT_NE(t, nullptr);
            const auto& row = kRecognitionLevels[level - 1];
            for (int answer = 0; answer < row.blocks * row.tests; ++answer) {
                ASSERT_TRUE(untilTestShown(t, 40));
                director->advance(0.4);
                // The point comes from the exercise's own due answer, so this run checks scoring
                // and reporting, not whether the items are told apart correctly.
                tap(t->dueAnswer()->at);
            }
            ASSERT_TRUE(waitFor([&] { return t->isFinished(); }, 10));
            auto d = report();
            EXPECT_EQ(d["exerciseID"].GetInt(), m.testId);
            EXPECT_EQ(d["result"].GetInt(), 100);
            EXPECT_EQ(d["rawHits"].GetInt(), row.blocks * row.tests);
            EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
            director->advance(3);
        }
    }
}

} // namespace
