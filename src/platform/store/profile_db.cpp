#include "platform/store/profile_db.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string_view>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/store/profile_repair.h"
#include "platform/store/profile_schema.h"
#include "platform/store/sqlite_exec.h"

namespace redline {
namespace {

namespace fs = std::filesystem;

// `value` has no declared type on purpose: without affinity SQLite keeps a string "007" a string and
// an integer an integer. `kind` (0 integer, 1 string) is what the readers go by.
constexpr const char* kCreatePrefs =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"
    " value NOT NULL"
    ") WITHOUT ROWID";
// What a repair at opening replaced, so that an edit the game could not read is never simply lost.
constexpr const char* kCreateRepaired =
    "CREATE TABLE IF NOT EXISTS repaired ("
    " at TEXT NOT NULL,"
    " key TEXT NOT NULL,"
    " old_kind,"
    " old_value,"
    " new_value"
    ")";

// Replays the game keeps, as opaque bytes by slot, with the version of the program that made them.
// A rowid table: its rows are a few kilobytes each.
constexpr const char* kCreateReplays =
    "CREATE TABLE IF NOT EXISTS replays ("
    " slot TEXT PRIMARY KEY NOT NULL,"
    " version TEXT NOT NULL,"
    " data BLOB NOT NULL"
    ")";

constexpr std::string_view kCreationSuffix = ".new";

#if defined(__EMSCRIPTEN__)
// The browser's file system is memory the page writes to IndexedDB whole after each commit: WAL's
// shared-memory index has nothing to map there, and the rollback journal keeps that copy one file.
constexpr const char* kJournalMode = "delete";
constexpr const char* kSetJournalMode = "PRAGMA journal_mode = DELETE";
constexpr const char* kSetSynchronous = "PRAGMA synchronous = FULL";
#else
constexpr const char* kJournalMode = "wal";
constexpr const char* kSetJournalMode = "PRAGMA journal_mode = WAL";
// With WAL, synchronous=NORMAL writes each commit into the -wal file before the call returns, so
// it survives the process being killed; only a power cut can drop the last few commits, and never
// corrupts the file. FULL would add an fsync, several ms, to every write on the main thread.
constexpr const char* kSetSynchronous = "PRAGMA synchronous = NORMAL";
#endif

bool IsDamage(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

ProfileFileCheck Failure(sqlite3* db, int rc, std::string_view doing) {
    const std::string what = fmt::format("{} failed: {}", doing, SqlErrorText(db));
    return {IsDamage(rc) ? ProfileFileState::Damaged : ProfileFileState::Unusable, what};
}

SqliteDb OpenRaw(const std::string& name, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        error = SqlErrorText(raw);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kProfileBusyTimeoutMs);
    return db;
}

std::string CreateTablesSql() {
    return fmt::format("{}; {}; {}; PRAGMA application_id = {}; PRAGMA user_version = {}", kCreatePrefs,
                       kCreateRepaired, kCreateReplays, kProfileApplicationId, kProfileSchemaVersion);
}

// Whether the file starts like a database. Even a read-only SQLite connection rebuilds a -shm index
// it finds beside a file, so a file that is plainly no database is recognised before SQLite sees it
// and its companions go aside untouched. A file of 0 bytes is no profile either: SQLite would make
// a new database of it, and nothing would tell the player what was there.
std::optional<ProfileFileCheck> LooksDamaged(const fs::path& file) {
    static constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ProfileFileCheck{ProfileFileState::Unusable,
                                fmt::format("it cannot be read: {}", std::strerror(errno))};
    std::array<char, kMagic.size()> head{};
    const ssize_t got = ::pread(fd, head.data(), head.size(), 0);
    const int error = errno;
    ::close(fd);
    if (got < 0)
        return ProfileFileCheck{ProfileFileState::Unusable,
                                fmt::format("it cannot be read: {}", std::strerror(error))};
    if (got == 0) return ProfileFileCheck{ProfileFileState::Damaged, "it is empty (0 bytes)"};
    if (std::string_view(head.data(), static_cast<std::size_t>(got)) != kMagic)
        return ProfileFileCheck{ProfileFileState::Damaged, "it is not a database (no SQLite header)"};
    return std::nullopt;
}

// The application id as the header holds it (bytes 68 to 71, big-endian), for a file SQLite cannot
// read without writing; 0 when it cannot be read.
std::int32_t HeaderApplicationId(const fs::path& file) {
    constexpr off_t kOffset = 68;
    std::array<unsigned char, 4> bytes{};
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), kOffset);
    ::close(fd);
    if (got != static_cast<ssize_t>(bytes.size())) return 0;
    return static_cast<std::int32_t>((std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                                     (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]});
}

// A connection that reads a file no other connection uses (a ProfileSnapshot's copy, ours to
// write): its WAL index is kept in memory instead of a -shm file, and it never checkpoints, so
// reading writes nothing at all, even where nothing can be written.
SqliteDb OpenPrivateCopy(const fs::path& file, std::string& error) {
    SqliteDb db = OpenRaw(file.string(), SQLITE_OPEN_READWRITE, error);
    if (!db) return nullptr;
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!SqlExec(db.get(), "PRAGMA locking_mode = EXCLUSIVE; PRAGMA query_only = 1", error)) return nullptr;
    return db;
}

bool HasColumns(sqlite3* db, const char* probe) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, probe, -1, &raw, nullptr);
    SqliteStatement statement(raw);
    return rc == SQLITE_OK;
}

constexpr const char* kPrefsProbe = "SELECT key, kind, value FROM prefs LIMIT 0";
constexpr const char* kRepairedProbe = "SELECT at, key, old_kind, old_value, new_value FROM repaired LIMIT 0";
constexpr const char* kReplaysProbe = "SELECT slot, version, data FROM replays LIMIT 0";

// Inside the exclusive transaction of an opening: the file is ours and of this version afterwards.
bool InitialiseProfile(sqlite3* db, std::string& error) {
    const SqlScalar application = SqlQueryScalar(db, "PRAGMA application_id");
    const SqlScalar version = SqlQueryScalar(db, "PRAGMA user_version");
    const SqlScalar tables = SqlQueryScalar(db, "SELECT count(*) FROM sqlite_schema");
    if (application.rc != SQLITE_OK || version.rc != SQLITE_OK || tables.rc != SQLITE_OK) {
        error = SqlErrorText(db);
        return false;
    }
    // A database with nothing in it (made by an older game that created the file in place): ours now.
    if (application.number == 0 && tables.number == 0) return SqlExec(db, CreateTablesSql(), error);
    if (application.number != kProfileApplicationId) {
        error = "it is no longer a profile of this game";
        return false;
    }
    // Each older layout lacks the tables that came after it; what it holds stays as it is.
    if (version.number == 1)
        return SqlExec(db,
                       fmt::format("{}; {}; PRAGMA user_version = {}", kCreateRepaired, kCreateReplays,
                                   kProfileSchemaVersion),
                       error);
    if (version.number == 2)
        return SqlExec(db, fmt::format("{}; PRAGMA user_version = {}", kCreateReplays, kProfileSchemaVersion),
                       error);
    if (version.number != kProfileSchemaVersion) {
        error = fmt::format("its schema version {} is not this game's ({})", version.number,
                            kProfileSchemaVersion);
        return false;
    }
    if (!HasColumns(db, kPrefsProbe) || !HasColumns(db, kRepairedProbe) || !HasColumns(db, kReplaysProbe)) {
        error = fmt::format("its tables do not match: {}", SqlErrorText(db));
        return false;
    }
    return true;
}

// The tables of a fresh profile in a file of its own, closed again when this returns.
bool BuildFreshProfile(const fs::path& building, std::string& error) {
    SqliteDb db = OpenRaw(building.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) return false;
    // The default rollback journal with full syncs: the file is complete on disk before it gets
    // its name.
    if (!SqlExec(db.get(), "BEGIN EXCLUSIVE", error)) return false;
    if (!SqlExec(db.get(), CreateTablesSql(), error) || !SqlExec(db.get(), "COMMIT", error)) {
        SqlRollback(db.get());
        return false;
    }
    // Switched here, so that the named file never needs a rollback journal: a game killed while
    // switching it would leave a hot journal that only a writer may roll back.
    const SqlScalar mode = SqlQueryScalar(db.get(), kSetJournalMode);
    if (mode.rc != SQLITE_OK) {
        error = fmt::format("cannot set the journal mode: {}", SqlErrorText(db.get()));
        return false;
    }
    return true;
}

// The rename that never replaces: a profile that appeared meanwhile stays.
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::string& error) {
#if defined(__EMSCRIPTEN__)
    // The page's file system has no other process to race with.
    std::error_code ec;
    if (!fs::exists(to, ec) && ::rename(from.c_str(), to.c_str()) == 0) return true;
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without it: a hard link fails on an existing name just the same.
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return true;
        }
    }
#endif
    error = fmt::format("cannot rename {} to {}: {}", from.string(), to.string(), std::strerror(errno));
    return false;
}

void SyncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

}  // namespace

ProfileFileCheck CheckProfileFile(const fs::path& file, bool privateCopy) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) return {ProfileFileState::Missing, {}};
    if (!fs::is_regular_file(status)) return {ProfileFileState::Unusable, "it is not a regular file"};
    if (auto damaged = LooksDamaged(file)) return *damaged;

    std::string error;
    SqliteDb db =
        privateCopy ? OpenPrivateCopy(file, error) : OpenRaw(file.string(), SQLITE_OPEN_READONLY, error);
    if (!db) return {ProfileFileState::Unusable, fmt::format("it cannot be opened: {}", error)};

    // The first read of the header is where SQLite notices a file that is no database at all.
    SqlScalar application = SqlQueryScalar(db.get(), "PRAGMA application_id");
    if ((application.rc & 0xFF) == SQLITE_READONLY) {
        // Left in the middle of a write (a hot journal, a log whose index is torn): only a writer
        // may put it right. Another program's file is left to that program, untouched.
        if (HeaderApplicationId(file) != kProfileApplicationId)
            return {ProfileFileState::Foreign,
                    "it is a database of another program, left in the middle of a write"};
        // Ours, and under the profile's lock nobody else has it: a writer that only reads and does
        // not checkpoint on closing finishes what the killed game left and changes nothing else.
        db = OpenRaw(file.string(), SQLITE_OPEN_READWRITE, error);
        if (!db) return {ProfileFileState::Unusable, fmt::format("it cannot be opened: {}", error)};
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        if (!SqlExec(db.get(), "PRAGMA query_only = 1", error))
            return {ProfileFileState::Unusable, fmt::format("it cannot be opened: {}", error)};
        application = SqlQueryScalar(db.get(), "PRAGMA application_id");
    }
    if (application.rc != SQLITE_OK) return Failure(db.get(), application.rc, "reading the header");

    const SqlScalar check = SqlQueryScalar(db.get(), "PRAGMA quick_check(1)");
    if (check.rc != SQLITE_OK) return Failure(db.get(), check.rc, "the integrity check");
    if (check.text != "ok") {
        std::string detail = check.text;
        std::replace(detail.begin(), detail.end(), '\n', ' ');
        return {ProfileFileState::Damaged, fmt::format("the integrity check failed: {}", detail)};
    }

    if (application.number == 0) {
        const SqlScalar tables = SqlQueryScalar(db.get(), "SELECT count(*) FROM sqlite_schema");
        if (tables.rc != SQLITE_OK) return Failure(db.get(), tables.rc, "reading the schema");
        // A database with nothing in it holds nothing to lose: it is made ours on opening.
        if (tables.number == 0) return {};
        return {ProfileFileState::Foreign, "it is a database of another program (no application id)"};
    }
    if (application.number != kProfileApplicationId)
        return {ProfileFileState::Foreign,
                fmt::format("it is a database of another program (application id {:#x})",
                            static_cast<std::uint32_t>(application.number))};

    const SqlScalar version = SqlQueryScalar(db.get(), "PRAGMA user_version");
    if (version.rc != SQLITE_OK) return Failure(db.get(), version.rc, "reading the schema version");
    if (version.number > kProfileSchemaVersion)
        return {ProfileFileState::Newer,
                fmt::format("it was written by a newer version of the game (profile version {}, this game "
                            "reads up to {})",
                            version.number, kProfileSchemaVersion)};
    if (version.number < 1)
        return {ProfileFileState::Foreign,
                fmt::format("its schema version {} is not one this game reads (1 to {})", version.number,
                            kProfileSchemaVersion)};

    if (!HasColumns(db.get(), kPrefsProbe) ||
        (version.number >= 2 && !HasColumns(db.get(), kRepairedProbe)) ||
        (version.number >= 3 && !HasColumns(db.get(), kReplaysProbe)))
        return {ProfileFileState::Foreign,
                fmt::format("its table does not match: {}", SqlErrorText(db.get()))};
    return {};
}

void RemoveUnfinishedCreation(const fs::path& file) {
    const fs::path unfinished = WithSuffix(file, kCreationSuffix);
    std::error_code ec;
    for (std::string_view companion : {"", "-journal", "-wal", "-shm"})
        fs::remove(WithSuffix(unfinished, companion), ec);
}

bool CreateProfileFile(const fs::path& file, std::string& error) {
    RemoveUnfinishedCreation(file);
    const fs::path building = WithSuffix(file, kCreationSuffix);
    if (!BuildFreshProfile(building, error) || !RenameNoReplace(building, file, error)) {
        RemoveUnfinishedCreation(file);
        return false;
    }
    SyncDirectory(file.parent_path());
    return true;
}

SqliteDb OpenProfileDb(const fs::path& file, const ProfileSchema& schema, std::string& error,
                       bool& readOnly) {
    readOnly = false;
    // Never created here: CreateProfileFile makes a missing file whole.
    SqliteDb db = OpenRaw(file.string(), SQLITE_OPEN_READWRITE, error);
    if (!db) return nullptr;
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        readOnly = true;
        error = "the file is read-only";
        return nullptr;
    }
    const SqlScalar mode = SqlQueryScalar(db.get(), kSetJournalMode);
    if (mode.rc != SQLITE_OK) {
        error = fmt::format("cannot set the journal mode: {}", SqlErrorText(db.get()));
        return nullptr;
    }
    if (mode.text != kJournalMode)
        Log::Error(
            fmt::format("profile {}: no {} journal here ({})", file.string(), kJournalMode, mode.text));
    if (!SqlExec(db.get(), kSetSynchronous, error)) return nullptr;

    // EXCLUSIVE: nothing else reads or writes while the file is checked, migrated and repaired.
    if (!SqlExec(db.get(), "BEGIN EXCLUSIVE", error)) return nullptr;
    if (!InitialiseProfile(db.get(), error) || !RepairProfileDb(db.get(), schema, file.string(), error)) {
        SqlRollback(db.get());
        return nullptr;
    }
    if (!SqlExec(db.get(), "COMMIT", error)) {
        SqlRollback(db.get());
        return nullptr;
    }
    return db;
}

namespace {

// Every row `read` gives into `write`, whose parameters take the columns in order.
bool CopyRows(sqlite3* from, const char* read, sqlite3* to, const char* write, std::string& error,
              const std::function<void(sqlite3_stmt*, sqlite3_stmt*)>& bind) {
    sqlite3_stmt* rawRead = nullptr;
    if (sqlite3_prepare_v2(from, read, -1, &rawRead, nullptr) != SQLITE_OK) {
        error = SqlErrorText(from);
        return false;
    }
    SqliteStatement reader(rawRead);
    sqlite3_stmt* rawWrite = nullptr;
    if (sqlite3_prepare_v2(to, write, -1, &rawWrite, nullptr) != SQLITE_OK) {
        error = SqlErrorText(to);
        return false;
    }
    SqliteStatement writer(rawWrite);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(reader.get())) == SQLITE_ROW) {
        bind(reader.get(), writer.get());
        if (sqlite3_step(writer.get()) != SQLITE_DONE) {
            error = SqlErrorText(to);
            return false;
        }
        sqlite3_reset(writer.get());
    }
    if (rc != SQLITE_DONE) {
        error = SqlErrorText(from);
        return false;
    }
    return true;
}

}  // namespace

bool CopyProfileRows(sqlite3* from, sqlite3* to, std::string& error) {
    const bool prefs =
        CopyRows(from, "SELECT key, kind, value FROM prefs", to,
                 "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, coalesce(?3, ''))", error,
                 [](sqlite3_stmt* read, sqlite3_stmt* write) {
                     sqlite3_bind_value(write, 1, sqlite3_column_value(read, 0));
                     const int kind = sqlite3_column_int(read, 1);
                     sqlite3_bind_int(write, 2, kind == 0 || kind == 1 ? kind : 1);
                     sqlite3_bind_value(write, 3, sqlite3_column_value(read, 2));
                 });
    if (!prefs) return false;
    if (!HasColumns(from, kReplaysProbe)) return true;
    return CopyRows(from, "SELECT slot, version, data FROM replays", to,
                    "INSERT OR REPLACE INTO replays (slot, version, data) VALUES (?1, ?2, ?3)", error,
                    [](sqlite3_stmt* read, sqlite3_stmt* write) {
                        for (int column = 0; column < 3; ++column)
                            sqlite3_bind_value(write, column + 1, sqlite3_column_value(read, column));
                    });
}

SqliteDb CopyProfileToMemory(const fs::path& file, const fs::path& original, bool privateCopy,
                             const ProfileSchema& schema, std::string& error) {
    SqliteDb disk =
        privateCopy ? OpenPrivateCopy(file, error) : OpenRaw(file.string(), SQLITE_OPEN_READONLY, error);
    if (!disk) return nullptr;
    SqliteDb memory = OpenMemoryProfileDb(ProfileSchema(), error);
    if (!memory) return nullptr;
    if (!SqlExec(disk.get(), "BEGIN", error)) return nullptr;
    const bool copied = CopyProfileRows(disk.get(), memory.get(), error);
    SqlRollback(disk.get());
    if (!copied) return nullptr;
    const std::string name = fmt::format("{} (read-only, repairs are not saved)", original.string());
    if (!SqlExec(memory.get(), "BEGIN", error)) return nullptr;
    if (!RepairProfileDb(memory.get(), schema, name, error) || !SqlExec(memory.get(), "COMMIT", error)) {
        SqlRollback(memory.get());
        return nullptr;
    }
    return memory;
}

SqliteDb OpenMemoryProfileDb(const ProfileSchema& schema, std::string& error) {
    SqliteDb db = OpenRaw(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) return nullptr;
    if (!SqlExec(db.get(), "BEGIN", error)) return nullptr;
    if (!SqlExec(db.get(), CreateTablesSql(), error) ||
        !RepairProfileDb(db.get(), schema, "(memory)", error) || !SqlExec(db.get(), "COMMIT", error)) {
        SqlRollback(db.get());
        return nullptr;
    }
    return db;
}

}  // namespace redline
