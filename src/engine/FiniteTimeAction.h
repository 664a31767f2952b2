#pragma once

#include "engine/Action.h"

namespace engine {

// An action with a known duration, the only kind that sequences, spawns and
// repeats can hold.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    Ref<FiniteTimeAction> cloneFinite() const;

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    float duration_;
};

} // namespace engine
