#pragma once

#include "engine/Node.h"

namespace exercises {

// At most one key per lock-out: after a handled key the input dispatch is
// switched off and back on kSeconds later, by a call scheduled on the
// exercise layer (the finish switches input back on itself).
class KeyLock {
public:
    static constexpr float kSeconds = 0.1f;
    static constexpr const char* kKey = "activateKeyListener";

    static void hold(engine::Node* layer);
    // Input is switched off by a lock-out now.
    static bool isHeld();
};

} // namespace exercises
