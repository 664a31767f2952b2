/*
 * Builds a letter button from a tinted sprite, a label child and a touch listener of its own. A
 * touch inside the button's rectangle runs the callback set from outside. Whether the letter was
 * right is not judged here; the callback only receives the button.
 */
#include "exercises/memory/TouchableLetterSprite.h"

#include <cmath>

#include "engine/Director.h"
#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;
namespace ui = framework::ui;

Ref<TouchableLetterSprite> TouchableLetterSprite::create(const std::string& letter, int number)
{
    auto button = make<TouchableLetterSprite>();
    button->initPrivate(letter, number);
    return button;
}

TouchableLetterSprite::TouchableLetterSprite() = default;

bool TouchableLetterSprite::initPrivate(const std::string& letter, int number)
{
    setSpriteFrame("box.png");
    setColor(ui::kSlate);
    number_ = number;
    const Size s = getContentSize();
    letter_ = Label::createWithTTF(letter, ui::kFontBold, 100);
    letter_->setColor(ui::kWhite);
    letter_->setPosition(s.width / 2, s.height / 2);
    addChild(letter_);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
    return true;
}

void TouchableLetterSprite::setButtonScale(float scale)
{
    buttonScale_ = scale;
    setScale(scale);
}

Rect TouchableLetterSprite::touchRect() const
{
    // Takes the position as the sprite's centre and ignores rotation. The absolute scale keeps a
    // mirrored button touchable: 200 wide at scale -0.5 gives w = 100, from p.x - 50 to p.x + 50.
    const Size s = getContentSize();
    const float w = s.width * std::fabs(getScaleX()), h = s.height * std::fabs(getScaleY());
    const Vec2 p = getPosition();
    return Rect(p.x - w / 2, p.y - h / 2, w, h);
}

bool TouchableLetterSprite::onTouchBegan(Touch* touch, Event*)
{
    Node* area = getParent();
    // Returning false leaves the touch to other listeners.
    if (!area || !area->isVisible() || !isVisible()) return false;
    if (!touchRect().containsPoint(area->convertToNodeSpace(touch->getLocation()))) return false;
    if (onChecked_) onChecked_(this);
    return true;
}

} // namespace exercises
