#pragma once

#include "exercises/reasoning/RepeatedCardsTest.h"

namespace exercises {

// The repeated cards of letters of the alphabet: touch every letter that is shown more than once.
class Reasoning4Test : public RepeatedCardsTest {
public:
    Reasoning4Test();
};

} // namespace exercises
