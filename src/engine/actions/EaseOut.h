#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Ends slowly: progress t^(1/rate).
class EaseOut : public ActionEase {
public:
    // Null when there is no action to ease.
    static Ref<EaseOut> create(Ref<ActionInterval> action, float rate);

    Ref<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    EaseOut(Ref<ActionInterval> action, float rate) : ActionEase(std::move(action)), rate_(rate) {}

    float rate_;
};

} // namespace engine
