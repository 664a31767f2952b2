/*
 * Takes the node's colour when the action starts and sets each channel from that stored value plus
 * a share of its delta, so repeated updates do not add up.
 */
#include "engine/actions/TintBy.h"

#include "engine/Node.h"
#include "engine/actions/ByteLerp.h"

namespace engine {

Ref<TintBy> TintBy::create(float duration, int16_t deltaR, int16_t deltaG, int16_t deltaB)
{
    return Ref<TintBy>(new TintBy(duration, deltaR, deltaG, deltaB));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintBy::update(float t)
{
    if (!target_) return;
    auto channel = [t](uint8_t from, int16_t delta) {
        // The sum is an int: 200 + 100 reaches lerpByte as 300, not wrapped to 44.
        return lerpByte(from, static_cast<float>(from + delta), t);
    };
    target_->setColor({channel(from_.r, deltaR_), channel(from_.g, deltaG_), channel(from_.b, deltaB_)});
}

Ref<Action> TintBy::clone() const { return create(duration_, deltaR_, deltaG_, deltaB_); }

} // namespace engine
