#pragma once

#include <string>
#include <vector>

#include "app/common/ExitStatus.h"

namespace app {

// `velkora results [--csv | --json] [--user ID] [--db PATH]`: the stored
// reports, newest first. --json prints each report exactly as the exercise
// sent it, one a line; --csv one row a report with every report member.
class ResultsCommand {
public:
    static ExitStatus run(const std::vector<std::string>& args);
};

} // namespace app
