#pragma once

#include "exercises/reasoning/RepeatedCardsTest.h"

namespace exercises {

// The repeated cards of pictures of objects: touch every picture that is shown more than once.
class Reasoning7Test : public RepeatedCardsTest {
public:
    Reasoning7Test();
};

} // namespace exercises
