#pragma once

#include <string>

namespace runner {

// The folder a session's assets come from ("High"), checked before a run
// starts: without its common atlas no exercise can show anything.
class AssetFolder {
public:
    // False, with `error` telling what to do, when the folder is not an asset folder.
    static bool check(const std::string& folder, std::string& error);
};

} // namespace runner
