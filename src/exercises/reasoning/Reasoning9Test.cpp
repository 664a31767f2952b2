/*
 * Runs the shared repeated-cards exercise with words, as test 67.
 */
#include "exercises/reasoning/Reasoning9Test.h"

namespace exercises {

Reasoning9Test::Reasoning9Test() : RepeatedCardsTest(kRepeatedCardsMembers[3]) {}

} // namespace exercises
