#pragma once

#include <functional>

#include "engine/Node.h"

namespace engine {

// A button of a Menu. Its callback runs when a touch that began on it ends
// on it (or when activate() is called), only while it is enabled.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* sender)>;

    static Ref<MenuItem> create(Callback callback);
    explicit MenuItem(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // The world point lies on the item's content, through every transform.
    bool containsWorldPoint(Vec2 world) const;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace engine
