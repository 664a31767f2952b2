#pragma once

#include "engine/ActionInterval.h"
#include "engine/Vec2.h"

namespace engine {

// Moves the node from where it stands when the action starts to a point.
class MoveTo : public ActionInterval {
public:
    static Ref<MoveTo> create(float duration, Vec2 position);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

private:
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}

    Vec2 end_;
    Vec2 start_;
};

} // namespace engine
