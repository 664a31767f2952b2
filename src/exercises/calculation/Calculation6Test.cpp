/*
 * Selects the second entry of kExpressionMembers, which asks for an operand.
 */
#include "exercises/calculation/Calculation6Test.h"

namespace exercises {

Calculation6Test::Calculation6Test() : ExpressionTest(kExpressionMembers[1]) {}

} // namespace exercises
