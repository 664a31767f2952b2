/*
 * Builds the sprite for one board shape and hangs its letter on it as a child, so that the letter
 * moves, scales and fades with its form.
 */
#include "exercises/reasoning/OddObject.h"

#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;
namespace ui = framework::ui;

Ref<OddObject> OddObject::create(const std::string& formFrame, const std::string& letter, Color3B colour)
{
    auto shape = make<OddObject>();
    shape->setSpriteFrame(formFrame);
    shape->setColor(colour);
    shape->setCascadeOpacityEnabled(true);
    if (letter.empty()) return shape;
    const Size s = shape->getContentSize();
    // Lowered where the form's middle sits low: the letter stays inside it.
    float drop = 0;
    // The drop is in the form's own units, before any scaling of the shape: a triangle's letter
    // sits 10 below the middle, while a form not named here keeps it centred.
    if (formFrame == "triangulo.png") drop = 10;
    if (formFrame == "estrella.png" || formFrame == "pentagono.png") drop = 5;
    shape->letter_ = Label::createWithTTF(letter, ui::kFontSemiBold, 70);
    shape->letter_->setColor(ui::kWhite);
    shape->letter_->enableOutline(Color4B(0, 0, 0, 255), 3);
    shape->letter_->setScale(kLetterScale);
    shape->letter_->setPosition(s.width / 2, s.height / 2 - drop);
    shape->addChild(shape->letter_);
    return shape;
}

} // namespace exercises
