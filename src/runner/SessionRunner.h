#pragma once

#include <string>
#include <vector>

namespace runner {

struct SessionOptions;

// One session under whatever host the bridge reaches (a Java host through
// JNI when no native host is installed), on the calling thread until the
// session ends: the start entry of the library a Java host loads. Only the
// options of SessionOptions; everything else comes from the host.
class SessionRunner {
public:
    // The velkora program's exit statuses for the same ends.
    enum class Status : int { Ended = 0, Failed = 1, BadInput = 2, TimeLimit = 3, WindowClosed = 5 };

    // `args` as SessionOptions::parse reads them; `defaultAssets` serves a
    // run without --assets.
    static Status run(const std::vector<std::string>& args, const std::string& defaultAssets);
    // One session at a time: a run started while one runs is refused.
    static Status run(const SessionOptions& options, const std::string& defaultAssets);

private:
    static Status runOnce(const SessionOptions& options, const std::string& defaultAssets);
};

} // namespace runner
