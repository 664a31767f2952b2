#pragma once

#include <vector>

#include "engine/Size.h"
#include "engine/Vec2.h"

namespace exercises {

// One written operation. For division first is the dividend, second the
// divisor and result the quotient.
struct ColumnOperation {
    char op = '+';
    int first = 0;
    int second = 0;
    int result = 0;
};

// Where everything of a paper-style board goes: which grid cell holds an
// operand digit, a carry or scratch box, or an empty result box, where the
// operator sits and where the lines run. Pure geometry, so the four families
// can be checked without building a screen.
//
// Columns count from the right (column 0 holds the units), rows from the top;
// cell index = row × columns + column. Centres are in the coordinates of the
// board panel, with the grid centred on it.
class ColumnBoardLayout {
public:
    static constexpr int kMaxCells = 40;
    static constexpr float kCellGap = 25;

    enum class Family { NoCarries, Carries, LongMultiplication, Division };
    enum class Kind { Operand, Scratch, Result };

    struct Cell {
        int row;
        int column;
        Kind kind;
        int digit;  // shown (operand) or expected (result); -1 for scratch
    };
    struct Line {
        engine::Vec2 from, to;
    };
    // The grid of a level-table row; zeros leave it to the operation.
    struct Grid {
        int columns = 0;
        int rows = 0;
        float scale = 0;
    };

    static Family familyFor(char op, int level);
    static ColumnBoardLayout build(const ColumnOperation& operation, int level, Grid tableGrid, engine::Size cellImage,
                                   engine::Size panel);

    Family family() const { return family_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float scale() const { return scale_; }
    engine::Vec2 pitch() const { return pitch_; }
    const std::vector<Cell>& cells() const { return cells_; }
    const std::vector<Line>& lines() const { return lines_; }
    // Row −1 when the family draws no operator.
    int operatorRow() const { return operatorRow_; }
    int operatorColumn() const { return operatorColumn_; }
    int resultDigits() const { return resultDigits_; }

    int index(int row, int column) const { return row * columns_ + column; }
    engine::Vec2 centre(int row, int column) const;

    static int numDigits(int n);
    static int digitAt(int n, int place);

private:
    void addNumber(int row, int value, int fromColumn, Kind kind);
    void addScratchRow(int row, int columns);
    // A line along the top edge of a row, over `span` columns from the right edge.
    void addRowLine(int row, int span, float drop = 0);

    Family family_ = Family::NoCarries;
    int columns_ = 0, rows_ = 0;
    float scale_ = 1;
    engine::Size panel_;
    engine::Vec2 pitch_;
    std::vector<Cell> cells_;
    std::vector<Line> lines_;
    int operatorRow_ = -1, operatorColumn_ = -1;
    int resultDigits_ = 0;
};

} // namespace exercises
