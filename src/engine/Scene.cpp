/*
 * Creates scenes that take the director's visible size, provided a director exists when they are
 * constructed.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Ref<Scene> Scene::create() { return make<Scene>(); }

Scene::Scene()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    if (Director* d = Director::current()) setContentSize(d->getVisibleSize());
}

} // namespace engine
