#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// A listener is attached either to a node (it then hears events in the
// node's drawing order, topmost first, and only while the node is active) or
// registered with a fixed priority.
class EventListener : public RefCounted {
public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return type_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

    // A copy with the same handlers, not registered anywhere.
    virtual Ref<EventListener> clone() const = 0;

protected:
    explicit EventListener(Type type) : type_(type) {}
    EventListener(const EventListener& o) : RefCounted(), type_(o.type_), enabled_(o.enabled_) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long order_ = 0;
};

} // namespace engine
