/*
 * Declares the launcher that binds AreaLauncher to its own exercise table.
 */
#pragma once

#include <memory>

#include "session/AreaLauncher.h"

namespace session {

class MemoryLTManager : public AreaLauncher {
public:
    static std::unique_ptr<MemoryLTManager> create();
    MemoryLTManager();
};

} // namespace session
