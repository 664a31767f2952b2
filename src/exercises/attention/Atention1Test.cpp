/*
 * Sets up the shared cancellation test from table entry 0.
 */
#include "exercises/attention/Atention1Test.h"

namespace exercises {

Atention1Test::Atention1Test() : CancellationTest(kCancellationMembers[0]) {}

} // namespace exercises
