#pragma once

#include "exercises/memory/ListRecallTest.h"

namespace exercises {

// The list of pictures of objects; the grid shows their names.
class Memory2Test : public ListRecallTest {
public:
    Memory2Test();
};

} // namespace exercises
