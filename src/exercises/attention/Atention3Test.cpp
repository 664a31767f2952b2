/*
 * Sets up the shared cancellation test from table entry 2.
 */
#include "exercises/attention/Atention3Test.h"

namespace exercises {

Atention3Test::Atention3Test() : CancellationTest(kCancellationMembers[2]) {}

} // namespace exercises
