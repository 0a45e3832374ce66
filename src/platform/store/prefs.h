#pragma once
// The profile as the game code sees it: static calls on one current store. Until Open is called the
// store lives in memory, so a scene started on its own runs without a profile on disk.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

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

    // Replaces the current store by the profile in `dir` (see ProfileStore for what happens to a file
    // that cannot be used).
    static void Open(const std::filesystem::path& dir);
    // Replaces the current store by an empty one in memory.
    static void UseMemory();

    // $XDG_DATA_HOME/redline, else ~/.local/share/redline, else ./.redline when there is no home.
    [[nodiscard]] static std::filesystem::path DefaultDir();

    // The current store, for the driver and for tests.
    [[nodiscard]] static ProfileStore& Store();
};

}  // namespace redline
