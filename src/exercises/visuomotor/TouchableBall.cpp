/*
 * Builds a ball sprite from a named frame, tints it orange and leaves it marked as not correct.
 */
#include "exercises/visuomotor/TouchableBall.h"

#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;

Ref<TouchableBall> TouchableBall::create(const std::string& frameName)
{
    auto ball = make<TouchableBall>();
    ball->setSpriteFrame(frameName);
    ball->setColor(framework::ui::kOrange);
    ball->isCorrect_ = false;
    return ball;
}

} // namespace exercises
