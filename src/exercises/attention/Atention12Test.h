#pragma once

#include "exercises/attention/RecognitionTest.h"

namespace exercises {

// Yes/no recognition of pictures of objects; reports exercise 28.
class Atention12Test : public RecognitionTest {
public:
    Atention12Test();
};

} // namespace exercises
