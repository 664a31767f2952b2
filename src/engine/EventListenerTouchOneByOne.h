#pragma once

#include <functional>

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/Touch.h"

namespace engine {

// Single-touch listener. onTouchBegan claims the touch by returning true; only
// a listener that claimed it hears the moves and the end. A swallowing
// listener that claims a touch hides it from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static Ref<EventListenerTouchOneByOne> create();
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

    Ref<EventListener> clone() const override;

private:
    bool swallow_ = false;
};

} // namespace engine
