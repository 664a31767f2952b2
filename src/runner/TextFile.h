#pragma once

#include <optional>
#include <string>

namespace runner {

// Files the user names (plannings, input scripts) and the texts of the asset
// folder, read whole.
class TextFile {
public:
    static std::optional<std::string> read(const std::string& path);
};

} // namespace runner
