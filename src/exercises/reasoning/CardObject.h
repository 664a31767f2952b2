#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "exercises/reasoning/RepeatedCard.h"

namespace exercises {

// A picture card: the object's own frame, with a green and a red border
// hidden over it. A hit pulses outwards and shows the green border, a fail
// pulses inwards and shows the red one.
class CardObject : public engine::Sprite, public RepeatedCard {
public:
    static constexpr int kGreenBorderTag = 1001;
    static constexpr int kRedBorderTag = 1002;
    static constexpr float kPulseSeconds = 0.3f;

    static engine::Ref<CardObject> create(const std::string& name);

    void showHit() override;
    void showFail() override;
    void showReveal() override { showHit(); }
    engine::Node& node() override { return *this; }

private:
    void pulse(float first, float second, int border);
};

} // namespace exercises
