/*
 * Declares the launcher that binds AreaLauncher to the memory exercises.
 */
#pragma once

#include <memory>

#include "session/AreaLauncher.h"

namespace session {

class MemoryManager : public AreaLauncher {
public:
    static std::unique_ptr<MemoryManager> create();
    MemoryManager();
};

} // namespace session
