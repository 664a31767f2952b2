#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "LongTermFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/UiConstants.h"

using namespace engine;
using namespace longterm_tests;

namespace {

class CardPairsTest : public LongTermFixture {};

// Over many seeds at every level: 2n cards, n distinct pictures each twice,
// and every card shows the picture of its pair id from the drawn deck.
TEST_F(CardPairsTest, EveryBoardHoldsEachOfItsPairsTwice)
{
    for (int level = 1; level <= 10; ++level) {
        const int n = exercises::kCardPairsLevels[level - 1].columns * exercises::kCardPairsLevels[level - 1].rows / 2;
        std::set<int> decks;
        for (int seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            director->getRand48().seed48(seed);
            MemoryLT1* t = cardsBoard(level);
            ASSERT_NE(t, nullptr);
            decks.insert(t->getDeckKind());
            EXPECT_EQ(t->getPairs(), n);
            ASSERT_EQ(t->getLayout().size(), static_cast<size_t>(2 * n));
            std::map<int, int> count;
            for (int id : t->getLayout()) {
                EXPECT_TRUE(id >= 0 && id < exercises::kDeckSize) << id;
                ++count[id];
            }
            EXPECT_EQ(count.size(), static_cast<size_t>(n)) << "n distinct pictures";
            for (auto [id, times] : count) EXPECT_EQ(times, 2) << "pair " << id;
            ASSERT_EQ(t->getCards().size(), t->getLayout().size());
            for (size_t k = 0; k < t->getCards().size(); ++k) {
                const Card& card = *t->getCards()[k];
                EXPECT_EQ(card.getTag(), t->getLayout()[k]);
                auto* picture = dynamic_cast<Sprite*>(card.getFacePicture()->getChildren().at(0).get());
                ASSERT_NE(picture, nullptr);
                EXPECT_EQ(picture->getSpriteFrame(), director->service<SpriteFrameCache>()
                                                         .getSpriteFrameByName(t->getDeck()[card.getTag()])
                                                         .get());
                EXPECT_TRUE(card.isBackShowing() && !card.isFaceUp() && card.isNeverSeen());
            }
        }
        EXPECT_EQ(decks, (std::set<int>{exercises::kFlagsDeck, exercises::kPortraitsDeck})) << "both decks come up";
    }
}

// Level 1 on a 16:9 screen: three columns of 270 × 285 cards 10 apart, the
// first column on the right, the first row on top, the grid's middle half a
// card below the screen's.
TEST_F(CardPairsTest, CardsStandByColumnFromTheRightAndByRowFromTheTop)
{
    MemoryLT1* t = cardsBoard(1);
    ASSERT_NE(t, nullptr);
    if (!haveAssets) GTEST_SKIP() << "no generated assets";
    EXPECT_FLOAT_EQ(t->getCardScale(), 1.5f);
    const Vec2 expected[6] = {{1240, 545}, {1240, 250}, {960, 545}, {960, 250}, {680, 545}, {680, 250}};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const Vec2 p = t->getCardWorldPosition(k);
        EXPECT_NEAR(p.x, expected[k].x, 0.01f);
        EXPECT_NEAR(p.y, expected[k].y, 0.01f);
    }
}

// The largest grids stay whole between the title bar and the bottom edge,
// clear of the bars and the bottom-right button, on 16:9 and wider screens.
TEST_F(CardPairsTest, EveryGridStaysOnScreenClearOfTheTitleBarsAndButton)
{
    for (Size frame : {Size{1920, 1080}, Size{2400, 1080}}) {
        director->setFrameSize(frame);
        director->setDesignResolutionSize({1920, 1080});
        for (int level = 1; level <= 10; ++level) {
            SCOPED_TRACE("level " + std::to_string(level) + " frame " + std::to_string(static_cast<int>(frame.width)));
            MemoryLT1* t = cardsBoard(level);
            ASSERT_NE(t, nullptr);
            const Rect title = t->getTitleBackground()->getBoundingBox();
            const Rect button = t->getRBottomButton()->getBoundingBox();
            const Rect hitsBar = t->getHitsBorder()->getBoundingBox(), failsBar = t->getFailsBorder()->getBoundingBox();
            for (auto& card : t->getCards()) {
                const Rect box = card->getBoundingBox();
                EXPECT_GE(box.getMinY(), 0);
                EXPECT_LE(box.getMaxY(), title.getMinY());
                EXPECT_FALSE(box.intersectsRect(button));
                EXPECT_FALSE(box.intersectsRect(hitsBar) || box.intersectsRect(failsBar));
            }
            EXPECT_GE(hitsBar.getMinY(), 0);
            EXPECT_LE(failsBar.getMaxY(), title.getMinY());
            if (frame.width == 1920) {
                EXPECT_FLOAT_EQ(t->getCardScale(), t->getLevel().cardScale) << "as the level says";
            }
        }
    }
}

TEST_F(CardPairsTest, TheLevelTableSetsTargetsTimeAndTheSelfAdministeredTimeIsTenfold)
{
    struct Case {
        int level;
        int pairs;
        float delay;
        float time;
    };
    const Case cases[] = {{1, 3, 3, 300}, {3, 5, 2, 200}, {4, 6, 2, 200}, {5, 8, 1, 150},
                          {7, 10, 1, 120}, {9, 12, 0.5f, 100}, {10, 15, 0.5f, 100}};
    for (int self : {0, 1}) {
        host::ContextManager::setSelfAdministratedTime(self);
        for (const Case& c : cases) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " self " + std::to_string(self));
            MemoryLT1* t = launch<MemoryLT1>(c.level);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->getIterations(), 1);
            EXPECT_EQ(t->getPairs(), c.pairs);
            EXPECT_EQ(t->getNumberOfTargets(), c.pairs);
            EXPECT_EQ(t->getNumberOfNonTargers(), 10);
            EXPECT_FLOAT_EQ(t->getLevel().wrongPairDelay, c.delay);
            EXPECT_FLOAT_EQ(t->getAvaibleTime(), c.time * (self ? 10.0f : 1.0f));
            EXPECT_EQ(t->getTestId(), 50);
            EXPECT_EQ(t->getFunctionId(), 6);
        }
    }
}

// Every pair found in turn: nothing fails, and the exercise ends 1 s after
// the last pair with the best score and the hits bar full.
TEST_F(CardPairsTest, PerfectPlayEndsOneSecondAfterTheLastPairWithFullMarks)
{
    MemoryLT1* t = cardsBoard(4);
    ASSERT_NE(t, nullptr);
    findAllPairs(t);
    EXPECT_EQ(t->getPairsLeft(), 0);
    EXPECT_FLOAT_EQ(t->getHitsBar()->getPercentage(), 100);
    EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "nothing to give up any more";
    director->advance(0.9);
    EXPECT_TRUE(host.reports.empty());
    director->advance(0.2);
    ASSERT_EQ(host.reports.size(), 1u);
    auto d = parse(host.reports[0]);
    EXPECT_EQ(d["exerciseID"].GetInt(), 50);
    EXPECT_EQ(d["result"].GetInt(), 100);
    EXPECT_EQ(d["rawHits"].GetInt(), 6);
    EXPECT_EQ(d["rawFails"].GetInt(), 0);
    EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
    EXPECT_STREQ(d["eventsArray"].GetString(), "#H#H#H#H#H#H");
}

// What a wrong pair costs: nothing when both cards are new, a fail once one
// of them has been seen. While a wrong pair shows, and on cards face up,
// touches do nothing.
TEST_F(CardPairsTest, AWrongPairFailsOnlyWhenOneOfItsCardsWasSeenBefore)
{
    enum class Step { NewPair, SeenAndNew, TouchDuringDelay, TouchMatched };
    struct Case {
        const char* name;
        Step step;
        int fails;
        bool flag;  // touches count after the step
    };
    const Case cases[] = {
        {"two new cards", Step::NewPair, 0, false},
        {"a seen card and a new one", Step::SeenAndNew, 1, false},
        {"a touch while a wrong pair shows", Step::TouchDuringDelay, 0, false},
        {"a touch on a matched card", Step::TouchMatched, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryLT1* t = cardsBoard(5);
        ASSERT_NE(t, nullptr);
        const auto [a, b] = twoOfDifferentPairs(t);
        const float delay = t->getLevel().wrongPairDelay;
        switch (c.step) {
        case Step::NewPair:
            tapCard(t, a);
            tapCard(t, b);
            break;
        case Step::SeenAndNew: {
            tapCard(t, a);
            tapCard(t, b);
            director->advance(delay + 0.4);
            // Card a was seen; a card of a third pair with it is a miss to remember.
            int third = -1;
            for (int k = 0; k < static_cast<int>(t->getLayout().size()); ++k)
                if (t->getLayout()[k] != t->getLayout()[a] && t->getLayout()[k] != t->getLayout()[b]) third = k;
            tapCard(t, third);
            tapCard(t, a);
            break;
        }
        case Step::TouchDuringDelay: {
            tapCard(t, a);
            tapCard(t, b);
            director->advance(delay / 2);
            const int other = pairOf(t, t->getLayout()[a]).second;
            tapCard(t, other);
            EXPECT_FALSE(t->getCards()[other]->isFaceUp()) << "not turned";
            EXPECT_EQ(t->getFirstCard(), nullptr);
            break;
        }
        case Step::TouchMatched: {
            const auto [p, q] = pairOf(t, t->getLayout()[a]);
            tapCard(t, p);
            tapCard(t, q);
            director->advance(0.5);
            tapCard(t, p);
            EXPECT_TRUE(t->getCards()[p]->isFaceUp()) << "stays face up";
            EXPECT_EQ(t->getFirstCard(), nullptr) << "not taken as a first card";
            EXPECT_EQ(t->getHits(), 1);
            break;
        }
        }
        EXPECT_EQ(t->getFails(), c.fails);
        EXPECT_EQ(t->isTouchEnabled(), c.flag);
        EXPECT_FLOAT_EQ(t->getFailsBar()->getPercentage(), 10.0f * static_cast<float>(c.fails));
        if (!c.flag) {
            // After the delay the wrong pair turns back and touches count again.
            director->advance(delay + 0.4);
            EXPECT_TRUE(t->isTouchEnabled());
            for (auto& card : t->getCards()) EXPECT_TRUE(card->isBackShowing());
        }
    }
}

// Eleven remembered misses: the count goes on, the bar stops full, and the
// report holds ten, scoring half of what was found.
TEST_F(CardPairsTest, ElevenFailsReportTenWithTheFailsBarFull)
{
    MemoryLT1* t = cardsBoard(5);
    ASSERT_NE(t, nullptr);
    const auto [a, b] = twoOfDifferentPairs(t);
    const float delay = t->getLevel().wrongPairDelay;
    for (int i = 0; i < 12; ++i) {
        tapCard(t, a);
        tapCard(t, b);
        director->advance(delay + 0.4);
    }
    EXPECT_EQ(t->getFails(), 11) << "the first miss of two new cards is free";
    EXPECT_FLOAT_EQ(t->getFailsBar()->getPercentage(), 100);
    findAllPairs(t);
    director->advance(1.2);
    ASSERT_EQ(host.reports.size(), 1u);
    auto d = parse(host.reports[0]);
    EXPECT_EQ(d["rawFails"].GetInt(), 10);
    EXPECT_EQ(d["fails"].GetInt(), 100);
    EXPECT_EQ(d["result"].GetInt(), 50);
}

// Giving up with the bottom-right button and running out of time end the
// game alike: the pairs not found are omissions, one "O" each.
TEST_F(CardPairsTest, TheButtonAndTheTimeLimitLeaveThePairsNotFoundAsOmissions)
{
    for (bool timeOut : {false, true}) {
        SCOPED_TRACE(timeOut ? "time limit" : "button");
        MemoryLT1* t = cardsBoard(3);
        ASSERT_NE(t, nullptr);
        const auto [p, q] = pairOf(t, t->getLayout()[0]);
        tapCard(t, p);
        tapCard(t, q);
        if (timeOut) {
            director->advance(t->getAvaibleTime() + 1.5);
        } else {
            tap(t->getRBottomButton()->getPosition());
        }
        ASSERT_EQ(host.reports.size(), 1u);
        auto d = parse(host.reports[0]);
        EXPECT_EQ(d["rawHits"].GetInt(), 1);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 4);
        EXPECT_STREQ(d["eventsArray"].GetString(), "#H#O#O#O#O");
        const std::string times = d["timeArray"].GetString();
        EXPECT_EQ(std::count(times.begin(), times.end(), '#'), 1) << "omissions carry no time: " << times;
        EXPECT_EQ(d["expiredTime"].GetInt(), timeOut ? 1 : 0);
        EXPECT_EQ(d["result"].GetInt(), 20);
        host.reports.clear();
    }
}

// The demonstration plays over and over with the same nodes each time, and
// the first touch or key ends it once: the instruction follows, the pause
// comes back, and a second touch or key starts nothing more.
TEST_F(CardPairsTest, TheDemonstrationLoopsWithoutPilingUpAndEndsOnce)
{
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "a key" : "a touch");
        MemoryLT1* t = launch<MemoryLT1>(2);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->isTutorialRunning());
        EXPECT_FALSE(t->getPauseButton()->isEnabled());
        const size_t children = t->getChildrenCount();
        const size_t nodes = t->getTutorialNodes().size();
        director->advance(9.5 * 3);
        EXPECT_EQ(t->getTutorialRuns(), 3);
        EXPECT_EQ(t->getChildrenCount(), children) << "each run replaces the last one's nodes";
        EXPECT_EQ(t->getTutorialNodes().size(), nodes);
        EXPECT_EQ(t->getCurrentIteration(), 0);
        EXPECT_FALSE(t->isScheduled("timer")) << "the clock waits for the game";

        if (byKey)
            press(KeyCode::Right);
        else
            tap({300, 700});
        EXPECT_FALSE(t->isTutorialRunning());
        EXPECT_TRUE(t->getTutorialNodes().empty());
        EXPECT_TRUE(t->getPauseButton()->isEnabled());
        EXPECT_TRUE(t->isScheduled("timer"));
        EXPECT_TRUE(t->isScheduled("waitAudioInstructions"));
        const size_t spoken = host.spoken.size();
        if (byKey)
            press(KeyCode::Enter);
        else
            tap({300, 700});
        EXPECT_EQ(host.spoken.size(), spoken) << "the instruction once";
        director->advance(12);
        EXPECT_EQ(t->getTutorialRuns(), 3) << "no run after the end";
        EXPECT_TRUE(t->isBoardShown());
        EXPECT_EQ(t->getCurrentIteration(), 1);
    }
}

// A turn: a quarter turn, the sides swapped edge-on, the rest of the turn,
// with the page sound only when the game turns it.
TEST_F(CardPairsTest, ATurnSwapsTheSidesEdgeOnAndOnlyTheGameTurnsWithSound)
{
    MemoryLT1* t = cardsBoard(1);
    ASSERT_NE(t, nullptr);
    Card& card = *t->getCards()[0];
    audio->clearCalls();
    tapCard(t, 0);
    EXPECT_TRUE(card.isFaceUp());
    EXPECT_TRUE(card.isBackShowing()) << "until the middle of the turn";
    EXPECT_TRUE(effectPlayed(framework::ui::kPageSound));
    director->advance(0.1);
    EXPECT_FALSE(card.getFacePicture()->isVisible());
    director->advance(0.1);
    EXPECT_TRUE(card.getFacePicture()->isVisible());
    EXPECT_FALSE(card.getBackPicture()->isVisible());
    EXPECT_FALSE(card.isBackShowing());
    director->advance(0.2);
    EXPECT_NEAR(card.getRotationY(), 360, 0.01f);

    auto quiet = Card::cardWithFile("espana.png", "card-back.png");
    t->addChild(quiet);
    audio->clearCalls();
    quiet->flipTutorial();
    director->advance(0.3);
    EXPECT_FALSE(quiet->isBackShowing());
    EXPECT_FALSE(effectPlayed(framework::ui::kPageSound));
}

} // namespace
