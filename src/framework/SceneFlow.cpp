/*
 * Switches scenes through the engine's director and closes a session towards the host. Session
 * scenes come from a stored factory, which must be set before showSessionScene can succeed.
 */
#include "framework/SceneFlow.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "host/ContextManager.h"
#include "host/StaticMethods.h"

namespace framework {
namespace {
SceneFlow::SessionSceneFactory g_sessionScene;
} // namespace

void SceneFlow::show(engine::Ref<engine::Scene> scene)
{
    engine::Director* d = engine::Director::current();
    if (!d || !scene) return;
    // Only the very first scene is run directly; there is nothing to fade from yet.
    if (!d->getRunningScene())
        d->runWithScene(std::move(scene));
    else
        d->replaceScene(std::move(scene), kCrossFadeSeconds);
}

void SceneFlow::setSessionSceneFactory(SessionSceneFactory factory) { g_sessionScene = std::move(factory); }

bool SceneFlow::showSessionScene()
{
    if (!g_sessionScene) {
        engine::Log::error("no session scene to return to");
        return false;
    }
    show(g_sessionScene());
    return true;
}

void SceneFlow::endSession()
{
    // Cleared before the host is signalled, so the flag already reads false when the host is told.
    host::ContextManager::setSessionInProgress(false);
    if (host::ContextManager::isPlanifiedAccess())
        host::StaticMethods::sendSignalPlanningEnds();
    else
        host::StaticMethods::sendSignalFreeTestEnds();
    stopEngine();
}

void SceneFlow::stopEngine()
{
    engine::Audio::get().stopAll();
    // Without a director there is no loop to end, but the audio has been stopped all the same.
    if (engine::Director* d = engine::Director::current()) d->end();
}

} // namespace framework
