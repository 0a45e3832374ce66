#include "platform/store/profile_db.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/engine/log.h"

namespace redline {
namespace {

namespace fs = std::filesystem;

// `value` has no declared type on purpose: without affinity SQLite keeps a string "007" a string and
// an integer an integer. `kind` (0 integer, 1 string) is what the readers go by.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"
    " value NOT NULL"
    ") WITHOUT ROWID";

std::string ErrorText(sqlite3* db) {
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

bool Exec(sqlite3* db, const std::string& sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message != nullptr ? message : ErrorText(db);
    sqlite3_free(message);
    return false;
}

// One-row, one-column queries (pragmas, counts). `rc` carries the failure code for the caller.
struct Scalar {
    int rc = SQLITE_OK;
    std::int64_t number = 0;
    std::string text;
};

Scalar QueryScalar(sqlite3* db, const char* sql) {
    Scalar out;
    sqlite3_stmt* raw = nullptr;
    out.rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (out.rc != SQLITE_OK) return out;
    out.rc = sqlite3_step(raw);
    if (out.rc == SQLITE_ROW) {
        out.number = sqlite3_column_int64(raw, 0);
        if (const unsigned char* text = sqlite3_column_text(raw, 0))
            out.text.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(raw, 0));
        out.rc = SQLITE_OK;
    } else if (out.rc == SQLITE_DONE) {
        out.rc = SQLITE_OK;
    } else {
        out.rc = sqlite3_extended_errcode(db);
    }
    return out;
}

bool IsDamage(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

ProfileFileCheck Failure(sqlite3* db, int rc, std::string_view doing) {
    const std::string what = fmt::format("{} failed: {}", doing, ErrorText(db));
    return {IsDamage(rc) ? ProfileFileState::Damaged : ProfileFileState::Unusable, what};
}

SqliteDb OpenRaw(const std::string& name, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        error = ErrorText(raw);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kProfileBusyTimeoutMs);
    return db;
}

bool CreateTable(sqlite3* db, std::string& error) {
    // IMMEDIATE takes the write lock first, so two games starting together initialise one after the
    // other instead of failing on each other's half-made file.
    if (!Exec(db, "BEGIN IMMEDIATE", error)) return false;
    const std::string setup = fmt::format("{}; PRAGMA application_id = {}; PRAGMA user_version = {}",
                                          kCreateTable, kProfileApplicationId, kProfileSchemaVersion);
    if (!Exec(db, setup, error)) {
        std::string ignored;
        Exec(db, "ROLLBACK", ignored);
        return false;
    }
    return Exec(db, "COMMIT", error);
}

// Even a read-only SQLite connection rebuilds a -shm index it finds beside a file, so a file that is
// plainly no database is recognised before SQLite sees it and its companions go aside untouched.
// A zero-length file passes: SQLite makes a new database of it.
bool HasSqliteMagic(const fs::path& file) {
    static constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    std::ifstream in(file, std::ios::binary);
    std::array<char, kMagic.size()> head{};
    in.read(head.data(), head.size());
    const auto got = static_cast<std::size_t>(in.gcount());
    return got == 0 || std::string_view(head.data(), got) == kMagic;
}

}  // namespace

ProfileFileCheck CheckProfileFile(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) return {};
    if (!fs::is_regular_file(status)) return {ProfileFileState::Unusable, "it is not a regular file"};
    if (!HasSqliteMagic(file)) return {ProfileFileState::Damaged, "it is not a database (no SQLite header)"};

    std::string error;
    SqliteDb db = OpenRaw(file.string(), SQLITE_OPEN_READONLY, error);
    if (!db) return {ProfileFileState::Unusable, fmt::format("it cannot be opened: {}", error)};

    // The first read of the header is where SQLite notices a file that is no database at all.
    const Scalar application = QueryScalar(db.get(), "PRAGMA application_id");
    if (application.rc != SQLITE_OK) return Failure(db.get(), application.rc, "reading the header");

    const Scalar check = QueryScalar(db.get(), "PRAGMA quick_check(1)");
    if (check.rc != SQLITE_OK) return Failure(db.get(), check.rc, "the integrity check");
    if (check.text != "ok") {
        std::string detail = check.text;
        std::replace(detail.begin(), detail.end(), '\n', ' ');
        return {ProfileFileState::Damaged, fmt::format("the integrity check failed: {}", detail)};
    }

    if (application.number == 0) {
        const Scalar tables = QueryScalar(db.get(), "SELECT count(*) FROM sqlite_schema");
        if (tables.rc != SQLITE_OK) return Failure(db.get(), tables.rc, "reading the schema");
        // A zero-length file, or one a second game has just created: it is made ours on opening.
        if (tables.number == 0) return {};
        return {ProfileFileState::Foreign, "it is a database of another program (no application id)"};
    }
    if (application.number != kProfileApplicationId)
        return {ProfileFileState::Foreign,
                fmt::format("it is a database of another program (application id {:#x})",
                            static_cast<std::uint32_t>(application.number))};

    const Scalar version = QueryScalar(db.get(), "PRAGMA user_version");
    if (version.rc != SQLITE_OK) return Failure(db.get(), version.rc, "reading the schema version");
    if (version.number < 1 || version.number > kProfileSchemaVersion)
        return {ProfileFileState::Foreign,
                fmt::format("its schema version {} is not one this game reads ({})", version.number,
                            kProfileSchemaVersion)};

    sqlite3_stmt* raw = nullptr;
    const int rc =
        sqlite3_prepare_v2(db.get(), "SELECT key, kind, value FROM prefs LIMIT 0", -1, &raw, nullptr);
    SqliteStatement probe(raw);
    if (rc != SQLITE_OK)
        return {ProfileFileState::Foreign, fmt::format("its table does not match: {}", ErrorText(db.get()))};
    return {};
}

SqliteDb OpenProfileDb(const fs::path& file, std::string& error) {
    SqliteDb db = OpenRaw(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) return nullptr;
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        error = "the file is read-only";
        return nullptr;
    }
    // WAL lets a second running game read and write the same file; writers take turns under the busy
    // timeout and the last write wins. With WAL, synchronous=NORMAL writes each commit into the -wal
    // file before the call returns, so it survives the process being killed; only a power cut can
    // drop the last few commits, and never corrupts the file. FULL would add an fsync, several ms,
    // to every write on the main thread.
    const Scalar mode = QueryScalar(db.get(), "PRAGMA journal_mode = WAL");
    if (mode.rc != SQLITE_OK) {
        error = fmt::format("cannot set the journal mode: {}", ErrorText(db.get()));
        return nullptr;
    }
    if (mode.text != "wal")
        Log::Error(
            fmt::format("profile {}: no WAL journal here ({}), a second running game has to wait "
                        "for this one",
                        file.string(), mode.text));
    if (!Exec(db.get(), "PRAGMA synchronous = NORMAL", error)) return nullptr;
    if (!CreateTable(db.get(), error)) return nullptr;
    return db;
}

SqliteDb OpenMemoryProfileDb(std::string& error) {
    SqliteDb db = OpenRaw(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) return nullptr;
    if (!CreateTable(db.get(), error)) return nullptr;
    return db;
}

}  // namespace redline
