/*
 * Declares the launcher that binds AreaLauncher to the speed exercises.
 */
#pragma once

#include <memory>

#include "session/AreaLauncher.h"

namespace session {

class SpeedManager : public AreaLauncher {
public:
    static std::unique_ptr<SpeedManager> create();
    SpeedManager();
};

} // namespace session
