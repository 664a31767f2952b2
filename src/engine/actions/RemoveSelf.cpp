/*
 * Detaches the node from its parent on update, passing on the cleanup choice, and does nothing
 * without a target.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/Node.h"

namespace engine {

Ref<RemoveSelf> RemoveSelf::create(bool cleanup) { return Ref<RemoveSelf>(new RemoveSelf(cleanup)); }

void RemoveSelf::update(float)
{
    if (target_) target_->removeFromParent(cleanup_);
}

Ref<Action> RemoveSelf::clone() const { return create(cleanup_); }

} // namespace engine
