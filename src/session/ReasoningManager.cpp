/*
 * Maps numbers 1 to 10 and 12 of the reasoning area to exercise classes and leaves lookup and
 * launch to AreaLauncher. Numbers 3 and 4 share Reasoning4Test, while the others have a class
 * each. The gap at 11 is kept, so 12 still builds Reasoning12Test.
 */
#include "session/ReasoningManager.h"

#include "exercises/reasoning/Reasoning1Test.h"
#include "exercises/reasoning/Reasoning2Test.h"
#include "exercises/reasoning/Reasoning4Test.h"
#include "exercises/reasoning/Reasoning5Test.h"
#include "exercises/reasoning/Reasoning6Test.h"
#include "exercises/reasoning/Reasoning7Test.h"
#include "exercises/reasoning/Reasoning8Test.h"
#include "exercises/reasoning/Reasoning9Test.h"
#include "exercises/reasoning/Reasoning10Test.h"
#include "exercises/reasoning/Reasoning12Test.h"
#include "framework/GenericTest.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {1, "Reasoning1Test", &framework::GenericTest::createScene<exercises::Reasoning1Test>},
    {2, "Reasoning2Test", &framework::GenericTest::createScene<exercises::Reasoning2Test>},
    {3, "Reasoning4Test", &framework::GenericTest::createScene<exercises::Reasoning4Test>},
    {4, "Reasoning4Test", &framework::GenericTest::createScene<exercises::Reasoning4Test>},
    {5, "Reasoning5Test", &framework::GenericTest::createScene<exercises::Reasoning5Test>},
    {6, "Reasoning6Test", &framework::GenericTest::createScene<exercises::Reasoning6Test>},
    {7, "Reasoning7Test", &framework::GenericTest::createScene<exercises::Reasoning7Test>},
    {8, "Reasoning8Test", &framework::GenericTest::createScene<exercises::Reasoning8Test>},
    {9, "Reasoning9Test", &framework::GenericTest::createScene<exercises::Reasoning9Test>},
    {10, "Reasoning10Test", &framework::GenericTest::createScene<exercises::Reasoning10Test>},
    {12, "Reasoning12Test", &framework::GenericTest::createScene<exercises::Reasoning12Test>},
};
// Any other number shows nothing.

} // namespace

std::unique_ptr<ReasoningManager> ReasoningManager::create() { return std::make_unique<ReasoningManager>(); }

// No fallback: for an unlisted number caseFor returns null and launchTest answers false, leaving
// the screen as it is. Catalogue ID 74, which is {7, 11}, ends that way, while ID 79, which is {7,
// 12}, launches. The caller must therefore handle a false result, as TestManager does by skipping
// or ending.
ReasoningManager::ReasoningManager() : AreaLauncher(kCases, nullptr) {}

} // namespace session
