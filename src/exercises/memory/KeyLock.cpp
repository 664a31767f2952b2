/*
 * Switches the shared event dispatcher off at once and has the given layer switch it on again,
 * once, kSeconds later.
 */
#include "exercises/memory/KeyLock.h"

#include "engine/Director.h"

namespace exercises {

using engine::Director;

void KeyLock::hold(engine::Node* layer)
{
    Director::current()->getEventDispatcher().setEnabled(false);
    layer->scheduleOnce([](float) { Director::current()->getEventDispatcher().setEnabled(true); }, kSeconds, kKey);
}

bool KeyLock::isHeld() { return !Director::current()->getEventDispatcher().isEnabled(); }

} // namespace exercises
