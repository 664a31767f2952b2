/*
 * Turns progress into elapsed time and plays the inner action round by round, finishing each round
 * that the time has passed. The first round is started with the action itself, later ones when
 * update reaches them. A count of starts lets update notice that the inner action stopped or
 * restarted this one.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

namespace engine {

Repeat::Repeat(Ref<FiniteTimeAction> action, unsigned times)
    : ActionInterval(0), inner_(std::move(action)), times_(times),
      length_(std::max(0.0f, inner_->getDuration())), total_(length_ * times)
{
    // The base is built before inner_ is set, so the duration can be filled in only here.
    duration_ = static_cast<float>(total_);
}

Ref<Repeat> Repeat::create(Ref<FiniteTimeAction> action, unsigned times)
{
    if (!action) return nullptr;
    return Ref<Repeat>(new Repeat(std::move(action), times));
}

void Repeat::startWithTarget(Node* target)
{
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::startWithTarget(target);
    ++run_;
    round_ = 0;
    if (times_ > 0) {
        inner_->startWithTarget(target);
        innerStarted_ = true;
    }
}

void Repeat::stop()
{
    if (innerStarted_) {
        // Cleared before the call, so a nested stop does not stop the inner action twice.
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    if (!target_) return;
    const unsigned run = run_;
    // Using total_ itself at the end keeps rounding from leaving the last round unfinished.
    const double now = t >= 1.0f ? total_ : static_cast<double>(t) * total_;
    while (round_ < times_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        const double begin = length_ * round_;
        // With 3 rounds of 2 s, t = 0.5 is 3 s: round 0 finishes and round 1 gets (3 - 2) / 2 =
        // 0.5. Rounds of zero length never stop here, so all of them run in one update.
        if (t < 1.0f && now < begin + length_) {
            if (length_ > 0) inner_->update(static_cast<float>((now - begin) / length_));
            return;
        }
        inner_->update(1.0f);
        // After a stop or restart, round_ and innerStarted_ no longer belong to this run and must
        // not be touched.
        if (interrupted(run)) return;
        innerStarted_ = false;
        inner_->stop();
        ++round_;
    }
}

Ref<Action> Repeat::clone() const { return create(inner_->cloneFinite(), times_); }

} // namespace engine
