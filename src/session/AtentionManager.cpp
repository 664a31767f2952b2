#include "session/AtentionManager.h"

namespace session {
namespace {

// Number within the area -> class. A null factory is a class not built yet.
constexpr LaunchCase kCases[] = {
    {1, "Atention1Test", nullptr},
    {2, "Atention2Test", nullptr},
    {4, "Atention4Test", nullptr},
    {5, "Atention7Test", nullptr},
    {6, "Atention7Test", nullptr},
    {7, "Atention7Test", nullptr},
    {8, "Atention9Test", nullptr},
    {9, "Atention9Test", nullptr},
    {10, "Atention11Test", nullptr},
    {11, "Atention11Test", nullptr},
    {12, "Atention12Test", nullptr},
    {13, "Atention13Test", nullptr},
};
// Every other number, 0 and negatives included.
constexpr LaunchCase kDefault = {0, "Atention3Test", nullptr};

} // namespace

std::unique_ptr<AtentionManager> AtentionManager::create() { return std::make_unique<AtentionManager>(); }

AtentionManager::AtentionManager() : AreaLauncher(kCases, &kDefault) {}

} // namespace session
