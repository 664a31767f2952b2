/*
 * Declares the launcher that binds AreaLauncher to the calculation exercises.
 */
#pragma once

#include <memory>

#include "session/AreaLauncher.h"

namespace session {

class CalculationManager : public AreaLauncher {
public:
    static std::unique_ptr<CalculationManager> create();
    CalculationManager();
};

} // namespace session
