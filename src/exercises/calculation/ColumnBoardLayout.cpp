/*
 * Turns a written operation into grid cells and line segments without drawing anything. build()
 * picks a family from operator and level, fixes the grid size and scale, derives the pitch from
 * them, and only then places digits, scratch boxes and lines. That order is needed because
 * centre() and index() read the grid fields. Columns grow to the left while x grows to the right,
 * and rows grow downwards while y grows upwards, hence the subtractions in centre().
 */
#include "exercises/calculation/ColumnBoardLayout.h"

#include <algorithm>

namespace exercises {

using engine::Size;
using engine::Vec2;

namespace {

constexpr float kMultiplicationScale = 0.85f;
constexpr float kDivisionScale = 1.0f;
constexpr int kMultiplicationRows = 6;
// The result line of a long multiplication sits a little lower, clear of the
// second scratch row.
constexpr float kResultLineDrop = 3;

} // namespace

// Zero counts as one digit, so a result of 0 still gets a box. Expects a number that is not
// negative.
int ColumnBoardLayout::numDigits(int n)
{
    int digits = 1;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

// Place 0 is the units: for 472, place 1 gives 7. Places beyond the leading digit give 0.
int ColumnBoardLayout::digitAt(int n, int place)
{
    for (int p = 0; p < place; ++p) n /= 10;
    return n % 10;
}

// The operator matters only from level 6 on, where anything but '/' is laid out as a long
// multiplication.
ColumnBoardLayout::Family ColumnBoardLayout::familyFor(char op, int level)
{
    if (level <= 1) return Family::NoCarries;
    if (level <= 5) return Family::Carries;
    return op == '/' ? Family::Division : Family::LongMultiplication;
}

// With 4 columns, a pitch of 100 and a panel 600 wide, column 0 lies at 200 + 300 - 50 = 450 and
// column 3 at 150, evenly around the middle at 300.
Vec2 ColumnBoardLayout::centre(int row, int column) const
{
    return {pitch_.x * columns_ / 2 + panel_.width / 2 - pitch_.x / 2 - column * pitch_.x,
            pitch_.y * rows_ / 2 + panel_.height / 2 - pitch_.y / 2 - row * pitch_.y};
}

// The units go into fromColumn and higher digits to its left: 472 from column 2 puts 2, 7 and 4
// into columns 2, 3 and 4.
void ColumnBoardLayout::addNumber(int row, int value, int fromColumn, Kind kind)
{
    const int digits = numDigits(value);
    for (int i = 0; i < digits; ++i) cells_.push_back({row, fromColumn + i, kind, digitAt(value, i)});
}

void ColumnBoardLayout::addScratchRow(int row, int count)
{
    for (int column = 0; column < count; ++column) cells_.push_back({row, column, Kind::Scratch, -1});
}

void ColumnBoardLayout::addRowLine(int row, int span, float drop)
{
    const Vec2 c = centre(row, 0);
    const float right = c.x + pitch_.x / 2;
    const float y = c.y + pitch_.y / 2 - drop;
    lines_.push_back({{right, y}, {right - span * pitch_.x, y}});
}

ColumnBoardLayout ColumnBoardLayout::build(const ColumnOperation& operation, int level, Grid tableGrid,
                                           Size cellImage, Size panel)
{
    ColumnBoardLayout b;
    b.family_ = familyFor(operation.op, level);
    b.panel_ = panel;
    b.resultDigits_ = numDigits(operation.result);

    const int firstDigits = numDigits(operation.first);
    const int secondDigits = numDigits(operation.second);
    switch (b.family_) {
    case Family::NoCarries:
    case Family::Carries:
        b.columns_ = tableGrid.columns;
        b.rows_ = tableGrid.rows;
        b.scale_ = tableGrid.scale;
        break;
    case Family::LongMultiplication:
        // A two-digit second factor adds at most two digits to the first, as in 99 × 99 = 9801, so
        // the result fits.
        b.columns_ = firstDigits + 2;
        b.rows_ = kMultiplicationRows;
        b.scale_ = kMultiplicationScale;
        break;
    case Family::Division:
        // The dividend stands on the left; the columns right of it are shared by the divisor and
        // the quotient below it, so the longer of the two sets their number.
        b.columns_ = firstDigits + std::max(secondDigits, b.resultDigits_);
        // At least two rows, since the quotient goes into row 1 even under a one-digit dividend.
        b.rows_ = std::max(firstDigits, 2);
        b.scale_ = kDivisionScale;
        break;
    }
    b.pitch_ = {cellImage.width * b.scale_ + kCellGap, cellImage.height * b.scale_ + kCellGap};

    switch (b.family_) {
    case Family::NoCarries:
        b.addNumber(0, operation.first, 0, Kind::Operand);
        b.addNumber(1, operation.second, 0, Kind::Operand);
        b.operatorRow_ = 1;
        b.operatorColumn_ = secondDigits;
        b.addNumber(2, operation.result, 0, Kind::Result);
        b.addRowLine(2, b.columns_);
        break;
    case Family::Carries:
        b.addScratchRow(0, firstDigits);
        b.addNumber(1, operation.first, 0, Kind::Operand);
        b.addNumber(2, operation.second, 0, Kind::Operand);
        b.operatorRow_ = 2;
        b.operatorColumn_ = secondDigits;
        b.addNumber(3, operation.result, 0, Kind::Result);
        // A difference can be shorter than the number above it: for 52 - 47 = 5 the line still
        // spans two columns. Otherwise the result sets the span, three columns for 58 + 67 = 125.
        b.addRowLine(3, operation.op == '-' ? firstDigits : b.resultDigits_);
        break;
    case Family::LongMultiplication:
        b.addScratchRow(0, firstDigits);
        b.addNumber(1, operation.first, 0, Kind::Operand);
        b.addNumber(2, operation.second, 0, Kind::Operand);
        b.operatorRow_ = 2;
        b.operatorColumn_ = secondDigits;
        b.addScratchRow(3, b.columns_);
        b.addScratchRow(4, b.columns_);
        b.addNumber(5, operation.result, 0, Kind::Result);
        b.addRowLine(3, b.columns_);
        b.addRowLine(5, b.columns_, kResultLineDrop);
        break;
    case Family::Division: {
        // For 852 / 4 = 213, n is 3 and the grid has 6 columns and 3 rows. The dividend fills
        // columns 3 to 5, the divisor sits in column 2 against the corner, and the quotient fills
        // columns 0 to 2 of row 1. Scratch boxes take columns 3 to 5 of row 1 and 1 to 5 of row 2.
        const int n = std::max(secondDigits, b.resultDigits_);
        b.addNumber(0, operation.first, n, Kind::Operand);
        b.addNumber(0, operation.second, n - secondDigits, Kind::Operand);
        b.addNumber(1, operation.result, 0, Kind::Result);
        // The working space under the dividend, and below the quotient as far
        // left as the divisor reaches.
        for (int i = b.index(1, n); i < b.columns_ * b.rows_; ++i)
            if (i % b.columns_ >= secondDigits) b.cells_.push_back({i / b.columns_, i % b.columns_, Kind::Scratch, -1});
        // The corner is the lower left of the divisor's leading cell. One line runs right from it,
        // above the quotient, and the other goes up between dividend and divisor. The operator row
        // keeps its -1 here.
        const Vec2 c = b.centre(0, n - 1);
        const Vec2 corner{c.x - b.pitch_.x / 2, c.y - b.pitch_.y / 2};
        b.lines_.push_back({corner, {corner.x + n * b.pitch_.x, corner.y}});
        b.lines_.push_back({corner, {corner.x, corner.y + b.pitch_.y}});
        break;
    }
    }
    return b;
}

} // namespace exercises
