/*
 * Declares the launcher that binds AreaLauncher to its own exercise table.
 */
#pragma once

#include <memory>

#include "session/AreaLauncher.h"

namespace session {

class ExecFuncsManager : public AreaLauncher {
public:
    static std::unique_ptr<ExecFuncsManager> create();
    ExecFuncsManager();
};

} // namespace session
