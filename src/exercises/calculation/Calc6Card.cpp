/*
 * Builds a card from a back, a front and a text stacked on one centre, and turns it by animating
 * its width. Just one side shows at a time, and the front's visibility is the record of which;
 * flip() and onFlip() both read it.
 */
#include "exercises/calculation/Calc6Card.h"

#include "engine/Audio.h"
#include "engine/actions/Actions.h"
#include "framework/GenericTest.h"
#include "framework/UiConstants.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
namespace ui = framework::ui;

namespace {
constexpr float kTextSize = 150;
constexpr float kHalfTurn = 0.2f;
} // namespace

Ref<Calc6Card> Calc6Card::create(Size size, const std::string& text, float scale)
{
    auto card = make<Calc6Card>();
    card->initPrivate(size, text, scale);
    return card;
}

void Calc6Card::initPrivate(Size size, const std::string& text, float scale)
{
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    setScale(scale);
    const Vec2 centre{size.width / 2, size.height / 2};
    back_ = Scale9Fake::create();
    back_->setContentSize(size);
    back_->setColor(ui::kSlate);
    back_->setPosition(centre);
    addChild(back_);
    front_ = Scale9Fake::create();
    front_->setContentSize(size);
    front_->setPosition(centre);
    front_->setVisible(false);
    addChild(front_);
    text_ = Label::createWithTTF(text, ui::kFontSemiBold, kTextSize);
    text_->setColor(Color3B::black());
    text_->setPosition(centre);
    text_->setVisible(false);
    // Done once the text is set, since the fit depends on how wide the text comes out.
    framework::GenericTest::fitLabelIntoRect(text_, size);
    addChild(text_);
}

void Calc6Card::flip(float scale)
{
    if (!front_->isVisible()) Audio::get().playEffect(ui::kPageSound, false, 1.0f, 0.0f, 1.0f);
    // Only the width shrinks, the height stays at scale. The faces are swapped at zero width, so
    // the change is not seen; the whole turn takes 0.2 + 0.2 = 0.4 seconds.
    runAction(Sequence::create({ScaleTo::create(kHalfTurn, 0.0f, scale), CallFunc::create([this] { onFlip(); }),
                                ScaleTo::create(kHalfTurn, scale, scale)}));
}

void Calc6Card::onFlip()
{
    // Read before any face changes, as all three faces are set from it.
    const bool up = !front_->isVisible();
    front_->setVisible(up);
    text_->setVisible(up);
    back_->setVisible(!up);
}

} // namespace exercises
