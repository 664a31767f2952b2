#pragma once

#include <string>

namespace exercises {

// One figure of a pattern: the frame it is drawn from, how it is scaled and
// turned, and the dot of the grid it sits on ("width" is the column counted
// from the centre line, "height" the row counted from the top).
struct PatternFigure {
    std::string name;
    float scale = 1;
    float rotation = 0;
    int column = 0;
    int row = 0;
};

} // namespace exercises
