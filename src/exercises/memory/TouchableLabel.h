#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace exercises {

// One symbol tile of the missing-symbol exercise: the slate "box.png" with
// the symbol in white at its centre. `number` indexes the symbol table
// (digits, then letters); the correct flag marks the candidate that
// answers the question.
class TouchableLabel : public engine::Sprite {
public:
    static constexpr int kTag = 1234;

    static engine::Ref<TouchableLabel> create(int number, const std::vector<std::string>& table);
    bool initPrivate(int number, const std::vector<std::string>& table);

    int getNumber() const { return number_; }
    void setNumber(int number) { number_ = number; }
    // The symbol shown.
    const std::string& getString() const { return label_->getString(); }
    void setString(const std::string& text);
    bool isCorrect() const { return correct_; }
    void setCorrect(bool correct) { correct_ = correct; }
    engine::Label* getLabel() const { return label_.get(); }

private:
    int number_ = 0;
    bool correct_ = false;
    engine::Ref<engine::Label> label_;
};

} // namespace exercises
