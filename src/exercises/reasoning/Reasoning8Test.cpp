/*
 * Runs the shared repeated-cards exercise with numbers, as test 66.
 */
#include "exercises/reasoning/Reasoning8Test.h"

namespace exercises {

Reasoning8Test::Reasoning8Test() : RepeatedCardsTest(kRepeatedCardsMembers[2]) {}

} // namespace exercises
