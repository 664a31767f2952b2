/*
 * Builds a tile whose letter is a child label centred on the sprite, so scaling the tile squeezes
 * the letter with it.
 */
#include "exercises/reasoning/TouchableElement.h"

#include "engine/actions/Actions.h"
#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;
namespace ui = framework::ui;

Ref<TouchableElement> TouchableElement::create(const std::string& text)
{
    auto tile = make<TouchableElement>();
    tile->setSpriteFrame("box.png");
    tile->setColor(ui::kSlate);
    tile->setTag(kTag);
    const Size s = tile->getContentSize();
    tile->label_ = Label::createWithTTF(text, ui::kFontBold, 90);
    tile->label_->setColor(ui::kWhite);
    tile->label_->setPosition(s.width / 2, s.height / 2);
    tile->addChild(tile->label_);
    return tile;
}

void TouchableElement::setString(const std::string& text) { label_->setString(text); }

void TouchableElement::showAnswer(const std::string& text)
{
    // The scales are read before the flip and restored by its last step: a tile at 0.8 goes to 0,
    // changes text unseen, and returns to 0.8. Start it only on a tile at rest, whose width is the
    // one to return to.
    const float sx = getScaleX(), sy = getScaleY();
    runAction(Sequence::create({ScaleTo::create(kFlipHalfSeconds, 0.0f, sy),
                                CallFunc::create([this, text] { setString(text); }),
                                ScaleTo::create(kFlipHalfSeconds, sx, sy)}));
}

} // namespace exercises
