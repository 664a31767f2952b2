/*
 * Assembles a menu button from two flat panels of equal size, a normal one and a lighter pressed
 * one, with a localised label on top. The callback is handed on to the menu item.
 */
#include "exercises/memory/StartSequenceButton.h"

#include "engine/render/Label.h"
#include "framework/GenericTest.h"
#include "framework/Scale9Fake.h"
#include "framework/UiConstants.h"
#include "host/StaticMethods.h"

namespace exercises {

using namespace engine;
using framework::Scale9Fake;
namespace ui = framework::ui;

namespace {

constexpr Color3B kNormal{160, 17, 39}, kPressed{174, 48, 71};

} // namespace

Ref<MenuItemSprite> StartSequenceButton::create(float width, MenuItem::Callback callback)
{
    const Size face{width, 100};
    auto up = Scale9Fake::create();
    up->setContentSize(face);
    up->setColor(kNormal);
    auto down = Scale9Fake::create();
    down->setContentSize(face);
    down->setColor(kPressed);
    auto button = MenuItemSprite::create(up, down, std::move(callback));
    button->setAnchorPoint({0.5f, 0.5f});
    auto label = Label::createWithTTF(host::StaticMethods::getString("start_sequence"), ui::kFontBold, 70);
    label->setColor(ui::kWhite);
    label->setPosition(face.width / 2, face.height / 2);
    button->addChild(label, 1);
    // The label is fitted after its text is set, since its size depends on the host's string; a
    // button 400 wide leaves it 360 by 90.
    framework::GenericTest::fitLabelIntoRect(label.get(), {face.width * 0.9f, face.height * 0.9f});
    return button;
}

} // namespace exercises
