/*
 * Sets up the shared cancellation test from table entry 1.
 */
#include "exercises/attention/Atention2Test.h"

namespace exercises {

Atention2Test::Atention2Test() : CancellationTest(kCancellationMembers[1]) {}

} // namespace exercises
