#pragma once

#include "engine/KeyCode.h"

namespace exercises {

// Where the arrows and the D-pad take the focus over a grid of buttons that
// is filled column by column from the bottom up (index = column × rows +
// row). Without a focus the first move lands on a corner: left on the
// bottom of the last column, right and up on the first button, down on the
// top of the first column. Right of the last column is the bottom-right
// button; Enter and the D-pad centre answer the focused button.
class GridFocus {
public:
    enum class Move { None, Focus, BottomRight, Activate };
    struct Step {
        Move move;
        int focus;  // the button focused after the key (for Activate: the one to answer)
    };

    static Step next(int focus, int columns, int rows, int count, engine::KeyCode key);
};

} // namespace exercises
