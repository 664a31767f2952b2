/*
 * Turns an area code and the selected test number into a scene on show. forArea picks the launcher
 * from a table; launchTest finds the case for the selected number, makes its scene and hands it to
 * SceneFlow. When launchTest returns false, nothing was shown.
 */
#include "session/AreaLauncher.h"

#include "engine/Log.h"
#include "framework/SceneFlow.h"
#include "host/ContextManager.h"
#include "session/AtentionManager.h"
#include "session/CalculationManager.h"
#include "session/ExecFuncsManager.h"
#include "session/MemoryLTManager.h"
#include "session/MemoryManager.h"
#include "session/PerceptionManager.h"
#include "session/ReadingManager.h"
#include "session/ReasoningManager.h"
#include "session/SpeedManager.h"
#include "session/VisioMotorManager.h"

namespace session {
namespace {

// Shared by all launchers; while set, it stands in for each case's own `make`.
AreaLauncher::Override g_override;

using Make = std::unique_ptr<AreaLauncher> (*)();

// Gives every create the one function type the table needs.
template <class T>
std::unique_ptr<AreaLauncher> makeLauncher()
{
    return T::create();
}

// Area code -> launcher; index 0 unused.
constexpr Make kAreas[] = {
    nullptr,
    &makeLauncher<CalculationManager>,
    &makeLauncher<MemoryManager>,
    &makeLauncher<AtentionManager>,
    &makeLauncher<ExecFuncsManager>,
    &makeLauncher<ReadingManager>,
    &makeLauncher<MemoryLTManager>,
    &makeLauncher<ReasoningManager>,
    &makeLauncher<SpeedManager>,
    &makeLauncher<PerceptionManager>,
    &makeLauncher<VisioMotorManager>,
};

} // namespace

std::unique_ptr<AreaLauncher> AreaLauncher::forArea(int area)
{
    // Codes outside the table, such as 0 or 11, become 3, AtentionManager. The bounds must follow
    // the table's size, and they keep the null entry at 0 from being called.
    if (area < 1 || area > 10) area = 3;
    return kAreas[area]();
}

const LaunchCase* AreaLauncher::caseFor(int number) const
{
    // The first case with the number wins; the fallback may be null, which launchTest checks.
    for (const LaunchCase& c : cases_)
        if (c.number == number) return &c;
    return fallback_;
}

bool AreaLauncher::launchTest() const
{
    int number = host::ContextManager::getSelectedTest();
    const LaunchCase* c = caseFor(number);
    if (!c) return false;
    engine::Ref<engine::Scene> scene;
    // The override has the last word: if it gives no scene, the case's own `make` is not tried.
    if (g_override)
        scene = g_override(*c);
    else if (c->make)
        scene = c->make();
    if (!scene) {
        engine::Log::warning("%s is not available", c->className);
        return false;
    }
    framework::SceneFlow::show(scene);
    return true;
}

void AreaLauncher::setFactoryOverride(Override override) { g_override = std::move(override); }

} // namespace session
