/*
 * Runs a button's callback on activation and tests whether a world point lies on its content;
 * disabling it also clears the pressed state.
 */
#include "engine/ui/MenuItem.h"

namespace engine {

Ref<MenuItem> MenuItem::create(Callback callback) { return make<MenuItem>(std::move(callback)); }

MenuItem::MenuItem(Callback callback) : callback_(std::move(callback))
{
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_) return;
    // The callback may drop the item (or its menu) from the tree.
    Ref<MenuItem> keep(this);
    // The copy keeps the running function alive if the callback calls setCallback() on this item,
    // which would replace the stored one in mid-call.
    Callback cb = callback_;
    cb(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool on)
{
    enabled_ = on;
    if (!on) selected_ = false;
}

bool MenuItem::containsWorldPoint(Vec2 world) const
{
    AffineTransform toWorld = getNodeToWorldTransform();
    // A zero scale has no inverse, so an item shrunk to nothing cannot be hit.
    if (!toWorld.isInvertible()) return false;
    Vec2 p = toWorld.inverse().apply(world);
    const Size& s = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

} // namespace engine
