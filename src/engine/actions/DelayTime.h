#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Lets time pass; mostly a spacer inside a sequence.
class DelayTime : public ActionInterval {
public:
    static Ref<DelayTime> create(float duration);

    void update(float) override {}
    Ref<Action> clone() const override;

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

} // namespace engine
