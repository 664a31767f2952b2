#pragma once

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

    // Full path of an existing file, or empty when refused or missing.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    std::optional<std::string> getDataFromFile(const std::string& name) const;

private:
    std::string root_;
};

} // namespace engine
