#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace exercises {

// A letter tile of the letter series: "box.png" tinted slate with its letter
// (or "?") in white. Option tiles whose letter is the answer say so.
class TouchableElement : public engine::Sprite {
public:
    static constexpr int kTag = 1234;
    static constexpr float kFlipHalfSeconds = 0.2f;

    static engine::Ref<TouchableElement> create(const std::string& text);

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    engine::Label* getLabel() const { return label_.get(); }
    bool getIsCorrect() const { return isCorrect_; }
    void setIsCorrect(bool on) { isCorrect_ = on; }

    // Turns edge-on, takes the text, and turns back.
    void showAnswer(const std::string& text);

private:
    engine::Ref<engine::Label> label_;
    bool isCorrect_ = false;
};

} // namespace exercises
