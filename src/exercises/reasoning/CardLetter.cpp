#include "exercises/reasoning/CardLetter.h"

#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;
namespace ui = framework::ui;

Ref<CardLetter> CardLetter::create(char letter)
{
    auto card = make<CardLetter>();
    card->setSpriteFrame("box.png");
    card->setColor(kFace);
    card->setTag(kUndealtTag);
    card->setCascadeOpacityEnabled(true);
    const Size s = card->getContentSize();
    card->label_ = Label::createWithTTF(std::string(1, letter), ui::kFontBold, 120);
    card->label_->setColor(ui::kWhite);
    card->label_->setPosition(s.width / 2, s.height / 2);
    // A wide letter (W, M) is shrunk to stay clear of the card's edges; one
    // character is not fitted by fitLabelIntoRect.
    const float room = 0.8f * s.width, wide = card->label_->getContentSize().width;
    if (wide > room) card->label_->setScale(room / wide);
    card->addChild(card->label_);
    return card;
}

} // namespace exercises
