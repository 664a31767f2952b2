/*
 * Reads a file up to a size limit through the engine and words a failure for people; `error` is
 * left alone on success.
 */
#include "app/common/TextFile.h"

#include "engine/AssetFiles.h"

namespace app {

std::optional<std::string> TextFile::read(const std::string& path, size_t limit, std::string& error)
{
    std::string why;
    auto text = engine::AssetFiles::readFile(path, limit, &why);
    if (!text) error = "cannot read it: " + why;
    return text;
}

} // namespace app
