#pragma once

#include "exercises/memory/ListRecallTest.h"

namespace exercises {

// The list of words, each also spoken by the host.
class Memory1Test : public ListRecallTest {
public:
    Memory1Test();
};

} // namespace exercises
