#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "framework/Scale9Fake.h"

namespace exercises {

// A card of the missing-operand row: a number, a sign or "=". It lies face
// down (a slate back) until turned; turning it over shows a white front with
// the text.
class Calc6Card : public engine::Node {
public:
    static engine::Ref<Calc6Card> create(engine::Size size, const std::string& text, float scale);
    Calc6Card() = default;

    // Shrinks to nothing across, swaps the faces, grows back; a card turning
    // face up makes the page sound.
    void flip(float scale);
    void onFlip();

    bool isFaceUp() const { return front_ && front_->isVisible(); }
    const std::string& getText() const { return text_->getString(); }
    engine::Label* getTextLabel() const { return text_.get(); }

private:
    void initPrivate(engine::Size size, const std::string& text, float scale);

    engine::Ref<framework::Scale9Fake> back_;
    engine::Ref<framework::Scale9Fake> front_;
    engine::Ref<engine::Label> text_;
};

} // namespace exercises
