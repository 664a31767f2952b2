#include <gtest/gtest.h>

#include "FaceRecallFixture.h"

using namespace trial_tests;

namespace {

class FaceRecallScreensTest : public FaceRecallFixture {};
}
