#include "framework/SceneFlow.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace framework {
namespace {
SceneFlow::SessionSceneFactory g_sessionScene;
} // namespace

void SceneFlow::show(engine::Ref<engine::Scene> scene)
{
    engine::Director* d = engine::Director::current();
    if (!d || !scene) return;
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

} // namespace framework
