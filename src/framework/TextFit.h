#pragma once

#include "engine/Size.h"

namespace engine {
class Label;
}

namespace framework {

// Captions whose text comes from the host: a longer translation must never
// spill out of its button or onto the next one. The font size goes down
// until the laid-out text fits; a label with a box wraps again at each size,
// so a long caption takes two lines before it takes a smaller font.
class TextFit {
public:
    // A label with a box fits when its text stays inside the box; one
    // without, when its text takes at most 95 % of the box it is given.
    static constexpr float kMargin = 0.95f;
    // Below this the font is not made smaller: the label is scaled instead.
    static constexpr float kSmallestFont = 16;

    // Sets `fontSize` (the designed size), then makes it smaller until the
    // text fits: a label with a box in that box, one without in `box`.
    static void shrinkFont(engine::Label* label, float fontSize, engine::Size box = {});
    static bool fits(const engine::Label* label, engine::Size box);
};

} // namespace framework
