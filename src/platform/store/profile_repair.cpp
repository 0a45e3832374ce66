/*
 * Loads the rows of prefs whose keys the schema knows, then lets ProfileSchema judge each one. A
 * value that has to change is copied into the table repaired before prefs is overwritten, and a
 * last pass over the schema inserts absent seed keys. The writes go straight to the caller's
 * connection without a transaction of their own, so a false return can leave some rows already
 * changed and relies on the caller's rollback.
 */
#include "platform/store/profile_repair.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <vector>

#include "platform/engine/log.h"
#include "platform/store/profile_schema.h"
#include "platform/store/sqlite_exec.h"

namespace redline {
namespace {

// Sorting by key keeps repairs and log lines in a stable sequence. ReadValue and the scan address
// these columns by number.
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs ORDER BY key";
// The old row is copied by SQL, so that its value keeps its exact type and bytes.
constexpr const char* kKeepOld =
    "INSERT INTO repaired (at, key, old_kind, old_value, new_value)"
    " SELECT strftime('%Y-%m-%d %H:%M:%S', 'now'), key, kind, value, ?2 FROM prefs WHERE key = ?1";
constexpr const char* kUpdate = "UPDATE prefs SET kind = ?2, value = ?3 WHERE key = ?1";
// A flag left as it is is told about once: its row says it was seen.
constexpr const char* kSeen = "SELECT 1 FROM repaired WHERE key = ?1 AND new_value IS ?2";
// Stores the value as both old and new, because kSeen searches by new_value at the next opening. A
// row from kKeepOld serves as well: a blob abc under a flag is repaired to the text abc, which
// then counts as seen.
constexpr const char* kNoteKept =
    "INSERT INTO repaired (at, key, old_kind, old_value, new_value)"
    " SELECT strftime('%Y-%m-%d %H:%M:%S', 'now'), key, kind, value, value FROM prefs WHERE key = ?1";
// An existing row wins, so seeding does not overwrite a stored value.
constexpr const char* kSeed =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, 0, ?2) ON CONFLICT (key) DO NOTHING";

// entry points into the schema's own key list, so the schema must outlive the collected rows.
struct Found {
    std::string key;
    StoredValue stored;
    const ProfileKey* entry = nullptr;
};

// Copies by length, so embedded zero bytes survive and the result outlasts the next step. SQLite
// gives a null pointer for a zero-length blob, which becomes an empty string here.
std::string Bytes(sqlite3_stmt* row, int column) {
    const void* data = sqlite3_column_blob(row, column);
    const int size = sqlite3_column_bytes(row, column);
    return data != nullptr ? std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))
                           : std::string();
}

StoredValue ReadValue(sqlite3_stmt* row) {
    StoredValue v;
    v.kind = sqlite3_column_int(row, 1);
    // The type is asked before the value is fetched, since a fetch may convert the column and make
    // its type meaningless.
    switch (sqlite3_column_type(row, 2)) {
        case SQLITE_INTEGER:
            v.type = StoredValue::Type::Integer;
            v.integer = sqlite3_column_int64(row, 2);
            break;
        case SQLITE_FLOAT:
            v.type = StoredValue::Type::Real;
            v.real = sqlite3_column_double(row, 2);
            break;
        case SQLITE_TEXT:
            v.type = StoredValue::Type::Text;
            v.bytes = Bytes(row, 2);
            break;
        case SQLITE_BLOB:
            v.type = StoredValue::Type::Blob;
            v.bytes = Bytes(row, 2);
            break;
        default:
            v.type = StoredValue::Type::Null;
            break;
    }
    return v;
}

void BindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void BindRepaired(sqlite3_stmt* statement, int index, const ProfileRepair& repair) {
    if (repair.kind == ProfileKind::Int)
        sqlite3_bind_int(statement, index, repair.integer);
    else
        sqlite3_bind_text64(statement, index, repair.text.data(), repair.text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
}

bool Prepare(sqlite3* db, const char* sql, SqliteStatement& out, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    if (rc != SQLITE_OK) error = SqlErrorText(db);
    return rc == SQLITE_OK;
}

// For statements that return no rows. Resetting and clearing on failure too leaves the statement
// ready for the next key, with no value carried over from the last one.
bool StepDone(sqlite3* db, sqlite3_stmt* statement, std::string& error) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    error = SqlErrorText(db);
    return false;
}

constexpr const char* kNotSet = ", which is not \"true\": the game reads it as not set";

// A flag's readers compare with "true"; anything else is a value they read as not set.
bool IsYesOrNo(const ProfileKey& entry, const std::string& text) {
    return !entry.flag || text == "true" || text == "false";
}

std::string Shown(const ProfileRepair& repair) {
    return repair.kind == ProfileKind::Int ? std::to_string(repair.integer)
                                           : fmt::format("'{}'", repair.text);
}

}  // namespace

bool RepairProfileDb(sqlite3* db, const ProfileSchema& schema, std::string_view name, std::string& error) {
    if (schema.empty()) return true;

    std::vector<Found> found;
    {
        // The scan ends and its statement is finalised before the first write, because SQLite does
        // not define whether a running SELECT sees rows changed under it.
        SqliteStatement all;
        if (!Prepare(db, kSelectAll, all, error)) return false;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
            Found f;
            f.key = Bytes(all.get(), 0);
            f.entry = schema.Find(f.key);
            if (f.entry == nullptr) continue;
            f.stored = ReadValue(all.get());
            found.push_back(std::move(f));
        }
        if (rc != SQLITE_DONE) {
            error = SqlErrorText(db);
            return false;
        }
    }

    SqliteStatement keep;
    SqliteStatement update;
    SqliteStatement seed;
    SqliteStatement seen;
    SqliteStatement noteKept;
    if (!Prepare(db, kKeepOld, keep, error) || !Prepare(db, kUpdate, update, error) ||
        !Prepare(db, kSeed, seed, error) || !Prepare(db, kSeen, seen, error) ||
        !Prepare(db, kNoteKept, noteKept, error))
        return false;

    for (const Found& f : found) {
        const std::optional<ProfileRepair> repair = ProfileSchema::RepairOf(*f.entry, f.stored);
        if (!repair) {
            // The value is readable here, so prefs stays untouched; a flag holding, say, "yes" is
            // still worth one note.
            if (!IsYesOrNo(*f.entry, f.stored.bytes)) {
                BindKey(seen.get(), f.key);
                sqlite3_bind_text64(seen.get(), 2, f.stored.bytes.data(), f.stored.bytes.size(),
                                    SQLITE_TRANSIENT, SQLITE_UTF8);
                const int rc = sqlite3_step(seen.get());
                sqlite3_reset(seen.get());
                if (rc == SQLITE_ROW) continue;
                BindKey(noteKept.get(), f.key);
                if (!StepDone(db, noteKept.get(), error)) return false;
                Log::Error(fmt::format("profile {}: \"{}\" holds '{}'{}; it is left as it is", name, f.key,
                                       f.stored.bytes, kNotSet));
            }
            continue;
        }
        // This must run before the update: kKeepOld takes the old value from prefs when it is
        // stepped, and afterwards would copy the repaired one.
        BindKey(keep.get(), f.key);
        BindRepaired(keep.get(), 2, *repair);
        if (!StepDone(db, keep.get(), error)) return false;
        BindKey(update.get(), f.key);
        // These kinds must match kKindInt and kKindString in profile_schema.cpp, or the repaired
        // row would be judged wrong again at the next opening.
        sqlite3_bind_int(update.get(), 2, repair->kind == ProfileKind::Int ? 0 : 1);
        BindRepaired(update.get(), 3, *repair);
        if (!StepDone(db, update.get(), error)) return false;
        Log::Error(fmt::format(
            "profile {}: \"{}\" held {}; repaired to {}{} (the old value is kept in the "
            "table \"repaired\")",
            name, f.key, repair->was, Shown(*repair),
            repair->kind == ProfileKind::String && !IsYesOrNo(*f.entry, repair->text) ? kNotSet : ""));
    }

    for (const ProfileKey& entry : schema.keys()) {
        // A family's name is just a prefix that Find does not match by itself, so a row under it
        // would belong to no entry. Strings are skipped because kSeed writes kind 0.
        if (!entry.seed || entry.familySize > 0 || entry.kind != ProfileKind::Int) continue;
        BindKey(seed.get(), entry.name);
        sqlite3_bind_int(seed.get(), 2, entry.IntFallback());
        if (!StepDone(db, seed.get(), error)) return false;
    }
    return true;
}

}  // namespace redline
