#pragma once

#include "exercises/reasoning/NumberSeriesTest.h"

namespace exercises {

// The number series of blocks of short patterns, each repeated: touch where a new one starts.
class Reasoning6Test : public NumberSeriesTest {
public:
    Reasoning6Test();
};

} // namespace exercises
