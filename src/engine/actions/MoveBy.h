#pragma once

#include "engine/ActionInterval.h"
#include "engine/Vec2.h"

namespace engine {

// Moves the node by a distance. Moves add up: two of these on one node, or
// one while code moves the node, each carry over whatever else moved the
// node since the position they last set.
class MoveBy : public ActionInterval {
public:
    static Ref<MoveBy> create(float duration, Vec2 delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

private:
    MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}

    Vec2 delta_;
    Vec2 start_;
    Vec2 last_;
};

} // namespace engine
