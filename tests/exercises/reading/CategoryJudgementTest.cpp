// Category judgement: its draws over many seeds, its answers by touch and
// key, its time keeping and its ends on thin catalogues.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ReadingFixture.h"
#include "exercises/reading/Reading3Test.h"
#include "session/TestManager.h"

using namespace reading_tests;
using engine::KeyCode;
using exercises::CategorizedElement;
using exercises::Reading3Test;

namespace {

// Launches the exercise on a real director, moves its clock by hand and feeds it taps and key
// presses, then reads back the event string and the final report. A run goes from the category
// screen, through start(), to a series of items, with a pause after each answer and a new category
// screen for the next iteration. The random seed, the host's texts and reports, the log and the
// self-administered setting are shared with the exercise, so a test sets or clears what it needs
// before launching. The last suite goes through the session scene instead, to check the reported
// exercise number.
class CategoryJudgementTest : public ReadingFixture {
protected:
    void SetUp() override
    {
        ReadingFixture::SetUp();
        // A skip raised in SetUp keeps the test body from running, so the tests need not ask for
        // the assets again.
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    // Returns null when the exercise was not shown, which callers must check. A category screen
    // that never comes only records a failure, and the pointer is still returned.
    Reading3Test* launchToCategories(int level)
    {
        auto* t = show<Reading3Test>(level);
        if (t) {
            EXPECT_TRUE(waitFor([&] { return t->isWaitingForStart(); })) << "no category screen";
        }
        return t;
    }

    // From the category screen to the first item.
    void start(Reading3Test* t)
    {
        tap({300, 600});
        // A fatal assertion in a helper leaves only the helper; the calling test goes on after it.
        ASSERT_NE(t->getShownItem(), nullptr);
    }

    // The category index of each name of the catalogue the exercise read.
    static std::map<std::string, int> categoryOf(const Reading3Test* t)
    {
        // A name listed under two categories would keep the index of the later one.
        std::map<std::string, int> of;
        for (size_t c = 0; c < t->getCategories().size(); ++c)
            for (const std::string& n : t->getCategories()[c].names) of[n] = static_cast<int>(c);
        return of;
    }

    // The catalogue as a fixture: categories of real object names.
    void writeCatalogue(const std::string& json) { writeAsset(Reading3Test::kCatalogueFile, json); }
};

TEST_F(CategoryJudgementTest, DrawsFollowTheLevelOverManySeeds)
{
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto& row = exercises::kCategoryLevels[level - 1];
        int right = 0, total = 0, pictures = 0, words = 0;
        for (long seed = 1; seed <= 8; ++seed) {
            // Seeded before the launch, because the draws are made while the exercise starts; the
            // same seed then gives the same items.
            director->getRand48().seed48(seed);
            Reading3Test* t = launchToCategories(level);
            ASSERT_NE(t, nullptr);
            const auto of = categoryOf(t);
            ASSERT_EQ(static_cast<int>(t->getItems().size()), row.items);
            ASSERT_EQ(static_cast<int>(t->getNamed().size()), row.named);
            // The set serves twice: its size shows up a category named twice, and the items below
            // are looked up in it.
            const std::set<int> named(t->getNamed().begin(), t->getNamed().end());
            EXPECT_EQ(static_cast<int>(named.size()), row.named) << "a category named twice";
            std::set<std::string> rightNames;
            for (const auto& item : t->getItems()) {
                // A name that is not in the catalogue makes at() throw, which fails the test.
                const int category = of.at(item->getKey());
                EXPECT_EQ(named.count(category) == 1, item->isRight()) << item->getKey();
                if (item->isRight()) {
                    // Only right items must be unique within a launch; a wrong one may come again.
                    EXPECT_TRUE(rightNames.insert(item->getKey()).second) << "right item repeated: " << item->getKey();
                    ++right;
                }
                ++total;
                (item->getKind() == CategorizedElement::Picture ? pictures : words)++;
            }
            // The panel names the categories, joined.
            std::string joined;
            // Follows the order of getNamed(), so the label must list the categories in that same
            // order, with the host's text for each key.
            for (int c : t->getNamed())
                joined += (joined.empty() ? "" : ", ") + host.texts[t->getCategories()[static_cast<size_t>(c)].key];
            EXPECT_EQ(t->getCategoryLabel()->getString(), joined);
            EXPECT_TRUE(t->getCategoryLabel()->isVisible());
            director->advance(2);
        }
        // Judged over all eight seeds, since one launch of a mixed level could happen to draw a
        // single kind. A level of neither Word nor Picture must have shown both.
        EXPECT_EQ(pictures > 0, row.kind != CategorizedElement::Word);
        EXPECT_EQ(words > 0, row.kind != CategorizedElement::Picture);
        // Wide bounds for a random share: eight launches of six items make 48, so from 13 to 35
        // right ones pass.
        EXPECT_GT(right, total / 4) << "about half the items are right";
        EXPECT_LT(right, 3 * total / 4);
    }
}

TEST_F(CategoryJudgementTest, AnswersScoreByTheItemAndTheButton)
{
    enum How { YesTouch, NoTouch, LeftKey, RightKey };
    struct Case {
        bool rightItem;
        How how;
        const char* code;
    };
    // Touching yes or pressing Left claims that the item belongs to the named categories; no or
    // Right denies it. A claim that agrees with the item gives H, the other F, so all eight
    // pairings are covered.
    const Case cases[] = {
        {true, YesTouch, "H"}, {true, NoTouch, "F"}, {false, YesTouch, "F"}, {false, NoTouch, "H"},
        {true, LeftKey, "H"},  {true, RightKey, "F"}, {false, LeftKey, "F"}, {false, RightKey, "H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rightItem ? "right" : "wrong") + " item, answer " + std::to_string(c.how));
        Reading3Test* t = launchToCategories(1);
        ASSERT_NE(t, nullptr);
        start(t);
        // Let the items before one of the wanted kind run out unanswered.
        while (t->getShownItem()->isRight() != c.rightItem) {
            // Bounds the loop, so an iteration without the wanted kind fails here with a clear
            // message.
            ASSERT_LT(t->getCurrentItem(), 5) << "no item of that kind in this iteration";
            // Level 1 gives 5 s to answer, so 6 s covers the whole wait for the item to go.
            ASSERT_TRUE(waitFor([&] { return t->getShownItem() == nullptr; }, 6));
            ASSERT_TRUE(waitFor([&] { return t->getShownItem() != nullptr; }, 2));
        }
        const std::string before = t->getEventsArray();
        director->advance(0.5);
        switch (c.how) {
        case YesTouch: tap(t->getButtonWorldPosition(true)); break;
        case NoTouch: tap(t->getButtonWorldPosition(false)); break;
        case LeftKey: press(KeyCode::Left); break;
        case RightKey: press(KeyCode::Right); break;
        }
        // Compared with the string taken before the answer, so exactly one event must have been
        // added.
        EXPECT_EQ(t->getEventsArray(), before + "#" + c.code);
        EXPECT_EQ(t->getShownItem(), nullptr) << "the item stays after its answer";
        EXPECT_FALSE(t->getAnswerMenu()->isEnabled()) << "the buttons answer during the pause";
        // A second answer to the same item is not taken.
        tap(t->getButtonWorldPosition(true));
        EXPECT_EQ(t->getEventsArray(), before + "#" + c.code);
        director->advance(3);
    }
}

// An item not answered goes after D seconds; it is an omission when the
// iteration ends.
TEST_F(CategoryJudgementTest, AnItemNotAnsweredIsAnOmission)
{
    Reading3Test* t = launchToCategories(2);  // D = 4 s
    ASSERT_NE(t, nullptr);
    start(t);
    // Stops at 3.9 s and then at 4.1 s, either side of the 4 s limit.
    director->advance(3.9);
    EXPECT_NE(t->getShownItem(), nullptr);
    director->advance(0.2);
    EXPECT_EQ(t->getShownItem(), nullptr);
    EXPECT_EQ(t->getEventsArray(), "");
    // Answer the other five; the iteration ends with one "O".
    for (int i = 1; i < 6; ++i) {
        ASSERT_TRUE(waitFor([&] { return t->getShownItem() != nullptr; }, 2));
        // dueAnswer() gives the place of the correct button for the item on show, so each tap is a
        // hit.
        tap(t->dueAnswer()->at);
    }
    ASSERT_TRUE(waitFor([&] { return t->isWaitingForStart(); }, 3));
    // The omission stands last although the first item was the one missed: it is written when the
    // iteration closes, not when the item goes.
    EXPECT_EQ(t->getEventsArray(), "#H#H#H#H#H#O");
}

TEST_F(CategoryJudgementTest, EffectiveTimeLeavesOutTheCategoryScreenThePausesAndThePausePanel)
{
    host.reports.clear();
    Reading3Test* t = launchToCategories(1);
    ASSERT_NE(t, nullptr);
    for (int iteration = 0; iteration < 3; ++iteration) {
        ASSERT_TRUE(waitFor([&] { return t->isWaitingForStart(); }, 5));
        // Three such waits make 12 s, far beyond the tolerance below if they were counted.
        director->advance(4);  // reading the categories
        start(t);
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(waitFor([&] { return t->getShownItem() != nullptr; }, 2));
            director->advance(1.0);
            if (i == 2 && iteration == 1) {
                // Under the pause panel nothing counts.
                t->menuPauseCallback(nullptr);
                // If these 3 s counted, the total would pass 21 s and miss the expected 18.3.
                director->advance(3);
                t->menuResumeCallback(nullptr);
                director->advance(0.6);
            }
            tap(t->dueAnswer()->at);
        }
    }
    director->advance(1.5);
    ASSERT_TRUE(t->isFinished());
    auto d = report();
    // 18 answers after a second each (and the frame that delivers each tap).
    EXPECT_NEAR(d["effectiveTime"].GetDouble(), 18.3, 0.5);
    EXPECT_EQ(d["rawHits"].GetInt(), 18);
    EXPECT_EQ(d["result"].GetInt(), 100);
    EXPECT_NEAR(d["averageReactionTime"].GetDouble(), d["effectiveTime"].GetDouble() / 18, 0.01);
}

TEST_F(CategoryJudgementTest, ACatalogueThatCannotServeTheLevelEndsAtOnceAndSaysWhy)
{
    struct Case {
        const char* name;
        int level;
        const char* json;
    };
    // Level 1 needs a category besides the named one to draw wrong items from, and level 9 names
    // three, so it needs a fourth.
    const Case cases[] = {
        {"a parse error", 1, "{\"Animales\": [\"perro\""},
        {"no category for the wrong items", 1, R"({"Animales": ["perro", "gato", "vaca"]})"},
        {"three categories for three named ones", 9,
         R"({"Animales": ["perro"], "Comida": ["pera"], "Bebidas": ["leche"]})"},
        {"names without words", 1, R"({"Animales": ["perro"], "Nada": ["noSuchWord"]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.reports.clear();
        log.clear();
        writeCatalogue(c.json);
        // Uses show() directly, because no category screen comes here and launchToCategories()
        // would record a failure.
        Reading3Test* t = show<Reading3Test>(c.level);
        ASSERT_NE(t, nullptr);
        director->advance(0.1);
        EXPECT_TRUE(t->isFinished());
        EXPECT_TRUE(t->isShortOfData());
        EXPECT_TRUE(logged("the exercise ends"));
        auto d = report();
        ASSERT_TRUE(d.HasMember("result"));
        EXPECT_EQ(d["result"].GetInt(), 0);
        // Only one iteration's items count as omissions: 6 at level 1, where a full run has 18.
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), exercises::kCategoryLevels[c.level - 1].items);
        director->advance(3);
    }
}

// Named categories too small for all the right items an iteration may
// draw: the draws end, right items still never repeat.
TEST_F(CategoryJudgementTest, TooFewNamesForTheRightItemsStillEndTheDraws)
{
    // Two named categories offer four names at most (Animales and Comida) and three with Bebidas,
    // while about half of ten items should be right.
    writeCatalogue(R"({"Animales": ["perro", "gato"], "Comida": ["pera", "pan"], "Bebidas": ["leche"]})");
    bool ranOut = false;
    for (long seed = 1; seed <= 10; ++seed) {
        director->getRand48().seed48(seed);
        Reading3Test* t = launchToCategories(7);  // 10 items, 2 named
        ASSERT_NE(t, nullptr);
        // The list is still filled: with at most four right items, six or more are wrong ones,
        // drawn from the one or two names left and so repeated.
        ASSERT_EQ(t->getItems().size(), 10u);
        std::set<std::string> rightNames;
        for (const auto& item : t->getItems()) {
            if (item->isRight()) {
                EXPECT_TRUE(rightNames.insert(item->getKey()).second) << item->getKey();
            }
        }
        // Kept once true, since a single seed may ask for few right items and never run out.
        ranOut = ranOut || logged("ran out of objects");
        director->advance(2);
    }
    EXPECT_TRUE(ranOut) << "never drew more right items than there are";
}

TEST_F(CategoryJudgementTest, SelfAdministeredItemsWaitLongerAndCanBeSkipped)
{
    host::ContextManager::setSelfAdministratedTime(1);
    Reading3Test* t = launchToCategories(1);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "nothing to skip on the category screen";
    start(t);
    EXPECT_TRUE(t->getRBottomButton()->isVisible());
    // Far past the normal 5 s, yet well inside the 1500 s allowed here.
    director->advance(100);
    EXPECT_NE(t->getShownItem(), nullptr) << "5 s × 300 to answer";
    tap(t->getRBottomButton()->getPosition());
    EXPECT_EQ(t->getShownItem(), nullptr);
    // A skip writes its O at once, unlike an item that runs out, and it counts as answered.
    EXPECT_EQ(t->getEventsArray(), "#O");
    EXPECT_EQ(t->getAnsweredCount(), 1);
    EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "nothing to skip during the pause";
}

TEST_F(CategoryJudgementTest, CentreOrEnterStartsTheItemsToo)
{
    Reading3Test* t = launchToCategories(1);
    ASSERT_NE(t, nullptr);
    // Left means yes once an item shows, but it must not start the items.
    press(KeyCode::Left);  // no answer yet: nothing happens
    settle();
    EXPECT_TRUE(t->isWaitingForStart());
    press(KeyCode::DpadCenter);
    EXPECT_FALSE(t->isWaitingForStart());
    EXPECT_NE(t->getShownItem(), nullptr);
    EXPECT_FALSE(t->getCategoryPanel()->isVisible());
}

// Reading numbers 2 and 3 are the same exercise and both report as 62.
class CategoryJudgementIdTest : public CategoryJudgementTest, public ::testing::WithParamInterface<int> {};

TEST_P(CategoryJudgementIdTest, ReportsAs62)
{
    framework::SceneFlow::setSessionSceneFactory([] { return session::TestManager::createScene(); });
    // A plan of one exercise at level 1, whose number is the test's parameter.
    host.planning = "{\"accessType\":0,\"idUser\":3,\"idPlanning\":0,\"planifiedTests\":[" +
                    std::to_string(GetParam()) + "],\"planifiedLevels\":[1],\"planningTime\":0}";
    framework::SceneFlow::showSessionScene();
    // running() is tested first because it gives null until the session has brought up the
    // exercise.
    ASSERT_TRUE(waitFor([&] { return running<Reading3Test>() && !director->isInTransition(); }, 10));
    director->advance(1.5);
    // Ends the exercise unplayed; only the number in its report matters.
    running<Reading3Test>()->finishTest();
    ASSERT_FALSE(host.reports.empty());
    EXPECT_EQ(report()["exerciseID"].GetInt(), 62);
}

INSTANTIATE_TEST_SUITE_P(ReadingNumbers2And3, CategoryJudgementIdTest, ::testing::Values(61, 62));

} // namespace
