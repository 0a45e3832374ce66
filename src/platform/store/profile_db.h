#pragma once
// Recognising, creating and opening the SQLite file that holds a profile. The callers hold the
// profile's lock (ProfileLock) around all of it, so no other game is creating or writing the file
// while it is looked at, and a file is set aside only when none has it open.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/store/sqlite_handles.h"

namespace redline {

class ProfileSchema;

// Marks our files in the SQLite header ("RDLN"), so another program's database is never taken for ours.
inline constexpr std::int32_t kProfileApplicationId = 0x52444C4E;
// 1: the table prefs. 2: the table repaired beside it. 3: the table replays. Bump with a
// migration in InitialiseProfile (profile_db.cpp) when the tables change.
inline constexpr int kProfileSchemaVersion = 3;
// How long a statement waits for a lock another program holds on the file, in ms.
inline constexpr int kProfileBusyTimeoutMs = 5000;

enum class ProfileFileState {
    Missing,   // no file: create one
    Usable,    // ours, in a version this game reads: open it
    Damaged,   // empty, not a database or fails the integrity check: set it aside
    Foreign,   // a sound database of some other program: set it aside
    Newer,     // ours, written by a newer game: leave it as it is and do not run on it
    Unusable,  // cannot even be looked at (a directory, unreadable, locked by another program)
};

struct ProfileFileCheck {
    ProfileFileState state = ProfileFileState::Usable;
    std::string reason;  // why it is not usable, for the log
};

// Looks at the file read-only, so a file that turns out not to be ours is left byte for byte as it was.
// `privateCopy`: no other connection can have `file` (a ProfileSnapshot), so nothing is written
// beside it either.
[[nodiscard]] ProfileFileCheck CheckProfileFile(const std::filesystem::path& file, bool privateCopy = false);

// Makes a fresh profile at `file`, which must not exist: it is built complete under another name
// and then given this one, so that a game killed half-way never leaves a half-made profile.
bool CreateProfileFile(const std::filesystem::path& file, std::string& error);

// What a creation cut short may have left beside `file`; removed under the lock at the next opening.
void RemoveUnfinishedCreation(const std::filesystem::path& file);

// Opens a file that CheckProfileFile found usable for writing: sets it up for durable use, then in
// one exclusive transaction checks it again, migrates it to this version and repairs it by
// `schema`. Null with `error` set on failure; `readOnly` is set when the file can only be read.
[[nodiscard]] SqliteDb OpenProfileDb(const std::filesystem::path& file, const ProfileSchema& schema,
                                     std::string& error, bool& readOnly);

// A copy in memory of the profile in `file` (a ProfileSnapshot of `original`; `privateCopy` as for
// CheckProfileFile), repaired by `schema` there: for a profile that can only be read, or not be
// written for now.
[[nodiscard]] SqliteDb CopyProfileToMemory(const std::filesystem::path& file,
                                           const std::filesystem::path& original, bool privateCopy,
                                           const ProfileSchema& schema, std::string& error);

// Every row of `from`'s prefs and replays into `to`'s, replacing rows of the same key, inside the
// caller's transaction on `to`. A `from` of a version without replays has none to give.
bool CopyProfileRows(sqlite3* from, sqlite3* to, std::string& error);

// A private database in memory with the same tables, seeded by `schema`.
[[nodiscard]] SqliteDb OpenMemoryProfileDb(const ProfileSchema& schema, std::string& error);

}  // namespace redline
