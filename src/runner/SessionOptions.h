#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace runner {

class Arguments;

// What a session run is asked to do that needs no desktop host: the options
// the velkora program and the library a Java host loads both take, parsed
// in one way.
struct SessionOptions {
    bool headless = false;
    std::optional<long> seed;
    std::string inputFile;
    std::vector<std::pair<double, std::string>> screenshots;
    std::optional<double> maxSeconds;
    std::string assets;

    // A headless run without --max-seconds stops after this much of its clock.
    static constexpr double kHeadlessDefaultSeconds = 3600;

    // Reads `option` (just taken from `args`) and its value when it is one of
    // these options; false, with nothing read, for any other.
    bool take(Arguments& args, const std::string& option);

    // These options and no others. Empty with `error` set for bad usage.
    static std::optional<SessionOptions> parse(const std::vector<std::string>& args, std::string& error);

    // The seed asked for, else the time in seconds (a run that is not a
    // replay differs from the last).
    long seedOrNow() const;
};

} // namespace runner
