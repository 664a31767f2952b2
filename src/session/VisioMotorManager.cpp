#include "session/VisioMotorManager.h"

#include "exercises/visuomotor/VisioMotor1Test.h"
#include "exercises/visuomotor/VisioMotor2Test.h"
#include "exercises/visuomotor/VisioMotor3Test.h"
#include "framework/GenericTest.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {1, "VisioMotor1Test", &framework::GenericTest::createScene<exercises::VisioMotor1Test>},
    {3, "VisioMotor3Test", &framework::GenericTest::createScene<exercises::VisioMotor3Test>},
};
// Every other number, 0 and negatives included.
constexpr LaunchCase kDefault = {0, "VisioMotor2Test",
                                 &framework::GenericTest::createScene<exercises::VisioMotor2Test>};

} // namespace

std::unique_ptr<VisioMotorManager> VisioMotorManager::create() { return std::make_unique<VisioMotorManager>(); }

VisioMotorManager::VisioMotorManager() : AreaLauncher(kCases, &kDefault) {}

} // namespace session
