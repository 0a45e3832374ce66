// Setting a file aside: the name it gets, its companions, and never replacing an earlier one.

#include "platform/store/move_aside.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>

#include "platform/store/store_test_files.h"

namespace redline {
namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;

// Pins the local time zone to UTC for one test, so timestamps in names are predictable.
class UtcZone {
  public:
    // The old value is copied into a string before setenv, because the pointer from getenv may not
    // survive a change to the environment. tzset makes the C library read TZ again.
    UtcZone() {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    // An empty saved_ means TZ was not set at all, which is restored by unsetting it; setting it
    // to an empty string would be a different state.
    ~UtcZone() {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // A copy would restore TZ a second time, perhaps after another object had changed it.
    UtcZone(const UtcZone&) = delete;
    UtcZone& operator=(const UtcZone&) = delete;

  private:
    std::optional<std::string> saved_;
};

// 2026-12-22 23:15:00 UTC.
const system_clock::time_point kWhen = system_clock::from_time_t(1797981300);

TEST(MoveAside, NameCarriesTagAndLocalTimeBesideTheFile) {
    UtcZone utc;
    test::TempDir dir;
    const fs::path file = dir.path() / "profile.db";
    test::WriteBytes(file, "old profile");

    std::string error;
    const auto moved = MoveAside(file, "damaged", kWhen, error);
    // Stops the test here on failure, since the lines below dereference the result.
    ASSERT_TRUE(moved) << error;
    EXPECT_EQ(*moved, dir.path() / "profile.db.damaged-20261222-231500");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(test::ReadBytes(*moved), "old profile");
}

// SQLite finds a database's companions by adding -wal and -shm to its full name, so the suffix has
// to come after the tag and time. In front of them, the moved database would lose its log.
TEST(MoveAside, CompanionsFollowUnderTheNewName) {
    test::TempDir dir;
    const fs::path file = dir.path() / "profile.db";
    test::WriteBytes(file, "db");
    test::WriteBytes(dir.path() / "profile.db-wal", "wal");
    test::WriteBytes(dir.path() / "profile.db-shm", "shm");

    std::string error;
    const auto moved = MoveAside(file, "foreign", kWhen, error);
    ASSERT_TRUE(moved) << error;
    fs::path wal = *moved, shm = *moved;
    wal += "-wal";
    shm += "-shm";
    EXPECT_EQ(test::ReadBytes(wal), "wal");
    EXPECT_EQ(test::ReadBytes(shm), "shm");
    EXPECT_FALSE(fs::exists(dir.path() / "profile.db-wal"));
    EXPECT_FALSE(fs::exists(dir.path() / "profile.db-shm"));
    // Three names in all: the moved file and its two companions, with nothing left behind and
    // nothing extra made.
    EXPECT_EQ(test::NamesMatching(dir.path(), ".*").size(), 3u);
}

// Every round passes the same time, so the four calls compete for one name. Round 2 also has a
// companion, which has to follow its file to the name with the counter.
TEST(MoveAside, TakenNamesGetACounterAndKeepTheirContent) {
    test::TempDir dir;
    const fs::path file = dir.path() / "profile.db";
    std::set<fs::path> names;
    for (int round = 0; round < 4; ++round) {
        test::WriteBytes(file, "profile " + std::to_string(round));
        if (round == 2) test::WriteBytes(dir.path() / "profile.db-wal", "wal 2");
        std::string error;
        const auto moved = MoveAside(file, "damaged", kWhen, error);
        ASSERT_TRUE(moved) << error;
        names.insert(*moved);
    }
    ASSERT_EQ(names.size(), 4u);
    std::set<std::string> contents;
    for (const fs::path& name : names) contents.insert(test::ReadBytes(name));
    EXPECT_EQ(contents, (std::set<std::string>{"profile 0", "profile 1", "profile 2", "profile 3"}));
    // The first file has no counter and the later ones end in -2, -3 and -4. The digits of the
    // time are left open because this test does not pin the zone.
    EXPECT_EQ(test::NamesMatching(dir.path(), R"(profile\.db\.damaged-\d{8}-\d{6}(-[234])?)").size(), 4u);
    EXPECT_EQ(test::NamesMatching(dir.path(), R"(profile\.db\.damaged-.*-wal)").size(), 1u);
}

// A failed move gives an empty result, fills in the error and creates nothing in the folder.
TEST(MoveAside, MissingFileIsReportedNotInvented) {
    test::TempDir dir;
    std::string error;
    EXPECT_FALSE(MoveAside(dir.path() / "profile.db", "damaged", kWhen, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(test::NamesMatching(dir.path(), ".*").empty());
}

}  // namespace
}  // namespace redline
