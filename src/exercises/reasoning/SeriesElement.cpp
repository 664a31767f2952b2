#include "exercises/reasoning/SeriesElement.h"

#include "framework/GenericTest.h"
#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;
namespace ui = framework::ui;

void SeriesElement::build(const std::string& number)
{
    setSpriteFrame("blanco.png");
    setColor(ui::kSlate);
    setCascadeOpacityEnabled(true);
    const Size s = getContentSize();
    label_ = Label::createWithTTF(number, ui::kFontSemiBold, 70);
    label_->setColor(ui::kWhite);
    // On the balloon's body, which sits above the picture's centre (its
    // string hangs below).
    label_->setPosition(s.width / 2, s.height * 0.58f);
    // Two digits stay inside the balloon's body.
    framework::GenericTest::fitLabelIntoRect(label_, {s.width * 0.5f, s.height * 0.5f});
    addChild(label_);
}

} // namespace exercises
