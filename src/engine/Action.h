#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. An action object can be kept and
// run again: every start (startWithTarget) captures the node's state afresh.
class Action : public RefCounted {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Detaches from the target; a stopped action does nothing more.
    virtual void stop();
    // Advances by dt seconds of the action's own time.
    virtual void step(float dt) = 0;
    // Sets the state for progress t in [0, 1].
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;
    // A fresh, unstarted copy.
    virtual Ref<Action> clone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

} // namespace engine
