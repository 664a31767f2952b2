/*
 * Builds a text item showing one character and keeps that character; the number is passed on as
 * given, not worked out from it.
 */
#include "exercises/attention/TouchableLetter.h"

namespace exercises {

engine::Ref<TouchableLetter> TouchableLetter::create(int number, char letter, engine::Size itemSize)
{
    return engine::make<TouchableLetter>(number, letter, itemSize);
}

TouchableLetter::TouchableLetter(int number, char letter, engine::Size itemSize)
    : TouchableText(number, std::string(1, letter), itemSize), letter_(letter)
{
}

} // namespace exercises
