/*
 * Builds a letter box and tints it by its outcome once it is checked. The letter is a child label
 * centred on the box, so it moves and scales with it.
 */
#include "exercises/attention/Atention13Letter.h"

#include "engine/actions/Actions.h"
#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;
namespace ui = framework::ui;

Ref<Atention13Letter> Atention13Letter::create(int index, char letter)
{
    auto option = make<Atention13Letter>();
    option->initPrivate(index, letter);
    return option;
}

void Atention13Letter::initPrivate(int index, char letter)
{
    initOption(index);
    setColor(ui::kSlate);
    const Size s = getContentSize();
    label_ = Label::createWithTTF(std::string(1, letter), ui::kFontSemiBold, 120);
    label_->setColor(ui::kWhite);
    label_->setPosition(s.width / 2, s.height / 2);
    addChild(label_);
}

void Atention13Letter::check()
{
    // setRigthTarget() must have been called by now, because the tint is chosen here and does not
    // follow a later change.
    runAction(TintTo::create(0.5f, isRigthTarget() ? ui::kMoss : ui::kRose));
    setChecked();
}

} // namespace exercises
