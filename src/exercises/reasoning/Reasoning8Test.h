#pragma once

#include "exercises/reasoning/RepeatedCardsTest.h"

namespace exercises {

// The repeated cards of numbers: touch every number that is shown more than once.
class Reasoning8Test : public RepeatedCardsTest {
public:
    Reasoning8Test();
};

} // namespace exercises
