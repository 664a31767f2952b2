/*
 * Binds the shared recognition exercise to entry 0 of kRecognitionMembers.
 */
#include "exercises/attention/Atention11Test.h"

namespace exercises {

Atention11Test::Atention11Test() : RecognitionTest(kRecognitionMembers[0]) {}

} // namespace exercises
