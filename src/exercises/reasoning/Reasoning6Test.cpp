/*
 * Runs the shared number-series exercise on entry 1 of its table.
 */
#include "exercises/reasoning/Reasoning6Test.h"

namespace exercises {

Reasoning6Test::Reasoning6Test() : NumberSeriesTest(kNumberSeriesMembers[1]) {}

} // namespace exercises
