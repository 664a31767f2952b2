/*
 * Makes keyboard listeners; a clone starts as a fresh object, so only its handlers and enabled
 * flag are carried over.
 */
#include "engine/EventListenerKeyboard.h"

namespace engine {

Ref<EventListenerKeyboard> EventListenerKeyboard::create() { return make<EventListenerKeyboard>(); }

Ref<EventListener> EventListenerKeyboard::clone() const
{
    auto copy = make<EventListenerKeyboard>();
    copy->setEnabled(isEnabled());
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

} // namespace engine
