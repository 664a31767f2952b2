/*
 * Builds a word card from an object's name: the name is the key of the text shown, the box is
 * widened to hold it, and the text is fitted last, when both sizes are known.
 */
#include "exercises/reasoning/CardWord.h"

#include "engine/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "framework/GenericTest.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
namespace ui = framework::ui;

Ref<CardWord> CardWord::create(const std::string& name)
{
    auto card = make<CardWord>();
    card->setSpriteFrame(Director::current()->service<SpriteFrameCache>().getSpriteFrameByName("box.png"));
    card->setCapInsets({});
    // Taken before the stretch, as the factor applies to the frame's own width: 100 becomes 400.
    const Size box = card->getContentSize();
    card->setContentSize({4 * box.width, box.height});
    card->setColor(kFace);
    card->setTag(kUndealtTag);
    card->setCascadeOpacityEnabled(true);
    // The stretched size, which centres the word and bounds it; with a width of 400 the word gets
    // 380.
    const Size s = card->getContentSize();
    card->label_ = Label::createWithTTF(host::StaticMethods::getString(name), ui::kFontRegular, 70);
    card->label_->setColor(ui::kWhite);
    card->label_->setPosition(s.width / 2, s.height / 2);
    card->addChild(card->label_);
    // A little margin inside the card, so a long word does not touch its edges.
    framework::GenericTest::fitLabelIntoRect(card->label_.get(), {s.width - 20, s.height});
    return card;
}

} // namespace exercises
