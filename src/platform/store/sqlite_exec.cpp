/*
 * Wraps SQLite's C calls so that a failure comes back as text or a code. The caller keeps
 * ownership of the connection.
 */
#include "platform/store/sqlite_exec.h"

#include <sqlite3.h>

namespace redline {

std::string SqlErrorText(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

bool SqlExec(sqlite3* db, const std::string& sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    // Copied before SQLite's buffer is freed; freeing null does nothing.
    error = message != nullptr ? message : SqlErrorText(db);
    sqlite3_free(message);
    return false;
}

SqlScalar SqlQueryScalar(sqlite3* db, const char* sql) {
    SqlScalar out;
    sqlite3_stmt* raw = nullptr;
    out.rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (out.rc != SQLITE_OK) return out;
    out.rc = sqlite3_step(raw);
    if (out.rc == SQLITE_ROW) {
        out.number = sqlite3_column_int64(raw, 0);
        // The text is fetched before its length, because fetching may convert the value. SQL NULL
        // leaves the text empty and the number 0.
        if (const unsigned char* text = sqlite3_column_text(raw, 0))
            out.text.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(raw, 0));
        out.rc = SQLITE_OK;
    } else if (out.rc == SQLITE_DONE) {
        // No row counts as success, with the number 0 and empty text.
        out.rc = SQLITE_OK;
    } else {
        out.rc = sqlite3_extended_errcode(db);
    }
    return out;
}

void SqlRollback(sqlite3* db) {
    // Autocommit is on when no transaction is open, and a ROLLBACK would then fail.
    if (db == nullptr || sqlite3_get_autocommit(db) != 0) return;
    std::string ignored;
    SqlExec(db, "ROLLBACK", ignored);
}

}  // namespace redline
