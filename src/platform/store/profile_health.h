#pragma once
// What the player has to be told about the profile: the store records it, the game's notice shows
// it. A profile kept in memory on purpose (tests, bots) has nothing to tell.

#include <filesystem>
#include <string>

namespace redline {

struct ProfileHealth {
    // Not to be used by this process at all (in use by another game, written by a newer version);
    // the text says why, for the message the program stops with.
    std::string refused;
    // The profile was read from a file that cannot be written: its progress shows, changes stay in
    // memory.
    bool readOnly = false;
    // No file could be used: the profile lives in memory and nothing is saved.
    bool unsaved = false;
    // The last save failed; the changes are kept in memory and saving is retried until it succeeds.
    bool savesFailing = false;
    // Where a damaged or foreign file was set aside at opening; empty when nothing was.
    std::filesystem::path movedAside;
    // The last problem in words, for the log and the notice.
    std::string reason;

    [[nodiscard]] bool ok() const {
        return refused.empty() && !readOnly && !unsaved && !savesFailing && movedAside.empty();
    }
};

}  // namespace redline
