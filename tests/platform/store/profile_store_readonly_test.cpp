// A profile that can only be read still shows its progress: it is read into memory, repaired there,
// and the file is left byte for byte as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/store/profile_schema.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_test_files.h"

namespace redline {
namespace {

namespace fs = std::filesystem;

// Root reads and writes past the permissions; the check runs as nobody then.
void DropRoot() {
    if (::geteuid() != 0) return;
    // The group goes first: once the user id is dropped, the process may no longer change its
    // group.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
        std::fprintf(stderr, "cannot become nobody\n");
        // Any exit code but 0 fails the death test, so a child that is still root cannot pass by
        // mistake.
        std::exit(3);
    }
}

// Used in the child process of the death test, where a failed EXPECT would not reach the parent.
// The exit code and the text on stderr do.
#define CHECK_OR_EXIT(condition)                              \
    do {                                                      \
        if (!(condition)) {                                   \
            std::fprintf(stderr, "failed: %s\n", #condition); \
            std::exit(1);                                     \
        }                                                     \
    } while (0)

// With this range and clamp, the stored -7 is read as 1, which tells a repaired value from the one
// in the file.
ProfileSchema Seeding() {
    ProfileKey levels;
    levels.name = "LevelsUnlocked";
    levels.min = 1;
    levels.max = 31;
    levels.clamp = true;
    levels.seed = true;
    return ProfileSchema({levels});
}

struct ReadOnlyCase {
    std::string name;
    fs::perms dir;  // the folder's permissions; the file is r--r--r-- in every case
};

void PrintTo(const ReadOnlyCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileStoreReadOnly : public ::testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ProfileStoreReadOnly, ShowsItsProgressAndKeepsChangesInMemory) {
    test::TempDir dir;
    const fs::path file = dir.path() / "profile.db";
    {
        // This store is opened without the schema above, and closing it leaves a complete file
        // before the permissions are taken away.
        ProfileStore store(dir.path());
        store.SetInt("TotalMoney", 4321);
        store.SetString("BikeUnlocked2", "true");
        store.SetInt("LevelsUnlocked", -7);  // repaired in memory only
    }
    // Taken before the permissions change, this copy is what the file must still equal at the end.
    const std::string original = test::ReadBytes(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir.path(), GetParam().dir);

    // This style starts the test program afresh for the child, which runs the set-up above again
    // before it reaches the block below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child must exit with 0 and also print one of the three phrases on stderr, so the
    // player's log has to say why nothing is saved. The change to 5 is visible at once, yet does
    // not count as a failing save.
    EXPECT_EXIT(
        {
            DropRoot();
            ProfileStore store(dir.path(), Seeding());
            CHECK_OR_EXIT(store.Health().readOnly);
            CHECK_OR_EXIT(store.Health().refused.empty());
            CHECK_OR_EXIT(!store.Health().unsaved);
            CHECK_OR_EXIT(store.File().empty());
            CHECK_OR_EXIT(store.GetInt("TotalMoney") == 4321);
            CHECK_OR_EXIT(store.GetString("BikeUnlocked2") == "true");
            CHECK_OR_EXIT(store.GetInt("LevelsUnlocked") == 1);
            store.SetInt("TotalMoney", 5);
            CHECK_OR_EXIT(store.GetInt("TotalMoney") == 5);
            CHECK_OR_EXIT(!store.Health().savesFailing);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "read-only|cannot be written|no lock file");

    // The folder needs its write permission back so that its contents can be removed afterwards.
    fs::permissions(dir.path(), fs::perms::owner_all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(test::ReadBytes(file), original);
    EXPECT_TRUE(test::NamesMatching(dir.path(), R"(profile\.db\..*)").empty());
}

// In the first case SQLite cannot create companion files beside the profile; in the second it can,
// and only the file itself refuses writes. Both must end the same way.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileStoreReadOnly,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFolder",
                                                        fs::perms::owner_read | fs::perms::owner_exec |
                                                            fs::perms::group_read | fs::perms::group_exec |
                                                            fs::perms::others_read | fs::perms::others_exec},
                                           ReadOnlyCase{"ReadOnlyFileInAWritableFolder", fs::perms::all}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace redline
