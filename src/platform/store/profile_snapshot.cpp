#include "platform/store/profile_snapshot.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace redline {

namespace fs = std::filesystem;

ProfileSnapshot::ProfileSnapshot(const fs::path& file) : original_(file), path_(file) {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "redline-profile-XXXXXX").string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) return;
    scratch_ = pattern;
    const fs::path copy = scratch_ / file.filename();
    if (!fs::copy_file(file, copy, ec)) return;
    // Copies of a file that was read-only are read-only too; these are ours to recover.
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, ec);
    // The log, or the journal of a write cut short: what SQLite reads beside the file.
    for (const char* companion : {"-wal", "-journal"}) {
        fs::path from = file;
        from += companion;
        fs::path to = copy;
        to += companion;
        if (!fs::exists(from, ec)) continue;
        if (!fs::copy_file(from, to, ec)) return;
        fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, ec);
    }
    path_ = copy;
}

ProfileSnapshot::~ProfileSnapshot() {
    if (scratch_.empty()) return;
    std::error_code ec;
    fs::remove_all(scratch_, ec);
}

}  // namespace redline
