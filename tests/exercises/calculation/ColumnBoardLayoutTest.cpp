/*
 * Checks where a column calculation's digits, working cells, operator and lines go, with no scene
 * or clock. Each test builds a layout from an operation, a level, a grid, a cell size and a panel
 * size, then compares it with a board worked out by hand. Columns count from the right and rows
 * from the top, so expected digits are written units first. The layout's cells are sorted by row
 * and column before comparing, while the expected lists are not, so those must be written in that
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "exercises/calculation/ColumnBoardLayout.h"

using engine::Size;
using engine::Vec2;
using exercises::ColumnBoardLayout;
using exercises::ColumnOperation;
using Kind = ColumnBoardLayout::Kind;
using Family = ColumnBoardLayout::Family;

namespace {

constexpr Size kCell{120, 120};
constexpr Size kPanel{1300, 960};

// What a layout puts in one cell, for comparing against a drawn board.
struct Placed {
    int row, column;
    Kind kind;
    int digit;
    // Compares all four fields, so a right digit in the wrong column still fails. The vector
    // comparisons in the tests rest on it.
    bool operator==(const Placed&) const = default;
};

// Sorting makes the result independent of the order in which the layout lists its cells.
std::vector<Placed> cellsOf(const ColumnBoardLayout& b, Kind kind)
{
    std::vector<Placed> out;
    for (auto& c : b.cells())
        if (c.kind == kind) out.push_back({c.row, c.column, c.kind, c.digit});
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
    return out;
}

// The digits run leftwards from fromColumn: {8, 9, 9, 9, 1} from column 0 reads 19998 on the
// board. A start of 3 leaves columns 0 to 2 free, as for a dividend beside a three-digit divisor.
std::vector<Placed> row(int r, std::initializer_list<int> digitsFromUnits, Kind kind, int fromColumn = 0)
{
    std::vector<Placed> out;
    int column = fromColumn;
    for (int d : digitsFromUnits) out.push_back({r, column++, kind, d});
    return out;
}

// Both ends are included, so 0 to 3 gives four cells. A working cell has no digit to show and must
// carry -1 to compare equal.
std::vector<Placed> scratchRow(int r, int from, int to)
{
    std::vector<Placed> out;
    for (int c = from; c <= to; ++c) out.push_back({r, c, Kind::Scratch, -1});
    return out;
}

// Parts are appended as given and not sorted, so pass upper rows first and, within a row, the part
// with the lower columns first.
std::vector<Placed> join(std::initializer_list<std::vector<Placed>> parts)
{
    std::vector<Placed> out;
    for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

void expectNear(Vec2 a, Vec2 b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

// Every cell has its own index inside the grid, and the grid fits the
// 40 positions a board has.
void expectWellFormed(const ColumnBoardLayout& b)
{
    std::set<int> seen;
    for (auto& c : b.cells()) {
        ASSERT_GE(c.column, 0);
        ASSERT_LT(c.column, b.columns());
        ASSERT_GE(c.row, 0);
        ASSERT_LT(c.row, b.rows());
        // insert reports false for an index already seen, which catches two cells in one position
        // and also two positions sharing one index.
        EXPECT_TRUE(seen.insert(b.index(c.row, c.column)).second) << "two things in cell " << c.row << "," << c.column;
    }
    EXPECT_LE(b.columns() * b.rows(), ColumnBoardLayout::kMaxCells);
    // A negative row means the layout has no operator, as in a division, and there is no cell to
    // look up.
    if (b.operatorRow() >= 0) {
        EXPECT_FALSE(seen.count(b.index(b.operatorRow(), b.operatorColumn()))) << "the operator has a cell of its own";
    }
}

TEST(ColumnBoardLayout, DigitCounts)
{
    struct Case {
        int n, digits;
    };
    // Zero and negative numbers count as one digit. The pairs 9 and 10, 99 and 100 sit on either
    // side of a change in length.
    for (Case c : {Case{0, 1}, Case{-7, 1}, Case{9, 1}, Case{10, 2}, Case{99, 2}, Case{100, 3}, Case{98901, 5},
                   Case{989901, 6}, Case{1000000000, 10}})
        EXPECT_EQ(ColumnBoardLayout::numDigits(c.n), c.digits) << c.n;
}

TEST(ColumnBoardLayout, GridIsCentredOnThePanelWithTheCellPitch)
{
    auto b = ColumnBoardLayout::build({'+', 3, 4, 7}, 1, {2, 3, 1.8f}, kCell, kPanel);
    // The gap of 25 is added after scaling: 120 × 1.8 + 25 = 241, not (120 + 25) × 1.8 = 261.
    EXPECT_FLOAT_EQ(b.pitch().x, 120 * 1.8f + 25);
    // Column 0 is the rightmost, row 0 the top one.
    EXPECT_GT(b.centre(0, 0).x, b.centre(0, 1).x);
    EXPECT_GT(b.centre(0, 0).y, b.centre(1, 0).y);
    // These are opposite corner cells of the 2 × 3 grid, so their midpoint is the grid's centre
    // and must be half of 1300 × 960.
    Vec2 middle = (b.centre(0, 0) + b.centre(2, 1)) / 2;
    expectNear(middle, {650, 480}, "grid centre");
    EXPECT_NEAR(b.centre(1, 0).x - b.centre(1, 1).x, b.pitch().x, 1e-3);
}

TEST(ColumnBoardLayout, WithoutCarries)
{
    // The sum is one digit longer than its operands, so the result reaches column 1 while the
    // operator takes column 1 a row higher, just left of the second 5.
    auto b = ColumnBoardLayout::build({'+', 5, 5, 10}, 1, {2, 3, 1.8f}, kCell, kPanel);
    EXPECT_EQ(b.family(), Family::NoCarries);
    EXPECT_EQ(cellsOf(b, Kind::Operand), join({row(0, {5}, Kind::Operand), row(1, {5}, Kind::Operand)}));
    EXPECT_EQ(cellsOf(b, Kind::Result), row(2, {0, 1}, Kind::Result));
    EXPECT_TRUE(cellsOf(b, Kind::Scratch).empty());
    EXPECT_EQ(b.operatorRow(), 1);
    EXPECT_EQ(b.operatorColumn(), 1);
    ASSERT_EQ(b.lines().size(), 1u);
    // Along the top edge of the result row, across the whole grid.
    const Vec2 units = b.centre(2, 0), tens = b.centre(2, 1);
    // The line is drawn from right to left, as column 0 is the rightmost: it starts half a pitch
    // right of the units and ends half a pitch left of the tens.
    expectNear(b.lines()[0].from, {units.x + b.pitch().x / 2, units.y + b.pitch().y / 2}, "line start");
    expectNear(b.lines()[0].to, {tens.x - b.pitch().x / 2, units.y + b.pitch().y / 2}, "line end");
    expectWellFormed(b);
}

TEST(ColumnBoardLayout, WithCarriesTheLineCoversTheResultOrForSubtractionTheFirstOperand)
{
    struct Case {
        ColumnOperation op;
        int level;
        ColumnBoardLayout::Grid grid;
        std::vector<Placed> result;
        int carries, lineColumns;
    };
    // The last two numbers are carries and line columns. 9999 + 9999 has 4 carries, one per digit
    // of the first operand, and a line of 5, the length of 19998. 1000 - 999 leaves one digit, yet
    // its line is 4 wide like 1000. 57 - 57 still gets one result cell, holding 0.
    const Case cases[] = {
        {{'+', 9999, 9999, 19998}, 5, {5, 4, 1.35f}, row(3, {8, 9, 9, 9, 1}, Kind::Result), 4, 5},
        {{'+', 15, 7, 22}, 2, {2, 4, 1.35f}, row(3, {2, 2}, Kind::Result), 2, 2},
        {{'-', 1000, 999, 1}, 4, {5, 4, 1.35f}, row(3, {1}, Kind::Result), 4, 4},
        {{'-', 57, 57, 0}, 3, {3, 4, 1.35f}, row(3, {0}, Kind::Result), 2, 2},
        {{'x', 99, 9, 891}, 5, {5, 4, 1.35f}, row(3, {1, 9, 8}, Kind::Result), 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.op.first << c.op.op << c.op.second);
        auto b = ColumnBoardLayout::build(c.op, c.level, c.grid, kCell, kPanel);
        EXPECT_EQ(b.family(), Family::Carries);
        EXPECT_EQ(cellsOf(b, Kind::Result), c.result);
        EXPECT_EQ(cellsOf(b, Kind::Scratch), scratchRow(0, 0, c.carries - 1)) << "one carry over each first digit";
        EXPECT_EQ(b.operatorRow(), 2);
        // Columns count from 0, so the digit count of the second operand is the first free column
        // to its left: 1 for the 7 of 15 + 7.
        EXPECT_EQ(b.operatorColumn(), ColumnBoardLayout::numDigits(c.op.second));
        ASSERT_EQ(b.lines().size(), 1u);
        EXPECT_NEAR(b.lines()[0].from.x - b.lines()[0].to.x, c.lineColumns * b.pitch().x, 1e-3);
        EXPECT_NEAR(b.lines()[0].from.y, b.centre(3, 0).y + b.pitch().y / 2, 1e-3);
        expectWellFormed(b);
    }
}

TEST(ColumnBoardLayout, LongMultiplicationHasTwoScratchRows)
{
    // The grid argument is left at its defaults, here and for the divisions below, yet the sizes
    // differ with the operation: the layout works them out itself. Here 989901 has six digits,
    // hence six columns.
    auto b = ColumnBoardLayout::build({'x', 9999, 99, 989901}, 8, {}, kCell, kPanel);
    EXPECT_EQ(b.family(), Family::LongMultiplication);
    EXPECT_EQ(b.columns(), 6);
    EXPECT_EQ(b.rows(), 6);
    EXPECT_FLOAT_EQ(b.scale(), 0.85f);
    EXPECT_EQ(cellsOf(b, Kind::Operand), join({row(1, {9, 9, 9, 9}, Kind::Operand), row(2, {9, 9}, Kind::Operand)}));
    // From the top: carries over the four digits of 9999, the two operands, two full-width working
    // rows, then the result.
    EXPECT_EQ(cellsOf(b, Kind::Scratch), join({scratchRow(0, 0, 3), scratchRow(3, 0, 5), scratchRow(4, 0, 5)}));
    EXPECT_EQ(cellsOf(b, Kind::Result), row(5, {1, 0, 9, 9, 8, 9}, Kind::Result));
    EXPECT_EQ(b.operatorRow(), 2);
    EXPECT_EQ(b.operatorColumn(), 2);
    ASSERT_EQ(b.lines().size(), 2u);
    for (auto& l : b.lines()) EXPECT_NEAR(l.from.x - l.to.x, 6 * b.pitch().x, 1e-3) << "across the whole grid";
    EXPECT_NEAR(b.lines()[0].from.y, b.centre(3, 0).y + b.pitch().y / 2, 1e-3);
    EXPECT_NEAR(b.lines()[1].from.y, b.centre(5, 0).y + b.pitch().y / 2 - 3, 1e-3) << "lowered by 3";
    expectWellFormed(b);
}

TEST(ColumnBoardLayout, TheLargestDivisionFillsAllFortyCells)
{
    // 98901 / 999 = 99: five dividend digits, three divisor digits, two quotient digits.
    auto b = ColumnBoardLayout::build({'/', 98901, 999, 99}, 10, {}, kCell, kPanel);
    EXPECT_EQ(b.family(), Family::Division);
    // Divisor and dividend share the top row, 3 + 5 columns. The divisor is on the right, in
    // columns 0 to 2, with the quotient below it.
    EXPECT_EQ(b.columns(), 8);
    EXPECT_EQ(b.rows(), 5);
    EXPECT_EQ(b.columns() * b.rows(), ColumnBoardLayout::kMaxCells);
    EXPECT_FLOAT_EQ(b.scale(), 1.0f);
    EXPECT_EQ(b.operatorRow(), -1) << "no operator in the bracket";
    EXPECT_EQ(cellsOf(b, Kind::Operand),
              join({row(0, {9, 9, 9}, Kind::Operand), row(0, {1, 0, 9, 8, 9}, Kind::Operand, 3)}));
    EXPECT_EQ(cellsOf(b, Kind::Result), row(1, {9, 9}, Kind::Result));
    EXPECT_EQ(cellsOf(b, Kind::Scratch),
              join({scratchRow(1, 3, 7), scratchRow(2, 3, 7), scratchRow(3, 3, 7), scratchRow(4, 3, 7)}));
    int last = 0;
    for (auto& c : b.cells()) last = std::max(last, b.index(c.row, c.column));
    // Forty positions counted from 0 end at 39, so the leftmost working cell of the bottom row has
    // the highest index.
    EXPECT_EQ(last, 39) << "the working space runs to the last cell";
    // The bracket: from the bottom-left corner of the divisor's leftmost cell,
    // three cells right and one cell up.
    ASSERT_EQ(b.lines().size(), 2u);
    // Column 2 holds the leftmost of the divisor's three digits, next to the dividend.
    const Vec2 c = b.centre(0, 2);
    const Vec2 corner{c.x - b.pitch().x / 2, c.y - b.pitch().y / 2};
    expectNear(b.lines()[0].from, corner, "corner");
    expectNear(b.lines()[0].to, {corner.x + 3 * b.pitch().x, corner.y}, "under the divisor");
    expectNear(b.lines()[1].to, {corner.x, corner.y + b.pitch().y}, "between dividend and divisor");
    // Every cell centre lies on the panel.
    for (int r = 0; r < b.rows(); ++r)
        for (int k = 0; k < b.columns(); ++k) {
            Vec2 p = b.centre(r, k);
            EXPECT_TRUE(p.x > 0 && p.x < kPanel.width && p.y > 0 && p.y < kPanel.height) << r << "," << k;
        }
    expectWellFormed(b);
}

TEST(ColumnBoardLayout, SmallDivisionsKeepTwoRowsAndWidenForTheQuotient)
{
    struct Case {
        ColumnOperation op;
        int columns, rows;
        std::vector<Placed> scratch;
    };
    // The columns are the dividend's digits plus the longer of divisor and quotient: 315 / 7 = 45
    // needs 3 + 2 = 5. Its first working row starts at column 2, clear of the quotient, while the
    // next starts at column 1, just past the one-digit divisor. The rows follow the dividend's
    // length but never drop below two.
    const Case cases[] = {
        // 2 / 1 = 2: one dividend digit still gets two rows.
        {{'/', 2, 1, 2}, 2, 2, scratchRow(1, 1, 1)},
        // 315 / 7 = 45: the quotient is wider than the divisor.
        {{'/', 315, 7, 45}, 5, 3, join({scratchRow(1, 2, 4), scratchRow(2, 1, 4)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op.first);
        auto b = ColumnBoardLayout::build(c.op, 8, {}, kCell, kPanel);
        EXPECT_EQ(b.columns(), c.columns);
        EXPECT_EQ(b.rows(), c.rows);
        EXPECT_EQ(cellsOf(b, Kind::Scratch), c.scratch);
        expectWellFormed(b);
    }
}

} // namespace
