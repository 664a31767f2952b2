#pragma once

#include <optional>
#include <string>

namespace runner {

// What the program writes (a trace, screenshots, a progress page, a soak
// summary) must never land on the database it uses, that database's log
// files, or any other SQLite file: one wrong argument would destroy the
// records. Checked before anything is written.
class OutputPath {
public:
    // Nothing when `output` may be written; otherwise why not. `database` is
    // the run's database (empty or ":memory:" when there is none on disk).
    static std::optional<std::string> refusal(const std::string& output, const std::string& database);

    // An existing regular file that begins with SQLite's header.
    static bool isSqliteFile(const std::string& path);
};

} // namespace runner
