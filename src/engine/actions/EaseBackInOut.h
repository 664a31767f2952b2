#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Backs up at the start and overshoots at the end.
class EaseBackInOut : public ActionEase {
public:
    // Null when there is no action to ease.
    static Ref<EaseBackInOut> create(Ref<ActionInterval> action);

    Ref<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    explicit EaseBackInOut(Ref<ActionInterval> action) : ActionEase(std::move(action)) {}

    static constexpr float kOvershoot = 1.70158f * 1.525f;
};

} // namespace engine
