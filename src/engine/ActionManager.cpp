#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void ActionManager::addAction(Ref<Action> action, Node* target)
{
    if (!action || !target) return;
    // Running an action that is already running restarts it on the new target.
    for (auto& e : entries_)
        if (!e.dead && e.action == action) kill(e);
    entries_.push_back(Entry{target, action, false, frameOpen_});
    action->startWithTarget(target);
    if (!updating_) purge();
}

void ActionManager::kill(Entry& e)
{
    if (e.dead) return;
    e.dead = true;
    // The entry's handle may be the last one; stop() must see a live action.
    Ref<Action> keep = e.action;
    keep->stop();
}

void ActionManager::removeAction(Action* action)
{
    for (auto& e : entries_)
        if (!e.dead && e.action.get() == action) kill(e);
    if (!updating_) purge();
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    for (auto& e : entries_)
        if (!e.dead && e.target == target && e.action->getTag() == tag) {
            kill(e);
            break;
        }
    if (!updating_) purge();
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    // kill() runs stop(), which may add or remove entries: walk by index.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].dead && entries_[i].target == target) kill(entries_[i]);
    if (!updating_) purge();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (auto& e : entries_)
        if (!e.dead && e.target == target && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return !e.dead && e.target == target; }));
}

size_t ActionManager::size() const
{
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void ActionManager::update(float dt)
{
    updating_ = true;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dead || entries_[i].fresh || !entries_[i].target->isActive()) continue;
        // Hold both: the step may remove the node or stop the action.
        Ref<Node> node(entries_[i].target);
        Ref<Action> action = entries_[i].action;
        action->step(dt);
        // entries_ may have grown (and moved) during the step.
        Entry& e = entries_[i];
        if (!e.dead && action->isDone()) kill(e);
    }
    updating_ = false;
    purge();
}

void ActionManager::endFrame()
{
    for (auto& e : entries_) e.fresh = false;
    frameOpen_ = false;
}

void ActionManager::purge()
{
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
}

} // namespace engine
