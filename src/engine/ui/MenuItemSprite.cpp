/*
 * Shows one of up to three pictures according to the button's state. The pictures become children
 * at construction; each state change goes to the base class first and then to showImages(), which
 * reads the updated flags.
 */
#include "engine/ui/MenuItemSprite.h"

namespace engine {

Ref<MenuItemSprite> MenuItemSprite::create(Ref<Node> normal, Ref<Node> selected, Callback callback)
{
    return create(std::move(normal), std::move(selected), nullptr, std::move(callback));
}

Ref<MenuItemSprite> MenuItemSprite::create(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled,
                                           Callback callback)
{
    return make<MenuItemSprite>(std::move(normal), std::move(selected), std::move(disabled), std::move(callback));
}

MenuItemSprite::MenuItemSprite(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Callback callback)
    : MenuItem(std::move(callback)), normal_(std::move(normal)), selected_(std::move(selected)),
      disabled_(std::move(disabled))
{
    adopt(normal_);
    adopt(selected_);
    adopt(disabled_);
    // The normal picture alone sets the content size, and with it the area that
    // containsWorldPoint() tests.
    if (normal_) setContentSize(normal_->getContentSize());
    showImages();
}

void MenuItemSprite::adopt(const Ref<Node>& image)
{
    // A node that fills a second slot already has this item as parent and must not be added again.
    if (!image || image->getParent() == this) return;
    // Pictures fill the item from its bottom-left corner.
    image->setAnchorPoint({0, 0});
    image->setPosition(0, 0);
    addChild(image);
}

void MenuItemSprite::showImages()
{
    Node* shown = normal_.get();
    if (!isEnabled() && disabled_)
        shown = disabled_.get();
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_.get();
    // Compares nodes, not slots, so one node used as both normal and selected stays visible in
    // either state.
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    showImages();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    showImages();
}

void MenuItemSprite::setEnabled(bool on)
{
    MenuItem::setEnabled(on);
    showImages();
}

} // namespace engine
