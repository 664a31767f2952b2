// The coin and the expression exercises: their questions, the answer
// buttons and keys, the ends of an iteration and the screens.
#include <algorithm>
#include <cstdlib>
#include <set>

#include "CalculationFixture.h"
#include "exercises/calculation/Calculation4Test.h"
#include "exercises/calculation/Calculation5Test.h"
#include "exercises/calculation/Calculation6Test.h"
#include "framework/UiConstants.h"

using namespace engine;
using exercises::Calculation4Test;
using exercises::Calculation5Test;
using exercises::Calculation6Test;
using exercises::ExpressionTest;
using exercises::TimedChoiceTest;

namespace {

// How to build one of the three exercises, for tables over them.
struct Kind {
    // Goes into each SCOPED_TRACE, so a failure inside a loop over the table names the exercise it
    // came from.
    const char* name;
    // A plain function pointer, so one table can hold instantiations for different classes. It
    // takes the fixture as an argument because the table is built before any test object exists.
    TimedChoiceTest* (*launch)(CalculationFixture&, int level, long seed);
    int testId;
    // True when the buttons stand in a column: the focus then moves with Up and Down, and Left and
    // Right are ignored. False means a row, where Left and Right move it.
    bool vertical;
    bool skipRecordsO;
    float seconds;  // at level 1
};

// Drives the exercises through one base pointer. A test normally calls start(), then alternates
// answer() with enough time for the feedback to pass, then waitForChoice() before the next answer.
class TimedChoicePlayTest : public CalculationFixture {
public:
    // Static, so that its address fits Kind::launch. The downcast holds because the tests pass
    // *this, and TEST_F derives every test here from TimedChoicePlayTest.
    template <class T>
    static TimedChoiceTest* launchKind(CalculationFixture& f, int level, long seed)
    {
        return static_cast<TimedChoicePlayTest&>(f).launch<T>(level, seed);
    }

protected:
    // Launches the exercise and returns only once its first question can be answered. By then
    // about 0.6 s of answering time has gone, which tests that measure time must reckon with. The
    // fixed default seed makes a run repeatable.
    TimedChoiceTest* start(const Kind& k, int level, long seed = 7)
    {
        t = k.launch(*this, level, seed);
        waitForChoice();
        return t;
    }
    // Waits for an active menu and an iteration that has not ended, so a call made during the
    // feedback goes on to the next question instead of returning at once.
    void waitForChoice()
    {
        // A fatal assertion leaves only this helper, not the calling test: start() still returns
        // t, and the test carries on after the recorded failure.
        ASSERT_TRUE(waitFor([&] { return t->isMenuActive() && !t->isIterationEnded(); }, 30)) << "no question came";
        director->advance(0.6);  // the buttons slide in
    }
    // Taps the right button or a wrong one. Call it only while a question is open, with the
    // buttons at rest in their slots.
    void answer(bool right)
    {
        // The wrong slot is the next one round: with three slots and the right answer in slot 2,
        // (2 + 1) % 3 gives slot 0. It needs at least two slots to differ from the right one.
        const int slot = right ? t->getRightSlot() : (t->getRightSlot() + 1) % t->getSlotCount();
        tap(t->buttonWorldPosition(slot));
    }
    // Right answers until the exercise has finished.
    void playOn()
    {
        // The limit of ten rounds stops the loop if the exercise never finishes, so callers assert
        // isFinished() themselves. After each answer, 2.1 s outlasts the feedback, and only an
        // unfinished exercise has another question to wait for.
        for (int i = 0; i < 10 && !t->isFinished(); ++i) {
            answer(true);
            director->advance(2.1);
            if (!t->isFinished()) waitForChoice();
        }
    }
    std::string slotText(int slot) const
    {
        for (auto& l : t->getOptionLabels())
            if (l->getPosition() == t->buttonInSlot(slot)->getPosition()) return l->getString();
        return "<none>";
    }

    // The exercise that waitForChoice(), answer(), playOn() and slotText() act on. start() sets
    // it; a test that calls launch directly must set it before using those helpers.
    TimedChoiceTest* t = nullptr;
};

// The last number is the answering time at level 1 only, so tests that rely on it must start at
// level 1.
const Kind kCoins{"coins", &TimedChoicePlayTest::launchKind<Calculation4Test>, 77, true, false, 20};
const Kind kResult{"result", &TimedChoicePlayTest::launchKind<Calculation5Test>, 83, false, true, 30};
const Kind kOperand{"operand", &TimedChoicePlayTest::launchKind<Calculation6Test>, 84, false, true, 30};
const Kind* const kKinds[] = {&kCoins, &kResult, &kOperand};

// ------------------------------------------------------------- the coins

TEST_F(TimedChoicePlayTest, CoinPricesAreFormattedInWholeCents)
{
    // An amount in cents and the text expected for it: 3 must be padded to "0.03", and 1234 splits
    // into 12 and 34.
    struct Case {
        int cents;
        const char* text;
    };
    for (Case c : {Case{0, "0.00"}, Case{3, "0.03"}, Case{50, "0.50"}, Case{100, "1.00"}, Case{1234, "12.34"}})
        EXPECT_EQ(Calculation4Test::formatCents(c.cents), c.text);
}

// Checks the dealt coins, the sum and the options against each other over many deals. The level
// doubles as the seed, so each row draws its own repeatable series.
TEST_F(TimedChoicePlayTest, EveryCoinIterationOffersTheSumAndDistinctPricesOneCoinAway)
{
    struct Case {
        int level, coins, options;
        float seconds;
    };
    // The coins are always one more than the level, while the buttons grow from 2 to 5 and the
    // time shrinks from 20 s to 12 s.
    for (Case c : {Case{1, 2, 2, 20}, Case{2, 3, 3, 20}, Case{5, 6, 4, 16}, Case{8, 9, 5, 14}, Case{10, 11, 5, 12}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        auto* coins = static_cast<Calculation4Test*>(start(kCoins, c.level, c.level));
        EXPECT_FLOAT_EQ(coins->getAvaibleTime(), c.seconds);
        EXPECT_EQ(coins->getIterations(), 4);
        for (int deal = 0; deal < 200; ++deal) {
            // The first round checks the deal that start() made; the later ones deal again in
            // place, which is much quicker than launching 200 exercises.
            if (deal > 0) coins->initElements();
            ASSERT_EQ(static_cast<int>(coins->getCoins().size()), c.coins);
            int sum = 0;
            // Adds the sum up afresh from the coin kinds, which are indices into kCoinCents, so
            // getSumCents() is checked against the coins really dealt.
            for (int e : coins->getCoinKinds()) sum += Calculation4Test::kCoinCents[e];
            ASSERT_EQ(coins->getSumCents(), sum);
            const std::vector<int> options = coins->getOptions();
            ASSERT_EQ(static_cast<int>(options.size()), c.options);
            // Option 0 is the right answer before the options are spread over the slots, which is
            // why the loop over the wrong ones starts at 1.
            EXPECT_EQ(options[0], sum);
            // A set drops duplicates, so equal sizes mean that no two buttons show the same price.
            EXPECT_EQ(std::set<int>(options.begin(), options.end()).size(), options.size()) << "distinct";
            for (size_t k = 1; k < options.size(); ++k) {
                EXPECT_GT(options[k], 0) << "positive";
                // The distance may go either way: for a sum of 50, both 30 and 70 are 20 cents
                // off, and 20 is the value of a coin.
                const int away = std::abs(options[k] - sum);
                EXPECT_TRUE(std::find(std::begin(Calculation4Test::kCoinCents), std::end(Calculation4Test::kCoinCents),
                                      away) != std::end(Calculation4Test::kCoinCents))
                    << options[k] << " is one coin from " << sum;
            }
            // From here on the shown buttons are checked, not just the numbers: the slot called
            // right must carry the text of the sum and the right tag.
            EXPECT_EQ(slotText(coins->getRightSlot()), Calculation4Test::formatCents(sum)) << "the right slot";
            EXPECT_EQ(coins->buttonInSlot(coins->getRightSlot())->getTag(), TimedChoiceTest::kRightTag);
            for (int s = 0; s < coins->getSlotCount(); ++s) EXPECT_NE(slotText(s), "0.00");
        }
    }
}

// Deals fixed coins whose sum is so small that few coins can be taken off it. A draw that kept
// trying for a lower price would then hang, so getting through the loops is part of the check.
TEST_F(TimedChoicePlayTest, SmallSumsTakeOnlyTheFreePricesBelowThemAndNeverDrawForEver)
{
    struct Case {
        int level;
        // Indices into kCoinCents. Their number suits the level: two at level 1, five at level 4,
        // nine at level 8.
        std::vector<int> kinds;
        std::set<int> below;  // the only prices a wrong button may have under the sum
    };
    // In the second row, five buttons need four wrong prices, but below 9 only 8, 7 and 4 are one
    // coin away and above zero.
    const Case cases[] = {
        {1, {0, 1}, {1, 2}},                       // 0.03: 0.02 or 0.01, never 0.03 - 2.00
        {8, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {8, 7, 4}},  // 0.09 with five buttons: one must go above
        {4, {3, 2, 4, 2, 3}, {49, 48, 45, 40, 30}},  // 0.50: 0.50 below would be nothing, not "0.00"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        auto* coins = static_cast<Calculation4Test*>(start(kCoins, c.level));
        for (int deal = 0; deal < 100; ++deal) {
            // The coins are given but the wrong prices are still drawn, so a hundred deals are
            // needed to see the different choices.
            coins->initElements(c.kinds);
            const std::vector<int> options = coins->getOptions();
            // Only prices below the sum are held to the list; one above it is accepted here,
            // whatever its distance.
            for (size_t k = 1; k < options.size(); ++k)
                if (options[k] < options[0]) {
                    EXPECT_TRUE(c.below.count(options[k])) << options[k];
                }
            EXPECT_EQ(std::set<int>(options.begin(), options.end()).size(), options.size());
        }
    }
}

// ------------------------------------------------------------ expressions

TEST_F(TimedChoicePlayTest, ExpressionsMultiplyFirstThenWorkFromTheLeft)
{
    // Operators are numbers: 1 adds, 2 subtracts, 3 multiplies. There is one fewer than there are
    // values, and operator i stands between values i and i + 1.
    struct Case {
        std::vector<int> values, operators;
        int result;
    };
    // The first row is 12 + 15 × 3 - 10 = 12 + 45 - 10 = 47. The second, 2 - 9 + 3, gives -4 from
    // the left but would give -10 if the addition came first. The last has no operator and returns
    // its only value.
    const Case cases[] = {
        {{12, 15, 3, 10}, {1, 3, 2}, 47},
        {{2, 9, 3}, {2, 1}, -4},
        {{9, 2, 3}, {2, 1}, 10},
        {{2, 3, 4, 5}, {3, 1, 3}, 26},
        {{10, 4, 3}, {2, 2}, 3},
        {{7}, {}, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpressionTest::calculateOperation(c.values, c.operators), c.result);
    // The two bytes are the multiplication sign × in UTF-8.
    EXPECT_EQ(ExpressionTest::convertToOperator(3), "\xC3\x97");
}

// Draws expressions straight through generateOperation() and holds every value and operator to the
// ranges in the level's own row, so changed level numbers are followed without editing this test.
TEST_F(TimedChoicePlayTest, EveryDrawnExpressionKeepsItsLevelsRulesAndHiddenPlace)
{
    for (const Kind* k : {&kResult, &kOperand}) {
        for (int level : {1, 5, 8, 9, 10}) {
            SCOPED_TRACE(std::string(k->name) + " level " + std::to_string(level));
            auto* e = static_cast<ExpressionTest*>(start(*k, level, level));
            const exercises::ExpressionLevel& row = e->getLevel();
            const bool operand = e->getMember().asked == exercises::Asked::Operand;
            // Adds up the expressions thrown away over all draws, to show at the end that the
            // range limits really came into play.
            int redrawn = 0;
            for (int draw = 0; draw < 150; ++draw) {
                // The hidden place is the first draw, kept over the redraws.
                director->getRand48().seed48(1000 + draw);
                const int h = framework::GenericTest::randomIndex(row.operands);
                // Rewinds the generator. Working out h has used up one number, and
                // generateOperation() must start from the same state to draw the same hidden
                // place.
                director->getRand48().seed48(1000 + draw);
                e->generateOperation();
                redrawn += e->getRedraws();
                const auto& v = e->getValues();
                const auto& ops = e->getOperators();
                ASSERT_EQ(static_cast<int>(v.size()), row.operands);
                ASSERT_EQ(ops.size() + 1, v.size());
                for (size_t i = 0; i < ops.size(); ++i) {
                    EXPECT_GE(ops[i], 1);
                    // operatorKinds is the highest operator allowed, so a level with 2 has only
                    // plus and minus, and one with 3 also multiplies.
                    EXPECT_LE(ops[i], row.operatorKinds);
                    if (i > 0) {
                        EXPECT_FALSE(ops[i] == 3 && ops[i - 1] == 3) << "no two × in a row";
                    }
                    const bool afterTimes = ops[i] == 3;
                    // A value right after × comes from the multiplication range, any other from
                    // the normal one.
                    const int lo = afterTimes ? row.mulLow : row.low;
                    // The upper bound is exclusive. The max keeps the range from being empty: if
                    // mulLow and mulHigh were both 2, hi would be 3 and 2 the one value allowed.
                    const int hi = afterTimes ? std::max(row.mulHigh, row.mulLow + 1) : row.high;
                    EXPECT_GE(v[i + 1], lo);
                    EXPECT_LT(v[i + 1], hi);
                }
                // The first value has no operator before it, so the loop above never reaches it,
                // and it always takes the normal range.
                EXPECT_GE(v[0], row.low);
                EXPECT_LT(v[0], row.high);
                const int V = ExpressionTest::calculateOperation(v, ops);
                EXPECT_EQ(e->getExpressionValue(), V);
                // With a hidden operand the result is shown on a card and must stay within 1 to
                // 99. When the result itself is asked, only the lower limit is checked.
                if (operand) {
                    EXPECT_GE(V, 1);
                    EXPECT_LE(V, 99);
                    EXPECT_EQ(e->getHiddenOperand(), h);
                    EXPECT_EQ(e->getValueToFind(), v[static_cast<size_t>(h)]);
                    const auto& cards = e->getCards();
                    // Three operands make 7 cards: three values, the two operators between them
                    // and two more, the last of which carries the result.
                    ASSERT_EQ(static_cast<int>(cards.size()), 2 * row.operands + 1);
                    // The hidden card already holds its text while it lies face down; turning it
                    // over only reveals it.
                    EXPECT_EQ(cards[static_cast<size_t>(e->getHiddenCard())]->getText(), std::to_string(v[static_cast<size_t>(h)]));
                    EXPECT_EQ(cards.back()->getText(), std::to_string(V));
                } else {
                    EXPECT_GE(V, 1);
                    EXPECT_EQ(e->getValueToFind(), V);
                }
            }
            // The lower levels may fit every draw into the range, so redraws are demanded from
            // level 5 on.
            if (level >= 5) {
                EXPECT_GT(redrawn, 0) << "some expressions were out of range";
            }
        }
    }
}

// Checks the wrong answers offered for both expression exercises over many deals, at levels with
// different numbers of options.
TEST_F(TimedChoicePlayTest, ExpressionOptionsAreDistinctNotNegativeAndOneIsTenAway)
{
    for (const Kind* k : {&kResult, &kOperand}) {
        for (int level : {1, 3, 6, 10}) {
            SCOPED_TRACE(std::string(k->name) + " level " + std::to_string(level));
            auto* e = static_cast<ExpressionTest*>(start(*k, level, level));
            const int A = e->getLevel().options;
            bool sawZero = false;
            for (int deal = 0; deal < 150; ++deal) {
                if (deal > 0) e->initElements();
                const std::vector<int> o = e->getOptions();
                const int R = e->getValueToFind();
                ASSERT_EQ(static_cast<int>(o.size()), A);
                EXPECT_EQ(o[0], R);
                EXPECT_EQ(std::set<int>(o.begin(), o.end()).size(), o.size());
                // Counts the options exactly ten from the answer. There must be just one when more
                // than three are offered, and none otherwise.
                int tenAway = 0;
                for (int x : o) {
                    EXPECT_GE(x, 0);
                    sawZero |= x == 0;
                    tenAway += std::abs(x - R) == 10;
                }
                EXPECT_EQ(tenAway, A > 3 ? 1 : 0);
                // For a small answer the one ten away must lie above it: for 4 it is 14, since -6
                // may not be offered. An answer of 10 goes up to 20 as well, not down to 0.
                if (A > 3 && R <= 10) {
                    EXPECT_TRUE(std::find(o.begin(), o.end(), R + 10) != o.end());
                }
                EXPECT_EQ(slotText(e->getRightSlot()), std::to_string(R));
            }
            // Zero is a matter of chance, so it is looked for over all 150 deals, and only at
            // level 1.
            if (level == 1) {
                EXPECT_TRUE(sawZero) << "a wrong option of 0 can appear";
            }
        }
    }
}

TEST_F(TimedChoicePlayTest, DealingTheCardsIsNotAnsweringTime)
{
    // Launches directly, because start() would wait until the dealing is over.
    auto* e = static_cast<ExpressionTest*>(kOperand.launch(*this, 8, 3));
    // waitForChoice() and answer() below work through t, so it has to be set by hand.
    t = e;
    ASSERT_TRUE(waitFor([&] { return e->isDealing(); }, 30));
    // Four operands: 4.5 s of dealing, the hidden card face down throughout.
    director->advance(4.0);
    EXPECT_FALSE(e->isMenuActive());
    // Each card must be face up exactly when its index is not the hidden one, so this checks both
    // sides in one comparison.
    for (size_t i = 0; i < e->getCards().size(); ++i)
        EXPECT_EQ(e->getCards()[i]->isFaceUp(), static_cast<int>(i) != e->getHiddenCard()) << i;
    waitForChoice();
    // Only the 0.6 s inside waitForChoice() may have counted. If the clock ran while the cards
    // were dealt, the value would be over 4 s.
    EXPECT_LT(e->getPlayTime(), 0.7f);
    director->advance(1.0);
    answer(true);
    director->advance(2.1);
    // The 1.6 s are 0.6 s from waitForChoice() and the 1.0 s after it; the 2.1 s of feedback must
    // not be added.
    EXPECT_NEAR(e->getEffectiveTime(), 1.6, 0.1) << "from the buttons to the answer";
}

TEST_F(TimedChoicePlayTest, TheHiddenCardTurnsOverWithThePageSoundAndBackFaceDown)
{
    auto* e = static_cast<ExpressionTest*>(start(kOperand, 3));
    const auto& hidden = e->getCards()[static_cast<size_t>(e->getHiddenCard())];
    EXPECT_FALSE(hidden->isFaceUp());
    // Forgets the sounds made so far, so the page sound found below can only come from after the
    // answer.
    audio->clearCalls();
    answer(false);
    director->advance(0.5);
    EXPECT_TRUE(hidden->isFaceUp()) << "the right solution shows the hidden operand";
    EXPECT_TRUE(effectPlayed(framework::ui::kPageSound));
    // 1.5 s after the answer the cards are down again, still before the next question, which comes
    // about 2 s after an answer.
    director->advance(1.0);
    for (auto& c : e->getCards()) EXPECT_FALSE(c->isFaceUp()) << "all turned down again";
}

// ---------------------------------------------------- shared: answers, ends

TEST_F(TimedChoicePlayTest, ARightAndAWrongAnswerScoreAndShowTheRightButton)
{
    for (const Kind* k : kKinds) {
        SCOPED_TRACE(k->name);
        host.reports.clear();
        start(*k, 5);
        EXPECT_EQ(t->getTestId(), k->testId);
        answer(false);
        EXPECT_TRUE(t->isIterationEnded());
        EXPECT_FALSE(t->isMenuActive());
        EXPECT_FALSE(t->getRBottomButton()->isVisible()) << "no skip during the feedback";
        EXPECT_EQ(t->getFails(), 1);
        director->advance(1.0);
        auto* right = t->buttonInSlot(t->getRightSlot());
        auto* face = static_cast<framework::Scale9Fake*>(right->getChildByTag(TimedChoiceTest::kFaceTag));
        EXPECT_EQ(face->piece(4)->getColor(), (Color3B{35, 110, 32})) << "the right button turns green";
        // Together with the 1.0 s above this makes the 2.1 s that carry the exercise past its
        // feedback.
        director->advance(1.1);
        waitForChoice();
        answer(true);
        EXPECT_EQ(t->getHits(), 1);
        EXPECT_EQ(t->getEventsArray().substr(0, 4), "#F#H");
        director->advance(2.1);
        waitForChoice();
        // Two of the four iterations are left. Three hits and one fail then give 100 × 3 / 4 = 75.
        playOn();
        ASSERT_TRUE(t->isFinished());
        auto d = report();
        EXPECT_EQ(d["exerciseID"].GetInt(), k->testId);
        EXPECT_EQ(d["rawHits"].GetInt(), 3);
        EXPECT_EQ(d["rawFails"].GetInt(), 1);
        EXPECT_EQ(d["result"].GetInt(), 75);
        director->advance(2.5);
    }
}

// The counterpart of the 75 above, at the highest level: with four hits and nothing missed, the
// result must reach the top of the scale.
TEST_F(TimedChoicePlayTest, APerfectRunScoresOneHundred)
{
    for (const Kind* k : kKinds) {
        SCOPED_TRACE(k->name);
        host.reports.clear();
        start(*k, 10);
        playOn();
        ASSERT_TRUE(t->isFinished());
        auto d = report();
        EXPECT_EQ(d["result"].GetInt(), 100);
        EXPECT_EQ(d["rawOmissionFails"].GetInt(), 0);
        director->advance(2.5);
    }
}

// Ends an iteration without an answer in both possible ways. They count alike as an omission but
// differ in the expired flag and, for the coins, in the event written.
TEST_F(TimedChoicePlayTest, ASkipAndATimeOutEachCountOneOmission)
{
    struct Case {
        const Kind* kind;
        bool timeOut;
        const char* events;
        int expired;
    };
    // Skipping the coins counts the omission but leaves the event text empty, while the two
    // expression exercises write #O. A time-out writes #O in all three.
    const Case cases[] = {
        {&kCoins, false, "", 0},     {&kCoins, true, "#O", 1},   {&kResult, false, "#O", 0},
        {&kResult, true, "#O", 1},   {&kOperand, false, "#O", 0}, {&kOperand, true, "#O", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind->name) + (c.timeOut ? " time-out" : " skip"));
        // Level 1, because Kind::seconds holds that level's limit. As start() has already used
        // about 0.6 s, waiting the full time overshoots by as much and lands inside the feedback.
        start(*c.kind, 1);
        if (c.timeOut)
            director->advance(c.kind->seconds);
        else
            tap(t->getRBottomButton()->getPosition());
        EXPECT_TRUE(t->isIterationEnded());
        EXPECT_EQ(t->getOmissionFails(), 1);
        EXPECT_EQ(t->getTimeExpired(), c.expired);
        EXPECT_EQ(t->getEventsArray(), c.events);
        director->advance(2.1);
        EXPECT_EQ(t->getCurrentIteration(), 2);
        EXPECT_EQ(t->getOmissionFails(), 1) << "once";
        EXPECT_EQ(t->getTimeExpired(), 0) << "a new iteration starts afresh";
    }
}

// Looks at the race between an answer and the clock: once an iteration has been ended by a tap,
// the time-out due a moment later must not end it again.
TEST_F(TimedChoicePlayTest, AnAnswerInTheLastFrameEndsTheIterationOnce)
{
    for (const Kind* k : kKinds) {
        for (const bool skip : {false, true}) {
            SCOPED_TRACE(std::string(k->name) + (skip ? " skip" : " answer"));
            start(*k, 1);
            // The loop below stops as soon as two more frames would pass the limit, so the tap
            // falls just before the time runs out.
            const float limit = t->getAvaibleTime();
            while (t->getPlayTime() + 2 * kFrame <= limit) director->step(kFrame);
            if (skip)
                tap(t->getRBottomButton()->getPosition());
            else
                answer(true);
            ASSERT_TRUE(t->isIterationEnded());
            // Keeps what the tap itself wrote, which differs between exercises and between answer
            // and skip; any later time-out would add to it.
            const std::string events = t->getEventsArray();
            director->advance(2.05);
            EXPECT_EQ(t->getCurrentIteration(), 2);
            EXPECT_EQ(t->getOmissionFails(), skip ? 1 : 0);
            EXPECT_EQ(t->getTimeExpired(), 0);
            EXPECT_EQ(t->getEventsArray(), events) << "no time-out after the end";
        }
    }
}

// The first key enters from the side it points away from: Up lands on slot 0 and Down on slot 2.
// The focus does not wrap round, so four times Up stays on 2.
TEST_F(TimedChoicePlayTest, FocusKeysMoveOverTheButtonsAndOnToTheBottomRightButton)
{
    using K = KeyCode;
    // Three buttons: slots 0 to 2, bottom to top in the coin column, left to
    // right in a row. -1: the bottom-right button has the focus (below the
    // column, after the row).
    struct Case {
        const Kind* kind;
        std::vector<K> keys;
        int focus;
    };
    const Case cases[] = {
        {&kCoins, {K::Up}, 0},
        {&kCoins, {K::Down}, 2},
        {&kCoins, {K::DpadUp, K::DpadUp}, 1},
        {&kCoins, {K::Up, K::Up, K::Up, K::Up}, 2},
        {&kCoins, {K::Up, K::Down}, -1},
        {&kCoins, {K::Up, K::Down, K::Up}, 0},
        {&kCoins, {K::Left, K::Right}, 0},  // left and right are not its keys: no focus
        {&kResult, {K::Right}, 0},
        {&kResult, {K::Left}, 2},
        {&kResult, {K::DpadRight, K::DpadRight}, 1},
        {&kResult, {K::Left, K::Left, K::Left}, 0},
        {&kResult, {K::Left, K::Right}, -1},
        {&kResult, {K::Left, K::Right, K::Left}, 2},
        {&kOperand, {K::Right, K::Right, K::Right, K::Right}, -1},
        {&kOperand, {K::DpadLeft, K::DpadLeft}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind->name) + " case " + std::to_string(&c - cases));
        // The expected slots assume three buttons, which level 3 gives; the assertion below stops
        // the test if that changes.
        start(*c.kind, 3);
        ASSERT_EQ(t->getSlotCount(), 3);
        for (K key : c.keys) {
            press(key);
            // Each own key shuts the input for a tenth of a second, so without this pause the next
            // key would be lost.
            settle();
        }
        // Only the row that starts with Left in the coin column uses keys which are not its own.
        // It must end without focus, so its slot number is not compared.
        const bool foreign = c.kind->vertical && c.keys.front() == K::Left;
        if (foreign) {
            EXPECT_EQ(t->getFocusIndex(), -1);
            EXPECT_FALSE(t->getFocusFrame()->isVisible());
        } else if (c.focus == -1) {
            // An index of -1 alone does not tell "no focus" from "focus on the bottom-right
            // button"; the visible frames do.
            EXPECT_TRUE(t->getContinueFocus()->isVisible());
            EXPECT_FALSE(t->getFocusFrame()->isVisible());
            press(K::Enter);
            EXPECT_EQ(t->getOmissionFails(), 1) << "Enter on the bottom-right button skips";
        } else {
            EXPECT_EQ(t->getFocusIndex(), c.focus);
            EXPECT_TRUE(t->getFocusFrame()->isVisible());
            // Gives the frame time to arrive, as its position must equal the button's exactly.
            director->advance(0.2);
            EXPECT_EQ(t->getFocusFrame()->getPosition(), t->buttonInSlot(c.focus)->getPosition());
            press(K::DpadCenter);
            // The focused slot may hold a right or a wrong answer, so only the sum of hits and
            // fails is known.
            EXPECT_EQ(t->getHits() + t->getFails(), 1) << "Enter answers the focused button";
            EXPECT_FALSE(t->getFocusFrame()->isVisible());
        }
        director->advance(2.5);
    }
}

TEST_F(TimedChoicePlayTest, OnlyOwnKeysLockTheInputAndTheBackKeyPausesCleanly)
{
    for (const Kind* k : kKinds) {
        SCOPED_TRACE(k->name);
        start(*k, 3);
        auto& dispatcher = director->getEventDispatcher();
        // One of the two keys belongs to each exercise, Up to the column and Right to the rows, so
        // the same pair locks the input in all three.
        press(KeyCode::Up);
        press(KeyCode::Right);
        EXPECT_FALSE(dispatcher.isEnabled()) << "one key per tenth of a second";
        EXPECT_FALSE(t->dueAnswer()) << "nothing is due during the lock-out";
        settle();
        EXPECT_TRUE(dispatcher.isEnabled());
        press(KeyCode::Back);
        EXPECT_TRUE(t->isPaused());
        EXPECT_TRUE(dispatcher.isEnabled()) << "the pause panel still hears";
        director->advance(2);
        // In the pause panel these two keys choose and press the button that resumes the exercise.
        press(KeyCode::Right);
        press(KeyCode::Enter);
        director->advance(0.7);
        EXPECT_FALSE(t->isPaused());
        EXPECT_TRUE(dispatcher.isEnabled());
        // Compared with itself rather than with a fixed slot, since only the fact that the key
        // still moves the focus matters here.
        const int focus = t->getFocusIndex();
        press(k->vertical ? KeyCode::Up : KeyCode::Right);
        settle();
        EXPECT_NE(t->getFocusIndex(), focus) << "keys still act after the pause";
        director->advance(31);
        t = nullptr;
    }
}

// Takes pictures of the three exercises in two languages and two frame shapes, for a person to
// look at. Nothing is compared; the test stops only if the question does not come.
TEST_F(TimedChoicePlayTest, Screens)
{
    for (const char* lang : {"en", "es"}) {
        loadTexts(lang);
        const std::string l = lang;
        for (const Size frame : {Size{1920, 1080}, Size{2400, 1080}}) {
            director->setFrameSize(frame);
            director->setDesignResolutionSize({1920, 1080});
            const std::string w = std::to_string(static_cast<int>(frame.width));
            // Launched directly, as the first picture shows the moment before the question.
            kCoins.launch(*this, 8, 5);
            director->advance(0.5);
            shoot("calc4-start-" + w + "-" + l + ".png");
            // The result of launch was not kept, so the exercise is picked up as the first child
            // of the running scene.
            t = static_cast<TimedChoiceTest*>(director->getRunningScene()->getChildren()[0].get());
            ASSERT_TRUE(waitFor([&] { return t->isMenuActive(); }, 30));
            // Half of the 0.6 s the buttons need, so that they are caught on their way in.
            director->advance(0.3);
            shoot("calc4-coming-" + w + "-" + l + ".png");
            director->advance(5);
            press(KeyCode::Up);
            settle();
            shoot("calc4-ring-" + w + "-" + l + ".png");
            answer(false);
            director->advance(1.2);
            shoot("calc4-wrong-" + w + "-" + l + ".png");
            director->advance(1.0);

            start(kResult, 10, 4);
            director->advance(3);
            shoot("calc5-level10-" + w + "-" + l + ".png");
            answer(true);
            director->advance(0.8);
            shoot("calc5-right-" + w + "-" + l + ".png");

            start(kOperand, 10, 4);
            director->advance(2);
            shoot("calc6-before-" + w + "-" + l + ".png");
            answer(false);
            director->advance(0.6);
            shoot("calc6-after-" + w + "-" + l + ".png");
            director->advance(3);
            t->menuPauseCallback(nullptr);
            director->advance(0.6);
            shoot("calc6-pause-" + w + "-" + l + ".png");
        }
        // These pictures come after the loop over the frames, so they show the wide frame, and
        // their names carry no width.
        start(kCoins, 1, 2);
        t->menuPauseCallback(nullptr);
        director->advance(0.6);
        shoot("calc4-pause-" + l + ".png");
        start(kResult, 1, 2);
        t->menuPauseCallback(nullptr);
        director->advance(0.6);
        shoot("calc5-pause-" + l + ".png");
        director->setFrameSize({1920, 1080});
        director->setDesignResolutionSize({1920, 1080});
    }
}

} // namespace
