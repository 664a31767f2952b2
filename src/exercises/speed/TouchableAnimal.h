#pragma once

#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/render/Sprite.h"

namespace exercises {

// An animal of the chameleon exercise: the chameleon to follow ("camaleon2.png"),
// or the second animal that pops up with it, a squirrel ("ardilla.png") or a
// chameleon of other colours ("camaleon1.png").
class TouchableAnimal : public engine::Sprite {
public:
    static engine::Ref<TouchableAnimal> create(bool isTarget, engine::Vec2 position, bool lookAlike);

    bool getIsTarget() const { return isTarget_; }

private:
    bool isTarget_ = false;
};

} // namespace exercises
