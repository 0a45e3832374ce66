/*
 * Keeps a game's profile as rows of an SQLite table, either in a file held under a lock or in
 * memory when the file cannot be used. Opening decides between these once: OpenFile checks the
 * lock and the file, then attaches the file or ends in Refuse, Unsaved, Defer or OpenReadOnly,
 * which leave their result in `health`. A value is written inside a Begin/End scope, collected in
 * `scope` and upserted at once; the outermost End commits it or moves it to `unsaved` for a later
 * try. Getters look in those two maps before they ask the table. Replays have their own table and
 * take a separate path, through a ReplayWriter where threads are available.
 */
#include "platform/store/profile_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/store/move_aside.h"
#include "platform/store/profile_db.h"
#include "platform/store/profile_lock.h"
#include "platform/store/profile_schema.h"
#include "platform/store/profile_snapshot.h"
#include "platform/store/replay_writer.h"
#include "platform/store/sqlite_exec.h"
#include "platform/store/sqlite_handles.h"

namespace redline {
namespace {

namespace fs = std::filesystem;

// Values of the `kind` column.
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

constexpr const char* kSelectSql = "SELECT kind, value FROM prefs WHERE key = ?1";
// One statement serves new and existing keys. The kind is replaced along with the value, so a key
// that held an integer can become a string without a delete first.
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelectAllSql = "SELECT key, kind, value FROM prefs ORDER BY key";

// SQLITE_STATIC makes SQLite keep the pointer and take no copy, so `text` has to stay alive and
// unchanged until the statement has been stepped.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null data pointer would bind SQL NULL; an empty view has to stay an empty string.
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

// The view points into memory of the statement and is good only until its next step or reset;
// callers copy it into a std::string before that. SQL NULL comes back as an empty view.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    // The size is asked for after the text because the text call may convert the value, and the
    // size is then that of the converted form. Taking the size from SQLite also keeps text with a
    // zero byte in it whole.
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Resets a statement when a read or write is over, so that no read lock outlives the call.
class ResetOnExit {
  public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    // A reset does not clear the bindings, so the statement may still point at text that is gone.
    // That does no harm as long as each use binds its parameters again before it steps.
    ~ResetOnExit() { sqlite3_reset(statement_); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    sqlite3_stmt* statement_;
};

// A written value that the file does not hold (yet).
struct Change {
    // Selects the field that counts: `number` for kKindInt, `text` otherwise. The other one keeps
    // its default.
    int kind = kKindInt;
    int number = 0;
    std::string text;
};
using Changes = std::map<std::string, Change, std::less<>>;

#if defined(__EMSCRIPTEN__)
// The page has no threads to write with; its file is memory until the page copies it out.
constexpr bool kReplaysOnAThread = false;
#else
// The upper limit for WriteReplaysOnAThread, which can turn the thread off but not on where this
// is false.
constexpr bool kReplaysOnAThread = true;
#endif

constexpr const char* kSelectReplaySql = "SELECT data FROM replays WHERE slot = ?1";
constexpr const char* kUpsertReplaySql =
    "INSERT INTO replays (slot, version, data) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (slot) DO UPDATE SET version = excluded.version, data = excluded.data";

// One listener for the whole process, shared by every store. It is returned by reference so that
// OnCommitted can replace it in place.
std::function<void()>& CommitListener() {
    static std::function<void()> listener;
    return listener;
}

// The test is needed because calling an empty std::function throws. Callers make sure first that
// the change went to a file and not to a memory profile.
void Committed() {
    if (const auto& listener = CommitListener()) listener();
}

}  // namespace

// Members are destroyed in reverse order, so moving a declaration can change what is still alive
// when another one ends. `file` is set only while `db` is the profile on disk, and `deferred` only
// while `db` is a memory profile waiting to be written there.
struct ProfileStore::Impl {
    // Declared before the statements so that they are finalized first.
    SqliteDb db;
    SqliteStatement select;
    SqliteStatement upsert;
    SqliteStatement selectAll;
    // Empty for every profile in memory, the deferred and read-only ones included. Whether a
    // commit is announced and whether replays may go to the writer both hang on this.
    fs::path file;
    std::string name = "(memory)";  // how the log names this profile
    ProfileLock lock;
    ProfileHealth health;
    // After the lock, so that it lands what it holds before the lock goes.
    std::unique_ptr<ReplayWriter> replayWriter;
    // The path `replayWriter` was made for; Writer() compares it with `file` to see whether the
    // writer still fits.
    fs::path replayWriterFile;
    bool replaysOnAThread = kReplaysOnAThread;

    // Only the step from 0 to 1 starts a transaction and only the step back to 0 ends it; scopes
    // in between just count.
    int depth = 0;           // open transaction scopes
    bool began = false;      // the outermost scope's BEGIN took
    // Once set, later writes of the scope skip the database, since the whole scope is going to be
    // rolled back anyway.
    bool failed = false;     // a statement of the open scope failed
    bool abandoned = false;  // a scope was left by an exception
    std::string failure;     // why, for the log
    // Holds each write whether or not its upsert worked, so that End can still hand the whole
    // scope to `unsaved`.
    Changes scope;           // the writes of the open scope
    // Keys here are newer than their rows in the table, so they win over the table but lose to
    // `scope`.
    Changes unsaved;         // kept in memory since a failed save
    // Counts failures since the last good save, for the log line of SavedAgain.
    int failedSaves = 0;

    // Set when the file could not be made or opened for writing although this game holds it (a
    // full disk): the profile plays in memory, from the file's progress when there is one, and
    // RetrySaves tries again to open the file and write it all in.
    struct Deferred {
        fs::path path;
        ProfileSchema schema;
    };
    // While this is set, commits reach only the memory database, so they do not count as saved and
    // do not clear `health.savesFailing`.
    std::optional<Deferred> deferred;

    // Attach leaves either all three statements prepared or none of them, so looking at one is
    // enough.
    [[nodiscard]] bool Ready() const { return select != nullptr; }

    // Reads the connection's latest error, so it has to be called before anything else runs on
    // that connection.
    void Fail(std::string_view doing, std::string_view key) const {
        Log::Error(
            fmt::format("profile {}: {} \"{}\" failed: {}", name, doing, key, sqlite3_errmsg(db.get())));
    }

    // The persistent flag tells SQLite that the statement will be kept and used many times. After
    // an error `raw` is null, so `out` ends up empty and not with a stale statement.
    bool Prepare(SqliteStatement& out, const char* sql, std::string& error) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        if (rc != SQLITE_OK) error = sqlite3_errmsg(db.get());
        return rc == SQLITE_OK;
    }

    bool Attach(SqliteDb opened, std::string& error) {
        db = std::move(opened);
        if (Prepare(select, kSelectSql, error) && Prepare(upsert, kUpsertSql, error) &&
            Prepare(selectAll, kSelectAllSql, error))
            return true;
        // The statements go before the connection they belong to. Afterwards Ready() is false,
        // which the getters answer with the caller's default.
        select.reset();
        upsert.reset();
        selectAll.reset();
        db.reset();
        return false;
    }

    // If even this fails the store is still usable by its callers: reads give defaults and writes
    // are dropped, because both test Ready() first.
    void UseMemory(const ProfileSchema& schema) {
        file.clear();
        name = "(memory)";
        std::string error;
        SqliteDb memory = OpenMemoryProfileDb(schema, error);
        if (!memory || !Attach(std::move(memory), error))
            Log::Error(
                fmt::format("profile: cannot create even a memory profile ({}); nothing is kept", error));
    }

    // ---- how opening can end short of a profile on disk ----

    void Unsaved(const std::string& reason, const ProfileSchema& schema) {
        Log::Error(fmt::format("{}; the profile lives in memory and nothing will be saved", reason));
        // This store will not write to the file any more, so another game may have it. The call is
        // also reached when no lock was taken, for example when the directory could not be made.
        lock.Release();
        health.unsaved = true;
        health.reason = reason;
        UseMemory(schema);
    }

    // The memory profile gets an empty schema, so no key is seeded into it. Unlike Unsaved this
    // writes no log line of its own; the reason is left in `health`.
    void Refuse(const std::string& reason) {
        lock.Release();
        health.refused = reason;
        health.reason = reason;
        UseMemory(ProfileSchema());
    }

    void Defer(const fs::path& path, const ProfileSchema& schema, const std::string& reason);
    bool OpenDeferred();

    void OpenFile(const fs::path& dir, const ProfileSchema& schema);
    void OpenReadOnly(const fs::path& path, const ProfileSchema& schema, const std::string& why);

    // ---- reads ----

    // The value of a change not yet in the file: of the open scope first, then of a failed save.
    [[nodiscard]] const Change* Pending(std::string_view key) const {
        // The open scope is newer than a failed save. With coins at 40 in `unsaved` and 55 in
        // `scope`, the answer is 55, and the row in the file is not looked at.
        if (auto it = scope.find(key); it != scope.end()) return &it->second;
        if (auto it = unsaved.find(key); it != unsaved.end()) return &it->second;
        return nullptr;
    }

    // Leaves `select` on the key's row when there is one; the caller resets it.
    bool Find(std::string_view key) const {
        BindText(select.get(), 1, key);
        const int rc = sqlite3_step(select.get());
        if (rc == SQLITE_ROW) return true;
        // An error is logged and then treated like a missing key, so the getters fall back to the
        // default.
        if (rc != SQLITE_DONE) Fail("reading", key);
        return false;
    }

    // ---- writes ----

    bool Upsert(std::string_view key, const Change& change) {
        sqlite3_stmt* statement = upsert.get();
        ResetOnExit reset(statement);
        BindText(statement, 1, key);
        sqlite3_bind_int(statement, 2, change.kind);
        if (change.kind == kKindInt)
            sqlite3_bind_int(statement, 3, change.number);
        else
            BindText(statement, 3, change.text);
        if (sqlite3_step(statement) == SQLITE_DONE) return true;
        // The message is taken before `reset` runs at the end of the function, while it still
        // describes this step.
        failure = fmt::format("saving \"{}\": {}", key, sqlite3_errmsg(db.get()));
        return false;
    }

    void Write(std::string_view key, Change change) {
        if (!Ready()) return;
        // A write outside a scope is a change of its own.
        const bool single = depth == 0;
        // For a lone SetInt, Begin takes `depth` from 0 to 1 and the End below takes it back to 0,
        // which commits that one value.
        if (single) Begin();
        if (began && !failed && !Upsert(key, change)) failed = true;
        // The change is moved only after the upsert, which binds its text by pointer. Writing the
        // same key twice in a scope keeps the later value.
        scope.insert_or_assign(std::string(key), std::move(change));
        if (single) End(false);
    }

    void Begin() {
        // The count goes up even when the store is not ready, so that the matching End always has
        // something to take down.
        if (depth++ > 0) return;
        scope.clear();
        failed = false;
        abandoned = false;
        failure.clear();
        began = false;
        if (!Ready()) return;
        std::string error;
        // IMMEDIATE takes the write lock at once, so the scope's reads and writes see one snapshot.
        began = SqlExec(db.get(), "BEGIN IMMEDIATE", error);
        // The caller is not told. The scope goes on, its writes gather in `scope` without touching
        // the database, and End treats it as a failed save.
        if (!began) {
            failed = true;
            failure = fmt::format("starting a save: {}", error);
        }
    }

    void End(bool abandon) {
        // One abandoned inner scope spoils the outermost one too: the flag stays set until the
        // next outermost Begin.
        abandoned = abandoned || abandon;
        // With two scopes open, the inner End brings `depth` to 1 and returns; the outer one
        // brings it to 0 and decides for both.
        if (--depth > 0) return;
        if (!Ready()) return;
        // Only this scope's writes are dropped. What an earlier failed save left in `unsaved`
        // stays there for the next commit.
        if (abandoned) {
            SqlRollback(db.get());
            scope.clear();
            Log::Error(fmt::format("profile {}: a change was cut short and none of it was saved", name));
            return;
        }
        // Keys the scope has written again are skipped below, as their newer value is already in
        // the transaction. With coins 40 and level 3 in `unsaved` and coins 55 in `scope`, only
        // level is upserted and the commit holds coins 55 and level 3.
        bool ok = began && !failed;
        // What a failed save kept goes in with this change, so the file moves from one whole state
        // to the next.
        for (auto it = unsaved.begin(); ok && it != unsaved.end(); ++it)
            if (!scope.contains(it->first)) ok = Upsert(it->first, it->second);
        if (ok) {
            std::string error;
            ok = SqlExec(db.get(), "COMMIT", error);
            if (!ok) failure = fmt::format("saving: {}", error);
        }
        // The maps are emptied only after COMMIT has succeeded. Until then they are the only copy
        // of these values that a rollback cannot take away.
        if (ok) {
            // A deferred profile commits to memory only: still not saved.
            if (health.savesFailing && !deferred) SavedAgain();
            unsaved.clear();
            scope.clear();
            if (!file.empty()) Committed();
            return;
        }
        SqlRollback(db.get());
        // The scope's value replaces an older unsaved one: coins 40 kept from before and 55 from
        // this scope leave 55. Readers go on seeing the new value although the file has the old
        // one.
        for (auto& [key, change] : scope) unsaved.insert_or_assign(key, std::move(change));
        scope.clear();
        SaveFailed();
    }

    void SaveFailed() {
        ++failedSaves;
        // Only the first failure in a row is logged and sets the reason; the ones after it are
        // just counted, so repeated retries do not fill the log.
        if (health.savesFailing) return;
        health.savesFailing = true;
        health.reason = failure;
        Log::Error(
            fmt::format("profile {}: {}; the change is kept in memory and saving is retried", name, failure));
    }

    void SavedAgain() {
        Log::Error(fmt::format("profile {}: saved again, after {} failed save{}", name, failedSaves,
                               failedSaves == 1 ? "" : "s"));
        health.savesFailing = false;
        health.reason.clear();
        failedSaves = 0;
    }

    // ---- replays ----

    // A statement of its own for each use: replays are read and written a few times per race.
    SqliteStatement Statement(const char* sql) const {
        sqlite3_stmt* raw = nullptr;
        // A failure is logged here and gives a null statement, so callers only have to test for
        // null and leave.
        if (sqlite3_prepare_v2(db.get(), sql, -1, &raw, nullptr) != SQLITE_OK) {
            Log::Error(fmt::format("profile {}: replays: {}", name, sqlite3_errmsg(db.get())));
            return nullptr;
        }
        return SqliteStatement(raw);
    }

    // Null tells the caller to write the replay itself on the store's own connection. Otherwise
    // the writer is made at the first replay and kept.
    ReplayWriter* Writer() {
        if (!replaysOnAThread || file.empty()) return nullptr;
        if (!replayWriter || replayWriterFile != file) {
            // The old writer is destroyed first, so what it still holds has landed before a new
            // one starts.
            replayWriter.reset();
            replayWriter = std::make_unique<ReplayWriter>(file);
            replayWriterFile = file;
        }
        return replayWriter.get();
    }

    // The writer only collects its failures; they reach the log when a later replay call or a
    // flush comes through here.
    void LogReplayFailures() const {
        if (!replayWriter) return;
        for (const std::string& failure : replayWriter->TakeFailures())
            Log::Error(fmt::format("profile {}: {}", name, failure));
    }

    // `sql` with `texts` bound from ?1 on and `blob`, when given, after them.
    void RunReplaySql(const char* sql, std::initializer_list<std::string_view> texts,
                      const std::string* blob = nullptr) {
        SqliteStatement statement = Statement(sql);
        if (!statement) return;
        // After the loop `index` is the next free parameter. For the replay upsert, slot and
        // version take ?1 and ?2, and the blob lands on ?3.
        int index = 1;
        for (std::string_view text : texts) BindText(statement.get(), index++, text);
        if (blob)
            sqlite3_bind_blob64(statement.get(), index, blob->empty() ? "" : blob->data(), blob->size(),
                                SQLITE_STATIC);
        if (sqlite3_step(statement.get()) != SQLITE_DONE) {
            Log::Error(fmt::format("profile {}: replays: {}", name, sqlite3_errmsg(db.get())));
            return;
        }
        // In an open scope the statement belongs to that scope's transaction, so the announcement
        // is left to the outermost End.
        if (!file.empty() && depth == 0) Committed();
    }

    // True means nothing is waiting to be saved any more. In an open scope no attempt is made and
    // the answer only tells how things stand.
    bool RetrySaves() {
        if (depth > 0) return unsaved.empty() && !deferred;
        if (deferred) return OpenDeferred();
        if (unsaved.empty() || !Ready()) return unsaved.empty();
        // An empty scope is enough, because End adds everything in `unsaved` to whatever it
        // commits.
        Begin();
        End(false);
        return unsaved.empty();
    }
};

// The order matters: the directory has to exist before the lock file can, and the lock has to be
// held before leftovers are removed or a bad file is moved. Each early return has already attached
// some profile through Unsaved, Refuse, Defer or OpenReadOnly.
void ProfileStore::Impl::OpenFile(const fs::path& dir, const ProfileSchema& schema) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Unsaved(fmt::format("profile: cannot create the directory {} ({})", dir.string(), ec.message()),
                schema);
        return;
    }
    const fs::path path = dir / kFileName;

    std::string detail;
    switch (lock.Take(dir / kLockName, detail)) {
        case ProfileLock::Outcome::InUse:
            Refuse(fmt::format("the profile in {} is in use by another running game ({})", dir.string(),
                               detail.empty() ? std::string("its process is not known yet") : detail));
            return;
        case ProfileLock::Outcome::Unavailable:
            // Without a lock another game may be writing the file, so it is only read, from a
            // copy.
            OpenReadOnly(path, schema, fmt::format("no lock file can be made beside it ({})", detail));
            return;
        case ProfileLock::Outcome::Taken:
            break;
    }

    // Holding the lock, nothing but a creation of ours that was cut short can have left these.
    RemoveUnfinishedCreation(path);
    const ProfileFileCheck check = CheckProfileFile(path);
    switch (check.state) {
        case ProfileFileState::Newer:
            Refuse(fmt::format("profile {}: {}; it is left as it is", path.string(), check.reason));
            return;
        case ProfileFileState::Unusable:
            Unsaved(fmt::format("profile {}: cannot use it, {}", path.string(), check.reason), schema);
            return;
        case ProfileFileState::Damaged:
        case ProfileFileState::Foreign: {
            // Safe to move: the lock says no other game has it open, and the check found it damaged
            // or not ours, never merely busy.
            const char* tag = check.state == ProfileFileState::Damaged ? "damaged" : "foreign";
            std::string error;
            const auto aside = MoveAside(path, tag, std::chrono::system_clock::now(), error);
            if (!aside) {
                Unsaved(fmt::format("profile {}: {} and it cannot be moved aside ({})", path.string(),
                                    check.reason, error),
                        schema);
                return;
            }
            health.movedAside = *aside;
            health.reason = check.reason;
            Log::Error(fmt::format("profile {}: {}; moved it to {} and started a fresh profile",
                                   path.string(), check.reason, aside->string()));
            // Goes on to the creation below, since the place of the moved file is now free.
            break;
        }
        case ProfileFileState::Missing:
        case ProfileFileState::Usable:
            break;
    }

    std::string error;
    // A usable file skips the creation; a missing one, or one that was just moved aside, is made
    // anew here.
    if (check.state != ProfileFileState::Usable && !CreateProfileFile(path, error)) {
        Defer(path, schema, fmt::format("cannot create it ({})", error));
        return;
    }
    bool readOnly = false;
    SqliteDb opened = OpenProfileDb(path, schema, error, readOnly);
    // Tested before `opened`, so that a file that cannot be written is shown as it is and not
    // deferred for retries.
    if (readOnly) {
        lock.Release();
        OpenReadOnly(path, schema, "the file cannot be written");
        return;
    }
    name = path.string();
    if (!opened || !Attach(std::move(opened), error)) {
        Defer(path, schema, fmt::format("cannot open it for writing ({})", error));
        return;
    }
    // Set only once the statements are attached, because from here on commits are announced and
    // replays may go to this path.
    file = path;
    Log::Debug(fmt::format("------- profile opened {}", path.string()));
    Committed();
}

// The lock is kept, unlike in Unsaved: OpenDeferred relies on no other game having written to the
// file in the meantime.
void ProfileStore::Impl::Defer(const fs::path& path, const ProfileSchema& schema, const std::string& reason) {
    std::string error;
    SqliteDb memory;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present. Something that is there but cannot be read leaves `memory` null and ends in
    // Unsaved. It does not become a fresh profile that a later retry would write over the player's
    // file.
    if (fs::exists(fs::symlink_status(path, ec))) {
        // The player's progress, to play on with and to write back later.
        const ProfileSnapshot snapshot(path);
        if (CheckProfileFile(snapshot.path(), snapshot.copied()).state == ProfileFileState::Usable)
            memory = CopyProfileToMemory(snapshot.path(), path, snapshot.copied(), schema, error);
    } else {
        memory = OpenMemoryProfileDb(schema, error);
    }
    if (!memory || !Attach(std::move(memory), error)) {
        Unsaved(
            fmt::format("profile {}: {}, and it cannot be read either ({})", path.string(), reason, error),
            schema);
        return;
    }
    name = path.string();
    deferred = Deferred{path, schema};
    health.savesFailing = true;
    health.reason = reason;
    // The failed opening counts as the first failed save. If one retry fails and the next works,
    // the log says "after 2 failed saves".
    failedSaves = 1;
    Log::Error(
        fmt::format("profile {}: {}; the profile is kept in memory and saving is retried", name, reason));
}

bool ProfileStore::Impl::OpenDeferred() {
    const Deferred& d = *deferred;
    std::string error;
    std::error_code ec;
    bool readOnly = false;
    SqliteDb opened;
    // The file is created only when nothing is at the path; one that exists is opened with the
    // progress it holds.
    if (fs::exists(fs::symlink_status(d.path, ec)) || CreateProfileFile(d.path, error))
        opened = OpenProfileDb(d.path, d.schema, error, readOnly);
    // What was played meanwhile goes in as one change; the file holds nothing newer, as this game
    // has held it all along.
    bool ok = opened && SqlExec(opened.get(), "BEGIN IMMEDIATE", error);
    ok = ok && CopyProfileRows(db.get(), opened.get(), error);
    ok = ok && SqlExec(opened.get(), "COMMIT", error);
    // The rollback leaves the file as it was before the attempt. The memory profile stays attached
    // and `deferred` stays set, so play goes on and the next retry copies everything again.
    if (!ok) {
        if (opened) SqlRollback(opened.get());
        ++failedSaves;
        return false;
    }
    if (!Attach(std::move(opened), error)) return false;
    // Taken before the reset below, which destroys the object `d` refers to.
    file = d.path;
    deferred.reset();
    SavedAgain();
    Committed();
    return true;
}

// Both callers come here without holding the lock, so the file may change at any time. Everything
// after the first test works on the snapshot for that reason.
void ProfileStore::Impl::OpenReadOnly(const fs::path& path, const ProfileSchema& schema,
                                      const std::string& why) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        Unsaved(fmt::format("profile {}: there is none, and {}", path.string(), why), schema);
        return;
    }
    const ProfileSnapshot snapshot(path);
    const ProfileFileCheck check = CheckProfileFile(snapshot.path(), snapshot.copied());
    switch (check.state) {
        // The file can disappear between the test above and the copy, so its absence is handled a
        // second time.
        case ProfileFileState::Missing:
            Unsaved(fmt::format("profile {}: there is none, and {}", path.string(), why), schema);
            return;
        case ProfileFileState::Newer:
            Refuse(fmt::format("profile {}: {}; it is left as it is", path.string(), check.reason));
            return;
        // A bad file is not moved aside here, as OpenFile does, because without the lock another
        // game might have it open.
        case ProfileFileState::Damaged:
        case ProfileFileState::Foreign:
        case ProfileFileState::Unusable:
            Unsaved(fmt::format("profile {}: cannot use it, {}; it cannot be set aside either: {}",
                                path.string(), check.reason, why),
                    schema);
            return;
        case ProfileFileState::Usable:
            break;
    }
    std::string error;
    // Read into memory while `snapshot` is alive, since its destructor removes the scratch copy.
    SqliteDb copy = CopyProfileToMemory(snapshot.path(), path, snapshot.copied(), schema, error);
    if (!copy || !Attach(std::move(copy), error)) {
        Unsaved(fmt::format("profile {}: cannot read it ({}), and {}", path.string(), error, why), schema);
        return;
    }
    name = path.string() + " (read-only)";
    // Setters go on working against the memory copy, so the game sees its own changes until it
    // ends. `file` stays empty, so none of them is announced as committed.
    health.readOnly = true;
    health.reason = why;
    Log::Error(
        fmt::format("profile {}: {}; it is shown as it is and nothing will be saved", path.string(), why));
}

ProfileStore::ProfileStore() : ProfileStore(ProfileSchema()) {}

ProfileStore::ProfileStore(const ProfileSchema& schema) : impl_(std::make_unique<Impl>()) {
    impl_->UseMemory(schema);
}

ProfileStore::ProfileStore(const fs::path& dir) : ProfileStore(dir, ProfileSchema()) {}

ProfileStore::ProfileStore(const fs::path& dir, const ProfileSchema& schema)
    : impl_(std::make_unique<Impl>()) {
    impl_->OpenFile(dir, schema);
}

ProfileStore::~ProfileStore() {
    Impl& s = *impl_;
    // One last try, made only when something is still waiting. The members are destroyed after
    // this body, so the database and the lock are still there for it.
    if ((s.unsaved.empty() && !s.deferred) || s.RetrySaves()) return;
    if (s.deferred)
        Log::Error(
            fmt::format("profile {}: nothing of this run could be saved ({})", s.name, s.health.reason));
    else
        Log::Error(fmt::format("profile {}: {} change{} could not be saved ({})", s.name, s.unsaved.size(),
                               s.unsaved.size() == 1 ? "" : "s", s.health.reason));
}

int ProfileStore::GetInt(std::string_view key, int def) const {
    const Impl& s = *impl_;
    if (!s.Ready()) return def;
    // A pending value settles the question even when it is of the other kind: a string waiting
    // under this key gives `def`, not the older integer in the table.
    if (const Change* pending = s.Pending(key)) return pending->kind == kKindInt ? pending->number : def;
    sqlite3_stmt* row = s.select.get();
    ResetOnExit reset(row);
    if (!s.Find(key) || sqlite3_column_int(row, 0) != kKindInt) return def;
    // Read in 64 bits so that a number too large for an int is noticed and not cut down:
    // 2147483648 fails the range test below and gives `def`.
    const std::int64_t value = sqlite3_column_int64(row, 1);
    // Only an edit from outside the game can store anything else under an integer key.
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        Log::Error(
            fmt::format("profile {}: \"{}\" does not hold a 32-bit integer; using {}", s.name, key, def));
        return def;
    }
    return static_cast<int>(value);
}

// Nothing is returned. If saving fails, GetInt still gives the new value and the failure shows in
// Health().
void ProfileStore::SetInt(std::string_view key, int value) {
    impl_->Write(key, Change{.kind = kKindInt, .number = value, .text = {}});
}

std::string ProfileStore::GetString(std::string_view key, std::string_view def) const {
    const Impl& s = *impl_;
    if (!s.Ready()) return std::string(def);
    if (const Change* pending = s.Pending(key))
        return pending->kind == kKindString ? pending->text : std::string(def);
    sqlite3_stmt* row = s.select.get();
    ResetOnExit reset(row);
    if (!s.Find(key) || sqlite3_column_int(row, 0) != kKindString) return std::string(def);
    // The copy is made before `reset` runs; the view itself would not outlast this function.
    return std::string(ColumnText(row, 1));
}

void ProfileStore::SetString(std::string_view key, std::string_view value) {
    impl_->Write(key, Change{.kind = kKindString, .number = 0, .text = std::string(value)});
}

// A key of either kind counts, so true does not promise that GetInt finds a value: for a key
// stored as a string it still gives its default.
bool ProfileStore::HasKey(std::string_view key) const {
    const Impl& s = *impl_;
    if (!s.Ready()) return false;
    if (s.Pending(key) != nullptr) return true;
    ResetOnExit reset(s.select.get());
    return s.Find(key);
}

nlohmann::json ProfileStore::Dump() const {
    nlohmann::json out = nlohmann::json::object();
    const Impl& s = *impl_;
    if (!s.Ready()) return out;
    {
        sqlite3_stmt* row = s.selectAll.get();
        ResetOnExit reset(row);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
            const std::string key(ColumnText(row, 0));
            if (sqlite3_column_int(row, 1) == kKindInt)
                out[key] = sqlite3_column_int64(row, 2);
            else
                out[key] = std::string(ColumnText(row, 2));
        }
        // A read error ends the listing early. The rows read so far stay in the result, and the
        // log tells that it is not complete.
        if (rc != SQLITE_DONE) s.Fail("listing", "*");
    }
    // The open scope is laid on last so that it overrides a failed save, the same precedence as in
    // Pending.
    for (const Changes* layer : {&s.unsaved, &s.scope})
        for (const auto& [key, change] : *layer) {
            if (change.kind == kKindInt)
                out[key] = change.number;
            else
                out[key] = change.text;
        }
    // Keys and strings may hold bytes that are not UTF-8 (typed text, a hand-edited file). JSON cannot
    // carry those, so they become U+FFFD here instead of throwing in whoever serialises the dump.
    return nlohmann::json::parse(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// With a writer the call can return before the replay is in the file; LoadReplay finds it in the
// writer until then. Without one it is written here, and `bytes` lives long enough for the
// statement that only points to it.
void ProfileStore::SaveReplay(std::string_view slot, std::string_view version, std::string bytes) {
    Impl& s = *impl_;
    if (!s.Ready()) return;
    s.LogReplayFailures();
    if (ReplayWriter* writer = s.Writer()) {
        writer->Save(std::string(slot), std::string(version), std::move(bytes));
        return;
    }
    s.RunReplaySql(kUpsertReplaySql, {slot, version}, &bytes);
}

std::optional<std::string> ProfileStore::LoadReplay(std::string_view slot) const {
    const Impl& s = *impl_;
    if (!s.Ready()) return std::nullopt;
    s.LogReplayFailures();
    // The writer is asked first because the table may still hold an older replay for the same
    // slot.
    if (s.replayWriter)
        if (std::optional<std::string> pending = s.replayWriter->Pending(slot)) return pending;
    SqliteStatement statement = s.Statement(kSelectReplaySql);
    if (!statement) return std::nullopt;
    BindText(statement.get(), 1, slot);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    // SQLite gives a null pointer for a blob of zero length. A replay saved empty therefore comes
    // back as an empty string, and nullopt is left for a slot without a row.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement.get(), 0));
    return std::string(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), 0)));
}

void ProfileStore::DeleteReplay(std::string_view slot) {
    // A replay for this slot may still be waiting in the writer. Without the flush it could land
    // after the delete and bring the slot back.
    FlushReplays();
    if (impl_->Ready()) impl_->RunReplaySql("DELETE FROM replays WHERE slot = ?1", {slot});
}

void ProfileStore::DeleteReplaysOtherThan(std::string_view version) {
    // Waiting replays of another version have to be in the table before the delete, or they would
    // escape it.
    FlushReplays();
    if (impl_->Ready()) impl_->RunReplaySql("DELETE FROM replays WHERE version <> ?1", {version});
}

void ProfileStore::FlushReplays() {
    if (impl_->replayWriter) impl_->replayWriter->Flush();
    // Logged after the flush, so that failures of the writes it waited for are included.
    impl_->LogReplayFailures();
}

void ProfileStore::WriteReplaysOnAThread(bool onAThread) {
    // Replays handed to the thread land first; otherwise an older one could overwrite a newer one
    // written directly after the switch.
    FlushReplays();
    impl_->replaysOnAThread = kReplaysOnAThread && onAThread;
}

// Empty for a profile in memory. For a deferred one it becomes the real path when a retry
// succeeds.
const fs::path& ProfileStore::File() const {
    return impl_->file;
}

// A reference to the live state, so a caller that keeps it sees later failures and recoveries, as
// long as the store exists.
const ProfileHealth& ProfileStore::Health() const {
    return impl_->health;
}

bool ProfileStore::RetrySaves() {
    return impl_->RetrySaves();
}

// Replaces the earlier listener for every store in the process; an empty function turns the notice
// off.
void ProfileStore::OnCommitted(std::function<void()> listener) {
    CommitListener() = std::move(listener);
}

// Needs exactly one End for each call. A missing one keeps `depth` above 0, and then nothing
// written afterwards is committed.
void ProfileStore::Begin() {
    impl_->Begin();
}

// Passing true drops the writes of the whole outermost scope, not just those made since the
// matching Begin.
void ProfileStore::End(bool abandon) {
    impl_->End(abandon);
}

}  // namespace redline
