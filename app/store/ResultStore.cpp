/*
 * Keeps runs, levels, reports and signals in one SQLite file and reads them back. Both ways of
 * opening end in one shared step that opens the connection and checks that the file belongs to
 * this program; a writer also switches the journal mode and creates the schema there. A writer
 * records its run first, because reports and signals are stored under the row id it gets back. A
 * failed write comes back as false or an empty optional, with the reason left in the store's error
 * text until the next failure replaces it.
 */
#include "app/store/ResultStore.h"

#include <rapidjson/document.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/store/SqliteStatement.h"
#include "framework/JsonReader.h"

namespace app {
namespace {

// "VLKR": tells our files from any other SQLite file.
constexpr int kApplicationId = 0x564C4B52;

// In reports, exercise_id, exercise_level and result may be NULL, since they are picked out of the
// report text and may not be found there; user_id and planning_id come from the caller.
constexpr const char* kSchema = R"sql(
CREATE TABLE runs(
  id INTEGER PRIMARY KEY,
  started_at TEXT NOT NULL,
  seed INTEGER NOT NULL,
  language TEXT NOT NULL,
  mode TEXT NOT NULL,
  user_id INTEGER NOT NULL,
  planning_id INTEGER NOT NULL,
  planning TEXT NOT NULL);
CREATE TABLE levels(
  user_id INTEGER NOT NULL,
  exercise_id INTEGER NOT NULL,
  level INTEGER NOT NULL,
  trend INTEGER NOT NULL,
  updated_at TEXT NOT NULL,
  PRIMARY KEY(user_id, exercise_id));
CREATE TABLE reports(
  id INTEGER PRIMARY KEY,
  run_id INTEGER NOT NULL REFERENCES runs(id),
  stored_at TEXT NOT NULL,
  run_time REAL NOT NULL,
  user_id INTEGER NOT NULL,
  planning_id INTEGER NOT NULL,
  exercise_id INTEGER,
  exercise_level INTEGER,
  result INTEGER,
  report TEXT NOT NULL);
CREATE INDEX reports_by_user ON reports(user_id, id);
CREATE TABLE signals(
  id INTEGER PRIMARY KEY,
  run_id INTEGER NOT NULL REFERENCES runs(id),
  stored_at TEXT NOT NULL,
  run_time REAL NOT NULL,
  signal TEXT NOT NULL);
)sql";

// Stored dates are the host's record for people (when was this exercise
// done), so they come from the calendar, not from the run's clock.
std::string utcNow()
{
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

std::optional<int> intMember(const rapidjson::Document& doc, const char* name)
{
    if (!doc.IsObject()) return std::nullopt;
    auto m = doc.FindMember(name);
    if (m == doc.MemberEnd() || !m->value.IsInt()) return std::nullopt;
    return m->value.GetInt();
}

void bindOptional(SqliteStatement& s, int index, std::optional<int> v)
{
    // A missing value is stored as NULL, not 0, so a reader can tell a report without a result
    // from one whose result is 0.
    if (v)
        s.bind(index, static_cast<int64_t>(*v));
    else
        s.bindNull(index);
}

} // namespace

std::string ResultStore::defaultPath()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    // XDG: a relative value is invalid and ignored.
    if (xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local/share";
    else
        base = ".";
    return (base / "velkora" / "velkora.db").string();
}

std::unique_ptr<ResultStore> ResultStore::openForWriting(const std::string& path, std::string& error)
{
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name such as x.db has no parent, so there is no folder to make. An error left in
    // ec by is_directory() does not count: create_directories() sets ec anew.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
        std::filesystem::create_directories(parent, ec);
        if (ec) {
            error = "cannot create the folder " + parent.string() + ": " + ec.message();
            return nullptr;
        }
    }
    return open(path, true, error);
}

std::unique_ptr<ResultStore> ResultStore::openForReading(const std::string& path, std::string& error)
{
    std::error_code ec;
    // SQLite would report a missing file as a failed open. Testing first lets callers tell
    // "nothing stored yet" (null, empty error) from a real failure (null with a text).
    if (!std::filesystem::exists(path, ec)) {
        error.clear();
        return nullptr;
    }
    return open(path, false, error);
}

ResultStore::ReadReports ResultStore::readReports(const std::string& path, std::optional<int> userId,
                                                  bool newestFirst)
{
    std::string error;
    auto store = openForReading(path, error);
    if (!store) {
        if (error.empty()) return {ReadReports::Outcome::NoDatabase, {}, {}};
        return {ReadReports::Outcome::Failed, {}, "cannot read the database " + path + ": " + error};
    }
    auto read = store->reports(userId, newestFirst);
    if (!read) return {ReadReports::Outcome::Failed, {}, store->lastError()};
    return {ReadReports::Outcome::Read, std::move(*read), {}};
}

std::unique_ptr<ResultStore> ResultStore::open(const std::string& path, bool write, std::string& error)
{
    sqlite3* db = nullptr;
    // A reader opens for writing too (it never writes) where it may: only a
    // connection that can write removes the log files when it closes last.
    int flags = write ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when the open fails, and it has to be
        // closed. The message is copied first because it belongs to that connection.
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    // SQLite opens a file it may not write read-only without a word, and a
    // run would fail at its first write; refused here, before anything (a
    // journal) is made beside it.
    if (write && sqlite3_db_readonly(db, "main") == 1) {
        error = "the file is read-only";
        sqlite3_close(db);
        return nullptr;
    }
    // From here the store owns the connection, so a failed prepare() closes it through the
    // destructor; error_ is copied out before that happens. The constructor is private, which
    // rules out std::make_unique.
    std::unique_ptr<ResultStore> store(new ResultStore(db, path));
    if (!store->prepare(write)) {
        error = store->error_;
        return nullptr;
    }
    return store;
}

ResultStore::~ResultStore() { sqlite3_close(db_); }

bool ResultStore::fail(const std::string& what)
{
    // sqlite3_errmsg() describes the latest call on the connection, so this has to run straight
    // after the failure, before another statement does. The constant false lets callers return the
    // call itself.
    error_ = what + ": " + sqlite3_errmsg(db_);
    return false;
}

bool ResultStore::exec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error_ = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

bool ResultStore::isOurs()
{
    // One statement, so one consistent read while another run may be making the schema.
    SqliteStatement s(db_,
                      "SELECT (SELECT user_version FROM pragma_user_version), "
                      "(SELECT application_id FROM pragma_application_id), (SELECT count(*) FROM sqlite_master)");
    if (!s.step()) return fail("cannot read " + path_);
    // A new file reads 0, 0, 0 and passes. Version 0 with objects present is another program's
    // file, and so is version 1 without our application id.
    const int64_t version = s.integer(0), id = s.integer(1), objects = s.integer(2);
    schemaVersion_ = version;
    if (version > kSchemaVersion) {
        error_ = path_ + " was written by a newer velkora (schema " + std::to_string(version) + ", this one knows " +
                 std::to_string(kSchemaVersion) + ")";
        return false;
    }
    if ((version == 0 && objects > 0) || (version > 0 && id != kApplicationId)) {
        error_ = path_ + " is an SQLite file but not a velkora database";
        return false;
    }
    return true;
}

bool ResultStore::prepare(bool write)
{
    // Another velkora (a run starting, a results listing) may hold the lock briefly.
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    // Nothing changes in a file that is not ours (its journal mode included).
    if (!isOurs()) return false;
    // A reader stops here, without changing the journal mode or creating tables; that is why
    // reports() and signals() first look whether their table exists.
    if (!write) return true;

    // SQLite does not wait on a lock for a journal-mode change that would
    // deadlock with another connection's: two first runs retry it instead.
    std::optional<std::string> mode;
    // At most 500 sleeps of 10 ms, 5000 ms in all, not counting time spent inside SQLite itself.
    // Each pass prepares a new statement, and mode stays empty until one returns a row.
    for (int waited = 0;; waited += kRetryMilliseconds) {
        SqliteStatement s(db_, "PRAGMA journal_mode=WAL");
        if (s.step()) mode = s.text(0);
        // The mask keeps the primary result code, so the extended forms of SQLITE_BUSY are retried
        // too; other errors end the loop at once.
        if (mode || (sqlite3_errcode(db_) & 0xff) != SQLITE_BUSY || waited >= kBusyMilliseconds) break;
        sqlite3_sleep(kRetryMilliseconds);
    }
    if (!mode) return fail("cannot use " + path_);
    // A folder that cannot take the log beside the file keeps the old mode
    // (an in-memory database, the soak's, has only its own).
    if (*mode != "wal" && *mode != "memory") {
        error_ = "cannot keep a write-ahead log beside " + path_ + " (is its folder read-only?)";
        return false;
    }
    // Must come before BEGIN, as SQLite refuses to change this setting inside a transaction. With
    // FULL the log is synced at each commit; NORMAL could lose the last commits in a power cut.
    if (!exec("PRAGMA synchronous=FULL")) return false;
    // The schema is read again and, on a new file, made in one write
    // transaction: a second first run waits here and then finds it made.
    if (!exec("BEGIN IMMEDIATE")) return false;
    // The first check ran without a lock, so two runs may both have seen version 0. BEGIN
    // IMMEDIATE has taken the write lock by now, so the version read here holds until COMMIT.
    bool ok = isOurs();
    if (ok && schemaVersion_ == 0)
        ok = exec(kSchema) && exec(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str()) &&
             exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    if (!ok) {
        // A failing ROLLBACK would overwrite error_, so the first reason is saved and put back.
        std::string why = error_;
        exec("ROLLBACK");
        error_ = why;
        return false;
    }
    return exec("COMMIT");
}

std::optional<int64_t> ResultStore::beginRun(const Run& run)
{
    SqliteStatement s(db_,
                      "INSERT INTO runs(started_at, seed, language, mode, user_id, planning_id, planning) "
                      "VALUES(?, ?, ?, ?, ?, ?, ?)");
    s.bind(1, utcNow()).bind(2, run.seed).bind(3, run.language).bind(4, run.mode);
    s.bind(5, static_cast<int64_t>(run.userId)).bind(6, static_cast<int64_t>(run.planningId)).bind(7, run.planning);
    if (!s.run()) {
        fail("cannot record the run");
        return std::nullopt;
    }
    // SQLite keeps this id per connection, so a run inserted by another process meanwhile does not
    // change it. It is the runId that addReport() and addSignal() expect.
    return sqlite3_last_insert_rowid(db_);
}

std::optional<int> ResultStore::levelColumn(const char* column, int fallback, int userId, int exerciseId)
{
    // A column name cannot be a bound parameter, so it is spliced into the SQL. Both callers pass
    // a literal, and it must stay that way.
    std::string sql = std::string("SELECT ") + column + " FROM levels WHERE user_id = ? AND exercise_id = ?";
    SqliteStatement s(db_, sql);
    s.bind(1, static_cast<int64_t>(userId)).bind(2, static_cast<int64_t>(exerciseId));
    if (s.step()) return static_cast<int>(s.integer(0));
    // step() gives false both for no row and for an error; ok() tells them apart, so a failed read
    // is not taken for the default.
    if (!s.ok()) {
        fail("cannot read a level");
        return std::nullopt;
    }
    return fallback;
}

std::optional<int> ResultStore::autoLevel(int userId, int exerciseId)
{
    return levelColumn("level", kDefaultLevel, userId, exerciseId);
}

std::optional<int> ResultStore::trend(int userId, int exerciseId)
{
    return levelColumn("trend", kDefaultTrend, userId, exerciseId);
}

// Writes one of the two values and leaves the other alone. For a new pair, setTrend(7, 12, 3)
// inserts level 1 and trend 3; a later setAutoLevel(7, 12, 4) meets the existing key and updates
// only the level and the date, giving level 4 and trend 3.
bool ResultStore::upsert(const char* column, int userId, int exerciseId, int value)
{
    // A pair written for the first time keeps the default of the other value.
    std::string sql = std::string("INSERT INTO levels(user_id, exercise_id, level, trend, updated_at) "
                                  "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(user_id, exercise_id) DO UPDATE SET ") +
                      column + " = excluded." + column + ", updated_at = excluded.updated_at";
    const bool isLevel = std::string(column) == "level";
    SqliteStatement s(db_, sql);
    s.bind(1, static_cast<int64_t>(userId)).bind(2, static_cast<int64_t>(exerciseId));
    s.bind(3, static_cast<int64_t>(isLevel ? value : kDefaultLevel));
    s.bind(4, static_cast<int64_t>(isLevel ? kDefaultTrend : value));
    s.bind(5, utcNow());
    if (!s.run()) return fail(std::string("cannot store a ") + column);
    return true;
}

bool ResultStore::setAutoLevel(int userId, int exerciseId, int level)
{
    return upsert("level", userId, exerciseId, level);
}

bool ResultStore::setTrend(int userId, int exerciseId, int trend) { return upsert("trend", userId, exerciseId, trend); }

bool ResultStore::addReport(int64_t runId, int userId, int planningId, double runTime, const std::string& report)
{
    // The columns a listing sorts and charts by; the text itself is kept as sent.
    rapidjson::Document doc;
    // The outcome is not checked: a report that is not a JSON object is still stored whole, with
    // NULL in the three columns taken from it.
    framework::JsonReader::parse(report, doc);
    SqliteStatement s(db_,
                      "INSERT INTO reports(run_id, stored_at, run_time, user_id, planning_id, exercise_id, "
                      "exercise_level, result, report) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.bind(1, runId).bind(2, utcNow()).bind(3, runTime);
    s.bind(4, static_cast<int64_t>(userId)).bind(5, static_cast<int64_t>(planningId));
    bindOptional(s, 6, intMember(doc, "exerciseID"));
    bindOptional(s, 7, intMember(doc, "exerciseLevel"));
    bindOptional(s, 8, intMember(doc, "result"));
    s.bind(9, std::string_view(report));
    if (!s.run()) return fail("cannot store a result report");
    return true;
}

bool ResultStore::addSignal(int64_t runId, double runTime, const std::string& signal)
{
    SqliteStatement s(db_, "INSERT INTO signals(run_id, stored_at, run_time, signal) VALUES(?, ?, ?, ?)");
    s.bind(1, runId).bind(2, utcNow()).bind(3, runTime).bind(4, signal);
    if (!s.run()) return fail("cannot store the signal " + signal);
    return true;
}

std::optional<std::vector<ResultStore::StoredReport>> ResultStore::reports(std::optional<int> userId,
                                                                            bool newestFirst)
{
    std::vector<StoredReport> out;
    // A fresh file read before any run has no tables yet.
    SqliteStatement has(db_, "SELECT count(*) FROM sqlite_master WHERE name = 'reports'");
    if (!has.step() || has.integer(0) == 0) return out;
    // With ?1 bound to NULL the first test is true for every row, so one statement serves both one
    // user and all. SQLite gives a new row the largest id plus one, so id order stands for storing
    // order.
    std::string sql =
        "SELECT id, run_id, stored_at, run_time, user_id, planning_id, exercise_id, exercise_level, result, report "
        "FROM reports WHERE (?1 IS NULL OR user_id = ?1) ORDER BY id ";
    sql += newestFirst ? "DESC" : "ASC";
    SqliteStatement s(db_, sql);
    if (userId)
        s.bind(1, static_cast<int64_t>(*userId));
    else
        s.bindNull(1);
    auto optionalInt = [&](int column) -> std::optional<int> {
        if (auto v = s.optionalInteger(column)) return static_cast<int>(*v);
        return std::nullopt;
    };
    while (s.step()) {
        StoredReport r;
        r.id = s.integer(0);
        r.runId = s.integer(1);
        r.storedAt = s.text(2);
        r.runTime = s.real(3);
        r.userId = static_cast<int>(s.integer(4));
        r.planningId = static_cast<int>(s.integer(5));
        r.exerciseId = optionalInt(6);
        r.exerciseLevel = optionalInt(7);
        r.result = optionalInt(8);
        r.report = s.text(9);
        out.push_back(std::move(r));
    }
    // The loop ends the same way after the last row and on an error. On an error the rows read so
    // far are dropped, so a partial list is not handed out as the whole.
    if (!s.ok()) {
        fail("cannot read the reports");
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<ResultStore::StoredSignal>> ResultStore::signals()
{
    std::vector<StoredSignal> out;
    SqliteStatement has(db_, "SELECT count(*) FROM sqlite_master WHERE name = 'signals'");
    if (!has.step() || has.integer(0) == 0) return out;
    SqliteStatement s(db_, "SELECT run_id, stored_at, signal FROM signals ORDER BY id");
    while (s.step()) out.push_back({s.integer(0), s.text(1), s.text(2)});
    if (!s.ok()) {
        fail("cannot read the signals");
        return std::nullopt;
    }
    return out;
}

std::string ResultStore::integrityCheck()
{
    // SQLite answers with the single row "ok" or with a row per problem, joined here by "; ". If
    // the check itself cannot run, its error message is returned, so a text other than "ok" means
    // trouble.
    SqliteStatement s(db_, "PRAGMA integrity_check");
    std::string out;
    while (s.step()) out += (out.empty() ? "" : "; ") + s.text(0);
    if (!s.ok()) return sqlite3_errmsg(db_);
    return out;
}

} // namespace app
