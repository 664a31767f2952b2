/*
 * Recognises an asset folder by its UICommons.plist alone; a lookup that fails counts as missing,
 * since ec keeps exists() from throwing.
 */
#include "runner/AssetFolder.h"

#include <filesystem>

namespace runner {

bool AssetFolder::check(const std::string& folder, std::string& error)
{
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::path(folder) / "UICommons.plist", ec)) return true;
    error = "missing assets: " + folder +
            " has no UICommons.plist (build the assets with cmake --build --preset dev, or give --assets DIR)";
    return false;
}

} // namespace runner
