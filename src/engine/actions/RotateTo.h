#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Turns the node in the plane to an angle (degrees, clockwise), the short
// way round: the turn is the difference brought into (-180, 180].
class RotateTo : public ActionInterval {
public:
    static Ref<RotateTo> create(float duration, float angle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

    // The turn from `from` to an angle equivalent to `to`, in (-180, 180].
    static float shortestTurn(float from, float to);

private:
    RotateTo(float duration, float angle) : ActionInterval(duration), angle_(angle) {}

    float angle_;
    float start_ = 0;
    float turn_ = 0;
};

} // namespace engine
