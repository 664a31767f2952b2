/*
 * Binds the shared list recall exercise to the first entry of kListRecallMembers.
 */
#include "exercises/memory/Memory1Test.h"

namespace exercises {

Memory1Test::Memory1Test() : ListRecallTest(kListRecallMembers[0]) {}

} // namespace exercises
