/*
 * Hands AreaLauncher the table that maps visuomotor exercise numbers to their scenes.
 */
#pragma once

#include <memory>

#include "session/AreaLauncher.h"

namespace session {

class VisioMotorManager : public AreaLauncher {
public:
    static std::unique_ptr<VisioMotorManager> create();
    VisioMotorManager();
};

} // namespace session
