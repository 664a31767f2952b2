/*
 * Sets up the shared cancellation test from table entry 3.
 */
#include "exercises/attention/Atention4Test.h"

namespace exercises {

Atention4Test::Atention4Test() : CancellationTest(kCancellationMembers[3]) {}

} // namespace exercises
