#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

// A button of pictures: normal, selected and disabled. A missing selected or
// disabled picture falls back to the normal one, and the same node may serve
// as several of them (it is added once).
class MenuItemSprite : public MenuItem {
public:
    static Ref<MenuItemSprite> create(Ref<Node> normal, Ref<Node> selected, Callback callback);
    static Ref<MenuItemSprite> create(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Callback callback);
    MenuItemSprite(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Callback callback);

    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

private:
    void adopt(const Ref<Node>& image);
    void showImages();

    Ref<Node> normal_, selected_, disabled_;
};

} // namespace engine
