#pragma once

#include <vector>

#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// Holds menu items and takes the single touch for them: a touch that begins
// on an enabled, visible item claims it (and hides it from listeners below);
// the item is activated when the touch ends on that same item. The menu sits
// at (0, 0) unless placed; its opacity reaches its items.
class Menu : public Layer {
public:
    static Ref<Menu> create();
    static Ref<Menu> create(std::vector<Ref<MenuItem>> items);
    Menu();

    void addItem(Ref<MenuItem> item) { addChild(std::move(item)); }
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    void onEnter() override;
    void onExit() override;

    // The topmost enabled, visible item under a world point, or null.
    MenuItem* itemAt(Vec2 world) const;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    bool isShown() const;

    Ref<EventListenerTouchOneByOne> listener_;
    Ref<MenuItem> pressed_;
    bool enabled_ = true;
};

} // namespace engine
