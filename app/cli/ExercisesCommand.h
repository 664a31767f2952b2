#pragma once

#include <string>
#include <vector>

#include "app/common/ExitStatus.h"

namespace app {

// `velkora exercises`: every exercise ID with its area, number within the
// area, class and whether that class is built into this program.
class ExercisesCommand {
public:
    static ExitStatus run(const std::vector<std::string>& args);
};

} // namespace app
