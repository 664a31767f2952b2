/*
 * Makes single-touch listeners; a clone is built fresh and takes over the four handlers, the
 * enabled flag and the swallow setting, but no registration or claimed touch.
 */
#include "engine/EventListenerTouchOneByOne.h"

namespace engine {

Ref<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() { return make<EventListenerTouchOneByOne>(); }

Ref<EventListener> EventListenerTouchOneByOne::clone() const
{
    auto copy = make<EventListenerTouchOneByOne>();
    copy->setEnabled(isEnabled());
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->swallow_ = swallow_;
    return copy;
}

} // namespace engine
