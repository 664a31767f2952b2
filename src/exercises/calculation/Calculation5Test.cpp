/*
 * Selects the first entry of kExpressionMembers, which asks for the result.
 */
#include "exercises/calculation/Calculation5Test.h"

namespace exercises {

Calculation5Test::Calculation5Test() : ExpressionTest(kExpressionMembers[0]) {}

} // namespace exercises
