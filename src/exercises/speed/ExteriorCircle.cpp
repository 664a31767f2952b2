/*
 * Stacks a lit sprite over an unlit one and lights the circle by showing the upper. A touch, heard
 * only while the listener is enabled, is tested against the scaled bounds and passed to press(),
 * which also schedules bgChange() and calls the callback. The picture is a child found by its tag,
 * so setImage() removes the old one first.
 */
#include "exercises/speed/ExteriorCircle.h"

#include "engine/Director.h"

namespace exercises {

using namespace engine;

namespace {
constexpr const char* kLightKey = "bgChange";
} // namespace

ExteriorCircle::ExteriorCircle() = default;

Ref<ExteriorCircle> ExteriorCircle::create()
{
    auto c = make<ExteriorCircle>();
    c->off_ = Sprite::createWithSpriteFrameName("circleOff.png");
    c->on_ = Sprite::createWithSpriteFrameName("circleOn.png");
    const Size size = c->off_->getContentSize();
    c->setContentSize(size);
    c->setAnchorPoint({0.5f, 0.5f});
    c->off_->setPosition(size.width / 2, size.height / 2);
    c->on_->setPosition(size.width / 2, size.height / 2);
    c->on_->setVisible(false);
    c->addChild(c->off_);
    c->addChild(c->on_);

    c->listener_ = EventListenerTouchOneByOne::create();
    c->listener_->setSwallowTouches(false);
    // A raw pointer, since the circle owns the listener: a Ref captured here would keep both alive
    // for good.
    ExteriorCircle* self = c.get();
    c->listener_->onTouchBegan = [self](Touch* t, Event* e) { return self->onTouchBegan(t, e); };
    Director::current()->getEventDispatcher().addEventListenerWithSceneGraphPriority(c->listener_, self);
    c->listener_->setEnabled(false);
    return c;
}

void ExteriorCircle::activateTouch(bool on) { listener_->setEnabled(on); }

void ExteriorCircle::setImage(const std::string& name)
{
    clearImage();
    auto picture = Sprite::createWithSpriteFrameName(name);
    picture->setScale(kImageScale);
    picture->setVisible(false);
    picture->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(picture, 1, kImageTag);
    hasImage_ = true;
}

void ExteriorCircle::clearImage()
{
    if (getChildByTag(kImageTag)) removeChildByTag(kImageTag);
    hasImage_ = false;
}

Sprite* ExteriorCircle::getImage() const { return static_cast<Sprite*>(getChildByTag(kImageTag)); }

void ExteriorCircle::bgChange() { on_->setVisible(false); }

bool ExteriorCircle::containsPoint(Vec2 p) const
{
    const Size s = getContentSize();
    // The bounds rely on the centre anchor set in create(): at x 200, a width of 100 scaled by 0.5
    // spans 175 to 225.
    const float w = s.width * getScaleX(), h = s.height * getScaleY();
    const Vec2 c = getPosition();
    return Rect(c.x - w / 2, c.y - h / 2, w, h).containsPoint(p);
}

bool ExteriorCircle::onTouchBegan(Touch* touch, Event*)
{
    const Vec2 p = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    if (!containsPoint(p)) return false;
    press();
    return true;
}

// Doesn't consult the listener, so it works with touches switched off; the light is on before the
// callback runs.
void ExteriorCircle::press()
{
    on_->setVisible(true);
    scheduleOnce([this](float) { bgChange(); }, kLitSeconds, kLightKey);
    if (onChecked_) onChecked_(this);
}

} // namespace exercises
