/*
 * Turns a touch into at most one item activation. onTouchBegan stores the hit item in pressed_,
 * moves switch its selected state, and the end or a cancel clears it. A non-null pressed_ means a
 * touch is under way, so disabling the menu or leaving the tree cancels it.
 */
#include "engine/ui/Menu.h"

#include "engine/Director.h"

namespace engine {

Ref<Menu> Menu::create() { return make<Menu>(); }

Ref<Menu> Menu::create(std::vector<Ref<MenuItem>> items)
{
    auto menu = create();
    for (auto& item : items) menu->addItem(std::move(item));
    return menu;
}

Menu::Menu()
{
    setCascadeOpacityEnabled(true);
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
}

void Menu::onEnter()
{
    Layer::onEnter();
    // Registered here, not at creation: a menu that left the tree for good
    // lost its listener with it and gets it back when it returns.
    if (!listener_->isRegistered())
        if (Director* d = Director::current())
            d->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void Menu::onExit()
{
    onTouchCancelled();
    Layer::onExit();
}

void Menu::setEnabled(bool on)
{
    enabled_ = on;
    if (!on) onTouchCancelled();
}

bool Menu::isShown() const
{
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(Vec2 world) const
{
    const auto& kids = getChildren();
    // Goes from the last child to the first, taking the last as topmost; children that aren't menu
    // items are skipped.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch)
{
    // A second finger is turned away while an item is pressed.
    if (!enabled_ || pressed_ || !isShown()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    pressed_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch)
{
    if (!pressed_) return;
    // Asks itemAt rather than the item's own bounds, so an item that gets covered, hidden or
    // disabled during the touch counts as left.
    bool over = itemAt(touch->getLocation()) == pressed_.get();
    if (over && !pressed_->isSelected())
        pressed_->selected();
    else if (!over && pressed_->isSelected())
        pressed_->unselected();
}

void Menu::onTouchEnded(Touch* touch)
{
    // pressed_ is emptied before any item code runs, so a cancel triggered from there finds
    // nothing to do.
    Ref<MenuItem> item = std::move(pressed_);
    pressed_.reset();
    if (!item) return;
    item->unselected();
    if (enabled_ && isShown() && itemAt(touch->getLocation()) == item.get()) {
        // Activation may drop the last other handle to this menu, so keep holds it until the call
        // returns.
        Ref<Menu> keep(this);
        item->activate();
    }
}

void Menu::onTouchCancelled()
{
    Ref<MenuItem> item = std::move(pressed_);
    pressed_.reset();
    if (item) item->unselected();
}

} // namespace engine
