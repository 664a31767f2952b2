/*
 * Builds a picture sprite from a frame name; its word and its right or wrong mark come later
 * through the setters.
 */
#include "exercises/reading/TouchableObject.h"

namespace exercises {

engine::Ref<TouchableObject> TouchableObject::create(const std::string& frameName)
{
    auto object = engine::make<TouchableObject>();
    object->initPrivate(frameName);
    return object;
}

void TouchableObject::initPrivate(const std::string& frameName)
{
    setSpriteFrame(frameName);
    correct_ = false;
}

} // namespace exercises
