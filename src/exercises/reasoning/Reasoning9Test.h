#pragma once

#include "exercises/reasoning/RepeatedCardsTest.h"

namespace exercises {

// The repeated cards of words for objects: touch every word that is shown more than once.
class Reasoning9Test : public RepeatedCardsTest {
public:
    Reasoning9Test();
};

} // namespace exercises
