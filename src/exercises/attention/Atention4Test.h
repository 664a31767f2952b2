#pragma once

#include "exercises/attention/CancellationTest.h"

namespace exercises {

// The cancellation grid of shapes.
class Atention4Test : public CancellationTest {
public:
    Atention4Test();
};

} // namespace exercises
