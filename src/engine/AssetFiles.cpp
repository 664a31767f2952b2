/*
 * Resolves asset names against a root folder and reads regular files into memory under a size
 * limit. A lookup checks the text of the name before it asks the file system, and
 * getDataFromFile() hands the resulting path to readFile(). Called directly, readFile() takes a
 * path as it is, without the name check. It alone can say why it failed; the lookups just come
 * back empty.
 */
#include "engine/AssetFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

// Trailing slashes go because fullPathForFilename() adds its own: "High//" becomes "High", while a
// lone "/" stays.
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
    // The bound includes size() so that an empty last component is seen: for "a/" start reaches 2,
    // the part is empty and the name is refused.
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
    return readFile(path, kMaxDataBytes);
}

namespace {

std::string sizeText(size_t bytes)
{
    // Picks the largest unit that divides evenly: 64 << 20 gives "64 MiB", but 1536 stays "1536
    // bytes".
    if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

std::optional<std::string> AssetFiles::readFile(const std::string& path, size_t limit, std::string* error)
{
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Non-blocking: opening a FIFO must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks the open descriptor, not the path, so the checks apply to the very file that is read.
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail("not a regular file (a folder, a device or a FIFO)");
    const auto tooLarge = [&] { return fail("larger than " + sizeText(limit)); };
    if (static_cast<unsigned long long>(st.st_size) > limit) return tooLarge();
    // The size is only a hint: the file may grow while it is read.
    std::string data;
    // The spare byte leaves room for the read that finds the end, so a file of unchanged size
    // needs no regrowth.
    data.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    while (true) {
        if (got == data.size()) {
            if (data.size() > limit) return tooLarge();
            // One byte past the limit is enough to prove a file too large, so the buffer never
            // grows beyond that.
            data.resize(std::min(limit + 1, data.size() * 2 + 4096));
        }
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    if (got > limit) return tooLarge();
    data.resize(got);
    return data;
}

} // namespace engine
