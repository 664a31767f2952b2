#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runner/SessionOptions.h"

namespace app {

// What `velkora run` was asked to do: the options of any session run and
// those of the desktop host. parse() checks each value and the
// combinations; what needs the file system (reading files, opening the
// database) is checked when the run starts.
struct RunOptions : runner::SessionOptions {
    bool fullscreen = false;
    bool hidePauseAllowed = true;
    bool autoplay = false;
    double autoplaySkill = 0;  // 0 to 1: how often autoplay gives the right answer (0: it never answers)
    std::string traceFile;
    std::optional<std::pair<double, std::string>> screenshotsEvery;
    std::string playScreenshots;  // a folder for the moments of play (PlayMoments)
    std::optional<double> speed;
    std::string planningFile;
    std::optional<int> exercise;
    std::optional<int> level;
    std::optional<int> sessionTime;
    std::optional<int> user;
    std::optional<int> speechRate;  // words a minute; the synthesiser's default when not given
    std::string database;
    std::string language;

    // Empty with `error` set for bad usage.
    static std::optional<RunOptions> parse(const std::vector<std::string>& args, std::string& error);
};

} // namespace app
