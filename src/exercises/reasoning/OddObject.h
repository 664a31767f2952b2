#pragma once

#include <string>

#include "engine/Color3B.h"
#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace exercises {

// A shape of the odd-one-out board: a white form tinted with a colour,
// optionally marked with a white letter outlined in black. The odd shape is
// the right option.
class OddObject : public engine::Sprite {
public:
    static constexpr float kLetterScale = 0.7f;

    // `letter` empty: no letter.
    static engine::Ref<OddObject> create(const std::string& formFrame, const std::string& letter,
                                         engine::Color3B colour);

    bool getRightOption() const { return rightOption_; }
    void setRightOption(bool on) { rightOption_ = on; }
    // Null when the shape has no letter.
    engine::Label* getLetterLabel() const { return letter_.get(); }

private:
    engine::Ref<engine::Label> letter_;
    bool rightOption_ = false;
};

} // namespace exercises
