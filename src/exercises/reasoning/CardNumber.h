#pragma once

#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "exercises/reasoning/RepeatedCard.h"

namespace exercises {

// A number card: "box.png" stretched whole (no fixed borders) to 1.65 × 1.1
// of its size, tinted slate, the number in white.
class CardNumber : public engine::Scale9Sprite, public RepeatedCard {
public:
    static engine::Ref<CardNumber> create(int number);

    engine::Label* getLabel() const { return label_.get(); }

    engine::Node& node() override { return *this; }

private:
    engine::Ref<engine::Label> label_;
};

} // namespace exercises
