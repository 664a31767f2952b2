#pragma once

#include <functional>

#include "engine/Ref.h"
#include "engine/Scene.h"

namespace framework {

// Every scene change of the system is the same 1 s cross-fade. The session
// room hands over, at start-up, how to build the session scene that follows
// a finished exercise; the framework never names it.
class SceneFlow {
public:
    static constexpr float kCrossFadeSeconds = 1.0f;

    static void show(engine::Ref<engine::Scene> scene);

    using SessionSceneFactory = std::function<engine::Ref<engine::Scene>()>;
    static void setSessionSceneFactory(SessionSceneFactory factory);
    // Builds and shows the next session scene; false when none is set.
    static bool showSessionScene();

    // The session is over: the host hears "planningEnds" for a planned
    // session and "freeTestEnds" otherwise, then the engine stops.
    static void endSession();
    // Stops all audio and ends the engine's main loop; the host takes over.
    static void stopEngine();
};

} // namespace framework
