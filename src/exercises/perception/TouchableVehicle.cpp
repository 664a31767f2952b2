/*
 * Builds a vehicle sprite from a named picture frame; it starts unmarked as the answer until
 * setIsCorrect says otherwise.
 */
#include "exercises/perception/TouchableVehicle.h"

namespace exercises {

using namespace engine;

Ref<TouchableVehicle> TouchableVehicle::create(const std::string& frameName)
{
    auto vehicle = make<TouchableVehicle>();
    vehicle->initPrivate(frameName);
    return vehicle;
}

void TouchableVehicle::initPrivate(const std::string& frameName)
{
    setSpriteFrame(frameName);
    isCorrect_ = false;
}

} // namespace exercises
