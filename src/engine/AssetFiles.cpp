#include "engine/AssetFiles.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace engine {

void AssetFiles::setSearchPath(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    root_ = std::move(folder);
}

bool AssetFiles::isSafeName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
    if (name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string AssetFiles::fullPathForFilename(const std::string& name) const
{
    if (!isSafeName(name)) return {};
    std::string path = root_.empty() ? name : root_ + "/" + name;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return path;
}

bool AssetFiles::isFileExist(const std::string& name) const
{
    return !fullPathForFilename(name).empty();
}

std::optional<std::string> AssetFiles::getDataFromFile(const std::string& name) const
{
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace engine
