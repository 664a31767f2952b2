/*
 * Runs the shared repeated-cards exercise with pictures, as test 65.
 */
#include "exercises/reasoning/Reasoning7Test.h"

namespace exercises {

Reasoning7Test::Reasoning7Test() : RepeatedCardsTest(kRepeatedCardsMembers[1]) {}

} // namespace exercises
