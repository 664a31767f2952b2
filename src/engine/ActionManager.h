#pragma once

#include <vector>

#include "engine/Action.h"
#include "engine/Ref.h"

namespace engine {

class Node;

// Runs the actions of every node. An action is started (its start values
// captured) when it is added; it steps only while its node is active, and
// like scheduler callbacks, one added while a frame is being processed first
// steps on the next frame.
class ActionManager {
public:
    void addAction(Ref<Action> action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t size() const;

    void beginFrame() { frameOpen_ = true; }
    void update(float dt);
    void endFrame();

private:
    struct Entry {
        Node* target;
        Ref<Action> action;
        bool dead = false;
        bool fresh = false;
    };
    void kill(Entry& e);
    void purge();

    std::vector<Entry> entries_;
    bool updating_ = false;
    bool frameOpen_ = false;
};

} // namespace engine
