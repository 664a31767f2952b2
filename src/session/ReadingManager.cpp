#include "session/ReadingManager.h"

#include "exercises/reading/Reading1Test.h"
#include "exercises/reading/Reading3Test.h"
#include "exercises/reading/Reading4Test.h"
#include "framework/GenericTest.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {1, "Reading1Test", &framework::GenericTest::createScene<exercises::Reading1Test>},
    {2, "Reading3Test", &framework::GenericTest::createScene<exercises::Reading3Test>},
    {3, "Reading3Test", &framework::GenericTest::createScene<exercises::Reading3Test>},
};
// Every other number, 0 and negatives included.
constexpr LaunchCase kDefault = {0, "Reading4Test", &framework::GenericTest::createScene<exercises::Reading4Test>};

} // namespace

std::unique_ptr<ReadingManager> ReadingManager::create() { return std::make_unique<ReadingManager>(); }

ReadingManager::ReadingManager() : AreaLauncher(kCases, &kDefault) {}

} // namespace session
