/*
 * Shows a button's state through the scale and colour of its label. A press records the label's
 * scale and enlarges it, and release goes back to the recorded scale. Disabling saves the current
 * colour so that enabling can restore it.
 */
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
    // Read before the base call sets the flag: a repeated selected() must not record the enlarged
    // scale as the rest scale, or 1.0 would grow to 1.1 and then 1.21.
    const bool was = isSelected();
    MenuItem::selected();
    if (!label_ || !isEnabled()) return;
    // Grows from the scale it was given (a caption shrunk to fit keeps it).
    if (!was) restScale_ = {label_->getScaleX(), label_->getScaleY()};
    label_->setScale(restScale_.x * kPressedScale, restScale_.y * kPressedScale);
}

void MenuItemLabel::unselected()
{
    const bool was = isSelected();
    MenuItem::unselected();
    if (label_ && was) label_->setScale(restScale_.x, restScale_.y);
}

void MenuItemLabel::setEnabled(bool on)
{
    // Needs the old state, so it comes before the base call. Without the comparison, a second
    // disable would save the grey as the enabled colour.
    if (label_ && on != isEnabled()) {
        if (!on) enabledColor_ = label_->getColor();
        label_->setColor(on ? enabledColor_ : disabledColor_);
        if (isSelected()) label_->setScale(restScale_.x, restScale_.y);
    }
    MenuItem::setEnabled(on);
}

} // namespace engine
