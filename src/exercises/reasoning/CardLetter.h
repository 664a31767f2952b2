#pragma once

#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "exercises/reasoning/RepeatedCard.h"

namespace exercises {

// A letter card: "box.png" tinted slate with the letter in large white type.
class CardLetter : public engine::Sprite, public RepeatedCard {
public:
    static engine::Ref<CardLetter> create(char letter);

    engine::Label* getLabel() const { return label_.get(); }

    engine::Node& node() override { return *this; }

private:
    engine::Ref<engine::Label> label_;
};

} // namespace exercises
