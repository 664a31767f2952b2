/*
 * Builds a balloon sprite that carries a number and a centred text label as its child.
 */
#include "exercises/visuomotor/TouchablePoint.h"

#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;
namespace ui = framework::ui;

Ref<TouchablePoint> TouchablePoint::create(int number)
{
    auto point = make<TouchablePoint>();
    point->number_ = number;
    point->setSpriteFrame("verde.png");
    // Read after the frame is set, because the label's box and centre come from this size.
    const Size s = point->getContentSize();
    // The number is not written here; the label reads "x" until setLabelString.
    point->label_ = Label::createWithTTF("x", ui::kFontRegular, 60, s, TextHAlignment::Center, TextVAlignment::Center);
    point->label_->setColor(ui::kWhite);
    point->label_->setPosition(s.width / 2, s.height / 2);
    point->addChild(point->label_);
    return point;
}

void TouchablePoint::setLabelString(const std::string& text) { label_->setString(text); }

} // namespace exercises
