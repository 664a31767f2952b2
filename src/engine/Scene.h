#pragma once

#include "engine/Node.h"

namespace engine {

// The root of what is on screen: the size of the visible area, placed by its
// bottom-left corner.
class Scene : public Node {
public:
    static Ref<Scene> create();
    Scene();
};

} // namespace engine
