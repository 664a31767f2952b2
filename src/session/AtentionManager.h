/*
 * Declares the launcher that binds AreaLauncher to the attention exercises.
 */
#pragma once

#include <memory>

#include "session/AreaLauncher.h"

namespace session {

class AtentionManager : public AreaLauncher {
public:
    static std::unique_ptr<AtentionManager> create();
    AtentionManager();
};

} // namespace session
