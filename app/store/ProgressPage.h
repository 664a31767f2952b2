#pragma once

#include <string>
#include <vector>

#include "app/common/ExitStatus.h"
#include "app/store/ResultStore.h"

namespace app {

// `velkora progress --html FILE [--user ID] [--db PATH]`: one self-contained
// page (inline SVG, no scripts, no outside fonts) with a chart per user and
// exercise of the result and the level played over the runs, for a
// therapist to read.
class ProgressPage {
public:
    static ExitStatus run(const std::vector<std::string>& args);

    // The page for these reports (oldest first).
    static std::string render(const std::vector<ResultStore::StoredReport>& reports, const std::string& source);
    static std::string escape(const std::string& text);
};

} // namespace app
