/*
 * Draws a form as one tinted sprite; selection turns the item, while the result recolours the
 * sprite.
 */
#include "exercises/attention/TouchableForm.h"

#include "engine/actions/Actions.h"
#include "exercises/attention/CancellationTables.h"

namespace exercises {

using namespace engine;

Ref<TouchableForm> TouchableForm::create(int number) { return make<TouchableForm>(number); }

TouchableForm::TouchableForm(int number) : TouchableItem(number)
{
    sprite_ = Sprite::createWithSpriteFrameName(FORMS_SPRITES[number]);
    sprite_->setColor(kShapeYellow);
    setVisual(sprite_);
}

// Runs on the item, not on the sprite, so the half-second turn and a result's tint are separate
// actions.
void TouchableForm::playSelection() { runAction(RotateTo3D::create(0.5f, 0.0f, 180.0f)); }

void TouchableForm::markHit() { sprite_->runAction(TintTo::create(0.5f, kShapeHit)); }

void TouchableForm::markFail() { sprite_->runAction(TintTo::create(0.5f, kShapeFail)); }

} // namespace exercises
