#pragma once

#include <string>

#include "engine/Ref.h"
#include "exercises/reasoning/SeriesElement.h"

namespace exercises {

// A number of the series of blocks of repeated patterns.
class Reasoning6Element : public SeriesElement {
public:
    static engine::Ref<Reasoning6Element> create(const std::string& number);
};

} // namespace exercises
