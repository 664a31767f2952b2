#include "session/MemoryLTManager.h"

#include "exercises/longterm/MemoryLT1.h"
#include "exercises/longterm/MemoryLT2Test.h"
#include "framework/GenericTest.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {2, "MemoryLT2Test", &framework::GenericTest::createScene<exercises::MemoryLT2Test>},
};
// Every other number, 0 and negatives included.
constexpr LaunchCase kDefault = {0, "MemoryLT1", &framework::GenericTest::createScene<exercises::MemoryLT1>};

} // namespace

std::unique_ptr<MemoryLTManager> MemoryLTManager::create() { return std::make_unique<MemoryLTManager>(); }

MemoryLTManager::MemoryLTManager() : AreaLauncher(kCases, &kDefault) {}

} // namespace session
