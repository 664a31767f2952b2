#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "exercises/reasoning/RepeatedCard.h"

namespace exercises {

// A word card: "box.png" stretched whole (no fixed borders) to four times its
// width, tinted slate, the host's word for the object in white, shrunk to
// the card when it is wider.
class CardWord : public engine::Scale9Sprite, public RepeatedCard {
public:
    static engine::Ref<CardWord> create(const std::string& name);

    engine::Label* getLabel() const { return label_.get(); }

    engine::Node& node() override { return *this; }

private:
    engine::Ref<engine::Label> label_;
};

} // namespace exercises
