/*
 * Keeps one flat list of listeners and hands each touch or key to them in an order worked out
 * afresh for every event. Both kinds of registration end in add(), which writes the node, priority
 * and serial number into the listener itself. A touch that begins is offered through ordered(),
 * and those that claim it are kept in claimed_, so its later phases go straight to them. Delivery
 * runs over copied handles, and canHear() is asked again just before each call, so a handler may
 * change the list freely.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Event.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

void EventDispatcher::addEventListenerWithSceneGraphPriority(Ref<EventListener> listener, Node* node)
{
    if (!node) return;
    add(std::move(listener), node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(Ref<EventListener> listener, int priority)
{
    if (priority == 0) {
        Log::error("EventDispatcher: fixed priority 0 is reserved for node listeners");
        return;
    }
    add(std::move(listener), nullptr, priority);
}

void EventDispatcher::add(Ref<EventListener> listener, Node* node, int priority)
{
    if (!listener) return;
    // The listener itself stores its node, priority and order, so it can describe only one
    // registration at a time.
    if (listener->registered_) {
        Log::error("EventDispatcher: a listener can be registered once; clone it for another node");
        return;
    }
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = priority;
    // The serial number breaks ties: with equal priority or the same node, the listener registered
    // earlier hears first.
    listener->order_ = nextOrder_++;
    listeners_.push_back(std::move(listener));
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    // Only addresses are compared, so a null or unregistered pointer finds nothing and is ignored.
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    (*it)->registered_ = false;
    (*it)->node_ = nullptr;
    listeners_.erase(it);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node)
{
    if (!node) return;
    for (auto& l : listeners_)
        if (l->node_ == node) {
            l->registered_ = false;
            l->node_ = nullptr;
        }
    // The cleared flag doubles as the erase mark. It also silences a listener still held in
    // claimed_ or in a running delivery, because canHear() tests it.
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](auto& l) { return !l->registered_; }),
                     listeners_.end());
}

void EventDispatcher::removeAllEventListeners()
{
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    listeners_.clear();
    claimed_.clear();
}

// Climbs from each listener's node towards the top until it meets root. Fixed-priority listeners
// have no node and are never found; the returned pointers carry no ownership.
std::vector<EventListener*> EventDispatcher::listenersInSubtree(const Node* root) const
{
    std::vector<EventListener*> found;
    for (auto& l : listeners_)
        for (const Node* n = l->node_; n; n = n->getParent())
            if (n == root) {
                found.push_back(l.get());
                break;
            }
    return found;
}

bool EventDispatcher::canHear(const EventListener& l)
{
    if (!l.registered_ || !l.enabled_) return false;
    return !l.node_ || l.node_->isActive();
}

std::vector<Ref<EventListener>> EventDispatcher::ordered(EventListener::Type type) const
{
    // Maps each node under the scene root to its place in the drawing order; a higher index means
    // drawn later, so nearer the top.
    std::unordered_map<const Node*, size_t> depth;
    if (root_) {
        std::vector<Node*> order;
        root_->collectInDrawOrder(order);
        for (size_t i = 0; i < order.size(); ++i) depth[order[i]] = i;
    }
    std::vector<Ref<EventListener>> below, graph, above;
    for (auto& l : listeners_) {
        if (l->type_ != type) continue;
        if (l->node_) {
            // A node outside the root's tree has no place in the order, so its listeners are left
            // out; without a root that holds for every node listener.
            if (depth.count(l->node_)) graph.push_back(l);
        } else {
            (l->fixedPriority_ < 0 ? below : above).push_back(l);
        }
    }
    auto byPriority = [](auto& a, auto& b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);
    std::stable_sort(graph.begin(), graph.end(), [&](auto& a, auto& b) {
        size_t da = depth.at(a->node_), db = depth.at(b->node_);
        if (da != db) return da > db; // topmost drawn first
        return a->order_ < b->order_;
    });
    // Priorities -5, -1, 2 and 7 plus two nodes give -5, -1, upper node, lower node, 2, 7.
    below.insert(below.end(), graph.begin(), graph.end());
    below.insert(below.end(), above.begin(), above.end());
    return below;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Vec2 location)
{
    if (!enabled_) return;
    Event event;
    if (phase == TouchPhase::Began) {
        touch_.begin(location);
        claimed_.clear();
        for (auto& base : ordered(EventListener::Type::TouchOneByOne)) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base.get());
            if (!canHear(*l) || !l->onTouchBegan) continue;
            if (l->onTouchBegan(&touch_, &event)) {
                // The claim is stored before the stop check, so a listener may claim the touch and
                // stop the event in the same call.
                claimed_.push_back(base);
                if (l->isSwallowTouches()) break;
            }
            if (event.isStopped()) break;
        }
        return;
    }
    touch_.moveTo(location);
    // Handlers run over a copy, and the last phase empties claimed_ before calling them, so the
    // touch is already over if one of them starts another.
    auto claimed = claimed_;
    if (phase != TouchPhase::Moved) claimed_.clear();
    for (auto& base : claimed) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base.get());
        if (!canHear(*l)) continue;
        auto& handler = phase == TouchPhase::Moved   ? l->onTouchMoved
                        : phase == TouchPhase::Ended ? l->onTouchEnded
                                                     : l->onTouchCancelled;
        if (handler) handler(&touch_, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed)
{
    if (!enabled_) return;
    Event event;
    for (auto& base : ordered(EventListener::Type::Keyboard)) {
        auto* l = static_cast<EventListenerKeyboard*>(base.get());
        if (!canHear(*l)) continue;
        auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) handler(code, &event);
        // Switching the dispatch off inside a handler (a key lock-out)
        // affects the next event, not the listeners of this one.
        if (event.isStopped()) break;
    }
}

} // namespace engine
