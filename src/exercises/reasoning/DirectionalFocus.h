#pragma once

#include <vector>

#include "engine/KeyCode.h"
#include "engine/Vec2.h"

namespace exercises {

// What an arrow, D-pad or Enter key asks of a keyboard focus, and the move of
// a focus over items laid out freely on the screen: to the nearest item that
// lies strictly on the side the key points to.
class DirectionalFocus {
public:
    enum class Move { None, Left, Right, Up, Down, Press };

    // Arrows and D-pad alike; centre and Enter press.
    static Move of(engine::KeyCode key);

    // Among the points strictly left of, right of, above or below points[from]
    // (by x or by y), the index of the nearest by straight-line distance; from
    // itself when there is none (or for Press and None).
    static int nearest(const std::vector<engine::Vec2>& points, int from, Move move);

    // Where a move takes a focus over items laid out freely: from none, left
    // and up to the last item, right and down to the first; then to the
    // nearest item on the key's side, or kToContinue for right and down when
    // there is none. Press and None keep the focus.
    static int overPoints(const std::vector<engine::Vec2>& points, int focus, Move move);

    // Where a move takes the focus along a row of `count` options (left to
    // right, -1 for none): left from none to the last and not past the first,
    // right from none to the first and past the last to kToContinue; down, when
    // `downLeaves`, from none to the first and otherwise to kToContinue. Any
    // other move keeps the focus.
    static constexpr int kToContinue = -2;
    static int alongRow(int count, int focus, Move move, bool downLeaves = false);
};

} // namespace exercises
