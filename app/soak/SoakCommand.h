#pragma once

#include <string>
#include <vector>

#include "app/common/ExitStatus.h"

namespace app {

// `velkora soak --count N --seed S [--exercises LIST]`: the monkey soak
// (Soak) with its figures and failures printed; exit status 0 when clean,
// 1 with failures, 2 for bad usage or missing assets.
class SoakCommand {
public:
    static ExitStatus run(const std::vector<std::string>& args);
};

} // namespace app
