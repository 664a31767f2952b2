/*
 * Fades a card's face to a colour over half a second.
 */
#include "exercises/reasoning/RepeatedCard.h"

#include "engine/actions/Actions.h"

namespace exercises {

void RepeatedCard::tintTo(engine::Node& face, engine::Color3B colour)
{
    face.runAction(engine::TintTo::create(kTintSeconds, colour));
}

} // namespace exercises
