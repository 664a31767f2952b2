#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Runs an action a number of times in a row, restarting it (so it takes the
// node's state afresh) for each round. Driven by the total elapsed time like
// Sequence. Zero times does nothing.
class Repeat : public ActionInterval {
public:
    // Null when there is no action to repeat.
    static Ref<Repeat> create(Ref<FiniteTimeAction> action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Ref<Action> clone() const override;

private:
    Repeat(Ref<FiniteTimeAction> action, unsigned times);
    bool interrupted(unsigned run) const { return !target_ || run != run_; }

    Ref<FiniteTimeAction> inner_;
    unsigned times_;
    double length_;  // of one round
    double total_;
    unsigned round_ = 0;
    bool innerStarted_ = false;
    unsigned run_ = 0;  // counts starts, as in Sequence
};

} // namespace engine
