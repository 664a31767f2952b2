#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Turns the node in the plane by an angle (degrees, clockwise). Like the
// moves, turns add up with other changes of the node's rotation.
class RotateBy : public ActionInterval {
public:
    static Ref<RotateBy> create(float duration, float delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

private:
    RotateBy(float duration, float delta) : ActionInterval(duration), delta_(delta) {}

    float delta_;
    float start_ = 0;
    float last_ = 0;
};

} // namespace engine
