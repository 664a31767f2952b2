#include "engine/ui/MenuItemLabel.h"

namespace engine {
namespace {
constexpr float kPressedScale = 1.1f;
} // namespace

Ref<MenuItemLabel> MenuItemLabel::create(Ref<Node> label, Callback callback)
{
    return make<MenuItemLabel>(std::move(label), std::move(callback));
}

MenuItemLabel::MenuItemLabel(Ref<Node> label, Callback callback) : MenuItem(std::move(callback)), label_(std::move(label))
{
    if (!label_) return;
    setContentSize(label_->getContentSize());
    label_->setAnchorPoint({0.5f, 0.5f});
    label_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    enabledColor_ = label_->getColor();
    addChild(label_);
}

void MenuItemLabel::selected()
{
    MenuItem::selected();
    if (label_ && isEnabled()) label_->setScale(kPressedScale);
}

void MenuItemLabel::unselected()
{
    MenuItem::unselected();
    if (label_) label_->setScale(1);
}

void MenuItemLabel::setEnabled(bool on)
{
    if (label_ && on != isEnabled()) {
        if (!on) enabledColor_ = label_->getColor();
        label_->setColor(on ? enabledColor_ : disabledColor_);
        label_->setScale(1);
    }
    MenuItem::setEnabled(on);
}

} // namespace engine
