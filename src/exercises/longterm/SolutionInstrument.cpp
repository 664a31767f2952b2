/*
 * Builds a slot from the instrument's picture with a box and a number laid over it, and turns it
 * over by squeezing its width to nothing and back. Which side shows depends on the box's z-order
 * and the number's visibility, both switched by removeNumber() in the middle of the turn.
 */
#include "exercises/longterm/SolutionInstrument.h"

#include "engine/actions/Actions.h"
#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;

namespace {
constexpr int kBoxFrontZ = 1, kBoxBehindZ = -1, kLabelZ = 2;
}

Ref<SolutionInstrument> SolutionInstrument::create(int number, const std::string& frameName)
{
    auto slot = make<SolutionInstrument>();
    slot->initPrivate(number, frameName);
    return slot;
}

bool SolutionInstrument::initPrivate(int number, const std::string& frameName)
{
    number_ = number;
    const bool known = setSpriteFrame(frameName);
    setScale(kPictureScale);
    setCascadeOpacityEnabled(true);
    const Size s = getContentSize();
    box_ = Sprite::createWithSpriteFrameName("box.png");
    box_->setPosition(s.width / 2, s.height / 2);
    box_->setScale(2.0f, 1.5f);
    addChild(box_, kBoxFrontZ);
    label_ = Label::createWithTTF(std::to_string(number), framework::ui::kFontBold, 120);
    label_->setColor({0, 0, 0});
    label_->setPosition(s.width / 2, s.height / 2);
    addChild(label_, kLabelZ);
    return known;
}

void SolutionInstrument::blink()
{
    label_->setScale(1.5f);
    label_->runAction(RepeatForever::create(Sequence::create({FadeOut::create(0.5f), FadeIn::create(0.5f)})));
}

void SolutionInstrument::flip()
{
    stopAllActions();
    // The endless blink runs on the number, not on the slot, so stopping the slot's own actions
    // would leave it going.
    label_->stopAllActions();
    setOpacity(255);
    turned_ = true;
    // Only the x scale reaches 0, so the swap at 0.2 s happens while the slot has no width.
    runAction(Sequence::create({ScaleTo::create(0.2f, 0.0f, kPictureScale), CallFunc::create([this] { removeNumber(); }),
                                ScaleTo::create(0.2f, kPictureScale, kPictureScale)}));
}

void SolutionInstrument::removeNumber()
{
    label_->setVisible(false);
    box_->setLocalZOrder(kBoxBehindZ);
}

} // namespace exercises
