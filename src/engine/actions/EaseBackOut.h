#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Overshoots the end a little and comes back.
class EaseBackOut : public ActionEase {
public:
    // Null when there is no action to ease.
    static Ref<EaseBackOut> create(Ref<ActionInterval> action);

    Ref<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    explicit EaseBackOut(Ref<ActionInterval> action) : ActionEase(std::move(action)) {}

    static constexpr float kOvershoot = 1.70158f;
};

} // namespace engine
