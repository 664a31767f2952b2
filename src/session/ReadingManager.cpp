#include "session/ReadingManager.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {1, "Reading1Test", nullptr},
    {2, "Reading3Test", nullptr},
    {3, "Reading3Test", nullptr},
};
// Every other number, 0 and negatives included.
constexpr LaunchCase kDefault = {0, "Reading4Test", nullptr};

} // namespace

std::unique_ptr<ReadingManager> ReadingManager::create() { return std::make_unique<ReadingManager>(); }

ReadingManager::ReadingManager() : AreaLauncher(kCases, &kDefault) {}

} // namespace session
