/*
 * Turns a picture or text into a grid item that can be checked once. A touch inside the item or a
 * direct call ends in check(), which sets the flag, starts the selection animation and then calls
 * the exercise's callback. setVisual() has to run before touches count, as it sizes the item and
 * registers the listener.
 */
#include "exercises/attention/TouchableItem.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/actions/Actions.h"

namespace exercises {

using namespace engine;

void TouchableItem::setVisual(Ref<Node> visual)
{
    if (visual_) removeChild(visual_.get());
    visual_ = std::move(visual);
    const Size s = visual_->getContentSize();
    setAnchorPoint({0.5f, 0.5f});
    // The grid fades in through its items.
    setCascadeOpacityEnabled(true);
    setContentSize(s);
    visual_->setPosition(s.width / 2, s.height / 2);
    addChild(visual_);
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    // Neighbouring items share their edges: the item that takes a touch
    // hides it from the others, so one touch never checks two.
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

Rect TouchableItem::touchRect() const
{
    const Size s = getContentSize();
    // The absolute value keeps the area positive for a mirrored item: 100 wide at scale -2 gives
    // 200.
    const float w = s.width * std::fabs(getScaleX()), h = s.height * std::fabs(getScaleY());
    const Vec2 p = getPosition();
    return Rect(p.x - w / 2, p.y - h / 2, w, h);
}

bool TouchableItem::onTouchBegan(Touch* touch, Event*)
{
    Node* panel = getParent();
    if (!panel || !panel->isVisible() || checked_) return false;
    if (!touchRect().containsPoint(panel->convertToNodeSpace(touch->getLocation()))) return false;
    check();
    return true;
}

void TouchableItem::check()
{
    if (checked_) return;
    // Set before the callback, so a check() made from inside it returns at once.
    checked_ = true;
    playSelection();
    if (onChecked_) onChecked_(this);
}

void TouchableItem::playSelection()
{
    runAction(Sequence::create({ScaleBy::create(0.3f, 2.0f), ScaleBy::create(0.3f, 0.5f)}));
}

} // namespace exercises
