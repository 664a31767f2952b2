#pragma once

#include <string>

#include "engine/Ref.h"
#include "exercises/reasoning/SeriesElement.h"

namespace exercises {

// A number of the series of one pattern repeated.
class Reasoning5Element : public SeriesElement {
public:
    static engine::Ref<Reasoning5Element> create(const std::string& number);
};

} // namespace exercises
