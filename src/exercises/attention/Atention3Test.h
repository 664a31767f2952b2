#pragma once

#include "exercises/attention/CancellationTest.h"

namespace exercises {

// The cancellation grid of coloured balloons. It also serves attention
// numbers 14 to 16 and every number the launcher does not know, and always
// reports as exercise 9.
class Atention3Test : public CancellationTest {
public:
    Atention3Test();
};

} // namespace exercises
