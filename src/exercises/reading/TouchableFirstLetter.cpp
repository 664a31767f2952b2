/*
 * Builds a letter button whose letter is a child label centred on the box, so the letter moves
 * with its button.
 */
#include "exercises/reading/TouchableFirstLetter.h"

#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;
namespace ui = framework::ui;

Ref<TouchableFirstLetter> TouchableFirstLetter::create(const std::string& letter)
{
    auto button = make<TouchableFirstLetter>();
    button->initPrivate(letter);
    return button;
}

void TouchableFirstLetter::initPrivate(const std::string& letter)
{
    setSpriteFrame("box.png");
    setColor(ui::kSlate);
    setTag(kTag);
    letter_ = letter;
    label_ = Label::createWithTTF(letter, ui::kFontRegular, 120);
    label_->setColor(ui::kWhite);
    // Read only after the frame is set, since the sprite takes its size from the frame.
    const Size s = getContentSize();
    label_->setPosition(s.width / 2, s.height / 2);
    addChild(label_);
}

} // namespace exercises
