#pragma once

#include "exercises/attention/CancellationTest.h"

namespace exercises {

// The cancellation grid of digits.
class Atention2Test : public CancellationTest {
public:
    Atention2Test();
};

} // namespace exercises
