/*
 * Makes the label that serves as the item's visual and recolours it when the exercise marks the
 * item. The tint runs on the label, the selection pulse on the item, so the two can overlap.
 */
#include "exercises/attention/TouchableText.h"

#include "engine/actions/Actions.h"
#include "exercises/attention/CancellationTables.h"
#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;

TouchableText::TouchableText(int number, const std::string& text, Size itemSize) : TouchableItem(number)
{
    // A 120 wide item leaves 100 for the text.
    label_ = Label::createWithTTF(text, framework::ui::kFontBold, 100, Size(itemSize.width - 20, itemSize.height),
                                  TextHAlignment::Center, TextVAlignment::Center);
    label_->setColor(Color3B::black());
    label_->enableOutline(Color4B(0, 0, 0, 255), 1);
    setVisual(label_);
}

void TouchableText::markHit() { label_->runAction(TintTo::create(0.5f, kSymbolHit)); }

void TouchableText::markFail() { label_->runAction(TintTo::create(0.5f, kSymbolFail)); }

} // namespace exercises
