#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ReasoningFixture.h"
#include "engine/KeyCode.h"
#include "exercises/reasoning/Reasoning10Test.h"
#include "framework/UiConstants.h"

using namespace engine;
using namespace reasoning_tests;
using exercises::HandPointer;
using exercises::Reasoning10Test;
using Feature = Reasoning10Test::Feature;

namespace {

// What is wrong with a board, or nothing: the odd shape alone has a value of
// the odd feature no other shape has; every other value of a varying feature
// occurs twice or more; a feature that does not vary is one value (letters:
// none).
std::string faultOf(const Reasoning10Test::Board& b, int features)
{
    int varying = 0;
    for (Feature f : {Feature::Form, Feature::Colour, Feature::Letter}) {
        const bool varies = b.varies[static_cast<int>(f)];
        varying += varies;
        std::map<int, int> count;
        for (const auto& s : b.shapes) ++count[Reasoning10Test::valueOf(s, f)];
        const int odd = Reasoning10Test::valueOf(b.shapes[static_cast<size_t>(b.odd)], f);
        if (!varies) {
            if (count.size() != 1) return "a fixed feature takes several values";
            if (f == Feature::Letter && odd != -1) return "letters on a board without letters";
            if (f == b.oddFeature) return "the odd feature does not vary";
            continue;
        }
        for (auto [value, times] : count) {
            if (value < 0 || value >= Reasoning10Test::kValues) return "a value out of the tables";
            const bool unique = times == 1;
            if (unique != (f == b.oddFeature && value == odd)) return "a value shown once that is not the odd one";
        }
        if (f == b.oddFeature && count[odd] != 1) return "the odd shape is not odd";
    }
    if (varying != features) return std::to_string(varying) + " features vary";
    return {};
}

class OddOneOutTest : public ReasoningFixture {
protected:
    Reasoning10Test* play(int level)
    {
        Reasoning10Test* t = launch<Reasoning10Test>(level);
        EXPECT_NE(t, nullptr);
        if (t) {
            EXPECT_TRUE(waitFor([t] { return t->isTouchEnabled(); }));
        }
        return t;
    }
    int wrongShape(Reasoning10Test* t) { return t->getBoard().odd == 0 ? 1 : 0; }
    void touch(Reasoning10Test* t, int i) { tap(t->shapeWorldPosition(i)); }
};

TEST_F(OddOneOutTest, EveryBoardHasExactlyOneOddShapeAndEveryOtherValueTwice)
{
    struct Case {
        int shapes;
        int features;
    };
    // The boards of the levels: 4, 6, 9 shapes with one feature varying; 9
    // with two; 9 and 12 with three.
    for (Case c : {Case{4, 1}, Case{6, 1}, Case{9, 2}, Case{9, 3}, Case{12, 3}}) {
        SCOPED_TRACE(std::to_string(c.shapes) + " shapes, " + std::to_string(c.features) + " features");
        std::map<Feature, int> oddFeatures;
        for (long seed = 1; seed <= 300; ++seed) {
            director->getRand48().seed48(seed);
            const auto b = Reasoning10Test::drawBoard(c.shapes, c.features);
            ASSERT_EQ(static_cast<int>(b.shapes.size()), c.shapes);
            ASSERT_EQ(faultOf(b, c.features), "") << "seed " << seed;
            ++oddFeatures[b.oddFeature];
        }
        // Each feature that can make the odd one does so in some boards.
        EXPECT_EQ(oddFeatures.size(), c.features == 3 ? 3u : 2u);
        EXPECT_EQ(oddFeatures.count(Feature::Letter), c.features == 3 ? 1u : 0u);
    }
}

TEST_F(OddOneOutTest, ThreeFailsAtLevelOneEndItWithTheMissingHitsAsOmissions)
{
    Reasoning10Test* t = play(1);
    ASSERT_NE(t, nullptr);
    touch(t, t->getBoard().odd);
    EXPECT_FLOAT_EQ(t->getHitsBar()->getPercentage(), 33);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(waitFor([t] { return t->isTouchEnabled(); }, 3));
        touch(t, wrongShape(t));
    }
    EXPECT_FLOAT_EQ(t->getFailsBar()->getPercentage(), 100);
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    ASSERT_TRUE(waitFor([&] { return !host.reports.empty(); }, 2.5));
    const auto r = report();
    EXPECT_EQ(r["exerciseID"].GetInt(), 73);
    EXPECT_EQ(r["rawHits"].GetInt(), 1);
    EXPECT_EQ(r["rawFails"].GetInt(), 3);
    EXPECT_EQ(r["rawOmissionFails"].GetInt(), 2);
    EXPECT_GE(r["result"].GetInt(), 0);
    // 1/3 × 0.5 × (2 − 3/3) × 100.
    EXPECT_EQ(r["result"].GetInt(), 16);
    EXPECT_EQ(r["eventsArray"].GetString(), std::string("#H#F#F#F#O#O"));
}

TEST_F(OddOneOutTest, AWrongShapeShrinksAndFadesAndTheOddOneGrows)
{
    Reasoning10Test* t = play(3);
    ASSERT_NE(t, nullptr);
    const int wrong = wrongShape(t), odd = t->getBoard().odd;
    audio->clearCalls();
    touch(t, wrong);
    EXPECT_TRUE(effectPlayed(framework::ui::kFailSound));
    director->advance(0.6);
    EXPECT_NEAR(t->getShapes()[static_cast<size_t>(wrong)]->getScale(), 2.0f * 0.75f, 1e-3);
    EXPECT_EQ(t->getShapes()[static_cast<size_t>(wrong)]->getOpacity(), 100);
    EXPECT_NEAR(t->getShapes()[static_cast<size_t>(odd)]->getScale(), 2.0f * 1.5f, 1e-3);
    // The next board comes two seconds after the answer.
    director->advance(1.5);
    EXPECT_TRUE(t->isTouchEnabled());
    EXPECT_EQ(t->getFails(), 1);
}

TEST_F(OddOneOutTest, KeysActOnlyWhileTheBoardTakesAnAnswer)
{
    Reasoning10Test* t = play(5);
    ASSERT_NE(t, nullptr);
    // Enter with nothing pointed at answers nothing.
    key(KeyCode::Enter);
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
    key(KeyCode::Right);
    EXPECT_EQ(t->getFocusIndex(), 0);
    EXPECT_TRUE(t->getPointer()->isVisible());
    key(KeyCode::Enter);
    EXPECT_EQ(t->getHits() + t->getFails(), 1);
    EXPECT_FALSE(t->getPointer()->isVisible());
    // In the two seconds after the answer the same board takes no other.
    for (KeyCode k : {KeyCode::Enter, KeyCode::DpadCenter, KeyCode::Left, KeyCode::Enter}) key(k);
    EXPECT_EQ(t->getHits() + t->getFails(), 1);
    EXPECT_EQ(t->getEventsArray().size(), 2u);
    ASSERT_TRUE(waitFor([t] { return t->isTouchEnabled(); }, 2.5));
    key(KeyCode::Up);
    EXPECT_EQ(t->getFocusIndex(), static_cast<int>(t->getShapes().size()) - 1);
}

TEST_F(OddOneOutTest, ThePointerGoesToTheNearestShapeOnTheKeysSideAndOnToTheButton)
{
    Reasoning10Test* t = play(10);
    ASSERT_NE(t, nullptr);
    // 4 × 3, the shapes column by column from the bottom left: 0 (0, 0), 1 (0, 1), 3 (1, 0).
    key(KeyCode::Down);
    EXPECT_EQ(t->getFocusIndex(), 0);
    // On the bottom row the hand, hanging below the point, stays on the screen.
    const HandPointer& hand = *t->getPointer();
    EXPECT_GE(hand.getPositionY() - hand.getContentSize().height, 0);
    key(KeyCode::Up);
    EXPECT_EQ(t->getFocusIndex(), 1);
    key(KeyCode::Right);
    EXPECT_EQ(t->getFocusIndex(), 4);
    key(KeyCode::Down);
    EXPECT_EQ(t->getFocusIndex(), 3);
    key(KeyCode::Down);
    EXPECT_TRUE(t->getContinueFocus()->isVisible()) << "down from the bottom row";
    key(KeyCode::Left);
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    EXPECT_EQ(t->getFocusIndex(), 3);
}

TEST_F(OddOneOutTest, TheEffectiveTimeLosesOnlyThePauseTimeSpent)
{
    // An answer, then "next" half a second into its feedback pause: the
    // pause counts 0.5 s, not 2 s, and the time is never negative.
    Reasoning10Test* t = play(1);
    ASSERT_NE(t, nullptr);
    director->advance(3.0);
    touch(t, t->getBoard().odd);
    director->advance(0.5);
    const float played = t->getPlayTime();
    tap(t->getRBottomButton()->getPosition());
    ASSERT_TRUE(waitFor([&] { return !host.reports.empty(); }, 1.0));
    const auto r = report();
    EXPECT_NEAR(t->getPauseSpent(), 0.5f, 0.05f);
    EXPECT_NEAR(r["effectiveTime"].GetDouble(), played - 0.5, 0.05);
    EXPECT_GT(r["effectiveTime"].GetDouble(), 0);
    // Two omissions: the average is over the one answer and one more.
    EXPECT_NEAR(r["averageReactionTime"].GetDouble(), r["effectiveTime"].GetDouble() / 2, 1e-3);

    // "Next" at once, before any answer: nothing is taken off.
    host.reports.clear();
    t = play(1);
    ASSERT_NE(t, nullptr);
    director->advance(1.2);
    tap(t->getRBottomButton()->getPosition());
    ASSERT_TRUE(waitFor([&] { return !host.reports.empty(); }, 1.0));
    EXPECT_FLOAT_EQ(t->getPauseSpent(), 0);
    EXPECT_GE(report()["effectiveTime"].GetDouble(), 1.0);
}

TEST_F(OddOneOutTest, TheCounterShowsTheSecondsLeftAndTheTimeEndsTheRun)
{
    Reasoning10Test* t = play(2);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getSecondsLabel()->getString(), "60");
    director->advance(10.2);
    EXPECT_EQ(t->getSecondsLabel()->getString(), std::to_string(60 - static_cast<int>(t->getPlayTime())));
    EXPECT_LE(std::stoi(t->getSecondsLabel()->getString()), 50);
    ASSERT_TRUE(waitFor([&] { return !host.reports.empty(); }, 52));
    const auto r = report();
    EXPECT_EQ(r["expiredTime"].GetInt(), 1);
    EXPECT_EQ(r["rawOmissionFails"].GetInt(), 4);
    EXPECT_EQ(t->getSecondsLabel()->getString(), "0");
}

} // namespace
