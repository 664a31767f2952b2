#include "session/PerceptionManager.h"

#include "exercises/perception/Perception3Test.h"
#include "exercises/perception/Perception4Test.h"
#include "exercises/perception/Perception6Test.h"
#include "framework/GenericTest.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {4, "Perception4Test", &framework::GenericTest::createScene<exercises::Perception4Test>},
    {5, "Perception6Test", &framework::GenericTest::createScene<exercises::Perception6Test>},
    {6, "Perception6Test", &framework::GenericTest::createScene<exercises::Perception6Test>},
};
// Every other number (1, 2 and 3, 0 and negatives included).
constexpr LaunchCase kDefault = {0, "Perception3Test", &framework::GenericTest::createScene<exercises::Perception3Test>};

} // namespace

std::unique_ptr<PerceptionManager> PerceptionManager::create() { return std::make_unique<PerceptionManager>(); }

PerceptionManager::PerceptionManager() : AreaLauncher(kCases, &kDefault) {}

} // namespace session
