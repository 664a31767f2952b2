/*
 * Lays out a caption, a rule and a count label once, after which setCount just swaps the count's
 * text. create builds the box before handing it out, so the label exists by the time setCount can
 * be called.
 */
#include "exercises/attention/ChancesBox.h"

#include <string>

#include "engine/render/DrawNode.h"
#include "framework/GenericTest.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
namespace ui = framework::ui;

Ref<ChancesBox> ChancesBox::create(Size size, float countFontSize, float titleFontSize, float ruleDrop)
{
    auto box = make<ChancesBox>();
    box->build(size, countFontSize, titleFontSize, ruleDrop);
    return box;
}

void ChancesBox::build(Size size, float countFontSize, float titleFontSize, float ruleDrop)
{
    setContentSize(size);
    const float w = size.width, h = size.height;
    auto caption = Label::createWithTTF(host::StaticMethods::getString("chances"), ui::kFontBold, titleFontSize);
    caption->setColor(Color3B::black());
    caption->setPosition(w / 2, h - 40);
    addChild(caption);
    auto rule = DrawNode::create();
    rule->drawSegment({20, h - ruleDrop}, {w - 20, h - ruleDrop}, 1.0f, Color4B(0, 0, 0, 255));
    addChild(rule);
    // Sized once on the widest count a board gives, under the rule.
    count_ = Label::createWithTTF("10", ui::kFontSemiBold, countFontSize);
    count_->setColor(ui::kDarkGrey);
    count_->setPosition(w / 2, (h - 60) / 2);
    addChild(count_);
    framework::GenericTest::fitLabelIntoRect(caption, {w - 30, h});
    // Fitted while the label still reads "10", since setCount does not fit it again. In a box 200
    // high with a rule drop of 60 the count may be 130 high. It is then blanked until the first
    // setCount.
    framework::GenericTest::fitLabelIntoRect(count_, {w - 30, h - ruleDrop - 10});
    count_->setString("");
}

void ChancesBox::setCount(int chances) { count_->setString(std::to_string(chances)); }

} // namespace exercises
