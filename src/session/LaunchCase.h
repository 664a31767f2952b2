#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"

namespace session {

using SceneFactory = engine::Ref<engine::Scene> (*)();

// One line of an area launcher's switch: the number within the area, the
// class it shows, and how to build that class's scene (null until the class
// is built).
struct LaunchCase {
    int number;
    const char* className;
    SceneFactory make;
};

} // namespace session
