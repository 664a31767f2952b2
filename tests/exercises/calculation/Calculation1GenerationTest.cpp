/*
 * Checks the operation generator and the digit helpers without opening a scene. A table gives each
 * level's operators and operand ranges; operations drawn from many seeds are compared with it, and
 * each one is also laid out as a board to see that the grid has room for its digits. A second test
 * feeds chosen numbers to the digit splitter and the digit counter. The director is created first,
 * and its random state is seeded before each group of three draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "engine/Director.h"
#include "exercises/calculation/Calculation1Test.h"
#include "exercises/calculation/ColumnBoardLayout.h"

using exercises::Calculation1Test;
using exercises::ColumnBoardLayout;
using exercises::ColumnOperation;

namespace {

struct Range {
    int lo, hi;
};

// What every operation of a level must satisfy, per operator.
struct LevelInvariants {
    int level;
    std::string operators;
    std::map<char, std::pair<Range, Range>> operands;  // first and second; for '/' divisor and quotient
    // True where the larger operand must come first; the range checks then allow for a swap.
    // Division skips this flag, as its operands are checked on their own.
    bool ordered;
    ColumnBoardLayout::Grid grid;
};

// The dividend has no range of its own, since divisor and quotient bound it: at level 9 it is at
// most 999 x 99 = 98901. The operator string and the map keys of a row must name the same
// operators.
const LevelInvariants kLevels[] = {
    {1, "+", {{'+', {{1, 5}, {1, 5}}}}, false, {2, 3, 1.8f}},
    {2, "+", {{'+', {{1, 9}, {1, 9}}}}, false, {2, 4, 1.35f}},
    {3, "+-", {{'+', {{1, 99}, {1, 99}}}, {'-', {{1, 99}, {1, 99}}}}, true, {3, 4, 1.35f}},
    {4, "+-x", {{'+', {{1, 999}, {1, 999}}}, {'-', {{1, 999}, {1, 999}}}, {'x', {{1, 9}, {1, 9}}}}, true, {5, 4, 1.35f}},
    {5, "+-x", {{'+', {{1, 9999}, {1, 9999}}}, {'-', {{1, 9999}, {1, 9999}}}, {'x', {{1, 99}, {1, 9}}}}, true,
     {5, 4, 1.35f}},
    {6, "x/", {{'x', {{10, 99}, {10, 99}}}, {'/', {{1, 9}, {1, 9}}}}, true, {}},
    {7, "x/", {{'x', {{100, 999}, {10, 99}}}, {'/', {{1, 99}, {1, 9}}}}, true, {}},
    {8, "x/", {{'x', {{1000, 9999}, {10, 99}}}, {'/', {{1, 99}, {1, 99}}}}, true, {}},
    {9, "/", {{'/', {{100, 999}, {1, 99}}}}, true, {}},
    {10, "/", {{'/', {{100, 999}, {1, 99}}}}, true, {}},
};

bool within(int v, Range r) { return v >= r.lo && v <= r.hi; }

TEST(Calculation1Generation, EveryLevelDrawsOperationsThatFitItsTable)
{
    engine::Director director;
    for (const LevelInvariants& lv : kLevels) {
        SCOPED_TRACE(testing::Message() << "level " << lv.level);
        std::set<char> seenOps;
        std::set<int> seenFirst;
        // 400 seeds with 3 draws each give 1200 operations per level, which the coverage checks
        // after the loop rely on.
        for (long seed = 1; seed <= 400; ++seed) {
            director.getRand48().seed48(seed);
            for (int draw = 0; draw < 3; ++draw) {
                const ColumnOperation o = Calculation1Test::drawOperation(lv.level);
                SCOPED_TRACE(testing::Message() << o.first << ' ' << o.op << ' ' << o.second << " = " << o.result);
                // Fatal, because at() below throws for an operator that the row does not list.
                ASSERT_NE(lv.operators.find(o.op), std::string::npos);
                seenOps.insert(o.op);
                seenFirst.insert(o.first);
                const auto& [firstRange, secondRange] = lv.operands.at(o.op);
                switch (o.op) {
                case '+': EXPECT_EQ(o.result, o.first + o.second); break;
                case '-':
                    EXPECT_EQ(o.result, o.first - o.second);
                    EXPECT_GE(o.result, 0) << "never negative";
                    break;
                case 'x': EXPECT_EQ(o.result, o.first * o.second); break;
                case '/':
                    // Multiplying back catches a remainder that integer division would hide: 17 /
                    // 5 gives 3, but 5 x 3 is 15.
                    EXPECT_EQ(o.first, o.second * o.result) << "always exact";
                    EXPECT_TRUE(within(o.second, firstRange)) << "divisor";
                    EXPECT_TRUE(within(o.result, secondRange)) << "quotient";
                    break;
                }
                if (o.op != '/') {
                    // After the swap each operand is still one of the two draws.
                    Range either{std::min(firstRange.lo, secondRange.lo), std::max(firstRange.hi, secondRange.hi)};
                    // For 'x' at level 7 the joined range is 10..999, from 100..999 and 10..99.
                    EXPECT_TRUE(within(o.first, either) && within(o.second, either));
                    if (!lv.ordered) {
                        EXPECT_TRUE(within(o.first, firstRange));
                        EXPECT_TRUE(within(o.second, secondRange));
                    } else {
                        EXPECT_GE(o.first, o.second);
                        // Swapping keeps the larger draw first and the smaller second.
                        EXPECT_GE(o.first, firstRange.lo);
                        // The larger of two draws is at least the first range's low end, and the
                        // smaller is at most the second's high end. For 'x' at level 7 that means
                        // a first operand of 100 or more and a second of 99 or less.
                        EXPECT_LE(o.second, secondRange.hi);
                    }
                }
                // The board the level lays out holds every digit.
                auto b = ColumnBoardLayout::build(o, lv.level, lv.grid, {120, 120}, {1300, 960});
                EXPECT_LE(b.columns() * b.rows(), ColumnBoardLayout::kMaxCells);
                EXPECT_GE(b.columns(), ColumnBoardLayout::numDigits(o.result));
                // A dividend needs one column beyond its digits, so 84 / 7 must get at least three
                // columns.
                EXPECT_GE(b.columns(), ColumnBoardLayout::numDigits(o.first) + (o.op == '/' ? 1 : 0));
                EXPECT_GT(b.columns(), b.operatorColumn());
                EXPECT_EQ(b.resultDigits(), Calculation1Test::calculateNumDigits(o.result));
            }
        }
        // Each operator seen was already found in the row, so equal counts mean that none is
        // missing.
        EXPECT_EQ(seenOps.size(), lv.operators.size()) << "every operator is drawn";
        if (lv.level <= 2) {
            const int n = lv.level == 1 ? 5 : 9;
            EXPECT_EQ(seenFirst.size(), static_cast<size_t>(n)) << "1.." << n << " all reachable";
        }
    }
}

TEST(Calculation1Generation, DigitsAreStoredUnitsFirst)
{
    struct Case {
        int n;
        int digits;
        std::array<int, 10> places;
    };
    // 98901 is 999 x 99 and 989901 is 9999 x 99, the largest products of levels 7 and 8.
    // 2147483647 is the largest 32-bit int and fills all ten places.
    const Case cases[] = {
        {0, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {7, 1, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {98901, 5, {1, 0, 9, 8, 9, 0, 0, 0, 0, 0}},
        {989901, 6, {1, 0, 9, 9, 8, 9, 0, 0, 0, 0}},
        {2147483647, 10, {7, 4, 6, 3, 8, 4, 7, 4, 1, 2}},
    };
    for (const Case& c : cases) {
        int out[10];
        // Filled with -1 so that a place getDigits() leaves unwritten shows up; the unused high
        // places must come back as 0.
        std::fill(std::begin(out), std::end(out), -1);
        Calculation1Test::getDigits(c.n, out);
        EXPECT_EQ(std::vector<int>(out, out + 10), std::vector<int>(c.places.begin(), c.places.end())) << c.n;
        EXPECT_EQ(Calculation1Test::calculateNumDigits(c.n), c.digits) << c.n;
    }
    EXPECT_EQ(Calculation1Test::calculateNumDigits(-3), 1) << "below 1 counts as one digit";
}

} // namespace
