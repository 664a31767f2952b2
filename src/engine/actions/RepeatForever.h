#pragma once

#include "engine/Action.h"
#include "engine/FiniteTimeAction.h"

namespace engine {

// Runs an action round after round until stopped, restarting it for each
// round; the time a step overshoots one round goes into the next, so rounds
// keep their length over any number of frames. An action without duration
// runs once per step (a round per frame) instead of looping without end.
class RepeatForever : public Action {
public:
    // Null when there is no action to repeat.
    static Ref<RepeatForever> create(Ref<FiniteTimeAction> action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Progress t of the current round.
    void update(float t) override;
    bool isDone() const override { return false; }
    Ref<Action> clone() const override;

private:
    explicit RepeatForever(Ref<FiniteTimeAction> action) : inner_(std::move(action)) {}
    bool interrupted(unsigned run) const { return !target_ || run != run_; }
    // Finishes the current round and starts the next; false when a function
    // inside stopped or restarted this action.
    bool nextRound(unsigned run);

    Ref<FiniteTimeAction> inner_;
    double intoRound_ = 0;  // seconds into the current round
    bool innerStarted_ = false;
    unsigned run_ = 0;      // counts starts, as in Sequence
};

} // namespace engine
