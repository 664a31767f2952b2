/*
 * Builds an animal sprite whose picture and position are set from the arguments.
 */
#include "exercises/speed/TouchableAnimal.h"

namespace exercises {

using namespace engine;

Ref<TouchableAnimal> TouchableAnimal::create(bool isTarget, Vec2 position, bool lookAlike)
{
    auto animal = make<TouchableAnimal>();
    animal->isTarget_ = isTarget;
    // The target flag wins: when isTarget is set, lookAlike has no effect.
    animal->setSpriteFrame(isTarget ? "camaleon2.png" : lookAlike ? "camaleon1.png" : "ardilla.png");
    animal->setPosition(position);
    animal->setVisible(true);
    return animal;
}

} // namespace exercises
