#pragma once

#include <vector>

#include "engine/EventListener.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"
#include "engine/Touch.h"

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Delivers the single touch and the keys. Order: fixed-priority listeners
// below 0 (lowest first), then node listeners topmost-drawn first, then fixed
// priorities above 0. A listener hears nothing while it is disabled, while
// its node is not active, or while the whole dispatch is switched off.
// Handlers may add or remove listeners and nodes while an event is delivered.
class EventDispatcher {
public:
    void addEventListenerWithSceneGraphPriority(Ref<EventListener> listener, Node* node);
    void addEventListenerWithFixedPriority(Ref<EventListener> listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    size_t listenerCount() const { return listeners_.size(); }
    // The listeners attached to a node or any node below it.
    std::vector<EventListener*> listenersInSubtree(const Node* root) const;

    // The global switch.
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Node listeners are ordered by this tree (the running scene).
    void setSceneRoot(Node* root) { root_ = root; }

    void dispatchTouch(TouchPhase phase, Vec2 location);
    void dispatchKey(KeyCode code, bool pressed);

private:
    void add(Ref<EventListener> listener, Node* node, int priority);
    std::vector<Ref<EventListener>> ordered(EventListener::Type type) const;
    static bool canHear(const EventListener& l);

    std::vector<Ref<EventListener>> listeners_;
    std::vector<Ref<EventListener>> claimed_;
    Touch touch_;
    Node* root_ = nullptr;
    bool enabled_ = true;
    unsigned long nextOrder_ = 1;
};

} // namespace engine
