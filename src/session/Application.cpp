/*
 * Sets up a director for a run and shows the first session scene. Sizes, search path, frame
 * interval and both generators are set before that scene is created, so its creation already runs
 * under them.
 */
#include "session/Application.h"

#include "engine/Director.h"
#include "framework/SceneFlow.h"
#include "session/TestManager.h"

namespace session {

void Application::applicationDidFinishLaunching(engine::Director& director, const std::string& assetFolder,
                                                long seed)
{
    director.setDesignResolutionSize({kDesignWidth, kDesignHeight});
    director.getAssetFiles().setSearchPath(assetFolder);
    director.setContentScaleFactor(1.0f);
    director.setAnimationInterval(kFrameInterval);
    // The same seed must reach both generators before the first scene is made, or a replay could
    // part from its run there.
    director.getRand48().seed48(seed);
    // The engine's own generator is seeded apart, from the same run seed, so a
    // replay repeats it too.
    director.getUniformRandom().seed(static_cast<uint32_t>(seed) ^ 0x9E3779B9u);
    // Makes a new scene at each call, and is registered before the first one is shown.
    framework::SceneFlow::setSessionSceneFactory([] { return TestManager::createScene(); });
    framework::SceneFlow::show(TestManager::createScene());
}

void Application::applicationDidEnterBackground(engine::Director& director) { director.pause(); }

void Application::applicationWillEnterForeground(engine::Director& director) { director.resume(); }

} // namespace session
