/*
 * Works out where a key moves the focus, keeping no state of its own. Places are numbered up each
 * column from the bottom, then on to the next column; a negative focus means none yet.
 */
#include "exercises/memory/GridFocus.h"

#include <algorithm>

namespace exercises {

using engine::KeyCode;

GridFocus::Step GridFocus::next(int focus, int columns, int rows, int count, KeyCode key)
{
    const int last = count - 1;
    if (last < 0 || columns < 1 || rows < 1) return {Move::None, focus};
    int f = focus;
    // With 4 rows, focus 5 is column 1, row 1, and Right leads to 9.
    const int column = f >= 0 ? f / rows : 0, row = f >= 0 ? f % rows : 0;
    switch (key) {
    case KeyCode::Left:
    case KeyCode::DpadLeft:
        if (f < 0)
            f = rows * (columns - 1);
        else if (column > 0)
            f -= rows;
        break;
    // The last column may be short: with 4 rows and 10 places, Right from 7 stops at 9.
    case KeyCode::Right:
    case KeyCode::DpadRight:
        if (f < 0)
            f = 0;
        else if (column < columns - 1)
            f = std::min(f + rows, last);
        else
            return {Move::BottomRight, f};
        break;
    case KeyCode::Up:
    case KeyCode::DpadUp:
        if (f < 0)
            f = 0;
        else if (row < rows - 1)
            f = std::min(f + 1, last);
        break;
    case KeyCode::Down:
    case KeyCode::DpadDown:
        if (f < 0)
            f = rows - 1;
        else if (row > 0)
            f -= 1;
        break;
    case KeyCode::DpadCenter:
    case KeyCode::Enter: return f >= 0 ? Step{Move::Activate, f} : Step{Move::None, f};
    default: return {Move::None, f};
    }
    return {Move::Focus, std::clamp(f, 0, last)};
}

} // namespace exercises
