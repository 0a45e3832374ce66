#pragma once
// One game per profile: an advisory lock (flock) on a small file beside the database, held for as
// long as the store is open. The kernel drops it when the process ends in any way, SIGKILL
// included, so a crash never leaves a stale lock behind; the holder's pid is written into the file
// so that a second game can say who has the profile. SQLite's own locks stay as they are: they guard
// single transactions, this guards the life of a game (and the moving aside of a damaged file).
//
// The browser has no file locks and keeps no lock file: there the page holds a lock of its own for
// the tab (a Web Lock), and the backend says through UseOutsideLock whether this run has it.

#include <filesystem>
#include <functional>
#include <string>

namespace redline {

class ProfileLock {
  public:
    enum class Outcome {
        Taken,        // this process holds the profile
        InUse,        // another process holds it
        Unavailable,  // no lock file can be made here (a read-only folder, for one)
    };

    ProfileLock() = default;
    ~ProfileLock();
    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Tries once, without waiting. InUse: `detail` names the holder ("process 1234", empty when
    // it has not written its pid yet); Unavailable: why.
    Outcome Take(const std::filesystem::path& file, std::string& detail);
    void Release();
    [[nodiscard]] bool held() const { return fd_ >= 0; }

    // Where there are no file locks (the browser): `holds` says whether this run has the profile
    // to itself, and `holder` names who has it otherwise. Without one, a run always has it there.
    static void UseOutsideLock(std::function<bool()> holds, std::string holder);

  private:
    int fd_ = -1;
};

}  // namespace redline
