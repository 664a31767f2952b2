#include <gtest/gtest.h>

#include <set>

#include "MemoryTrialsFixture.h"
#include "exercises/memory/Memory9Tables.h"

using namespace trial_tests;
using engine::KeyCode;
using exercises::Memory9Test;

namespace {

// The shape card N-back on the real director, driven by touches and keys.
class NBackTest : public MemoryTrialsFixture {
protected:
    void SetUp() override
    {
        MemoryTrialsFixture::SetUp();
        if (!haveAssets) GTEST_SKIP() << "no generated assets";
    }

    // A point on the empty play area, clear of every button.
    static constexpr engine::Vec2 kElsewhere{150, 560};

    Memory9Test* launchToFirstCard(int level, int selfAdministered = 0)
    {
        auto* t = launch<Memory9Test>(level, selfAdministered);
        if (t) {
            EXPECT_TRUE(stepUntil([&] { return t->isScreenTouchEnabled(); })) << "no card to remember came";
        }
        return t;
    }

    // Deals the cards to remember by touch, up to the first question.
    void toQuestion(Memory9Test* t)
    {
        ASSERT_TRUE(stepUntil([&] { return t->isScreenTouchEnabled() || t->isWaitingForAnswer(); }));
        while (!t->isWaitingForAnswer()) {
            ASSERT_TRUE(t->isScreenTouchEnabled());
            tap(kElsewhere);
            ASSERT_TRUE(stepUntil([&] { return t->isScreenTouchEnabled() || t->isWaitingForAnswer(); }));
        }
    }

    engine::MenuItemSprite* rightButton(Memory9Test* t) const
    {
        return t->askedCard()->getIsCorrect() ? t->getYesButton() : t->getNoButton();
    }
    engine::MenuItemSprite* wrongButton(Memory9Test* t) const
    {
        return t->askedCard()->getIsCorrect() ? t->getNoButton() : t->getYesButton();
    }

    std::string tipText(Memory9Test* t) const { return t->getTipLabel()->getString(); }
};

// Over many seeds at every level: the first N cards are free, each later
// card either repeats the card N before it (about half the time) or shows
// another of the level's shapes; one colour for all.
TEST_F(NBackTest, EveryDealKeepsTheRulesOfItsLevel)
{
    auto* t = launch<Memory9Test>(1);
    ASSERT_NE(t, nullptr);
    for (int level = 1; level <= 10; ++level) {
        const exercises::NBackLevel& row = exercises::kNBackLevels[level - 1];
        int matches = 0, questions = 0;
        std::set<int> colours;
        for (long seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            director->getRand48().seed48(seed);
            const Memory9Test::Deal deal = Memory9Test::drawCards(row);
            ASSERT_EQ(static_cast<int>(deal.cards.size()), row.cards);
            ASSERT_GE(deal.colour, 0);
            ASSERT_LT(deal.colour, 6);
            colours.insert(deal.colour);
            for (int i = 0; i < row.cards; ++i) {
                const auto& card = deal.cards[static_cast<size_t>(i)];
                EXPECT_GE(card.shape, 0);
                EXPECT_LT(card.shape, row.shapes) << "card " << i;
                if (i < row.n) continue;
                const auto& earlier = deal.cards[static_cast<size_t>(i - row.n)];
                ++questions;
                if (earlier.isCorrect) {
                    ++matches;
                    EXPECT_EQ(card.shape, earlier.shape) << "a match that differs, card " << i;
                } else {
                    EXPECT_NE(card.shape, earlier.shape) << "a non-match with the same shape, card " << i;
                }
            }
            for (int i = row.cards - row.n; i < row.cards; ++i)
                EXPECT_FALSE(deal.cards[static_cast<size_t>(i)].isCorrect) << "no card follows card " << i;
        }
        const double share = static_cast<double>(matches) / questions;
        EXPECT_GT(share, 0.4) << "level " << level;
        EXPECT_LT(share, 0.6) << "level " << level;
        EXPECT_GT(colours.size(), 3u) << "level " << level;
    }
}

// What the level sets, and the deal the exercise builds from it: the cards
// in the card area, all of the drawn colour, face down.
TEST_F(NBackTest, TheLevelSetsCardsTargetsAndTime)
{
    struct Case {
        int level, selfAdministered;
        int cards, targets;
        float time;
    };
    for (const Case& c : {Case{1, 0, 11, 10, 8}, Case{4, 0, 17, 15, 7}, Case{9, 0, 15, 10, 8},
                          Case{10, 1, 20, 15, 601}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        auto* t = launch<Memory9Test>(c.level, c.selfAdministered);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->getIterations(), c.cards);
        EXPECT_EQ(t->getNumberOfTargets(), c.targets);
        EXPECT_EQ(t->getNumberOfNonTargers(), 0);
        EXPECT_FLOAT_EQ(t->getAvaibleTime(), c.time);
        ASSERT_EQ(static_cast<int>(t->getCards().size()), c.cards);
        for (const auto& card : t->getCards()) {
            EXPECT_EQ(card->getShapeColor(), t->getCardColour());
            EXPECT_FALSE(card->isFaceUp());
            EXPECT_EQ(card->getParent(), t->getCardArea());
        }
        EXPECT_EQ(t->getHint() != nullptr, c.selfAdministered == 1) << "the touch hint of self-administration";
    }
}

// The cards to remember: no answer is asked, the menu stays away, a touch
// (or Enter) deals the next card at once and the time limit alone deals it
// too; from card N on the menu shows, disabled, until the question opens.
TEST_F(NBackTest, TheCardsToRememberAskNothing)
{
    auto* t = launchToFirstCard(5);  // N = 3
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->getMenu()->isVisible());
    EXPECT_FALSE(t->dueAnswer());
    press(KeyCode::Left);  // keys answer nothing here
    EXPECT_EQ(t->getHits() + t->getFails() + t->getOmissionFails(), 0);

    tap(kElsewhere);
    EXPECT_EQ(t->getCurrentIteration(), 2) << "a touch deals the next card at once";
    EXPECT_FALSE(t->isScreenTouchEnabled());
    ASSERT_TRUE(stepUntil([&] { return t->isScreenTouchEnabled(); }));
    settle();
    press(KeyCode::Enter);
    EXPECT_EQ(t->getCurrentIteration(), 3) << "Enter deals it as a touch does";

    // Nothing touched: the limit deals the fourth card.
    ASSERT_TRUE(stepUntil([&] { return t->getCurrentIteration() == 4; }, 10));
    EXPECT_EQ(t->getTimeExpired(), 1);
    EXPECT_TRUE(t->getMenu()->isVisible()) << "card N: the menu comes, disabled";
    EXPECT_FALSE(t->getMenu()->isEnabled());
    EXPECT_EQ(t->getEventsArray(), "");
    ASSERT_TRUE(stepUntil([&] { return t->isWaitingForAnswer(); }, 5));
    EXPECT_TRUE(t->getMenu()->isEnabled());
    EXPECT_TRUE(t->getHand()->isVisible());
    EXPECT_EQ(t->askedCard(), t->getCards()[0].get());
}

// Right answers all along: every card scored, bars full, the best score.
TEST_F(NBackTest, RightAnswersScoreEveryCard)
{
    for (int level : {1, 6, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        host.reports.clear();
        auto* t = launchToFirstCard(level);
        ASSERT_NE(t, nullptr);
        const int targets = t->getNumberOfTargets();
        for (int q = 0; q < targets; ++q) {
            toQuestion(t);
            tapNode(rightButton(t));
            ASSERT_EQ(t->getHits(), q + 1);
            EXPECT_EQ(tipText(t), host.texts["Memory9_Hit"]);
        }
        ASSERT_TRUE(stepUntil([&] { return !host.reports.empty(); }, 10));
        auto d = report();
        EXPECT_EQ(d["exerciseID"].GetInt(), 39);
        EXPECT_EQ(d["result"].GetInt(), 100);
        EXPECT_EQ(d["rawHits"].GetInt(), targets);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
        std::string all;
        for (int q = 0; q < targets; ++q) all += "#H";
        EXPECT_EQ(std::string(d["eventsArray"].GetString()), all);
        EXPECT_FLOAT_EQ(t->getHitsBar()->getPercentage(), 100);
        EXPECT_FLOAT_EQ(t->getFailsBar()->getPercentage(), 0);
        director->advance(2.5);
    }
}

// A wrong answer is a fail: the asked card shows, the tip says so, the fails
// bar moves; the menu is faded and deaf until the next question.
TEST_F(NBackTest, AWrongAnswerIsAFail)
{
    auto* t = launchToFirstCard(3);
    ASSERT_NE(t, nullptr);
    toQuestion(t);
    exercises::ShapeCard* asked = t->askedCard();
    tapNode(wrongButton(t));
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_EQ(t->getOmissionFails(), 0);
    EXPECT_EQ(t->getEventsArray(), "#F");
    EXPECT_EQ(tipText(t), host.texts["Memory9_Fail"]);
    EXPECT_FALSE(t->getMenu()->isEnabled());
    EXPECT_FALSE(t->dueAnswer());
    director->advance(1.0);
    EXPECT_TRUE(asked->isFaceUp()) << "the asked card is shown";
    tapNode(t->getYesButton());
    press(KeyCode::Right);
    EXPECT_EQ(t->getHits() + t->getFails(), 1) << "no second answer to one question";
    director->advance(1.5);
    EXPECT_FLOAT_EQ(t->getFailsBar()->getPercentage(), static_cast<float>(100 / t->getNumberOfTargets()));
}

// A touch off the buttons while a question is open lets it go: an
// omission, never a fail, and the next card comes 2 s later, as after a
// time-out.
TEST_F(NBackTest, ATouchElsewhereIsAnOmissionAndTheNextCardComesTwoSecondsLater)
{
    auto* t = launchToFirstCard(1);
    ASSERT_NE(t, nullptr);
    toQuestion(t);
    const int iteration = t->getCurrentIteration();
    tap(kElsewhere);
    EXPECT_EQ(t->getOmissionFails(), 1);
    EXPECT_EQ(t->getFails(), 0);
    EXPECT_EQ(t->getEventsArray(), "#O");
    EXPECT_EQ(t->getTimeExpired(), 0) << "no limit ran out";
    EXPECT_EQ(tipText(t), host.texts["Memory9_Fail"]);
    director->advance(1.9);
    EXPECT_EQ(t->getCurrentIteration(), iteration);
    director->advance(0.2);
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
}

// A touch on "yes", "no" or the pause button is that button and nothing else.
TEST_F(NBackTest, ATouchOnAButtonIsOnlyThatButton)
{
    auto* t = launchToFirstCard(1);
    ASSERT_NE(t, nullptr);
    toQuestion(t);
    tapNode(t->getPauseButton());
    EXPECT_TRUE(t->isPaused());
    EXPECT_EQ(t->getOmissionFails(), 0);
    t->menuResumeCallback(nullptr);
    director->advance(0.6);
    ASSERT_TRUE(t->isWaitingForAnswer());
    for (engine::MenuItemSprite* b : {t->getYesButton(), t->getNoButton()}) {
        SCOPED_TRACE(b == t->getYesButton() ? "yes" : "no");
        toQuestion(t);
        const int answered = t->getHits() + t->getFails();
        tapNode(b);
        EXPECT_EQ(t->getHits() + t->getFails(), answered + 1);
        EXPECT_EQ(t->getOmissionFails(), 0);
    }
}

// Left is "yes" and right is "no", only while the menu takes answers.
TEST_F(NBackTest, ArrowKeysAnswerOnlyWhileTheMenuIsEnabled)
{
    auto* t = launchToFirstCard(2);
    ASSERT_NE(t, nullptr);
    toQuestion(t);
    const bool match = t->askedCard()->getIsCorrect();
    press(match ? KeyCode::DpadLeft : KeyCode::DpadRight);
    EXPECT_EQ(t->getHits(), 1);
    settle();
    press(KeyCode::Left);
    press(KeyCode::Right);
    EXPECT_EQ(t->getHits() + t->getFails(), 1) << "keys during the feedback";

    toQuestion(t);
    const bool second = t->askedCard()->getIsCorrect();
    press(second ? KeyCode::Right : KeyCode::Left);
    EXPECT_EQ(t->getFails(), 1);
    EXPECT_EQ(t->getEventsArray(), "#H#F");
}

// No answer in time: an omission, the limit ran out, and one advance; an
// answer just before the limit gets its 2 s and nothing more.
TEST_F(NBackTest, EachCardAdvancesOnce)
{
    {
        auto* t = launchToFirstCard(1);  // 8 s a card
        ASSERT_NE(t, nullptr);
        toQuestion(t);
        const int iteration = t->getCurrentIteration();
        ASSERT_TRUE(stepUntil([&] { return !t->isWaitingForAnswer(); }, 10));
        EXPECT_EQ(t->getOmissionFails(), 1);
        EXPECT_EQ(t->getEventsArray(), "#O");
        EXPECT_EQ(t->getTimeExpired(), 1);
        director->advance(2.1);
        EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
        director->advance(3.0);
        EXPECT_EQ(t->getCurrentIteration(), iteration + 1) << "the next card is still open";
    }
    host.reports.clear();
    auto* t = launchToFirstCard(1);
    ASSERT_NE(t, nullptr);
    toQuestion(t);
    // The last frame before the limit: the answer and the limit's end of the
    // card would fall on the same frame 2 s later.
    ASSERT_TRUE(stepUntil([&] { return t->getPlayTime() > t->getAvaibleTime() - kFrame; }, 10));
    ASSERT_TRUE(t->isWaitingForAnswer());
    const int iteration = t->getCurrentIteration();
    const int dealt = t->getDealt();
    tapNode(rightButton(t));
    EXPECT_EQ(t->getHits(), 1);
    director->advance(2.1);
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
    director->advance(0.6);
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1) << "a second advance skipped a card";
    director->advance(1.5);
    EXPECT_EQ(t->getDealt(), dealt + 1) << "one card dealt";
    EXPECT_EQ(t->getOmissionFails(), 0);
}

// Self-administered: a hundred times the response time, and the hint to
// touch while the cards to remember lie there.
TEST_F(NBackTest, SelfAdministeredCardsWaitForATouch)
{
    auto* t = launchToFirstCard(1, 1);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->getAvaibleTime(), 602);
    ASSERT_NE(t->getHint(), nullptr);
    EXPECT_TRUE(t->getHint()->isVisible());
    director->advance(30);
    EXPECT_EQ(t->getCurrentIteration(), 1) << "the card waits for a touch";
    tap(kElsewhere);
    EXPECT_FALSE(t->getHint()->isVisible());
    EXPECT_EQ(t->getCurrentIteration(), 2);
}

} // namespace
