#pragma once

#include "exercises/reasoning/NumberSeriesTest.h"

namespace exercises {

// The number series of one short pattern of digits repeated: touch where it starts again.
class Reasoning5Test : public NumberSeriesTest {
public:
    Reasoning5Test();
};

} // namespace exercises
