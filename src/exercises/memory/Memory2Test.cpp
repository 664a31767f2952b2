/*
 * Picks the second entry of kListRecallMembers; ListRecallTest does the rest.
 */
#include "exercises/memory/Memory2Test.h"

namespace exercises {

Memory2Test::Memory2Test() : ListRecallTest(kListRecallMembers[1]) {}

} // namespace exercises
