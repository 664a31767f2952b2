/*
 * Reports touches that land on an answer box to the callback its owner has set. The box only
 * reports them; whether a touch counts as an answer is left to that callback.
 */
#include "exercises/attention/Atention13Option.h"

#include <cmath>

#include "engine/Director.h"

namespace exercises {

using namespace engine;

void Atention13Option::initOption(int number)
{
    number_ = number;
    setSpriteFrame("box.png");
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

Rect Atention13Option::shownBox() const
{
    const Size s = getContentSize();
    // The absolute value keeps the size positive when a negative scale mirrors the box.
    const float w = s.width * std::fabs(getScaleX()), h = s.height * std::fabs(getScaleY());
    const Vec2 p = getPosition();
    return Rect(p.x - w / 2, p.y - h / 2, w, h);
}

bool Atention13Option::isOnScreen() const
{
    // One hidden ancestor is enough to silence the box, so hiding a row's container silences its
    // whole row.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Atention13Option::onTouchBegan(Touch* touch, Event*)
{
    // Listeners hear touches whatever is drawn: an option answers only while
    // it shows.
    Node* parent = getParent();
    if (!parent || !isOnScreen()) return false;
    // shownBox() is in the parent's space, so the touch is converted to that space and not to the
    // box's own.
    if (!shownBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()))) return false;
    if (onTouched_) onTouched_(this);
    // The touch is left unclaimed even after a hit: the callback has all it needs from the start
    // of the touch.
    return false;
}

} // namespace exercises
