#pragma once
// The player profile: a flat map from case-sensitive keys to a signed 32-bit integer or a string,
// kept in one SQLite file. A key is always read as the kind it was last written as; reading it as the
// other kind gives the caller's default. Every write is on disk when the call returns, unless the
// disk refused it: then the change is kept in memory (reads see it), the health says so, and saving
// is retried with the next write or RetrySaves.
//
// Changes that are one thing to the player go in one ProfileTransaction: all of them land or none.

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/profile_health.h"

namespace redline {

class ProfileSchema;

class ProfileStore {
  public:
    static constexpr std::string_view kFileName = "profile.db";
    // Held by the game that has the profile open (ProfileLock).
    static constexpr std::string_view kLockName = "profile.lock";

    // A profile that lives in memory only (tests, scenes started on their own, bots), seeded by
    // `schema` when one is given.
    ProfileStore();
    explicit ProfileStore(const ProfileSchema& schema);
    // The profile in `dir`/profile.db, creating both when missing, repaired by `schema` once. A file
    // that is damaged or not ours is moved aside (logged) and a fresh profile starts; one that can
    // only be read is read into memory; when nothing can be used the profile lives in memory
    // (logged). A profile another game holds, or a newer game wrote, is refused: Health().refused
    // says why, and the store is an empty one in memory that must not be played on.
    explicit ProfileStore(const std::filesystem::path& dir);
    ProfileStore(const std::filesystem::path& dir, const ProfileSchema& schema);
    // Saves what is still kept in memory, if the disk takes it now.
    ~ProfileStore();

    // One open connection and one lock per object; copies would share them behind each other's back.
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    [[nodiscard]] int GetInt(std::string_view key, int def = 0) const;
    void SetInt(std::string_view key, int value);
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view def = "") const;
    void SetString(std::string_view key, std::string_view value);
    // True for any value of either kind, "false" and "" included.
    [[nodiscard]] bool HasKey(std::string_view key) const;

    // Every key with its value: integers as numbers, strings as strings.
    [[nodiscard]] nlohmann::json Dump() const;

    // Replays, beside the values: opaque bytes by slot, with the version of the program that made
    // them. Where the profile is a file a thread of its own writes them (ReplayWriter), so that a
    // slow disk holds up no frame; a read right after a save finds the bytes all the same. Replays
    // are no change to the player: they go in no transaction, and a failed save is logged and
    // dropped, not retried.
    void SaveReplay(std::string_view slot, std::string_view version, std::string bytes);
    [[nodiscard]] std::optional<std::string> LoadReplay(std::string_view slot) const;
    void DeleteReplay(std::string_view slot);
    // Deletes every replay made by a program version other than `version`.
    void DeleteReplaysOtherThan(std::string_view version);
    // Waits until the replays saved so far have landed (or failed).
    void FlushReplays();
    // Off: replays are written on the store's own connection, in order with the values, when they
    // are saved (a run nobody watches has no frame to keep, and its disk writes stay the same from
    // one run to the next). On by default where there are threads.
    void WriteReplaysOnAThread(bool onAThread);

    // The database file; empty when the profile lives in memory (a read-only one included).
    [[nodiscard]] const std::filesystem::path& File() const;
    [[nodiscard]] const ProfileHealth& Health() const;

    // Tries again to save the changes a failed save kept in memory. True when nothing is left
    // unsaved. Inside a transaction it waits for the transaction's end.
    bool RetrySaves();

    // Called after the profile's file is opened and after each change that reached it, for a
    // platform that keeps a copy of the file elsewhere as well (the browser keeps it in IndexedDB).
    // One listener for the process; an empty one removes it.
    static void OnCommitted(std::function<void()> listener);

  private:
    friend class ProfileTransaction;
    void Begin();
    void End(bool abandon);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace redline
