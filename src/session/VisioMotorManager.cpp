#include "session/VisioMotorManager.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {1, "VisioMotor1Test", nullptr},
    {3, "VisioMotor3Test", nullptr},
};
// Every other number, 0 and negatives included.
constexpr LaunchCase kDefault = {0, "VisioMotor2Test", nullptr};

} // namespace

std::unique_ptr<VisioMotorManager> VisioMotorManager::create() { return std::make_unique<VisioMotorManager>(); }

VisioMotorManager::VisioMotorManager() : AreaLauncher(kCases, &kDefault) {}

} // namespace session
