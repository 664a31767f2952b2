/*
 * Tells whether writing an output file would hit a database. refusal() compares the path with the
 * given database and its log files, then looks at what the output file holds now, and last at
 * whether its name marks it as the log of an SQLite file beside it. The first match gives the
 * reason; nullopt means no objection.
 */
#include "runner/OutputPath.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace runner {
namespace {

namespace fs = std::filesystem;

// The files SQLite keeps beside a database.
constexpr const char* kLogSuffixes[] = {"-wal", "-shm", "-journal"};

// weakly_canonical also takes paths whose last parts do not exist yet, so "./a.db" and "a.db"
// compare equal before the file is created.
fs::path resolved(const std::string& path)
{
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::path(path).lexically_normal() : p;
}

bool sameFile(const std::string& a, const std::string& b)
{
    if (resolved(a) == resolved(b)) return true;
    // Another name for the same file (a hard link).
    std::error_code ec;
    return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

} // namespace

bool OutputPath::isSqliteFile(const std::string& path)
{
    struct stat st {};
    // Only regular files are opened, since opening a pipe could block.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    static constexpr char kHeader[] = "SQLite format 3";  // and its NUL: 16 bytes
    char head[sizeof kHeader] = {};
    std::ifstream in(path, std::ios::binary);
    // A file shorter than 16 bytes fails the read and counts as no database.
    return in.read(head, sizeof head) && std::memcmp(head, kHeader, sizeof kHeader) == 0;
}

std::optional<std::string> OutputPath::refusal(const std::string& output, const std::string& database)
{
    if (!database.empty() && database != ":memory:") {
        if (sameFile(output, database)) return "it is the database " + database;
        for (const char* suffix : kLogSuffixes)
            if (sameFile(output, database + suffix)) return "it is the database's log file " + database + suffix;
    }
    if (isSqliteFile(output)) return "it is an SQLite database";
    for (const char* suffix : kLogSuffixes) {
        const size_t n = std::strlen(suffix);
        if (output.size() > n && output.compare(output.size() - n, n, suffix) == 0 &&
            isSqliteFile(output.substr(0, output.size() - n)))
            return "it is the log file of an SQLite database";
    }
    return std::nullopt;
}

} // namespace runner
