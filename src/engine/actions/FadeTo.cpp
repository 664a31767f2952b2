/*
 * Blends a node's opacity from the value read at the start to a fixed end value.
 */
#include "engine/actions/FadeTo.h"

#include "engine/Node.h"
#include "engine/actions/ByteLerp.h"

namespace engine {

Ref<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return Ref<FadeTo>(new FadeTo(duration, opacity)); }

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at each start, so a rerun fades from the opacity the node has then.
    from_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!target_) return;
    target_->setOpacity(lerpByte(from_, to_, t));
}

Ref<Action> FadeTo::clone() const { return create(duration_, to_); }

} // namespace engine
