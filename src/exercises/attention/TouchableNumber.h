#pragma once

#include "exercises/attention/TouchableText.h"

namespace exercises {

// A digit 0..9 in the digit grid; its number is the digit.
class TouchableNumber : public TouchableText {
public:
    static engine::Ref<TouchableNumber> create(int number, engine::Size itemSize);
    TouchableNumber(int number, engine::Size itemSize);
};

} // namespace exercises
