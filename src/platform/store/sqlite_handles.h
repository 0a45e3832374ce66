#pragma once
// Owning pointers for SQLite handles. The types are only declared here so that headers of the store
// stay free of sqlite3.h.

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace redline {

struct SqliteCloser {
    void operator()(sqlite3* db) const;
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};

using SqliteDb = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

}  // namespace redline
