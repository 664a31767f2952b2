/*
 * Counts seconds into the current round and hands the inner action its share of that round as
 * progress. When a step reaches the end of a round, nextRound finishes, stops and restarts the
 * inner action. A count of starts shows whether the inner action stopped or restarted this one
 * meanwhile.
 */
#include "engine/actions/RepeatForever.h"

namespace engine {

Ref<RepeatForever> RepeatForever::create(Ref<FiniteTimeAction> action)
{
    if (!action) return nullptr;
    return Ref<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* target)
{
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    Action::startWithTarget(target);
    ++run_;
    intoRound_ = 0;
    inner_->startWithTarget(target);
    innerStarted_ = true;
}

void RepeatForever::stop()
{
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    Action::stop();
}

bool RepeatForever::nextRound(unsigned run)
{
    inner_->update(1.0f);
    // Checked before anything else is changed, since a restart has already started the inner
    // action for the new run.
    if (interrupted(run)) return false;
    innerStarted_ = false;
    inner_->stop();
    inner_->startWithTarget(target_);
    innerStarted_ = true;
    return true;
}

void RepeatForever::step(float dt)
{
    if (!target_) return;
    const unsigned run = run_;
    const double length = inner_->getDuration();
    // Without this branch the loop below would never end, as subtracting 0 makes no headway.
    if (length <= 0) {
        nextRound(run);
        return;
    }
    intoRound_ += dt;
    while (intoRound_ >= length) {
        // A restart has set intoRound_ to 0, so the old run must not subtract from it.
        if (!nextRound(run)) return;
        // With 1 s rounds, a first step of 2.5 s finishes two rounds and leaves 0.5.
        intoRound_ -= length;
    }
    inner_->update(static_cast<float>(intoRound_ / length));
}

void RepeatForever::update(float t)
{
    if (target_) inner_->update(t);
}

Ref<Action> RepeatForever::clone() const { return create(inner_->cloneFinite()); }

} // namespace engine
