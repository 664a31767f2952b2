/*
 * Builds a number card in an order that matters: the box is stretched first, then the stretched
 * size places the number and limits its width.
 */
#include "exercises/reasoning/CardNumber.h"

#include <string>

#include "engine/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/GenericTest.h"
#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;
namespace ui = framework::ui;

Ref<CardNumber> CardNumber::create(int number)
{
    auto card = make<CardNumber>();
    card->setSpriteFrame(Director::current()->service<SpriteFrameCache>().getSpriteFrameByName("box.png"));
    card->setCapInsets({});
    // The frame's own size, taken before the stretch: a box of 100 by 100 becomes a card of 165 by
    // 110.
    const Size box = card->getContentSize();
    card->setContentSize({1.65f * box.width, 1.1f * box.height});
    card->setColor(kFace);
    card->setTag(kUndealtTag);
    card->setCascadeOpacityEnabled(true);
    // Read again because the label belongs in the middle of the stretched card.
    const Size s = card->getContentSize();
    card->label_ = Label::createWithTTF(std::to_string(number), ui::kFontRegular, 100);
    card->label_->setColor(ui::kWhite);
    card->label_->setPosition(s.width / 2, s.height / 2);
    card->addChild(card->label_);
    // Three digits stay clear of the card's edges.
    framework::GenericTest::fitLabelIntoRect(card->label_.get(), {s.width - 40, s.height});
    return card;
}

} // namespace exercises
