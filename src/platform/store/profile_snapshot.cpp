#include "platform/store/profile_snapshot.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace redline {

namespace fs = std::filesystem;

ProfileSnapshot::ProfileSnapshot(const fs::path& file) : path_(file) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "redline-profile-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) return;
    scratch_ = pattern;
    const fs::path copy = scratch_ / file.filename();
    if (!fs::copy_file(file, copy, ec)) return;
    fs::path wal = file;
    wal += "-wal";
    fs::path walCopy = copy;
    walCopy += "-wal";
    if (fs::exists(wal, ec) && !fs::copy_file(wal, walCopy, ec)) return;
    // Copies of a file that was read-only are read-only too; this one is ours to recover.
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, ec);
    fs::permissions(walCopy, fs::perms::owner_read | fs::perms::owner_write, ec);
    path_ = copy;
}

ProfileSnapshot::~ProfileSnapshot() {
    if (scratch_.empty()) return;
    std::error_code ec;
    fs::remove_all(scratch_, ec);
}

}  // namespace redline
