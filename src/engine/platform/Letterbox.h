#pragma once

#include "engine/Rect.h"
#include "engine/Size.h"

namespace engine {

// The largest rectangle of the picture's aspect that fits the output,
// centred; the rest of the output is bars. Pixels, origin top-left.
class Letterbox {
public:
    static Rect fit(Size picture, Size output);
};

} // namespace engine
