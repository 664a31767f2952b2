#pragma once

#include <concepts>
#include <vector>

#include "engine/ActionInterval.h"

namespace engine {

// Runs its children one after another. Driven by the total elapsed time, so
// the time left over by one child goes to the next and nothing drifts: a
// step that passes several children finishes each in order (update(1), then
// stop()), and an instant child fires exactly once. A child starts, taking
// the node's state, when its turn comes; the first one when the sequence
// starts. Null children are skipped.
class Sequence : public ActionInterval {
public:
    static Ref<Sequence> create(std::vector<Ref<FiniteTimeAction>> actions);
    template <class... A>
        requires(std::derived_from<A, FiniteTimeAction> && ...)
    static Ref<Sequence> create(const Ref<A>&... actions)
    {
        return create(std::vector<Ref<FiniteTimeAction>>{Ref<FiniteTimeAction>(actions)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Ref<Action> clone() const override;

private:
    explicit Sequence(std::vector<Ref<FiniteTimeAction>> actions);
    bool interrupted(unsigned run) const { return !target_ || run != run_; }

    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<double> begins_;   // start of each child's segment, seconds
    std::vector<double> lengths_;  // each child's duration, never negative
    double total_ = 0;
    size_t current_ = 0;           // the child whose segment is under way
    bool currentStarted_ = false;
    // Counts starts, so that a child's function that restarts this sequence
    // is noticed as well as one that stops it.
    unsigned run_ = 0;
};

} // namespace engine
