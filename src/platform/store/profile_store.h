#pragma once
// The player profile: a flat map from case-sensitive keys to a signed 32-bit integer or a string,
// kept in one SQLite file. A key is always read as the kind it was last written as; reading it as the
// other kind gives the caller's default. Every write is on disk when the call returns.

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace redline {

class ProfileStore {
  public:
    static constexpr std::string_view kFileName = "profile.db";

    // A profile that lives in memory only (tests, scenes started on their own).
    ProfileStore();
    // The profile in `dir`/profile.db, creating both when missing. A file that is damaged or not ours
    // is moved aside (logged) and a fresh profile starts; when the directory cannot be used the
    // profile lives in memory (logged).
    explicit ProfileStore(const std::filesystem::path& dir);
    ~ProfileStore();

    // One open connection per object; copies would share it behind each other's back.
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

    // The database file; empty when the profile lives in memory.
    [[nodiscard]] const std::filesystem::path& File() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace redline
