#pragma once

#include "engine/Node.h"
#include "framework/GenericTest.h"

namespace exercises {

// A key while the focus is on the bottom-right button: Enter or the D-pad
// centre presses the button, any other key takes the focus back to the
// exercise's own focus (`focus`, null when there was none).
class BottomRightFocus {
public:
    // Whether the key was for the button's focus (it was shown).
    static bool onKey(framework::GenericTest& test, bool enter, engine::Node* focus);
};

} // namespace exercises
