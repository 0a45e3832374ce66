#include "platform/store/profile_store.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/engine/log.h"
#include "platform/store/move_aside.h"
#include "platform/store/profile_db.h"
#include "platform/store/sqlite_handles.h"

namespace redline {
namespace {

namespace fs = std::filesystem;

// Values of the `kind` column.
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

constexpr const char* kSelectSql = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelectAllSql = "SELECT key, kind, value FROM prefs ORDER BY key";

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null data pointer would bind SQL NULL; an empty view has to stay an empty string.
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                        SQLITE_UTF8);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// Resets a statement when a read or write is over, so that no read lock outlives the call and blocks
// the other running game's checkpoints.
class ResetOnExit {
  public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() { sqlite3_reset(statement_); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    sqlite3_stmt* statement_;
};

}  // namespace

struct ProfileStore::Impl {
    // Declared before the statements so that they are finalized first.
    SqliteDb db;
    SqliteStatement select;
    SqliteStatement upsert;
    SqliteStatement selectAll;
    fs::path file;

    [[nodiscard]] bool Ready() const { return select != nullptr; }

    [[nodiscard]] std::string Name() const { return file.empty() ? std::string("(memory)") : file.string(); }

    void Fail(std::string_view doing, std::string_view key) const {
        Log::Error(
            fmt::format("profile {}: {} \"{}\" failed: {}", Name(), doing, key, sqlite3_errmsg(db.get())));
    }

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
        select.reset();
        upsert.reset();
        selectAll.reset();
        db.reset();
        return false;
    }

    void UseMemory() {
        file.clear();
        std::string error;
        SqliteDb memory = OpenMemoryProfileDb(error);
        if (!memory || !Attach(std::move(memory), error))
            Log::Error(
                fmt::format("profile: cannot create even a memory profile ({}); nothing is kept", error));
    }

    // Leaves `select` on the key's row when there is one; the caller resets it.
    bool Find(std::string_view key) const {
        BindText(select.get(), 1, key);
        const int rc = sqlite3_step(select.get());
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) Fail("reading", key);
        return false;
    }

    void Write(std::string_view key, int kind, const auto& bindValue) {
        if (!Ready()) return;
        sqlite3_stmt* statement = upsert.get();
        ResetOnExit reset(statement);
        BindText(statement, 1, key);
        sqlite3_bind_int(statement, 2, kind);
        bindValue(statement);
        // Outside an explicit transaction the statement is its own transaction: committed on return.
        if (sqlite3_step(statement) != SQLITE_DONE) Fail("saving", key);
    }

    void OpenFile(const fs::path& dir);
};

void ProfileStore::Impl::OpenFile(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Log::Error(
            fmt::format("profile: cannot create the directory {} ({}); the profile lives in memory "
                        "and nothing will be saved",
                        dir.string(), ec.message()));
        UseMemory();
        return;
    }
    const fs::path path = dir / kFileName;
    const ProfileFileCheck check = CheckProfileFile(path);
    if (check.state == ProfileFileState::Unusable) {
        Log::Error(
            fmt::format("profile {}: cannot use it, {}; the profile lives in memory and nothing will "
                        "be saved",
                        path.string(), check.reason));
        UseMemory();
        return;
    }
    if (check.state != ProfileFileState::Usable) {
        const char* tag = check.state == ProfileFileState::Damaged ? "damaged" : "foreign";
        std::string error;
        const auto aside = MoveAside(path, tag, std::chrono::system_clock::now(), error);
        if (!aside) {
            Log::Error(
                fmt::format("profile {}: {} and it cannot be moved aside ({}); the profile lives in "
                            "memory and nothing will be saved",
                            path.string(), check.reason, error));
            UseMemory();
            return;
        }
        Log::Error(fmt::format("profile {}: {}; moved it to {} and started a fresh profile", path.string(),
                               check.reason, aside->string()));
    }

    std::string error;
    SqliteDb opened = OpenProfileDb(path, error);
    if (!opened || !Attach(std::move(opened), error)) {
        Log::Error(
            fmt::format("profile {}: cannot open it ({}); the profile lives in memory and nothing will "
                        "be saved",
                        path.string(), error));
        UseMemory();
        return;
    }
    file = path;
    Log::Debug(fmt::format("------- profile opened {}", path.string()));
}

ProfileStore::ProfileStore() : impl_(std::make_unique<Impl>()) {
    impl_->UseMemory();
}

ProfileStore::ProfileStore(const fs::path& dir) : impl_(std::make_unique<Impl>()) {
    impl_->OpenFile(dir);
}

ProfileStore::~ProfileStore() = default;

int ProfileStore::GetInt(std::string_view key, int def) const {
    const Impl& s = *impl_;
    if (!s.Ready()) return def;
    sqlite3_stmt* row = s.select.get();
    ResetOnExit reset(row);
    if (!s.Find(key) || sqlite3_column_int(row, 0) != kKindInt) return def;
    const std::int64_t value = sqlite3_column_int64(row, 1);
    // Only an edit from outside the game can store anything else under an integer key.
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        Log::Error(
            fmt::format("profile {}: \"{}\" does not hold a 32-bit integer; using {}", s.Name(), key, def));
        return def;
    }
    return static_cast<int>(value);
}

void ProfileStore::SetInt(std::string_view key, int value) {
    impl_->Write(key, kKindInt, [value](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 3, value); });
}

std::string ProfileStore::GetString(std::string_view key, std::string_view def) const {
    const Impl& s = *impl_;
    if (!s.Ready()) return std::string(def);
    sqlite3_stmt* row = s.select.get();
    ResetOnExit reset(row);
    if (!s.Find(key) || sqlite3_column_int(row, 0) != kKindString) return std::string(def);
    return std::string(ColumnText(row, 1));
}

void ProfileStore::SetString(std::string_view key, std::string_view value) {
    impl_->Write(key, kKindString, [value](sqlite3_stmt* statement) { BindText(statement, 3, value); });
}

bool ProfileStore::HasKey(std::string_view key) const {
    const Impl& s = *impl_;
    if (!s.Ready()) return false;
    ResetOnExit reset(s.select.get());
    return s.Find(key);
}

nlohmann::json ProfileStore::Dump() const {
    nlohmann::json out = nlohmann::json::object();
    const Impl& s = *impl_;
    if (!s.Ready()) return out;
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
    if (rc != SQLITE_DONE) s.Fail("listing", "*");
    // Keys and strings may hold bytes that are not UTF-8 (typed text, a hand-edited file). JSON cannot
    // carry those, so they become U+FFFD here instead of throwing in whoever serialises the dump.
    return nlohmann::json::parse(out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

const fs::path& ProfileStore::File() const {
    return impl_->file;
}

}  // namespace redline
