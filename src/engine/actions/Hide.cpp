/*
 * Turns the node's visibility off on update, whatever the progress, and does nothing without a
 * target.
 */
#include "engine/actions/Hide.h"

#include "engine/Node.h"

namespace engine {

Ref<Hide> Hide::create() { return Ref<Hide>(new Hide()); }

void Hide::update(float)
{
    if (target_) target_->setVisible(false);
}

Ref<Action> Hide::clone() const { return create(); }

} // namespace engine
