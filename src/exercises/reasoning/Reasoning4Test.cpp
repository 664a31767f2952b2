/*
 * Runs the shared repeated-cards exercise with letters, as test 58.
 */
#include "exercises/reasoning/Reasoning4Test.h"

namespace exercises {

Reasoning4Test::Reasoning4Test() : RepeatedCardsTest(kRepeatedCardsMembers[0]) {}

} // namespace exercises
