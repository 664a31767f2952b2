/*
 * Checks the letter-series exercise in two ways: its static builders for series, options and
 * alphabet, and a launched exercise driven by taps, keys and the clock. The builder tests seed the
 * director's generator, draw from it and hold the result against rules restated here; faultOf
 * returns an empty string for a sound series and the reason for a broken one. The play tests begin
 * with start, which waits for the options to become active, and find the tile to tap with slotOf.
 * Exercise and tests share the fixture's director, host and audio, so the seed or host text has to
 * be set before the draw or launch that reads it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ReasoningFixture.h"
#include "engine/KeyCode.h"
#include "exercises/reasoning/Reasoning1Test.h"
#include "framework/UiConstants.h"

using namespace engine;
using namespace reasoning_tests;
using exercises::Reasoning1Test;
using Rule = Reasoning1Test::Rule;

namespace {

const std::string kAZ = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// What is wrong with a series under its rule, or nothing.
std::string faultOf(Rule rule, int k, const Reasoning1Test::Series& s, const std::string& letters)
{
    auto idx = [&](char c) { return static_cast<int>(letters.find(c)); };
    // Goes first because idx is a position only for letters that are in the alphabet; for others
    // find gives npos and the differences below would mean nothing.
    for (char c : s.shown + s.answer)
        if (letters.find(c) == std::string::npos) return std::string("letter outside the alphabet: ") + c;
    const std::string& x = s.shown;
    // Checks a run of k letters with a constant step, and the answer as one step more. With k = 5
    // and step 2, "ACEGI" needs K: index 8 goes on to 10.
    auto run = [&](int step) -> std::string {
        // The length has to be settled before the loop and x[k - 1] index into the text.
        if (static_cast<int>(x.size()) != k) return "length " + std::to_string(x.size());
        for (int i = 1; i < k; ++i)
            if (idx(x[i]) - idx(x[i - 1]) != step) return "breaks the run at " + std::to_string(i);
        if (idx(s.answer) - idx(x[k - 1]) != step) return "the answer does not go on with the run";
        return {};
    };
    switch (rule) {
    case Rule::RisingFromStart:
        // Indexes 0 to 4 pass, A to E in the full alphabet. An empty text gets through here and is
        // then reported by run as length 0.
        if (idx(x[0]) >= 5) return "starts past the fifth letter";
        return run(1);
    case Rule::Rising: return run(1);
    case Rule::RisingByTwo: return run(2);
    case Rule::Falling: return run(-1);
    case Rule::FallingByTwo: return run(-2);
    case Rule::Interleaved: {
        const int s0 = idx(x[0]);
        // The length tells the two patterns apart: k = 4 gives 7 letters with one fixed letter and
        // 8 with two. At k = 3 both formulas give 5, so this branch would take both.
        if (static_cast<int>(x.size()) == 2 * k - 1) {
            // s, s+1, s, s+2, …, s
            for (int i = 0; i < static_cast<int>(x.size()); ++i)
                if (idx(x[i]) != (i % 2 == 0 ? s0 : s0 + 1 + i / 2)) return "one fixed letter broken at " + std::to_string(i);
        } else if (static_cast<int>(x.size()) == 3 * k - 4) {
            // s, s+1, s+2, s, s+1, s+3, …, s, s+1
            for (int i = 0; i < static_cast<int>(x.size()); ++i) {
                // With k = 4 and s at A this spells A B C A B D A B: i = 2 gives s + 2, i = 5
                // gives s + 3, and the missing ninth letter would be s + 4.
                const int want = i % 3 == 0 ? s0 : i % 3 == 1 ? s0 + 1 : s0 + 2 + i / 3;
                if (idx(x[i]) != want) return "two fixed letters broken at " + std::to_string(i);
            }
        } else {
            return "length " + std::to_string(x.size());
        }
        // Both patterns end at the same distance: "ABACADA" and "ABCABDAB" are each completed by
        // E, four after A, for k = 4.
        if (idx(s.answer) != s0 + k) return "the answer is not the next of the run";
        return {};
    }
    case Rule::RepeatedGroup: {
        // Two whole copies of a group of four are followed by its first q letters. "ABCDABCDAB"
        // has q = 2 and needs C, which is x[2]. The length k plays no part in this rule.
        const int q = s.groupPrefix;
        // Also guards what follows: from here on x holds at least eight letters and q is a valid
        // index into the group.
        if (q < 0 || q > 3 || static_cast<int>(x.size()) != 8 + q) return "length " + std::to_string(x.size());
        if (std::set<char>(x.begin(), x.begin() + 4).size() != 4) return "the group repeats a letter";
        for (size_t i = 4; i < x.size(); ++i)
            if (x[i] != x[i % 4]) return "the group does not repeat at " + std::to_string(i);
        if (s.answer != x[static_cast<size_t>(q)]) return "the answer is not the group's next letter";
        return {};
    }
    }
    // Every case above returns, so only a rule without a case comes here. A rule added to the enum
    // is reported as a fault until it has its own check.
    return "unknown rule";
}

class LetterSeriesTest : public ReasoningFixture {};

// The length is the k handed to both makeSeries and faultOf. For the plain runs it is the number
// of letters shown; for the interleaved rule it is the distance from the first letter to the
// answer.
struct RuleCase {
    Rule rule;
    int length;
    const char* name;
};
constexpr RuleCase kRules[] = {
    {Rule::RisingFromStart, 5, "rising from the start"}, {Rule::Rising, 5, "rising"},
    {Rule::RisingByTwo, 5, "rising by two"},             {Rule::Falling, 5, "falling"},
    {Rule::FallingByTwo, 4, "falling by two"},           {Rule::Interleaved, 4, "interleaved"},
    {Rule::RepeatedGroup, 8, "repeated group"},
};

TEST_F(LetterSeriesTest, EverySeriesFollowsItsRuleAndTheAnswerCompletesIt)
{
    // Thirteen letters leave little room: five letters rising by two plus the answer span eleven,
    // so only A, B and C can start them. A start drawn too late would show up as a fault.
    for (const std::string& letters : {kAZ, std::string("ABCDEFGHIJKLM")}) {
        for (const RuleCase& c : kRules) {
            SCOPED_TRACE(std::string(c.name) + " over " + std::to_string(letters.size()) + " letters");
            // The flags start afresh for each rule and alphabet. They prove that the seeds really
            // reached the variants, which a loop without faults alone would not show.
            bool sawBothPatterns[2] = {false, false}, sawEmptyPrefix = false;
            for (long seed = 1; seed <= 300; ++seed) {
                director->getRand48().seed48(seed);
                const auto s = Reasoning1Test::makeSeries(c.rule, c.length, letters);
                // Ends the test at the first fault; the seed in the message is enough to draw the
                // same series again.
                ASSERT_EQ(faultOf(c.rule, c.length, s, letters), "") << "seed " << seed << ": " << s.shown << " ? "
                                                                     << s.answer;
                if (c.rule == Rule::Interleaved) sawBothPatterns[s.shown.size() == 7 ? 0 : 1] = true;
                if (c.rule == Rule::RepeatedGroup && s.groupPrefix == 0) {
                    sawEmptyPrefix = true;
                    EXPECT_EQ(s.shown.size(), 8u);
                    EXPECT_EQ(s.answer, s.shown[0]);
                }
            }
            if (c.rule == Rule::Interleaved) {
                EXPECT_TRUE(sawBothPatterns[0] && sawBothPatterns[1]);
            }
            if (c.rule == Rule::RepeatedGroup) {
                EXPECT_TRUE(sawEmptyPrefix) << "q = 0 never drawn";
            }
        }
    }
}

TEST_F(LetterSeriesTest, OptionsAreDistinctNearTheAnswerAndOnlyTheFirstIsIt)
{
    // The count n includes the answer, which has to stand at index 0, so n - 1 wrong options are
    // drawn.
    for (int n : {3, 4, 5}) {
        for (char answer : {'A', 'B', 'M', 'Y', 'Z'}) {
            for (long seed = 1; seed <= 100; ++seed) {
                director->getRand48().seed48(seed);
                const std::string o = Reasoning1Test::makeOptions(answer, n, kAZ);
                ASSERT_EQ(static_cast<int>(o.size()), n);
                EXPECT_EQ(o[0], answer);
                EXPECT_EQ(std::set<char>(o.begin(), o.end()).size(), o.size()) << o;
                const int c = answer - 'A';
                for (size_t i = 1; i < o.size(); ++i) {
                    EXPECT_NE(o[i], answer);
                    // The wrong options lie from n below the answer to n - 1 above it, cut to the
                    // alphabet. For M (12) and n = 3 that is 9 to 14, J to O; for Z it is 22 to
                    // 25, and Z itself is ruled out above.
                    EXPECT_GE(o[i] - 'A', std::max(0, c - n)) << o;
                    EXPECT_LE(o[i] - 'A', std::min(25, c + n - 1)) << o;
                }
            }
        }
    }
    // At the very start the window is clamped: with three options only B and C remain.
    for (long seed = 1; seed <= 50; ++seed) {
        director->getRand48().seed48(seed);
        const std::string o = Reasoning1Test::makeOptions('A', 3, kAZ);
        // For A the window -3 to 2 is cut to 0 to 2, and without A just two letters are left for
        // two places. Each seed must therefore use both; the set leaves their order open.
        EXPECT_EQ(std::set<char>(o.begin() + 1, o.end()), (std::set<char>{'B', 'C'}));
    }
}

TEST_F(LetterSeriesTest, AHostAlphabetTooShortForARunByTwosFallsBackToAToZ)
{
    host.texts["alphabet"] = "ABCDEFGHIJKL";
    // Twelve letters lie between the two needs noted here, so the same host alphabet is refused
    // for one rule and kept for the other.
    EXPECT_EQ(Reasoning1Test::lettersFor(Rule::RisingByTwo, 5), kAZ);   // needs 13
    EXPECT_EQ(Reasoning1Test::lettersFor(Rule::FallingByTwo, 4), "ABCDEFGHIJKL");  // needs 11
    EXPECT_EQ(Reasoning1Test::lettersFor(Rule::Rising, 5), "ABCDEFGHIJKL");
    // Fewer than ten usable letters are never drawn from.
    host.texts["alphabet"] = "ABCDEFGHI";
    EXPECT_EQ(Reasoning1Test::lettersFor(Rule::Rising, 5), kAZ);

    host.texts["alphabet"] = "ABCDEFGHIJKL";
    Reasoning1Test* t = launch<Reasoning1Test>(3);
    ASSERT_NE(t, nullptr);
    // The fallback belongs to the exercise: the host's alphabet is still reported unchanged while
    // the exercise draws from A to Z.
    EXPECT_EQ(host::ContextManager::getAlphabet(), "ABCDEFGHIJKL");
    EXPECT_EQ(t->getLetters(), kAZ);
    ASSERT_TRUE(waitFor([t] { return t->areOptionsActive(); }));
    EXPECT_EQ(faultOf(Rule::RisingByTwo, 5, t->getSeries(), kAZ), "");
}

// ------------------------------------------------------------------ play

class LetterSeriesPlayTest : public LetterSeriesTest {
protected:
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed
    // launch therefore comes back as null, and the caller has to stop on it before using the
    // pointer.
    Reasoning1Test* start(int level)
    {
        Reasoning1Test* t = launch<Reasoning1Test>(level);
        EXPECT_NE(t, nullptr);
        if (t) {
            EXPECT_TRUE(waitFor([t] { return t->areOptionsActive(); }));
        }
        return t;
    }
    // Gives the first slot whose tile is right or wrong as asked, or -1 if there is none. The
    // tests ask again for each new iteration, as the tiles may have changed.
    int slotOf(Reasoning1Test* t, bool right)
    {
        for (int i = 0; i < static_cast<int>(t->getOptionButtons().size()); ++i)
            if (t->optionTile(i)->getIsCorrect() == right) return i;
        return -1;
    }
};

TEST_F(LetterSeriesPlayTest, APickScoresTintsAndRevealsTheLetter)
{
    struct Case {
        bool right;
        Color3B tint;
        const char* event;
    };
    for (const Case& c : {Case{true, {70, 123, 64}, "#H"}, Case{false, {174, 48, 71}, "#F"}}) {
        SCOPED_TRACE(c.right ? "right" : "wrong");
        Reasoning1Test* t = start(1);
        ASSERT_NE(t, nullptr);
        const int slot = slotOf(t, c.right);
        const char answer = t->getSeries().answer;
        // Drops what was logged up to here, so that the sound looked for below has to come from
        // the pick.
        audio->clearCalls();
        tap(t->optionWorldPosition(slot));
        EXPECT_EQ(t->getHits(), c.right ? 1 : 0);
        EXPECT_EQ(t->getFails(), c.right ? 0 : 1);
        EXPECT_EQ(t->getEventsArray(), c.event);
        EXPECT_TRUE(effectPlayed(c.right ? framework::ui::kSuccessSound : framework::ui::kFailSound));
        EXPECT_FALSE(t->getRBottomButton()->isVisible());
        EXPECT_FALSE(t->dueAnswer());
        // A second pick in the feedback counts nothing.
        tap(t->optionWorldPosition(slotOf(t, !c.right)));
        EXPECT_EQ(t->getHits() + t->getFails(), 1);
        // After 1.1 seconds the tint is there and the question mark has become the answer; one
        // more second brings the next iteration and a new question mark.
        director->advance(1.1);
        EXPECT_EQ(t->optionTile(slot)->getColor(), c.tint);
        EXPECT_EQ(t->getSeriesTiles().back()->getString(), std::string(1, answer));
        const int iteration = t->getCurrentIteration();
        director->advance(1.0);
        EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
        EXPECT_EQ(t->getSeriesTiles().back()->getString(), "?");
    }
}

TEST_F(LetterSeriesPlayTest, ATimeOutOrTheNextButtonCountOneOmissionWithTheNegativeVoice)
{
    for (bool timeOut : {true, false}) {
        SCOPED_TRACE(timeOut ? "time-out" : "next button");
        Reasoning1Test* t = start(1);
        ASSERT_NE(t, nullptr);
        audio->clearCalls();
        const int iteration = t->getCurrentIteration();
        if (timeOut)
            director->advance(21.5);
        else
            tap(t->getRBottomButton()->getPosition());
        EXPECT_EQ(t->getOmissionFails(), 1);
        EXPECT_EQ(t->getEventsArray(), "#O");
        EXPECT_TRUE(negativeVoicePlayed());
        EXPECT_EQ(t->getCurrentIteration(), iteration + 1) << "one iteration ended, not two";
        EXPECT_EQ(t->getSeriesTiles().back()->getString(), "?") << "nothing revealed";
    }
}

TEST_F(LetterSeriesPlayTest, RightPastTheLastOptionReachesNextAndEnterSkips)
{
    Reasoning1Test* t = start(2);
    ASSERT_NE(t, nullptr);
    const int n = t->getOptionCount();
    // Enter with nothing focused presses nothing.
    key(KeyCode::Enter);
    EXPECT_EQ(t->getHits() + t->getFails() + t->getOmissionFails(), 0);
    // The first press focuses option 0, so n presses end on n - 1. It takes one more to leave the
    // options for the next button.
    for (int i = 0; i < n; ++i) key(KeyCode::Right);
    EXPECT_EQ(t->getFocusIndex(), n - 1);
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
    key(KeyCode::DpadRight);
    EXPECT_TRUE(t->getContinueFocus()->isVisible());
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
    const int iteration = t->getCurrentIteration();
    // With the next button focused, Enter counts as skipping: one omission, the next iteration,
    // and the focus mark gone.
    key(KeyCode::Enter);
    EXPECT_EQ(t->getOmissionFails(), 1);
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
    EXPECT_FALSE(t->getContinueFocus()->isVisible());
}

TEST_F(LetterSeriesPlayTest, KeysFocusAndPickTheOption)
{
    Reasoning1Test* t = start(1);
    ASSERT_NE(t, nullptr);
    key(KeyCode::Left);  // with no focus: the last option
    EXPECT_EQ(t->getFocusIndex(), t->getOptionCount() - 1);
    key(KeyCode::Left);
    key(KeyCode::Left);
    // With three options the four presses go 2, 1, 0, 0. With more than four options they would
    // not reach the first.
    key(KeyCode::Left);  // not past the first
    EXPECT_EQ(t->getFocusIndex(), 0);
    EXPECT_EQ(t->getFocusFrame()->getPosition(), t->getOptionButtons()[0]->getPosition());
    const int right = slotOf(t, true);
    // The focus stands on 0, so as many presses as the slot's index land exactly on the right
    // option.
    for (int i = 0; i < right; ++i) key(KeyCode::Right);
    key(KeyCode::DpadCenter);
    EXPECT_EQ(t->getHits(), 1);
    EXPECT_FALSE(t->getFocusFrame()->isVisible());
}

TEST_F(LetterSeriesPlayTest, ThePickedIterationIsNotEndedAgainByTheClock)
{
    Reasoning1Test* t = start(1);
    ASSERT_NE(t, nullptr);
    const int iteration = t->getCurrentIteration();
    tap(t->optionWorldPosition(slotOf(t, true)));
    // The pick came in the iteration's last moment: the next tick passes the limit.
    t->setPlayTime(t->getAvaibleTime());
    // Covers the whole feedback after the pick. An ending by the clock on top of it would show as
    // a second step of the iteration or as an omission.
    director->advance(2.5);
    EXPECT_EQ(t->getCurrentIteration(), iteration + 1);
    EXPECT_EQ(t->getOmissionFails(), 0);
    EXPECT_EQ(t->getEventsArray(), "#H");
}

TEST_F(LetterSeriesPlayTest, ALongSeriesIsScaledToFitItsPanelAndCentred)
{
    // Level 9 shows up to twelve tiles; find a series of twelve.
    Reasoning1Test* t = nullptr;
    // The length depends on the draw, so the exercise is launched anew with each seed until one
    // gives twelve tiles; t then points to that launch.
    for (long seed = 1; seed < 40; ++seed) {
        director->getRand48().seed48(seed);
        t = launch<Reasoning1Test>(9);
        ASSERT_TRUE(waitFor([t] { return t->areOptionsActive(); }));
        if (t->getSeriesTiles().size() == 12) break;
    }
    ASSERT_EQ(t->getSeriesTiles().size(), 12u);
    const float width = t->getSeriesContainer()->getContentSize().width;
    const auto& tiles = t->getSeriesTiles();
    // Shows that the tiles were really shrunk; without this the bounds below could hold for a row
    // that fitted anyway.
    EXPECT_LT(tiles[0]->getScale(), 1.0f);
    for (auto& tile : tiles) {
        const Rect box = tile->getBoundingBox();
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_LE(box.getMaxX(), width);
    }
    // Centred means that the margin left of the first tile equals the one right of the last, to
    // within one unit.
    EXPECT_NEAR(tiles.front()->getBoundingBox().getMinX(), width - tiles.back()->getBoundingBox().getMaxX(), 1.0f);
}

TEST_F(LetterSeriesPlayTest, TheReportCountsEveryIterationOnce)
{
    Reasoning1Test* t = start(1);
    ASSERT_NE(t, nullptr);
    tap(t->optionWorldPosition(slotOf(t, true)));
    // The wait is needed between picks, because a tap during the feedback counts nothing.
    ASSERT_TRUE(waitFor([t] { return t->areOptionsActive(); }));
    tap(t->optionWorldPosition(slotOf(t, false)));
    ASSERT_TRUE(waitFor([t] { return t->areOptionsActive(); }));
    director->advance(21.5);
    ASSERT_TRUE(waitFor([this] { return !host.reports.empty(); }, 5));
    auto r = report();
    EXPECT_EQ(r["exerciseID"].GetInt(), 55);
    EXPECT_EQ(r["rawHits"].GetInt(), 1);
    EXPECT_EQ(r["rawFails"].GetInt(), 1);
    EXPECT_EQ(r["rawOmissionFails"].GetInt(), 1);
    // One hit in three iterations, as a whole percentage: 100 / 3 gives 33.
    EXPECT_EQ(r["result"].GetInt(), 33);
    EXPECT_STREQ(r["eventsArray"].GetString(), "#H#F#O");
}

} // namespace
