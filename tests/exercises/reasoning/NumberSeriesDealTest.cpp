/*
 * Checks the number-series exercise through its static functions, without launching it. Deals are
 * drawn from seeded generators for the ten levels of both tables, and their values, blocks and
 * targets are compared with the table row they came from. Small tables of cases cover the rules on
 * patterns, on neighbouring blocks and on the longest series. The snake tests then check where the
 * elements are placed and that the scale found for a count keeps them all on the screen;
 * snakePositions serves there as the measure for fittingScale.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ReasoningFixture.h"
#include "exercises/reasoning/NumberSeriesTest.h"

using namespace engine;
using namespace reasoning_tests;
using exercises::kBlockLevels;
using exercises::kMostBlockElements;
using exercises::kRepeatedLevels;
using exercises::NumberSeriesTest;
using exercises::SeriesKind;

namespace {

// The added space closes the last word. Repeated spaces give no empty words, and an empty text
// gives an empty list, which the block cases below rely on.
std::vector<std::string> split(const std::string& text)
{
    std::vector<std::string> out;
    std::string word;
    for (char c : text + " ") {
        if (c == ' ') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return out;
}

TEST(NumberSeriesPatternTest, OnlyPatternsThatAreNotARepetitionAreUnivocal)
{
    struct Case {
        const char* pattern;
        bool univocal;
    };
    // A pattern fails when it is made up of whole copies of a shorter one: "3 3 3" is three times
    // "3". "1 2 3 1 2 4" passes because its last value breaks the copy.
    const Case cases[] = {
        {"1 2 1 2", false},          {"1 1 2", true},           {"3 3 3", false},
        {"2 2", false},              {"0 1", true},             {"1 2 1 2 1 2", false},  // P = 6, period 2
        {"1 2 3 1 2 3", false},      {"1 2 3 1 2 4", true},     {"1 2 1 2 1 2 1 2", false},  // P = 8
        {"1 2 3 4 1 2 3 4", false},  {"1 2 3 4 1 2 3 5", true}, {"1 2 3 1 2 3 1 2 3", false},  // P = 9
        {"1 1 2 1 1 2 1 1 3", true}, {"1 2 1 2 1 2 1 2 1 2", false},                           // P = 10
        {"1 2 3 4 5 1 2 3 4 5", false}, {"1 2 3 4 5 1 2 3 4 6", true},
        {"0 0 0 0 1", true},         {"1 11", true},  // as text: "1" twice is not "11"
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberSeriesTest::isUnivocalSerie(split(c.pattern)), c.univocal) << c.pattern;
}

class NumberSeriesDealTest : public ReasoningFixture {};

TEST_F(NumberSeriesDealTest, ARepeatedPatternComesInWholeCopiesWithATargetAtEachRestart)
{
    // Set when a draw meets the special cases below, so the test fails if the seeds never produce
    // them.
    bool sawThree = false, sawLonger = false;
    for (int level = 1; level <= 10; ++level) {
        const auto& row = kRepeatedLevels[level - 1];
        std::set<int> lengths;
        for (long seed = 1; seed <= 200; ++seed) {
            director->getRand48().seed48(seed);
            const auto deal = NumberSeriesTest::dealRepeated(row);
            ASSERT_EQ(deal.blocks.size(), 1u);
            const int p = deal.blocks[0].length;
            lengths.insert(p);
            // The first copy is the reference for the rest of the series.
            const std::vector<std::string> pattern(deal.values.begin(), deal.values.begin() + p);
            EXPECT_TRUE(NumberSeriesTest::isUnivocalSerie(pattern));
            const int n = static_cast<int>(deal.values.size());
            // Together the three checks fix n as the smallest multiple of p that reaches the row's
            // length. For length 10 and p = 3 that is 12: three copies stop at 9, and a fifth
            // would be too many.
            EXPECT_GE(n, row.length);
            EXPECT_LT(n - p, row.length) << "a copy too many";
            EXPECT_EQ(n % p, 0) << "the last copy is whole";
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(deal.values[static_cast<size_t>(i)], pattern[static_cast<size_t>(i % p)]);
                EXPECT_LT(std::stoi(deal.values[static_cast<size_t>(i)]), row.digitRange);
            }
            std::vector<int> starts;
            // The first copy has nothing before it to be told from, so targets begin at p. With p
            // = 3 and n = 12 they are 3, 6 and 9.
            for (int i = p; i < n; i += p) starts.push_back(i);
            EXPECT_EQ(deal.targets, starts);
            if (level == 1 && p == 3) {
                sawThree = true;
                EXPECT_EQ(n, 6);
                EXPECT_EQ(deal.targets, std::vector<int>{3});
            }
            // Happens when p does not divide the row's length, which the series then has to exceed
            // to end on a whole copy.
            if (n > row.length) sawLonger = true;
        }
        // The set is sorted, so its first and last entries are the shortest and longest pattern
        // drawn. Both ends of the table's range must turn up within the 200 seeds.
        EXPECT_EQ(*lengths.begin(), row.patternLength.least) << "level " << level;
        EXPECT_EQ(*lengths.rbegin(), row.patternLength.most) << "level " << level;
    }
    EXPECT_TRUE(sawThree);
    EXPECT_TRUE(sawLonger) << "never a length that is not a multiple";
}

TEST_F(NumberSeriesDealTest, BlocksStayInTheirRangesAndStopAtThirtyElements)
{
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto& row = kBlockLevels[level - 1];
        std::set<int> lengths, repetitions;
        bool sawCut = false;
        for (long seed = 1; seed <= 300; ++seed) {
            director->getRand48().seed48(seed);
            const auto deal = NumberSeriesTest::dealBlocks(row);
            const int n = static_cast<int>(deal.values.size());
            ASSERT_LE(n, kMostBlockElements);
            // Two blocks are the least that gives a target, since the first block's start is not
            // one. Fewer than the row asks for are accepted, because the limit on elements can end
            // the deal early.
            ASSERT_GE(deal.blocks.size(), 2u);
            ASSERT_LE(static_cast<int>(deal.blocks.size()), row.blocks);
            std::vector<int> starts;
            int next = 0;
            for (size_t b = 0; b < deal.blocks.size(); ++b) {
                const auto& block = deal.blocks[b];
                // Blocks lie end to end: next holds the end of the previous block, and each must
                // start exactly there.
                EXPECT_EQ(block.start, next);
                lengths.insert(block.length);
                repetitions.insert(block.repetitions);
                EXPECT_GE(block.length, row.patternLength.least);
                EXPECT_LE(block.length, row.patternLength.most);
                EXPECT_GE(block.repetitions, row.repetitions.least);
                EXPECT_LE(block.repetitions, row.repetitions.most);
                // The block records its full repetitions even if the series stops inside it. A
                // block at 24 with length 4 and 3 repetitions would reach 36; in a series of 30
                // its end is 30.
                const int end = std::min(n, block.start + block.length * block.repetitions);
                for (int i = block.start; i < end; ++i) {
                    const std::string& v = deal.values[static_cast<size_t>(i)];
                    // Each value is held against the one at the same place in the block's first
                    // copy, so a last copy that is cut short is checked too.
                    EXPECT_EQ(v, deal.values[static_cast<size_t>(block.start + (i - block.start) % block.length)]);
                    EXPECT_LT(std::stoi(v), 100);
                }
                // Steps are checked within the first copy alone: where a pattern such as 10 12 14
                // starts again, the step is -4. The inner minimum covers a block that is cut
                // before its first copy is complete.
                if (row.runs)
                    for (int i = block.start + 1; i < block.start + std::min(block.length, end - block.start); ++i) {
                        const int step = std::stoi(deal.values[static_cast<size_t>(i)]) -
                                         std::stoi(deal.values[static_cast<size_t>(i - 1)]);
                        EXPECT_TRUE(step == 2 || step == 3) << step;
                    }
                if (b > 0) starts.push_back(block.start);
                next = end;
            }
            // The last block ends where the values end, so no value lies outside a block.
            EXPECT_EQ(next, n);
            EXPECT_EQ(deal.targets, starts);
            if (static_cast<int>(deal.blocks.size()) < row.blocks || n == kMostBlockElements) sawCut = true;
        }
        // Uniform over the table's range, both ends included.
        EXPECT_EQ(*lengths.begin(), row.patternLength.least);
        EXPECT_EQ(*lengths.rbegin(), row.patternLength.most);
        EXPECT_EQ(*repetitions.begin(), row.repetitions.least);
        EXPECT_EQ(*repetitions.rbegin(), row.repetitions.most);
        // Reaching the limit can be expected only where the row's largest blocks together exceed
        // it; for smaller rows the flag says nothing.
        if (row.blocks * row.patternLength.most * row.repetitions.most > kMostBlockElements) {
            EXPECT_TRUE(sawCut) << "never reached thirty";
        }
    }
}

TEST(NumberSeriesBlockTest, ABlockThatOnlyGoesOnWithThePreviousPatternIsSeen)
{
    struct Case {
        const char* previous;
        const char* block;
        bool continues;
    };
    // The block is read on against the previous pattern repeated without end; if every value
    // agrees, nobody could see where it starts. After "3 7", the block "3 9 3 9" differs at its
    // second value. An empty previous pattern cannot be continued, so the result is false.
    const Case cases[] = {
        {"10 12", "10 12 10 12", true},      // the same pattern again: no start to see
        {"4 4", "4 4 4", true},              // a pattern of one value going on
        {"1 2", "1 2 1 2 1 2", true},        // longer, still the same
        {"10 12", "10 12 14 10 12 14", false},
        {"3 7", "3 9 3 9", false},
        {"1 2 1", "1 2 1 1 2 1", true},      // the same pattern of three again
        {"1 2 1", "1 2 1 2", false},         // "1 2" breaks off at its fourth
        {"", "1 2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberSeriesTest::blockContinues(split(c.previous), split(c.block)), c.continues)
            << c.previous << " | " << c.block;
}

TEST(NumberSeriesLongestTest, TheLongestSeriesOfALevel)
{
    struct Case {
        SeriesKind kind;
        int level;
        int longest;
    };
    // For a repeated series the longest pattern need not be the only one to count, as each length
    // is rounded up to whole copies. At level 10, N = 24 becomes 25 for P = 5, 28 for P = 7 and 30
    // for P = 10.
    const Case cases[] = {
        {SeriesKind::Repeated, 1, 6},   // P 2..3, N 6
        {SeriesKind::Repeated, 3, 12},  // P 3..4, N 10: four copies of 3
        {SeriesKind::Repeated, 10, 30}, // P 5..10, N 24: three copies of 10
        {SeriesKind::Blocks, 1, 8},
        {SeriesKind::Blocks, 5, 30},
        {SeriesKind::Blocks, 9, 30},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberSeriesTest::longestSeries(c.kind, c.level), c.longest) << c.level;
}

// ------------------------------------------------------------- the snake

TEST(NumberSeriesSnakeTest, RowsRunAcrossTurnOneHeightDownAndLieTwoHeightsApart)
{
    const Size e{200, 150};
    const float W = 1920, y0 = 800;
    const auto ps = NumberSeriesTest::snakePositions(30, e, W, y0);
    ASSERT_EQ(ps.size(), 30u);
    // Positions are centres, so half the width of 200 puts the left edge at 0.
    EXPECT_FLOAT_EQ(ps[0].x, 100);  // its left edge on the screen's
    // First row rightwards until x + 2w passes the width: 100 … 1700 (9 elements).
    for (int i = 1; i < 9; ++i) {
        EXPECT_FLOAT_EQ(ps[i].x - ps[i - 1].x, 200);
        EXPECT_FLOAT_EQ(ps[i].y, y0);
    }
    // The row turns when the next element but its own width no longer fits: 1700 + 400 is past
    // 1920, while 1500 + 400 = 1900 is not.
    EXPECT_GT(ps[8].x + 2 * e.width, W);
    EXPECT_LE(ps[7].x + 2 * e.width, W);
    // The turn element: same x, one h lower; the next row starts above it at 2h.
    EXPECT_FLOAT_EQ(ps[9].x, ps[8].x);
    EXPECT_FLOAT_EQ(ps[9].y, y0 - e.height);
    EXPECT_FLOAT_EQ(ps[10].x, ps[8].x);
    EXPECT_FLOAT_EQ(ps[10].y, y0 - 2 * e.height);
    // Leftwards until x − w is below 0, then the turn at the left end.
    int i = 11;
    // Walks the second row from 1700 down to 100 and stops with i = 19, the turn element. The
    // checks after it go up to index 21, which the thirty elements cover.
    while (ps[static_cast<size_t>(i)].y == ps[10].y) {
        EXPECT_FLOAT_EQ(ps[static_cast<size_t>(i)].x, ps[static_cast<size_t>(i) - 1].x - 200);
        ++i;
    }
    const Vec2 end = ps[static_cast<size_t>(i) - 1];
    EXPECT_LT(end.x - e.width, 0);
    EXPECT_FLOAT_EQ(ps[static_cast<size_t>(i)].x, end.x);
    EXPECT_FLOAT_EQ(ps[static_cast<size_t>(i)].y, y0 - 3 * e.height);
    EXPECT_FLOAT_EQ(ps[static_cast<size_t>(i) + 1].y, y0 - 4 * e.height);
    EXPECT_FLOAT_EQ(ps[static_cast<size_t>(i) + 2].x, end.x + 200);
}

TEST(NumberSeriesSnakeTest, TheScaleIsLoweredUntilTheLongestSeriesFits)
{
    const Size image{140, 140};
    struct Case {
        float height;  // 16:9 and 20:9 at a width of 1920
        int count;
    };
    for (const Case& c : {Case{1080, 6}, Case{1080, 12}, Case{1080, 24}, Case{1080, 30}, Case{864, 12},
                          Case{864, 24}, Case{864, 30}}) {
        SCOPED_TRACE(std::to_string(c.count) + " elements on a height of " + std::to_string(c.height));
        // The room between the two bounds depends on the height: 1080 gives 960 and 128, the
        // values used in the last check of this test.
        const float top = c.height - 120, floor = 10 + c.height / 10 + 10;
        const float s = NumberSeriesTest::fittingScale(c.count, image, 1920, top, floor);
        EXPECT_LE(s, 1.5f);
        const Size e{140 * s, 140 * s};
        // The first centre lies three quarters of an element below the top, which leaves a gap of
        // a quarter above the row. The start therefore moves with the scale and has to be worked
        // out from it.
        const auto ps = NumberSeriesTest::snakePositions(c.count, e, 1920, top - 0.75f * e.height);
        for (Vec2 p : ps) {
            // The small tolerance takes up float rounding, as an element may lie exactly on the
            // screen's edge.
            EXPECT_GE(p.x - e.width / 2, -0.01f);
            EXPECT_LE(p.x + e.width / 2, 1920.01f);
            EXPECT_LE(p.y + e.height / 2, top);
            EXPECT_GE(p.y - e.height / 2, floor);
        }
        // Not smaller than it has to be: a step larger would not fit.
        if (s < 1.5f) {
            // A scale below the cap must be there for want of height: 0.02 more has to push the
            // lowest edge under the floor. At the cap of 1.5 there is nothing larger to try.
            const Size bigger{140 * (s + 0.02f), 140 * (s + 0.02f)};
            float lowest = top;
            for (Vec2 p : NumberSeriesTest::snakePositions(c.count, bigger, 1920, top - 0.75f * bigger.height))
                lowest = std::min(lowest, p.y - bigger.height / 2);
            EXPECT_LT(lowest, floor);
        }
    }
    // Six elements of 210 fit in the first row, with the last centre at 1155, so the height sets
    // no limit and the cap applies.
    EXPECT_FLOAT_EQ(NumberSeriesTest::fittingScale(6, image, 1920, 960, 128), 1.5f);
}

} // namespace
