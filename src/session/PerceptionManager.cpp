#include "session/PerceptionManager.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {4, "Perception4Test", nullptr},
    {5, "Perception6Test", nullptr},
    {6, "Perception6Test", nullptr},
};
// Every other number, 0 and negatives included.
constexpr LaunchCase kDefault = {0, "Perception3Test", nullptr};

} // namespace

std::unique_ptr<PerceptionManager> PerceptionManager::create() { return std::make_unique<PerceptionManager>(); }

PerceptionManager::PerceptionManager() : AreaLauncher(kCases, &kDefault) {}

} // namespace session
