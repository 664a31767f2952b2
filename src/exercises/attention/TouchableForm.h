#pragma once

#include "engine/render/Sprite.h"
#include "exercises/attention/TouchableItem.h"

namespace exercises {

// A yellow shape of the shape grid (number 0..7 in the shape tables). It
// turns over like a card when selected and takes the hit or fail colour.
class TouchableForm : public TouchableItem {
public:
    static engine::Ref<TouchableForm> create(int number);
    explicit TouchableForm(int number);

    engine::Sprite* getSprite() const { return sprite_.get(); }

    void markHit() override;
    void markFail() override;

protected:
    void playSelection() override;

private:
    engine::Ref<engine::Sprite> sprite_;
};

} // namespace exercises
