/*
 * Handles a key only while the continue focus is visible; otherwise it returns false and leaves
 * the key to the caller.
 */
#include "exercises/memory/BottomRightFocus.h"

namespace exercises {

bool BottomRightFocus::onKey(framework::GenericTest& test, bool enter, engine::Node* focus)
{
    if (!test.getContinueFocus()->isVisible()) return false;
    if (enter) {
        test.hideContinueFocus(nullptr);
        test.menuRightBottomCallback(test.getRBottomButton());
    } else {
        test.hideContinueFocus(focus);
    }
    return true;
}

} // namespace exercises
