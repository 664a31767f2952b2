#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Backs up a little before it goes.
class EaseBackIn : public ActionEase {
public:
    // Null when there is no action to ease.
    static Ref<EaseBackIn> create(Ref<ActionInterval> action);

    Ref<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    explicit EaseBackIn(Ref<ActionInterval> action) : ActionEase(std::move(action)) {}

    static constexpr float kOvershoot = 1.70158f;
};

} // namespace engine
