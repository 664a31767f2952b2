#pragma once

#include "exercises/attention/RecognitionTest.h"

namespace exercises {

// Yes/no recognition of words. Serves attention numbers 10 and 11 and
// reports exercise 27.
class Atention11Test : public RecognitionTest {
public:
    Atention11Test();
};

} // namespace exercises
