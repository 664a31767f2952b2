/*
 * Maps the numbers of the calculation area to exercise classes and leaves lookup and launch to
 * AreaLauncher. Numbers 2 and 3 share Calculation3Test, and Calculation1Test serves both number 1
 * and the default, so 0 or 7 opens the same exercise as 1.
 */
#include "session/CalculationManager.h"

#include "exercises/calculation/Calculation1Test.h"
#include "exercises/calculation/Calculation3Test.h"
#include "exercises/calculation/Calculation4Test.h"
#include "exercises/calculation/Calculation5Test.h"
#include "exercises/calculation/Calculation6Test.h"
#include "framework/GenericTest.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {1, "Calculation1Test", &framework::GenericTest::createScene<exercises::Calculation1Test>},
    {2, "Calculation3Test", &framework::GenericTest::createScene<exercises::Calculation3Test>},
    {3, "Calculation3Test", &framework::GenericTest::createScene<exercises::Calculation3Test>},
    {4, "Calculation4Test", &framework::GenericTest::createScene<exercises::Calculation4Test>},
    {5, "Calculation5Test", &framework::GenericTest::createScene<exercises::Calculation5Test>},
    {6, "Calculation6Test", &framework::GenericTest::createScene<exercises::Calculation6Test>},
};
// Every other number, 0 and negatives included.
constexpr LaunchCase kDefault = {0, "Calculation1Test", &framework::GenericTest::createScene<exercises::Calculation1Test>};

} // namespace

std::unique_ptr<CalculationManager> CalculationManager::create() { return std::make_unique<CalculationManager>(); }

// With a fallback set, an unlisted number still finds a line, so no number is turned down for want
// of a class. The tables are referenced, not copied, and must keep static lifetime.
CalculationManager::CalculationManager() : AreaLauncher(kCases, &kDefault) {}

} // namespace session
