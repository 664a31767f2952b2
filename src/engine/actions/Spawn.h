#pragma once

#include <concepts>
#include <vector>

#include "engine/ActionInterval.h"

namespace engine {

// Runs its children at the same time; it lasts as long as the longest. Each
// child is finished (update(1), then stop()) as soon as its own time is up.
// Null children are skipped.
class Spawn : public ActionInterval {
public:
    static Ref<Spawn> create(std::vector<Ref<FiniteTimeAction>> actions);
    template <class... A>
        requires(std::derived_from<A, FiniteTimeAction> && ...)
    static Ref<Spawn> create(const Ref<A>&... actions)
    {
        return create(std::vector<Ref<FiniteTimeAction>>{Ref<FiniteTimeAction>(actions)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Ref<Action> clone() const override;

private:
    explicit Spawn(std::vector<Ref<FiniteTimeAction>> actions);
    bool interrupted(unsigned run) const { return !target_ || run != run_; }
    void stopRunningChildren();

    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<double> lengths_;
    std::vector<char> running_;
    double total_ = 0;
    unsigned run_ = 0;  // counts starts, as in Sequence
};

} // namespace engine
