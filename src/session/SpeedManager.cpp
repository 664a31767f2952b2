#include "session/SpeedManager.h"

#include "exercises/speed/Speed1Test.h"
#include "exercises/speed/Speed2Test.h"
#include "exercises/speed/Speed4Test.h"
#include "framework/GenericTest.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {1, "Speed1Test", &framework::GenericTest::createScene<exercises::Speed1Test>},
    {4, "Speed4Test", &framework::GenericTest::createScene<exercises::Speed4Test>},
};
// Every other number (2 and 3, 0 and negatives included).
constexpr LaunchCase kDefault = {0, "Speed2Test", &framework::GenericTest::createScene<exercises::Speed2Test>};

} // namespace

std::unique_ptr<SpeedManager> SpeedManager::create() { return std::make_unique<SpeedManager>(); }

SpeedManager::SpeedManager() : AreaLauncher(kCases, &kDefault) {}

} // namespace session
