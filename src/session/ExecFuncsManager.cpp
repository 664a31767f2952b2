#include "session/ExecFuncsManager.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {1, "ExecFuncs1Test", nullptr},
    {6, "ExecFuncs6Test", nullptr},
    {7, "ExecFuncs7Test", nullptr},
    {8, "ExecFuncs8Test", nullptr},
};
// Every other number, 0 and negatives included.
constexpr LaunchCase kDefault = {0, "ExecFuncs2Test", nullptr};

} // namespace

std::unique_ptr<ExecFuncsManager> ExecFuncsManager::create() { return std::make_unique<ExecFuncsManager>(); }

ExecFuncsManager::ExecFuncsManager() : AreaLauncher(kCases, &kDefault) {}

} // namespace session
