/*
 * Forwards start, stop and progress to the wrapped action, passing progress through ease() first.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

// The base is initialised first, so the duration is read before inner is moved from.
ActionEase::ActionEase(Ref<ActionInterval> inner) : ActionInterval(inner->getDuration()), inner_(std::move(inner)) {}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop()
{
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    if (target_) inner_->update(ease(t));
}

Ref<ActionInterval> ActionEase::cloneInner() const { return ref_cast<ActionInterval>(inner_->clone()); }

} // namespace engine
