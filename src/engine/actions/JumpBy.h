#pragma once

#include "engine/ActionInterval.h"
#include "engine/Vec2.h"

namespace engine {

// Moves the node by a distance in `jumps` parabolic hops of `height`. Like
// MoveBy it carries over any other change of the node's position.
class JumpBy : public ActionInterval {
public:
    static Ref<JumpBy> create(float duration, Vec2 delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

    // Offset from the start after progress t of a jump of `delta`.
    static Vec2 offsetAt(Vec2 delta, float height, int jumps, float t);

private:
    JumpBy(float duration, Vec2 delta, float height, int jumps);

    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_;
    Vec2 last_;
};

} // namespace engine
