/*
 * Declares the launcher that binds AreaLauncher to the reading exercises.
 */
#pragma once

#include <memory>

#include "session/AreaLauncher.h"

namespace session {

class ReadingManager : public AreaLauncher {
public:
    static std::unique_ptr<ReadingManager> create();
    ReadingManager();
};

} // namespace session
