#pragma once

#include "engine/ActionInterval.h"
#include "engine/Vec2.h"

namespace engine {

// Hops from where the node stands when the action starts to a point, and
// lands exactly there.
class JumpTo : public ActionInterval {
public:
    static Ref<JumpTo> create(float duration, Vec2 position, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

private:
    JumpTo(float duration, Vec2 position, float height, int jumps);

    Vec2 end_;
    float height_;
    int jumps_;
    Vec2 start_;
};

} // namespace engine
