#pragma once
// A private copy of a profile that can only be read. SQLite cannot open a WAL database read-only
// in a folder where it may not make the -shm index, and must not write beside a file that is not
// ours to write; a copy of the file and its -wal (or -journal) in a scratch folder opens anywhere,
// with every committed change, and leaves the original untouched.

#include <filesystem>

namespace redline {

class ProfileSnapshot {
  public:
    // Copies `file` and its companions; when that fails, path() is `file` itself.
    explicit ProfileSnapshot(const std::filesystem::path& file);
    // Removes the copy.
    ~ProfileSnapshot();
    ProfileSnapshot(const ProfileSnapshot&) = delete;
    ProfileSnapshot& operator=(const ProfileSnapshot&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    // Whether path() is the private copy (and not the file itself).
    [[nodiscard]] bool copied() const { return path_ != original_; }

  private:
    std::filesystem::path scratch_;
    std::filesystem::path original_;
    std::filesystem::path path_;
};

}  // namespace redline
