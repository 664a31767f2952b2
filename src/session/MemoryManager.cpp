/*
 * Maps numbers 1 to 21 of the memory area to exercise classes and leaves lookup and launch to
 * AreaLauncher. The digits in a class name are not the number: 14 builds Memory15Test and 16
 * builds Memory18Test. Numbers that share a class, such as 7, 8 and 9 with Memory9Test, build it
 * through the same factory call, which takes no argument; what tells them apart is the
 * selectedTest in the context.
 */
#include "session/MemoryManager.h"

#include "exercises/memory/Memory10Test.h"
#include "exercises/memory/Memory12Test.h"
#include "exercises/memory/Memory13Test.h"
#include "exercises/memory/Memory15Test.h"
#include "exercises/memory/Memory18Test.h"
#include "exercises/memory/Memory19Test.h"
#include "exercises/memory/Memory1Test.h"
#include "exercises/memory/Memory20Test.h"
#include "exercises/memory/Memory21Test.h"
#include "exercises/memory/Memory2Test.h"
#include "exercises/memory/Memory4Test.h"
#include "exercises/memory/Memory6Test.h"
#include "exercises/memory/Memory9Test.h"
#include "framework/GenericTest.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {1, "Memory1Test", &framework::GenericTest::createScene<exercises::Memory1Test>},
    {2, "Memory2Test", &framework::GenericTest::createScene<exercises::Memory2Test>},
    {3, "Memory4Test", &framework::GenericTest::createScene<exercises::Memory4Test>},
    {4, "Memory4Test", &framework::GenericTest::createScene<exercises::Memory4Test>},
    {5, "Memory6Test", &framework::GenericTest::createScene<exercises::Memory6Test>},
    {6, "Memory6Test", &framework::GenericTest::createScene<exercises::Memory6Test>},
    {7, "Memory9Test", &framework::GenericTest::createScene<exercises::Memory9Test>},
    {8, "Memory9Test", &framework::GenericTest::createScene<exercises::Memory9Test>},
    {9, "Memory9Test", &framework::GenericTest::createScene<exercises::Memory9Test>},
    {10, "Memory10Test", &framework::GenericTest::createScene<exercises::Memory10Test>},
    {11, "Memory12Test", &framework::GenericTest::createScene<exercises::Memory12Test>},
    {12, "Memory12Test", &framework::GenericTest::createScene<exercises::Memory12Test>},
    {13, "Memory13Test", &framework::GenericTest::createScene<exercises::Memory13Test>},
    {14, "Memory15Test", &framework::GenericTest::createScene<exercises::Memory15Test>},
    {15, "Memory15Test", &framework::GenericTest::createScene<exercises::Memory15Test>},
    {16, "Memory18Test", &framework::GenericTest::createScene<exercises::Memory18Test>},
    {17, "Memory18Test", &framework::GenericTest::createScene<exercises::Memory18Test>},
    {18, "Memory18Test", &framework::GenericTest::createScene<exercises::Memory18Test>},
    {19, "Memory19Test", &framework::GenericTest::createScene<exercises::Memory19Test>},
    {20, "Memory20Test", &framework::GenericTest::createScene<exercises::Memory20Test>},
    {21, "Memory21Test", &framework::GenericTest::createScene<exercises::Memory21Test>},
};
// Any other number shows nothing.

} // namespace

// A launcher holds just a view of the table and a pointer, so making one for a single launch costs
// little.
std::unique_ptr<MemoryManager> MemoryManager::create() { return std::make_unique<MemoryManager>(); }

// The null fallback makes caseFor return null for an unlisted number, and launchTest then answers
// false without changing the screen. Catalogue ID 71, which is {2, 22}, ends that way: a planned
// session skips it, and a free exercise ends the session. Replacing null with a default line would
// make such IDs launch something.
MemoryManager::MemoryManager() : AreaLauncher(kCases, nullptr) {}

} // namespace session
