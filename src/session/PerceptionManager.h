/*
 * Declares the launcher that binds AreaLauncher to the perception exercises.
 */
#pragma once

#include <memory>

#include "session/AreaLauncher.h"

namespace session {

class PerceptionManager : public AreaLauncher {
public:
    static std::unique_ptr<PerceptionManager> create();
    PerceptionManager();
};

} // namespace session
