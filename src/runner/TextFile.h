#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace runner {

// Files the user names (plannings, input scripts) and the texts of the asset
// folder, read whole. Each kind has a limit far above any real file of it, so
// a device, a FIFO or a huge file is refused before it is taken in.
class TextFile {
public:
    static constexpr size_t kPlanningBytes = size_t{1} << 20;  // 255 exercises take a few kB
    static constexpr size_t kScriptBytes = size_t{16} << 20;   // hours of events
    static constexpr size_t kAssetTextBytes = size_t{16} << 20;  // texts/<lang>.json, required.json

    // The text, or nothing with `error` saying why ("cannot read it: ...").
    static std::optional<std::string> read(const std::string& path, size_t limit, std::string& error);
};

} // namespace runner
