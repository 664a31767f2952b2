#pragma once

#include "app/common/ExitStatus.h"
#include "app/run/RunOptions.h"

namespace app {

// `velkora run`: checks the inputs, opens the database, then runs the core
// under the desktop host in a window or headless until the session ends,
// the time limit comes or the window is closed.
class RunCommand {
public:
    static ExitStatus run(const RunOptions& options);
};

} // namespace app
