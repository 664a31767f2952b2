/*
 * Allocates the element first and then builds it, so create() hands out a finished one.
 */
#include "exercises/reasoning/Reasoning5Element.h"

namespace exercises {

engine::Ref<Reasoning5Element> Reasoning5Element::create(const std::string& number)
{
    auto element = engine::make<Reasoning5Element>();
    element->build(number);
    return element;
}

} // namespace exercises
