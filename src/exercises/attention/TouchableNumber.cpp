/*
 * Builds a text item whose caption is its own number in decimal, so 7 is shown as "7".
 */
#include "exercises/attention/TouchableNumber.h"

#include <string>

namespace exercises {

engine::Ref<TouchableNumber> TouchableNumber::create(int number, engine::Size itemSize)
{
    return engine::make<TouchableNumber>(number, itemSize);
}

TouchableNumber::TouchableNumber(int number, engine::Size itemSize)
    : TouchableText(number, std::to_string(number), itemSize)
{
}

} // namespace exercises
