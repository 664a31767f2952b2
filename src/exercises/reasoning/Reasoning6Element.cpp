/*
 * Allocates the element first and then builds it, so create() hands out a finished one.
 */
#include "exercises/reasoning/Reasoning6Element.h"

namespace exercises {

engine::Ref<Reasoning6Element> Reasoning6Element::create(const std::string& number)
{
    auto element = engine::make<Reasoning6Element>();
    element->build(number);
    return element;
}

} // namespace exercises
