#pragma once

#include "exercises/attention/TouchableText.h"

namespace exercises {

// A letter of the alphabet in the letter grid; its number is the letter's
// place in the alphabet.
class TouchableLetter : public TouchableText {
public:
    static engine::Ref<TouchableLetter> create(int number, char letter, engine::Size itemSize);
    TouchableLetter(int number, char letter, engine::Size itemSize);

    char getLetter() const { return letter_; }

private:
    char letter_;
};

} // namespace exercises
