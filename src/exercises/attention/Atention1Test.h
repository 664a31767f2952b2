#pragma once

#include "exercises/attention/CancellationTest.h"

namespace exercises {

// The cancellation grid of letters of the alphabet.
class Atention1Test : public CancellationTest {
public:
    Atention1Test();
};

} // namespace exercises
