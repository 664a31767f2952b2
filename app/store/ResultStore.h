#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace app {

// The desktop host's storage, one SQLite file: the automatic level and trend
// per user and exercise ID, every result report exactly as it was sent, and
// every end signal, each with the run it came from.
//
// Every write is its own transaction, committed (synchronous=FULL, write-
// ahead log) before the call returns: whatever the host has acknowledged
// survives the process being killed at any moment. The schema carries its
// version (PRAGMA user_version) and our application id.
class ResultStore {
public:
    static constexpr int kSchemaVersion = 1;
    static constexpr int kDefaultLevel = 1;
    static constexpr int kDefaultTrend = 1;

    // $XDG_DATA_HOME/velkora/velkora.db, or ~/.local/share/velkora/velkora.db.
    static std::string defaultPath();

    // For a run: creates the file (and its folder) when missing and checks
    // that it can be written. Null with `error` set otherwise.
    static std::unique_ptr<ResultStore> openForWriting(const std::string& path, std::string& error);
    // For reading: null with `error` empty when there is no file yet.
    static std::unique_ptr<ResultStore> openForReading(const std::string& path, std::string& error);

    ~ResultStore();
    ResultStore(const ResultStore&) = delete;
    ResultStore& operator=(const ResultStore&) = delete;

    struct Run {
        int64_t seed = 0;
        std::string language;
        std::string mode;      // "window" or "headless"
        std::string planning;  // the planning text the host hands out
        int userId = 0;
        int planningId = 0;
    };
    // The run's row id, or nothing on an error.
    std::optional<int64_t> beginRun(const Run& run);

    // Stored values, or the defaults for a pair never written; nothing on an error.
    std::optional<int> autoLevel(int userId, int exerciseId);
    std::optional<int> trend(int userId, int exerciseId);
    bool setAutoLevel(int userId, int exerciseId, int level);
    bool setTrend(int userId, int exerciseId, int trend);

    bool addReport(int64_t runId, int userId, int planningId, double runTime, const std::string& report);
    bool addSignal(int64_t runId, double runTime, const std::string& signal);

    struct StoredReport {
        int64_t id = 0;
        int64_t runId = 0;
        std::string storedAt;  // UTC, ISO 8601
        double runTime = 0;    // seconds of the run's clock
        int userId = 0;
        int planningId = 0;
        std::optional<int> exerciseId, exerciseLevel, result;
        std::string report;
    };
    // Newest first, or oldest first; one user or all.
    std::optional<std::vector<StoredReport>> reports(std::optional<int> userId, bool newestFirst);

    // The reports a reading command shows: read, no database yet, or why not.
    struct ReadReports {
        enum class Outcome { Read, NoDatabase, Failed } outcome;
        std::vector<StoredReport> reports;
        std::string error;
    };
    static ReadReports readReports(const std::string& path, std::optional<int> userId, bool newestFirst);

    struct StoredSignal {
        int64_t runId = 0;
        std::string storedAt;
        std::string signal;
    };
    std::optional<std::vector<StoredSignal>> signals();

    // "ok" when the file is sound.
    std::string integrityCheck();

    const std::string& lastError() const { return error_; }
    const std::string& path() const { return path_; }

private:
    ResultStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    static std::unique_ptr<ResultStore> open(const std::string& path, bool write, std::string& error);
    bool prepare(bool write);
    // True when the file is empty or a velkora database this build knows;
    // its schema version in schemaVersion_.
    bool isOurs();
    bool exec(const char* sql);
    bool fail(const std::string& what);
    std::optional<int> levelColumn(const char* column, int fallback, int userId, int exerciseId);
    bool upsert(const char* column, int userId, int exerciseId, int value);

    static constexpr int kBusyMilliseconds = 5000;
    static constexpr int kRetryMilliseconds = 10;

    sqlite3* db_;
    std::string path_;
    std::string error_;
    int64_t schemaVersion_ = 0;
};

} // namespace app
