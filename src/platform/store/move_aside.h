#pragma once
// Setting a profile file aside instead of deleting it, so that a player's data is never lost even when
// the game cannot read it.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace redline {

// Renames `file` to "<file>.<tag>-YYYYMMDD-HHMMSS" (local time of `now`) beside it, with "-2", "-3", ...
// appended when that name is taken, and takes its SQLite companions along ("-wal", "-shm",
// "-journal" after the new name, so SQLite still finds them there). Never replaces an existing file.
// Gives the new name of `file`, or nullopt with `error` set when something could not be moved.
[[nodiscard]] std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                                             std::string_view tag,
                                                             std::chrono::system_clock::time_point now,
                                                             std::string& error);

}  // namespace redline
