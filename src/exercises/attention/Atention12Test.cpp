/*
 * Binds the shared recognition exercise to entry 1 of kRecognitionMembers.
 */
#include "exercises/attention/Atention12Test.h"

namespace exercises {

Atention12Test::Atention12Test() : RecognitionTest(kRecognitionMembers[1]) {}

} // namespace exercises
