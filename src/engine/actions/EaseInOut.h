#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Slow at both ends: the first half eases in, the second out, at a rate.
class EaseInOut : public ActionEase {
public:
    // Null when there is no action to ease.
    static Ref<EaseInOut> create(Ref<ActionInterval> action, float rate);

    Ref<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    EaseInOut(Ref<ActionInterval> action, float rate) : ActionEase(std::move(action)), rate_(rate) {}

    float rate_;
};

} // namespace engine
