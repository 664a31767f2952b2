#include "session/SpeedManager.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {1, "Speed1Test", nullptr},
    {4, "Speed4Test", nullptr},
};
// Every other number, 0 and negatives included.
constexpr LaunchCase kDefault = {0, "Speed2Test", nullptr};

} // namespace

std::unique_ptr<SpeedManager> SpeedManager::create() { return std::make_unique<SpeedManager>(); }

SpeedManager::SpeedManager() : AreaLauncher(kCases, &kDefault) {}

} // namespace session
