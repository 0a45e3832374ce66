#pragma once
// Running SQL text and one-value queries on a connection, with SQLite's message on failure.

#include <cstdint>
#include <string>

#include "platform/store/sqlite_handles.h"

namespace redline {

// True when every statement of `sql` ran; otherwise `error` holds SQLite's message.
bool SqlExec(sqlite3* db, const std::string& sql, std::string& error);

// One-row, one-column queries (pragmas, counts). `rc` is SQLITE_OK or the extended failure code.
struct SqlScalar {
    int rc = 0;
    std::int64_t number = 0;
    std::string text;
};
[[nodiscard]] SqlScalar SqlQueryScalar(sqlite3* db, const char* sql);

// sqlite3_errmsg, or "out of memory" without a connection.
[[nodiscard]] std::string SqlErrorText(sqlite3* db);

// Rolls back when a transaction is still open: SQLite ends some failed ones on its own.
void SqlRollback(sqlite3* db);

}  // namespace redline
