/*
 * Makes the yes and no menu buttons and animates them. Both go through create, which differs only
 * in text key and colours: two panels serve as the normal and pressed faces, and a caption label
 * is laid over them. bump and caption work afterwards on a button made that way.
 */
#include "framework/YesNoButton.h"

#include <utility>

#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "framework/Scale9Fake.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace framework {
namespace {
constexpr float kCaptionSize = 70;
constexpr float kBump = 1.2f, kBumpSeconds = 0.1f;
} // namespace

engine::Ref<engine::MenuItemSprite> YesNoButton::yes(engine::MenuItem::Callback onPush)
{
    return create("yes", ui::kForest, ui::kMoss, std::move(onPush));
}

engine::Ref<engine::MenuItemSprite> YesNoButton::no(engine::MenuItem::Callback onPush)
{
    return create("no", ui::kButtonRed, ui::kRose, std::move(onPush));
}

void YesNoButton::bump(engine::MenuItemSprite& button)
{
    // A second bump may arrive while the first still runs. Stopping it and resetting the scale
    // keeps the button from starting at a half-grown size; it then goes from 1.5 to 1.8 and back
    // in 0.2 s.
    button.stopAllActions();
    button.setScale(kScale);
    button.runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kBumpSeconds, kScale * kBump), engine::ScaleTo::create(kBumpSeconds, kScale)}));
}

engine::Label* YesNoButton::caption(const engine::MenuItemSprite& button)
{
    // Finds the first direct child that is a Label, or gives nullptr when there is none.
    for (const auto& child : button.getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) return label;
    return nullptr;
}

engine::Ref<engine::MenuItemSprite> YesNoButton::create(const char* textKey, engine::Color3B face,
                                                        engine::Color3B pressed, engine::MenuItem::Callback onPush)
{
    auto normal = Scale9Fake::create();
    normal->setContentSize(kFace);
    normal->setColor(face);
    auto selected = Scale9Fake::create();
    selected->setContentSize(kFace);
    selected->setColor(pressed);
    auto button = engine::MenuItemSprite::create(normal, selected, std::move(onPush));
    button->setContentSize(kFace);
    button->setScale(kScale);
    // The label gets the whole face as its box, so the text is centred both ways and wraps at the
    // face's width.
    auto label = engine::Label::createWithTTF(host::StaticMethods::getString(textKey), ui::kFontBold, kCaptionSize,
                                              kFace, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    label->setColor(ui::kWhite);
    label->setPosition(kFace.width / 2, kFace.height / 2);
    button->addChild(label, 1);
    return button;
}

} // namespace framework
