#include "exercises/attention/ChancesBox.h"

#include <string>

#include "engine/render/DrawNode.h"
#include "framework/GenericTest.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
namespace ui = framework::ui;

Ref<ChancesBox> ChancesBox::create(Size size, float countFontSize)
{
    auto box = make<ChancesBox>();
    box->build(size, countFontSize);
    return box;
}

void ChancesBox::build(Size size, float countFontSize)
{
    setContentSize(size);
    const float w = size.width, h = size.height;
    auto caption = Label::createWithTTF(host::StaticMethods::getString("chances"), ui::kFontBold, 30);
    caption->setColor(Color3B::black());
    caption->setPosition(w / 2, h - 40);
    addChild(caption);
    auto rule = DrawNode::create();
    rule->drawSegment({20, h - 60}, {w - 20, h - 60}, 1.0f, Color4B(0, 0, 0, 255));
    addChild(rule);
    // Sized once on the widest count a board gives, under the rule.
    count_ = Label::createWithTTF("10", ui::kFontSemiBold, countFontSize);
    count_->setColor(ui::kDarkGrey);
    count_->setPosition(w / 2, (h - 60) / 2);
    addChild(count_);
    framework::GenericTest::fitLabelIntoRect(caption, {w - 30, h});
    framework::GenericTest::fitLabelIntoRect(count_, {w - 30, h - 70});
    count_->setString("");
}

void ChancesBox::setCount(int chances) { count_->setString(std::to_string(chances)); }

} // namespace exercises
