/*
 * Wraps one SQLite prepared statement from preparation to finalization, folding errors into a
 * single flag. Values are bound first; then step() moves through the rows while the column readers
 * take from the current one, or run() drives the statement to its end. A failed bind makes step()
 * return false without executing, so a chain of binds can be checked once at the end.
 */
#include "app/store/SqliteStatement.h"

#include <sqlite3.h>

namespace app {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db)
{
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        ok_ = false;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement& SqliteStatement::bind(int index, int64_t value)
{
    if (stmt_ && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) ok_ = false;
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value)
{
    if (stmt_ && sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) ok_ = false;
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before
    // step().
    if (stmt_ &&
        sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        ok_ = false;
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index)
{
    if (stmt_ && sqlite3_bind_null(stmt_, index) != SQLITE_OK) ok_ = false;
    return *this;
}

bool SqliteStatement::step()
{
    if (!stmt_ || !ok_) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) ok_ = false;
    return false;
}

bool SqliteStatement::run()
{
    while (step()) {
    }
    return ok_;
}

void SqliteStatement::reset()
{
    if (!stmt_) return;
    sqlite3_reset(stmt_);
    // sqlite3_reset() keeps the bound values; clearing them makes a parameter that is not bound
    // again NULL.
    sqlite3_clear_bindings(stmt_);
    ok_ = true;
}

int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::optional<int64_t> SqliteStatement::optionalInteger(int column) const
{
    if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string SqliteStatement::text(int column) const
{
    // The text is fetched before its byte count, since the fetch may convert the value and change
    // its size.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

} // namespace app
