/*
 * Declares the launcher that binds AreaLauncher to the reasoning exercises.
 */
#pragma once

#include <memory>

#include "session/AreaLauncher.h"

namespace session {

class ReasoningManager : public AreaLauncher {
public:
    static std::unique_ptr<ReasoningManager> create();
    ReasoningManager();
};

} // namespace session
