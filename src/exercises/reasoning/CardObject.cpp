/*
 * Builds picture cards that carry both result borders from the start, hidden, and answers a hit or
 * a fail by showing one of them during a short pulse.
 */
#include "exercises/reasoning/CardObject.h"

#include "engine/actions/Actions.h"

namespace exercises {

using namespace engine;

namespace {
constexpr float kGrow = 1.2f;
// Close to 1 / 1.2, so the two steps of a pulse cancel out in either order: 1.2 × 0.8333333 is
// about 1.
constexpr float kShrink = 0.8333333f;
} // namespace

Ref<CardObject> CardObject::create(const std::string& name)
{
    auto card = make<CardObject>();
    card->setSpriteFrame(name + ".png");
    card->setTag(kUndealtTag);
    card->setCascadeOpacityEnabled(true);
    const Size s = card->getContentSize();
    for (auto [frame, tag] : {std::pair{"imageBorderGreen.png", kGreenBorderTag}, {"imageBorderRed.png", kRedBorderTag}}) {
        auto border = Sprite::createWithSpriteFrameName(frame);
        border->setPosition(s.width / 2, s.height / 2);
        border->setVisible(false);
        card->addChild(border, 1, tag);
    }
    return card;
}

// Both steps are relative, so a card placed at any scale returns to it. The border stays visible
// after the pulse.
void CardObject::pulse(float first, float second, int border)
{
    runAction(Sequence::create(ScaleBy::create(kPulseSeconds, first), ScaleBy::create(kPulseSeconds, second)));
    if (Node* b = getChildByTag(border)) b->setVisible(true);
}

void CardObject::showHit() { pulse(kGrow, kShrink, kGreenBorderTag); }

void CardObject::showFail() { pulse(kShrink, kGrow, kRedBorderTag); }

} // namespace exercises
