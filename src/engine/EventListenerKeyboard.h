/*
 * Holds one optional handler for key presses and one for releases; the dispatcher skips an empty
 * one and goes on to the next listener.
 */
#pragma once

#include <functional>

#include "engine/Event.h"
#include "engine/EventListener.h"
#include "engine/KeyCode.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    static Ref<EventListenerKeyboard> create();
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    Ref<EventListener> clone() const override;
};

} // namespace engine
