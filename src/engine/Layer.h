#pragma once

#include "engine/Node.h"

namespace engine {

// A full-screen container, placed by its bottom-left corner.
class Layer : public Node {
public:
    static Ref<Layer> create();
    Layer();
};

} // namespace engine
