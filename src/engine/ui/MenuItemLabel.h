#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

// A text button: the label fills the item; it grows a little while pressed
// and turns grey while disabled.
class MenuItemLabel : public MenuItem {
public:
    static Ref<MenuItemLabel> create(Ref<Node> label, Callback callback);
    MenuItemLabel(Ref<Node> label, Callback callback);

    Node* getLabel() const { return label_.get(); }
    void setDisabledColor(const Color3B& c) { disabledColor_ = c; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

private:
    Ref<Node> label_;
    Color3B enabledColor_;
    Color3B disabledColor_{126, 126, 126};
    Vec2 restScale_{1, 1};
};

} // namespace engine
