#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts slowly: progress t^rate.
class EaseIn : public ActionEase {
public:
    // Null when there is no action to ease.
    static Ref<EaseIn> create(Ref<ActionInterval> action, float rate);

    Ref<Action> clone() const override;

protected:
    float ease(float t) const override;

private:
    EaseIn(Ref<ActionInterval> action, float rate) : ActionEase(std::move(action)), rate_(rate) {}

    float rate_;
};

} // namespace engine
