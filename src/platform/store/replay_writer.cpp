/*
 * Takes replays off the caller's thread and upserts them one by one on a worker thread. Save
 * appends a job to the queue, notes its bytes under the slot and wakes the worker; Run takes jobs
 * in order, writes each with the lock released, then takes the lock again to record the outcome
 * and wake Flush. The queue, the slot map, the count of jobs in hand, the failure lines and the
 * stop flag are shared under one mutex. The connection needs no lock, since only the worker uses
 * it while it runs.
 */
#include "platform/store/replay_writer.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <utility>

#include "platform/store/profile_db.h"
#include "platform/store/sqlite_exec.h"
#include "platform/store/sqlite_handles.h"

namespace redline {

namespace {

constexpr const char* kUpsertSql =
    "INSERT INTO replays (slot, version, data) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (slot) DO UPDATE SET version = excluded.version, data = excluded.data";

}  // namespace

// The statement is declared last so that it is finalized before its connection closes.
struct ReplayWriter::Connection {
    SqliteDb db;
    SqliteStatement upsert;
};

ReplayWriter::ReplayWriter(std::filesystem::path file)
    : file_(std::move(file)), connection_(std::make_unique<Connection>()), thread_([this] { Run(); }) {}

ReplayWriter::~ReplayWriter() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Set under the lock: otherwise the worker could test the flag, miss the wake-up and sleep
        // on, and join would never return.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ReplayWriter::Save(std::string slot, std::string version, std::string bytes) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        Queued& queued = pending_[slot];
        // Copied before the job takes the original. A second save to a waiting slot replaces these
        // bytes and raises writes to 2, but both jobs stay queued.
        queued.bytes = bytes;
        ++queued.writes;
        queue_.push_back({std::move(slot), std::move(version), std::move(bytes)});
    }
    wake_.notify_one();
}

std::optional<std::string> ReplayWriter::Pending(std::string_view slot) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = pending_.find(slot);
    if (it == pending_.end()) return std::nullopt;
    return it->second.bytes;
}

void ReplayWriter::Flush() {
    std::unique_lock<std::mutex> guard(lock_);
    // An empty queue is not enough, as the last job may still be on its way to disk. Saves made
    // during the wait prolong it.
    landed_.wait(guard, [this] { return queue_.empty() && writing_ == 0; });
}

std::vector<std::string> ReplayWriter::TakeFailures() {
    std::lock_guard<std::mutex> guard(lock_);
    return std::exchange(failures_, {});
}

void ReplayWriter::Run() {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and all has landed
        Job job = std::move(queue_.front());
        queue_.pop_front();
        ++writing_;
        guard.unlock();
        std::string failure = Write(job);
        guard.lock();
        --writing_;
        if (!failure.empty()) failures_.push_back(std::move(failure));
        // A failed write counts down too, so its bytes are forgotten. With two saves to one slot,
        // the first takes writes from 2 to 1 and the newest bytes stay readable; the second takes
        // it to 0 and drops them.
        if (auto it = pending_.find(job.slot); it != pending_.end() && --it->second.writes == 0)
            pending_.erase(it);
        landed_.notify_all();
    }
}

std::string ReplayWriter::Write(const Job& job) {
    Connection& c = *connection_;
    std::string error;
    // A failed setup leaves db empty, so the next job starts again from the open. Without the
    // create flag a missing file is an error, not a new database.
    if (!c.db) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        c.db.reset(raw);
        if (rc != SQLITE_OK) {
            error = SqlErrorText(raw);
            c.db.reset();
            return fmt::format("replay \"{}\" not saved: {}", job.slot, error);
        }
        sqlite3_busy_timeout(raw, kProfileBusyTimeoutMs);
        sqlite3_stmt* statement = nullptr;
        if (!SqlExec(raw, "PRAGMA synchronous = NORMAL", error) ||
            sqlite3_prepare_v2(raw, kUpsertSql, -1, &statement, nullptr) != SQLITE_OK) {
            if (error.empty()) error = SqlErrorText(raw);
            c.db.reset();
            return fmt::format("replay \"{}\" not saved: {}", job.slot, error);
        }
        c.upsert.reset(statement);
    }
    sqlite3_stmt* s = c.upsert.get();
    // SQLITE_STATIC makes SQLite read the job's own memory, so the bindings are cleared before the
    // job can go away.
    sqlite3_bind_text(s, 1, job.slot.data(), static_cast<int>(job.slot.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, job.version.data(), static_cast<int>(job.version.size()), SQLITE_STATIC);
    sqlite3_bind_blob(s, 3, job.bytes.data(), static_cast<int>(job.bytes.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE)
        return fmt::format("replay \"{}\" not saved: {}", job.slot, SqlErrorText(c.db.get()));
    return "";
}

}  // namespace redline
