#pragma once

#include <optional>
#include <string>

#include "runner/InputScript.h"
#include "runner/ScreenshotPlan.h"

namespace runner {

struct SessionOptions;

// What a session run reads before anything opens, so bad input is told
// before a window or a database is touched: the asset folder, the input
// script and the pictures to take.
struct SessionInputs {
    std::string assets;
    std::optional<InputScript> script;
    ScreenshotPlan screenshots;

    // `defaultAssets` serves a run without --assets. Pictures added to
    // `screenshots` beforehand are prepared with the named ones, and none may
    // land on `database` (empty: there is none) or any SQLite file. False
    // with `error` set for the person who asked.
    bool read(const SessionOptions& options, const std::string& defaultAssets, const std::string& database,
              std::string& error);
};

} // namespace runner
