/*
 * Sizes a new layer to the director's visible area, if there is a current director.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Ref<Layer> Layer::create() { return make<Layer>(); }

Layer::Layer()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Director* d = Director::current()) setContentSize(d->getVisibleSize());
}

} // namespace engine
