/*
 * Shows a balloon by table lookup, and a hit swaps the frame on the same sprite.
 */
#include "exercises/attention/TouchableColor.h"

#include "exercises/attention/CancellationTables.h"

namespace exercises {

engine::Ref<TouchableColor> TouchableColor::create(int number) { return engine::make<TouchableColor>(number); }

// The number must be a valid index in both tables.
TouchableColor::TouchableColor(int number) : TouchableItem(number)
{
    sprite_ = engine::Sprite::createWithSpriteFrameName(COLORS_SPRITES_UNCHECKED[number]);
    setVisual(sprite_);
}

void TouchableColor::markHit() { sprite_->setSpriteFrame(COLORS_SPRITES_CHECKED[getNumber()]); }

} // namespace exercises
