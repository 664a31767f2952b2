#pragma once

#include "engine/Color3B.h"
#include "engine/Node.h"

namespace exercises {

// What the board of the repeated-card exercises asks of a card, whatever it
// shows (a letter, a picture, a number, a word) and whatever it is drawn
// with: whether it has been answered or revealed, whether its item is one of
// the repeated ones, and its three looks. A checked card takes no answer.
class RepeatedCard {
public:
    static constexpr int kUndealtTag = 1234;
    static constexpr engine::Color3B kFace{95, 100, 117};
    static constexpr engine::Color3B kHitTint{70, 123, 64};
    static constexpr engine::Color3B kFailTint{174, 48, 71};
    static constexpr float kTintSeconds = 0.5f;

    virtual ~RepeatedCard() = default;

    virtual bool getChecked() const { return checked_; }
    virtual void setChecked(bool on) { checked_ = on; }
    virtual bool getRightOption() const { return rightOption_; }
    virtual void setRightOption(bool on) { rightOption_ = on; }

    // The looks of the cards drawn on a tinted face; a picture card has its own.
    virtual void showHit() { tintTo(node(), kHitTint); }
    virtual void showFail() { tintTo(node(), kFailTint); }
    virtual void showReveal() { tintTo(node(), kHitTint); }

    virtual engine::Node& node() = 0;

private:
    static void tintTo(engine::Node& face, engine::Color3B colour);

    bool checked_ = false;
    bool rightOption_ = false;
};

} // namespace exercises
