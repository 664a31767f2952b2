/*
 * Drives the shape series exercise from its drawing of a series to its final report, partly
 * through static functions and partly through a launched exercise. The static tests seed the
 * director's random generator and then examine the forms, colours, answer and distractors that
 * come back. The others launch the exercise, move the director's clock past the presentation, and
 * answer by touch, key or button before reading counters, events and positions. The order matters
 * throughout: seed before drawing or launching, and wait for touch to be enabled before picking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ReasoningFixture.h"
#include "engine/KeyCode.h"
#include "exercises/reasoning/Reasoning12Test.h"
#include "framework/UiConstants.h"

using namespace engine;
using namespace reasoning_tests;
using exercises::Reasoning12Test;
using Piece = Reasoning12Test::Piece;

namespace {

class ShapeSeriesTest : public ReasoningFixture {
protected:
    // The exercise with its candidates up.
    Reasoning12Test* play(int level)
    {
        // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand
        // in a function that returns a pointer. A failed launch comes back as null, and the tests
        // stop on it themselves.
        Reasoning12Test* t = launch<Reasoning12Test>(level);
        EXPECT_NE(t, nullptr);
        if (t) {
            EXPECT_TRUE(waitFor([t] { return t->isTouchEnabled(); }));
        }
        return t;
    }
    // A series drawn at a level's periods with the wanted periods, or none.
    Reasoning12Test::Series seriesWith(exercises::Span period, bool differs, int length, size_t P, size_t Q)
    {
        // The periods are random, so seeds 1 to 499 are tried in turn and the first draw with P
        // forms and Q colours wins. When none fits, the result is a default Series, which the
        // callers' check on forms.size() turns into a test failure before they index it.
        for (long seed = 1; seed < 500; ++seed) {
            director->getRand48().seed48(seed);
            auto s = Reasoning12Test::drawSeries(period, differs, length);
            if (s.forms.size() == P && s.colours.size() == Q) return s;
        }
        return {};
    }
    // Gives the index of the right shape among the candidates, or -1 when none carries the right
    // tag.
    int rightSlot(Reasoning12Test* t)
    {
        for (int i = 0; i < static_cast<int>(t->getCandidates().size()); ++i)
            if (t->getCandidates()[static_cast<size_t>(i)]->getTag() == Reasoning12Test::kRightTag) return i;
        return -1;
    }
};

TEST_F(ShapeSeriesTest, TheAnswerContinuesBothPatterns)
{
    // N = 6, P = 3 and the colours on the same period: pattern form and colour 0.
    auto s = seriesWith({2, 3}, false, 6, 3, 3);
    ASSERT_EQ(s.forms.size(), 3u);
    EXPECT_EQ(s.answer, (Piece{s.forms[0], s.colours[0]}));
    // N = 14, P = 4, Q = 5: forms every 4, colours every 5.
    s = seriesWith({4, 6}, true, 14, 4, 5);
    ASSERT_EQ(s.forms.size(), 4u);
    // The comparison reaches index 18 (13 + 5), past the 14 shapes of the series, so at() has to
    // carry both patterns on beyond the length.
    for (int j = 0; j < 14; ++j) {
        EXPECT_EQ(s.at(j).form, s.at(j + 4).form) << j;
        EXPECT_EQ(s.at(j).colour, s.at(j + 5).colour) << j;
    }
    // The answer is the piece at index 14, one past the last shape: 14 % 4 = 2 and 14 % 5 = 4, so
    // form 2 goes with colour 4.
    EXPECT_EQ(s.answer, (Piece{s.forms[14 % 4], s.colours[14 % 5]}));
    // From level 6 on the two periods always differ.
    for (long seed = 1; seed <= 200; ++seed) {
        director->getRand48().seed48(seed);
        const auto d = Reasoning12Test::drawSeries({5, 10}, true, 24);
        EXPECT_NE(d.forms.size(), d.colours.size());
        EXPECT_GE(d.forms.size(), 5u);
        EXPECT_LE(d.colours.size(), 10u);
    }
}

TEST_F(ShapeSeriesTest, NoDistractorIsTheAnswerInBothFormAndColour)
{
    // Collected over all 400 seeds, since a single draw need not hold both kinds of near miss.
    bool sharedForm = false, sharedColour = false;
    for (long seed = 1; seed <= 400; ++seed) {
        director->getRand48().seed48(seed);
        const auto s = Reasoning12Test::drawSeries({2, 3}, false, 6);
        // Five distractors and the answer make the six candidates that the pick tests wrap around
        // with % 6.
        ASSERT_EQ(s.distractors.size(), 5u);
        for (const Piece& d : s.distractors) {
            EXPECT_FALSE(d == s.answer) << "seed " << seed;
            sharedForm |= d.form == s.answer.form;
            sharedColour |= d.colour == s.answer.colour;
        }
    }
    // One of the two may be shared.
    EXPECT_TRUE(sharedForm && sharedColour);
}

TEST_F(ShapeSeriesTest, ASeriesOf24TurnsOnceAndEndsAtTheLeftOfItsLowerRow)
{
    const Size cell{160, 160};
    const float Y = 800;
    auto at = [&](int j) { return Reasoning12Test::snakePosition(j, cell, Y); };
    for (int j = 0; j < 12; ++j) EXPECT_EQ(at(j), (Vec2{80 + 160.0f * static_cast<float>(j), Y})) << j;
    EXPECT_EQ(at(12), (Vec2{80 + 160 * 11, Y - 160}));
    // The cell at 12 hangs alone between the rows, and the lower row starts at 13, two cells below
    // the first. The 1 point of slack lets 13 sit straight under 12 instead of to its left.
    for (int j = 13; j < 24; ++j) {
        EXPECT_FLOAT_EQ(at(j).y, Y - 320) << j;
        EXPECT_LT(at(j).x, at(j - 1).x + 1) << j;
    }
    // The place after 24 shapes is still on the lower row, in the left column. From there the path
    // goes down again, with 25 as the connecting cell and 26 on a third row.
    EXPECT_EQ(at(24), (Vec2{80, Y - 320}));
    EXPECT_EQ(at(25), (Vec2{80, Y - 480}));
    EXPECT_EQ(at(26), (Vec2{80, Y - 640}));

    director->getRand48().seed48(2);
    Reasoning12Test* t = play(10);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getSeriesShapes().size(), 24u);
    const Size c = t->getSeriesShapes()[0]->getContentSize();
    const float s = t->getShapeScale();
    // The cell is the scaled shape plus a gap of 15, and the first row lies at 0.74 of a 1080 high
    // screen. With 24 shapes numbered from 0, the answer takes index 24.
    EXPECT_EQ(t->getAnswerPlace(),
              Reasoning12Test::snakePosition(24, {15 + c.width * s, 15 + c.height * s}, 0.74f * 1080));
    EXPECT_LT(t->getAnswerPlace().x, t->getSeriesShapes()[23]->getPositionX());
    // Twelve across: the first row spans the screen.
    EXPECT_LT(t->getSeriesShapes()[11]->getPositionX() + s * c.width / 2, 1920);
}

TEST_F(ShapeSeriesTest, EveryShapePopsInTheFirstToo)
{
    director->getRand48().seed48(1);
    // Launched directly, because play() returns when the candidates are up and the pops to be
    // watched would be over.
    Reasoning12Test* t = launch<Reasoning12Test>(1);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(waitFor([t] { return !t->getSeriesShapes().empty(); }));
    const auto& shapes = t->getSeriesShapes();
    EXPECT_EQ(shapes[0]->getOpacity(), 0);
    director->advance(0.45);
    EXPECT_EQ(shapes[0]->getOpacity(), 255) << "the first shape";
    EXPECT_EQ(shapes[1]->getOpacity(), 0);
    // The last one comes as the candidates do.
    director->advance(0.3 * 5 - 0.45 - 0.05);
    // The clock now stands at 1.45 s after the shapes were created, 0.05 s before 0.3 * 5 = 1.5 s.
    EXPECT_FALSE(t->isTouchEnabled());
    EXPECT_EQ(shapes.back()->getOpacity(), 0);
    ASSERT_TRUE(waitFor([t] { return t->isTouchEnabled(); }, 0.5));
    director->advance(0.4);
    for (auto& s : shapes) EXPECT_EQ(s->getOpacity(), 255);
}

TEST_F(ShapeSeriesTest, APickScoresAndTheRightShapeJumpsIntoPlace)
{
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "wrong");
        Reasoning12Test* t = play(2);
        ASSERT_NE(t, nullptr);
        // The wrong pick is the right one's neighbour, and the modulo takes slot 5 round to 0.
        const int slot = rightSlot(t), pick = right ? slot : (slot + 1) % 6;
        audio->clearCalls();
        const int iteration = t->getCurrentIteration();
        tap(t->candidateWorldPosition(pick));
        EXPECT_EQ(t->getHits(), right ? 1 : 0);
        EXPECT_EQ(t->getFails(), right ? 0 : 1);
        EXPECT_TRUE(effectPlayed(right ? framework::ui::kSuccessSound : framework::ui::kFailSound));
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        // A second pick counts nothing.
        tap(t->candidateWorldPosition(slot));
        EXPECT_EQ(t->getHits() + t->getFails(), 1);
        // The right shape moves to the answer's place after a wrong pick as well. The 1.5 s added
        // further down make 2.1 s since the pick, enough for the next iteration to start.
        director->advance(0.6);
        EXPECT_EQ(t->getRightCandidate()->getPosition(), t->getAnswerPlace());
        if (!right) {
            EXPECT_EQ(t->getCandidates()[static_cast<size_t>(pick)]->getOpacity(), 100);
        }
        director->advance(1.5);
        EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
    }
}

TEST_F(ShapeSeriesTest, ATimeOutRecordsOneOmissionAndEndsTheIterationOnce)
{
    Reasoning12Test* t = play(1);
    ASSERT_NE(t, nullptr);
    const int iteration = t->getCurrentIteration();
    ASSERT_TRUE(waitFor([t] { return t->isTimedOut(); }, 31));
    EXPECT_EQ(t->getEventsArray(), "#O");
    EXPECT_FALSE(t->isTouchEnabled());
    EXPECT_FALSE(t->getRBottomButton()->isVisible());
    // Touches, keys and the button in the two seconds after do nothing.
    tap(t->candidateWorldPosition(rightSlot(t)));
    // Right would point at a candidate and Enter would pick it, were input still taken.
    key(KeyCode::Right);
    press(KeyCode::Enter);
    // Calling the handler directly reaches it although the button is hidden.
    t->menuRightBottomCallback(nullptr);
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
    director->advance(0.6);
    EXPECT_EQ(t->getRightCandidate()->getPosition(), t->getAnswerPlace());
    ASSERT_TRUE(waitFor([&] { return t->getCurrentIteration() == iteration + 1; }, 2.0));
    EXPECT_EQ(t->getEventsArray(), "#O");
    // The next iteration runs its whole presentation: none is skipped.
    director->advance(1.0);
    // A second pending end of the timed out iteration would have moved the count on by now.
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
    EXPECT_EQ(t->getTimeExpired(), 1);
}

TEST_F(ShapeSeriesTest, TheHandWalksTheCandidatesAndPastTheLastToTheButton)
{
    Reasoning12Test* t = play(1);
    ASSERT_NE(t, nullptr);
    key(KeyCode::Enter);  // nothing pointed at: nothing picked
    EXPECT_EQ(t->getHits() + t->getFails(), 0);
    key(KeyCode::Left);
    EXPECT_EQ(t->getFocusIndex(), 5);
    key(KeyCode::Left);
    EXPECT_EQ(t->getFocusIndex(), 4);
    // The focus goes from 4 to 5 and then off the candidates to the button, where its own marker
    // replaces the pointer.
    for (int i = 0; i < 2; ++i) key(KeyCode::DpadRight);
    EXPECT_TRUE(t->getContinueFocus()->isVisible());
    EXPECT_FALSE(t->getPointer()->isVisible());
    const int iteration = t->getCurrentIteration();
    key(KeyCode::Enter);
    EXPECT_EQ(t->getEventsArray(), "#O") << "gives the series up";
    director->advance(2.1);
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1);

    ASSERT_TRUE(waitFor([t] { return t->isTouchEnabled(); }));
    // The new iteration starts with nothing pointed at, so the first Right lands on 0 and as many
    // more presses as the slot's index reach the right shape.
    key(KeyCode::Right);
    EXPECT_EQ(t->getFocusIndex(), 0);
    for (int i = 0; i < rightSlot(t); ++i) key(KeyCode::Right);
    key(KeyCode::Enter);
    EXPECT_EQ(t->getHits(), 1);
}

TEST_F(ShapeSeriesTest, TheReportScoresTheHitsOfTheIterations)
{
    Reasoning12Test* t = play(1);
    ASSERT_NE(t, nullptr);
    tap(t->candidateWorldPosition(rightSlot(t)));
    // This waits for the next iteration only because a pick turns touch off at once; otherwise it
    // would be true immediately.
    ASSERT_TRUE(waitFor([t] { return t->isTouchEnabled(); }));
    tap(t->candidateWorldPosition((rightSlot(t) + 1) % 6));
    ASSERT_TRUE(waitFor([t] { return t->isTouchEnabled(); }));
    tap(t->getRBottomButton()->getPosition());
    ASSERT_TRUE(waitFor([&] { return !host.reports.empty(); }, 3));
    const auto r = report();
    EXPECT_EQ(r["exerciseID"].GetInt(), 79);
    // One hit in three iterations is 33.3 %, reported as the whole number 33. The iteration given
    // up with the button counts in that total and in the average time below.
    EXPECT_EQ(r["result"].GetInt(), 33);
    EXPECT_EQ(r["rawOmissionFails"].GetInt(), 1);
    // The std::string makes this compare characters, not two char pointers.
    EXPECT_EQ(r["eventsArray"].GetString(), std::string("#H#F#O"));
    EXPECT_NEAR(r["averageReactionTime"].GetDouble(), r["effectiveTime"].GetDouble() / 3, 1e-3);
}

} // namespace
