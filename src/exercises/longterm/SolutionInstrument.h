#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace exercises {

// One numbered slot of the music staff: the instrument of its position,
// covered by a box with the position's number until it turns over.
class SolutionInstrument : public engine::Sprite {
public:
    static constexpr float kPictureScale = 0.3f;

    static engine::Ref<SolutionInstrument> create(int number, const std::string& frameName);
    bool initPrivate(int number, const std::string& frameName);

    // The number grows and fades out and in, for ever: this slot is next.
    void blink();
    // Turns over to show the instrument.
    void flip();
    void removeNumber();

    int getNumber() const { return number_; }
    engine::Label* getNumberLabel() const { return label_.get(); }
    engine::Sprite* getBox() const { return box_.get(); }
    bool isTurned() const { return turned_; }

private:
    int number_ = 0;
    bool turned_ = false;
    engine::Ref<engine::Sprite> box_;
    engine::Ref<engine::Label> label_;
};

} // namespace exercises
