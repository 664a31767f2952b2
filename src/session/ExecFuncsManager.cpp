#include "session/ExecFuncsManager.h"

#include "exercises/executive/ExecFuncs1Test.h"
#include "exercises/executive/ExecFuncs2Test.h"
#include "exercises/executive/ExecFuncs6Test.h"
#include "exercises/executive/ExecFuncs7Test.h"
#include "exercises/executive/ExecFuncs8Test.h"
#include "framework/GenericTest.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {1, "ExecFuncs1Test", &framework::GenericTest::createScene<exercises::ExecFuncs1Test>},
    {6, "ExecFuncs6Test", &framework::GenericTest::createScene<exercises::ExecFuncs6Test>},
    {7, "ExecFuncs7Test", &framework::GenericTest::createScene<exercises::ExecFuncs7Test>},
    {8, "ExecFuncs8Test", &framework::GenericTest::createScene<exercises::ExecFuncs8Test>},
};
// Every other number, 0 and negatives included.
constexpr LaunchCase kDefault = {0, "ExecFuncs2Test",
                                  &framework::GenericTest::createScene<exercises::ExecFuncs2Test>};

} // namespace

std::unique_ptr<ExecFuncsManager> ExecFuncsManager::create() { return std::make_unique<ExecFuncsManager>(); }

ExecFuncsManager::ExecFuncsManager() : AreaLauncher(kCases, &kDefault) {}

} // namespace session
