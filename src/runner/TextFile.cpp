/*
 * Wraps the engine's size-limited file reader and puts a fixed phrase before its reason; `error`
 * is written only on failure.
 */
#include "runner/TextFile.h"

#include "engine/AssetFiles.h"

namespace runner {

std::optional<std::string> TextFile::read(const std::string& path, size_t limit, std::string& error)
{
    std::string why;
    auto text = engine::AssetFiles::readFile(path, limit, &why);
    if (!text) error = "cannot read it: " + why;
    return text;
}

} // namespace runner
