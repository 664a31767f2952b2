#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration: step() turns elapsed time into the
// progress given to update(). Subclasses only write update().
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    // Double so that long runs of small frame steps do not drift.
    double elapsed_ = 0;
};

} // namespace engine
