#pragma once

#include "exercises/calculation/ExpressionTest.h"

namespace exercises {

// The expression as one line of text; the user picks its result.
class Calculation5Test : public ExpressionTest {
public:
    Calculation5Test();
};

} // namespace exercises
