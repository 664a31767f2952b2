#pragma once

#include "exercises/calculation/ExpressionTest.h"

namespace exercises {

// The expression and its result as a row of cards; the user picks the operand left face down.
class Calculation6Test : public ExpressionTest {
public:
    Calculation6Test();
};

} // namespace exercises
