#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace exercises {

// One letter button of the first-letter choice: a tinted box with the letter.
class TouchableFirstLetter : public engine::Sprite {
public:
    static constexpr int kTag = 1234;

    static engine::Ref<TouchableFirstLetter> create(const std::string& letter);

    bool getIsCorrect() const { return correct_; }
    void setIsCorrect(bool correct) { correct_ = correct; }
    const std::string& getLetter() const { return letter_; }
    engine::Label* getLabel() const { return label_.get(); }

private:
    void initPrivate(const std::string& letter);

    std::string letter_;
    bool correct_ = false;
    engine::Ref<engine::Label> label_;
};

} // namespace exercises
