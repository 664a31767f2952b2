#include "runner/TextFile.h"

#include <fstream>
#include <sstream>

namespace runner {

std::optional<std::string> TextFile::read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace runner
