/*
 * Builds a row of two boxes, an eighth of the width for the number and seven eighths for the
 * sentence, and shrinks each label to its box. create hands over to initPrivate, which makes the
 * boxes before the labels they carry. The number stays hidden until check shows it, and a tint
 * passes through setColor to reach both boxes.
 */
#include "exercises/executive/OrderedText.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
namespace ui = framework::ui;

namespace {

constexpr float kFontSize = 80;
constexpr float kFill = 0.9f;  // of its box a text may take

// The largest scale (at most 1) at which a label fits a share of a box.
float fitScale(const Label& l, Size box)
{
    const Size s = l.getContentSize();
    // An empty label has no size to divide by, so it keeps scale 1.
    if (s.width <= 0 || s.height <= 0) return 1;
    // A label of 1000 by 80 in a box of 700 by 100 gets min(1, 0.63, 1.125) = 0.63.
    return std::min({1.0f, kFill * box.width / s.width, kFill * box.height / s.height});
}

} // namespace

Ref<OrderedText> OrderedText::create(int order, const std::string& text, Size size)
{
    auto t = make<OrderedText>();
    t->initPrivate(order, text, size);
    return t;
}

bool OrderedText::initPrivate(int order, const std::string& text, Size size)
{
    order_ = order;
    setContentSize(size);
    const Size orderSize{size.width / 8, size.height};
    const Size textSize{7 * size.width / 8, size.height};

    orderBox_ = Scale9Fake::create();
    orderBox_->setContentSize(orderSize);
    orderBox_->setPosition(orderSize.width / 2, size.height / 2);
    addChild(orderBox_);
    textBox_ = Scale9Fake::create();
    textBox_->setContentSize(textSize);
    textBox_->setPosition(orderSize.width + textSize.width / 2, size.height / 2);
    addChild(textBox_);
    setColor(ui::kSlate);

    lbOrder_ = Label::createWithTTF("", ui::kFontRegular, kFontSize, {}, TextHAlignment::Center,
                                    TextVAlignment::Center);
    lbOrder_->setColor(ui::kWhite);
    lbOrder_->setPosition(orderSize.width / 2, orderSize.height / 2);
    lbOrder_->setVisible(false);
    orderBox_->addChild(lbOrder_);
    setOrder(order);

    lbText_ = Label::createWithTTF(text, ui::kFontRegular, kFontSize, {}, TextHAlignment::Center,
                                   TextVAlignment::Center);
    lbText_->setColor(ui::kWhite);
    lbText_->setPosition(textSize.width / 2, textSize.height / 2);
    textBox_->addChild(lbText_);
    // A long sentence in a small cell reads larger on two lines than shrunk
    // onto one.
    const float oneLine = fitScale(*lbText_, textSize);
    if (oneLine < 0.75f) {
        const float width = lbText_->getContentSize().width;
        // A little over half the one-line width lets words of uneven length still break into two
        // lines.
        lbText_->setDimensions(width * 0.55f, 0);
        // The wrap stays only if it reads larger; otherwise zero dimensions lift it again.
        if (fitScale(*lbText_, textSize) <= oneLine) lbText_->setDimensions(0, 0);
    }
    lbText_->setScale(fitScale(*lbText_, textSize));
    return true;
}

void OrderedText::setOrder(int k)
{
    order_ = k;
    if (lbOrder_) {
        // Orders count from 0 and the player reads them from 1, so order 0 shows "1". The scale is
        // worked out again because "10" is wider than "9".
        lbOrder_->setString(std::to_string(k + 1));
        lbOrder_->setScale(fitScale(*lbOrder_, orderBox_->getContentSize()));
    }
}

void OrderedText::setColor(const Color3B& colour)
{
    Node::setColor(colour);
    // A colour may be set before initPrivate has made the boxes.
    if (orderBox_) orderBox_->setColor(colour);
    if (textBox_) textBox_->setColor(colour);
}

void OrderedText::check(bool firstTry)
{
    lbOrder_->setVisible(true);
    if (firstTry) runAction(TintTo::create(1.0f, ui::kMoss));
}

} // namespace exercises
