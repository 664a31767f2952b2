#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Looks asset names up in one folder ("High"). Names come from code and from
// host texts, so a name that is absolute or climbs out of the folder is
// refused: nothing outside the assets can be reached through it.
class AssetFiles {
public:
    void setSearchPath(std::string folder);
    const std::string& searchPath() const { return root_; }

    // True for a relative name made of plain components (no "..", no empty
    // component, no NUL).
    static bool isSafeName(const std::string& name);

    // The most an asset read whole may hold: the largest is a few hundred kB.
    static constexpr size_t kMaxDataBytes = size_t{64} << 20;

    // Full path of an existing file, or empty when refused or missing.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Null when refused, missing or larger than kMaxDataBytes.
    std::optional<std::string> getDataFromFile(const std::string& name) const;

    // A regular file read whole, at most `limit` bytes of it. Null with
    // `error` (when given) saying why otherwise: it cannot be opened, it is a
    // folder, a device or a FIFO (never waited on), or it holds more.
    static std::optional<std::string> readFile(const std::string& path, size_t limit, std::string* error = nullptr);

private:
    std::string root_;
};

} // namespace engine
