/*
 * Blends each channel from the colour stored at the start to the target colour.
 */
#include "engine/actions/TintTo.h"

#include "engine/Node.h"
#include "engine/actions/ByteLerp.h"

namespace engine {

Ref<TintTo> TintTo::create(float duration, Color3B color) { return Ref<TintTo>(new TintTo(duration, color)); }

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read here, not in create(), so a tint that waits in a sequence begins from the colour of
    // that moment.
    from_ = target->getColor();
}

void TintTo::update(float t)
{
    if (!target_) return;
    target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
}

Ref<Action> TintTo::clone() const { return create(duration_, to_); }

} // namespace engine
