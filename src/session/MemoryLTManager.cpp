#include "session/MemoryLTManager.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {2, "MemoryLT2Test", nullptr},
};
// Every other number, 0 and negatives included.
constexpr LaunchCase kDefault = {0, "MemoryLT1", nullptr};

} // namespace

std::unique_ptr<MemoryLTManager> MemoryLTManager::create() { return std::make_unique<MemoryLTManager>(); }

MemoryLTManager::MemoryLTManager() : AreaLauncher(kCases, &kDefault) {}

} // namespace session
