#pragma once
// The profile as the game code sees it: static calls on one current store. Until Open is called the
// store lives in memory, so a scene started on its own runs without a profile on disk.

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/store/profile_health.h"
#include "platform/store/profile_schema.h"
#include "platform/store/profile_transaction.h"

namespace redline {

class ProfileStore;

class Prefs {
  public:
    Prefs() = delete;

    [[nodiscard]] static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] static bool HasKey(std::string_view key);
    [[nodiscard]] static nlohmann::json Dump();

    // One change to the player, on the current store (see ProfileTransaction):
    //   { Prefs::Transaction purchase; ...reads and writes... }   // lands whole at the brace
    class Transaction : public ProfileTransaction {
      public:
        Transaction();
    };

    // Replaces the current store by the profile in `dir`, repaired by the game's `schema` (see
    // ProfileStore for what happens to a file that cannot be used). The store it replaces is closed
    // first, so its lock is free for the new one. False when the profile is refused (another game
    // has it, or a newer game wrote it): Health().refused says why, and the game must not start.
    static bool Open(const std::filesystem::path& dir, const ProfileSchema& schema = {});
    // Replaces the current store by one in memory, seeded by `schema`.
    static void UseMemory(const ProfileSchema& schema = {});
    // Replaces the current store by one in memory that starts as a copy of the profile in `dir`
    // (repaired by `schema`); the profile itself is only read, never locked, moved or written. A
    // profile that cannot be read leaves the memory store empty, with a log line. Returns why the
    // profile must not be played on (a newer game wrote it), empty when it may.
    [[nodiscard]] static std::string UseMemoryCopyOf(const std::filesystem::path& dir,
                                                     const ProfileSchema& schema = {});

    // What the player has to be told about the current profile.
    [[nodiscard]] static const ProfileHealth& Health();
    // Tries again to save what a failed save kept in memory; true when all is saved.
    static bool RetrySaves();

    // $XDG_DATA_HOME/redline, else ~/.local/share/redline, else ./.redline when there is no home.
    [[nodiscard]] static std::filesystem::path DefaultDir();

    // The current store, for what the calls above do not cover (replays, the driver, tests).
    [[nodiscard]] static ProfileStore& Store();

  private:
    [[nodiscard]] static std::shared_ptr<ProfileStore> Shared();
};

}  // namespace redline
