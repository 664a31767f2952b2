#pragma once

#include "engine/render/Sprite.h"
#include "exercises/attention/TouchableItem.h"

namespace exercises {

// A coloured balloon of the colour grid (number 0..7 in the colour tables).
// A hit shows its checked picture; a fail leaves no lasting mark.
class TouchableColor : public TouchableItem {
public:
    static engine::Ref<TouchableColor> create(int number);
    explicit TouchableColor(int number);

    engine::Sprite* getSprite() const { return sprite_.get(); }

    void markHit() override;
    void markFail() override {}

private:
    engine::Ref<engine::Sprite> sprite_;
};

} // namespace exercises
