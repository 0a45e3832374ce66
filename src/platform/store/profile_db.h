#pragma once
// Recognising, creating and opening the SQLite file that holds a profile.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/store/sqlite_handles.h"

namespace redline {

// Marks our files in the SQLite header ("RDLN"), so another program's database is never taken for ours.
inline constexpr std::int32_t kProfileApplicationId = 0x52444C4E;
// Bump with a migration in InitialiseProfileDb when the table changes.
inline constexpr int kProfileSchemaVersion = 1;
// How long a write waits for another running game holding the file, in ms.
inline constexpr int kProfileBusyTimeoutMs = 5000;

enum class ProfileFileState {
    Usable,    // ours, or empty / missing: open it
    Damaged,   // not a database or fails the integrity check: set it aside
    Foreign,   // a sound database of some other kind or version: set it aside
    Unusable,  // cannot even be looked at (a directory, unreadable, locked): leave it alone
};

struct ProfileFileCheck {
    ProfileFileState state = ProfileFileState::Usable;
    std::string reason;  // why it is not usable, for the log
};

// Looks at an existing file read-only, so a file that turns out not to be ours is left byte for byte
// as it was.
[[nodiscard]] ProfileFileCheck CheckProfileFile(const std::filesystem::path& file);

// Opens (creating when missing) a file that CheckProfileFile found usable, sets it up for durable
// shared use and makes sure the table exists. Null with `error` set on failure.
[[nodiscard]] SqliteDb OpenProfileDb(const std::filesystem::path& file, std::string& error);

// A private database in memory with the same table.
[[nodiscard]] SqliteDb OpenMemoryProfileDb(std::string& error);

}  // namespace redline
