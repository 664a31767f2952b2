#pragma once

#include "engine/Color3B.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"

namespace engine {
class Label;
}

namespace framework {

// The yes and no buttons of the exercises that ask either: a flat face of
// 230 x 100 drawn half as big again, green or red, darker while pressed,
// with the host's text of "yes" or "no" in bold white across it. The caller
// places them.
class YesNoButton {
public:
    static constexpr engine::Size kFace{230, 100};
    static constexpr float kScale = 1.5f;

    static engine::Ref<engine::MenuItemSprite> yes(engine::MenuItem::Callback onPush);
    static engine::Ref<engine::MenuItemSprite> no(engine::MenuItem::Callback onPush);

    // The nod of a button just answered with: a fifth bigger and back, from
    // its resting size, whatever it was doing before.
    static void bump(engine::MenuItemSprite& button);

    // The caption of a button made here.
    static engine::Label* caption(const engine::MenuItemSprite& button);

private:
    static engine::Ref<engine::MenuItemSprite> create(const char* textKey, engine::Color3B face,
                                                      engine::Color3B pressed, engine::MenuItem::Callback onPush);
};

} // namespace framework
