/*
 * Runs the shared number-series exercise on entry 0 of its table.
 */
#include "exercises/reasoning/Reasoning5Test.h"

namespace exercises {

Reasoning5Test::Reasoning5Test() : NumberSeriesTest(kNumberSeriesMembers[0]) {}

} // namespace exercises
