// The profile on disk: reopening, files that are damaged or not ours, a newer game's file, and
// directories that cannot be used.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/store/profile_store.h"
#include "platform/store/store_test_files.h"

namespace redline {
namespace {

namespace fs = std::filesystem;

// Neither data nor data/redline exists yet, so the store has to create both levels. The inner
// scope closes the first store, so the second one can get the values only from disk.
TEST(ProfileStoreFile, ValuesSurviveReopeningAndMissingDirectoriesAreCreated) {
    test::TempDir root;
    const fs::path dir = root.path() / "data" / "redline";
    {
        ProfileStore store(dir);
        ASSERT_EQ(store.File(), dir / "profile.db");
        store.SetInt("TotalMoney", 1500);
        store.SetString("PlayerName", "Ada");
        store.SetString("BikeUnlocked1", "true");
    }
    ProfileStore again(dir);
    EXPECT_EQ(again.GetInt("TotalMoney"), 1500);
    EXPECT_EQ(again.GetString("PlayerName"), "Ada");
    EXPECT_EQ(again.GetString("BikeUnlocked1"), "true");
    // Three keys were written and three come back, so opening adds no entries of its own here.
    EXPECT_EQ(again.Dump().size(), 3u);
}

// One way to spoil profile.db and what the store must make of it. The tag is spliced into a
// regular expression for the moved file's name; the reason is searched for in the log as plain
// text.
struct BadFileCase {
    std::string name;
    std::function<void(const fs::path& file)> make;
    std::string tag;     // word in the moved-aside name
    std::string reason;  // fragment of the logged reason
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const BadFileCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileStoreBadFile : public ::testing::TestWithParam<BadFileCase> {};

// Each case runs the same course: spoil the file, open a store on it, then compare the moved file
// byte for byte with what was there before and check that the new profile works.
TEST_P(ProfileStoreBadFile, IsMovedAsideUnchangedAndAFreshProfileStarts) {
    test::TempDir dir;
    const fs::path file = dir.path() / "profile.db";
    GetParam().make(file);
    // A failed ASSERT inside make returns only from that helper, so the test has to stop itself
    // here before it trusts the file.
    ASSERT_FALSE(HasFatalFailure());
    const std::string original = test::ReadBytes(file);
    Log::Clear();

    {
        ProfileStore store(dir.path());
        EXPECT_EQ(store.File(), file);
        EXPECT_FALSE(store.HasKey("TotalMoney"));
        store.SetInt("TotalMoney", 77);
    }

    // The name ends in eight digits, a dash and six digits, which differ from run to run, so it is
    // matched by pattern and then read back from aside[0].
    const auto aside =
        test::NamesMatching(dir.path(), R"(profile\.db\.)" + GetParam().tag + R"(-\d{8}-\d{6})");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::ReadBytes(dir.path() / aside[0]), original);
    const auto errors = Log::Drain().error;
    // One event gives one log line, and that line has to name the file, the reason and the new
    // name together.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(GetParam().reason), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(aside[0]), std::string::npos) << errors[0];

    // The fresh profile is a proper one of ours: it reopens without complaint and kept its write.
    ProfileStore again(dir.path());
    EXPECT_EQ(again.GetInt("TotalMoney"), 77);
    EXPECT_TRUE(Log::Drain().error.empty());
}

// Damages a real profile behind its first page, so the file still looks like one of ours and only
// the integrity check can tell. The store must be closed before the bytes are read, so that its
// rows are in the main file and not in a -wal beside it.
void CorruptAfterFirstPage(const fs::path& file) {
    {
        ProfileStore store(file.parent_path());
        for (int i = 0; i < 500; ++i) store.SetString(fmt::format("key{}", i), std::string(40, 'v'));
    }
    std::string bytes = test::ReadBytes(file);
    // 500 rows of 40-character values come to over 20,000 bytes, so pages beyond the first must
    // exist. Without them the loop below would spoil little or nothing.
    ASSERT_GT(bytes.size(), 8192u);
    for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    test::WriteBytes(file, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileStoreBadFile,
    ::testing::Values(
        // Nothing tells what was there: it goes aside like any other damage, with a log line.
        BadFileCase{"ZeroBytes", [](const fs::path& f) { test::WriteBytes(f, ""); }, "damaged",
                    "empty (0 bytes)"},
        BadFileCase{"RandomBytes", [](const fs::path& f) { test::WriteBytes(f, test::RandomBytes(8192, 7)); },
                    "damaged", "not a database"},
        BadFileCase{"TextFile", [](const fs::path& f) { test::WriteBytes(f, "TotalMoney=100\n"); }, "damaged",
                    "not a database"},
        BadFileCase{"HeaderThenNoise",
                    [](const fs::path& f) {
                        // The length 16 is given because the SQLite header is 15 characters and a
                        // zero byte; built from the bare literal, the string would stop before
                        // that zero.
                        test::WriteBytes(f,
                                         std::string("SQLite format 3\0", 16) + test::RandomBytes(8192, 9));
                    },
                    "damaged", "not a database"},
        BadFileCase{"CorruptPages", CorruptAfterFirstPage, "damaged", "integrity check failed"},
        BadFileCase{"OtherApplication",
                    [](const fs::path& f) {
                        // 4660 is 0x1234 in hexadecimal, the form in which the expected reason
                        // shows it.
                        test::ExecSql(f,
                                      "PRAGMA application_id = 4660; CREATE TABLE notes (body TEXT);"
                                      "INSERT INTO notes VALUES ('keep me');");
                    },
                    "foreign", "application id 0x1234"},
        BadFileCase{"NoApplicationId",
                    [](const fs::path& f) { test::ExecSql(f, "CREATE TABLE prefs (key TEXT, value TEXT);"); },
                    "foreign", "another program"},
        BadFileCase{"OurMarkOtherTable",
                    [](const fs::path& f) {
                        // The application id is the one the store takes as its own, but there is
                        // no prefs table. The id alone must not be enough, and the file counts as
                        // foreign, not damaged.
                        test::ExecSql(f,
                                      "PRAGMA application_id = 1380207694; PRAGMA user_version = 1;"
                                      "CREATE TABLE settings (name TEXT);");
                    },
                    "foreign", "table does not match"}),
    [](const auto& info) { return info.param.name; });

// SQLite ties a -wal and a -shm to a database by file name. Left behind, they would sit beside the
// new profile.db as if they were its own, so they take the new name with their suffix kept.
TEST(ProfileStoreFile, CompanionsOfADamagedFileMoveWithIt) {
    test::TempDir dir;
    const fs::path file = dir.path() / "profile.db";
    // Three seeds and three sizes make the contents differ, so companions swapped in the move
    // would show up.
    const std::string db = test::RandomBytes(4096, 1);
    const std::string wal = test::RandomBytes(3000, 2);
    const std::string shm = test::RandomBytes(32768, 3);
    test::WriteBytes(file, db);
    test::WriteBytes(dir.path() / "profile.db-wal", wal);
    test::WriteBytes(dir.path() / "profile.db-shm", shm);
    Log::Clear();

    ProfileStore store(dir.path());
    store.SetInt("TotalMoney", 1);

    const auto aside = test::NamesMatching(dir.path(), R"(profile\.db\.damaged-\d{8}-\d{6})");
    // The pattern has to match a whole name: the moved -wal and -shm begin the same way, yet only
    // the main file is counted.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(test::ReadBytes(dir.path() / aside[0]), db);
    EXPECT_EQ(test::ReadBytes(dir.path() / (aside[0] + "-wal")), wal);
    EXPECT_EQ(test::ReadBytes(dir.path() / (aside[0] + "-shm")), shm);
    EXPECT_EQ(store.GetInt("TotalMoney"), 1);
}

// Another program's database whose latest rows are still only in its -wal: after the move, the set-aside
// copy still opens with those rows, so nothing of it was lost or checkpointed by us.
TEST(ProfileStoreFile, ForeignDatabaseKeepsItsUncheckpointedLog) {
    test::TempDir dir;
    const fs::path file = dir.path() / "profile.db";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // Closing the last connection normally checkpoints the log into the main file and deletes
        // it. This switch keeps the -wal in place, as the test needs.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                               "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('keep me');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const std::string wal = test::ReadBytes(dir.path() / "profile.db-wal");
    // An empty log would mean the row is already in the main file, and the comparisons below would
    // prove nothing about the -wal.
    ASSERT_FALSE(wal.empty());
    const std::string main = test::ReadBytes(file);
    Log::Clear();

    { ProfileStore store(dir.path()); }

    const auto aside = test::NamesMatching(dir.path(), R"(profile\.db\.foreign-\d{8}-\d{6})");
    ASSERT_EQ(aside.size(), 1u);
    const fs::path moved = dir.path() / aside[0];
    EXPECT_EQ(test::ReadBytes(moved), main);
    EXPECT_EQ(test::ReadBytes(dir.path() / (aside[0] + "-wal")), wal);
    EXPECT_TRUE(Log::Contains("another program"));

    // Equal bytes are not the whole proof: SQLite must also find the log under the new name, and
    // the row can only come from there.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(moved.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT body FROM notes", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "keep me");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// A regular file stands where a parent directory is needed, so creating the path fails whatever
// the user's permissions.
TEST(ProfileStoreFile, DirectoryThatCannotBeCreatedFallsBackToMemory) {
    test::TempDir dir;
    const fs::path blocker = dir.path() / "not-a-dir";
    test::WriteBytes(blocker, "a file where the directory should be");
    Log::Clear();

    ProfileStore store(blocker / "redline");
    // An empty File() is how the store shows that it works in memory; reads and writes go on as
    // usual.
    EXPECT_TRUE(store.File().empty());
    const auto errors = Log::Drain().error;
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find((blocker / "redline").string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("memory"), std::string::npos) << errors[0];

    store.SetString("PlayerName", "Ada");
    EXPECT_EQ(store.GetString("PlayerName"), "Ada");
    EXPECT_EQ(test::ReadBytes(blocker), "a file where the directory should be");
}

// Unlike a damaged file, a directory of that name is not moved aside. The file inside shows that
// its contents stay as well.
TEST(ProfileStoreFile, ProfilePathThatIsADirectoryIsLeftAloneAndMemoryUsed) {
    test::TempDir dir;
    const fs::path file = dir.path() / "profile.db";
    fs::create_directory(file);
    test::WriteBytes(file / "inside", "x");
    Log::Clear();

    ProfileStore store(dir.path());
    EXPECT_TRUE(store.File().empty());
    EXPECT_TRUE(Log::Contains(file.string()));
    EXPECT_TRUE(Log::Contains("memory"));
    EXPECT_EQ(test::ReadBytes(file / "inside"), "x");
    store.SetInt("TotalMoney", 3);
    EXPECT_EQ(store.GetInt("TotalMoney"), 3);
}

// A newer game's profile may hold what this one cannot read back: it is neither moved nor touched.
TEST(ProfileStoreFile, NewerVersionIsRefusedAndLeftAsItWas) {
    test::TempDir dir;
    const fs::path file = dir.path() / "profile.db";
    // The application id is ours and only user_version is too high, so the version alone causes
    // the refusal.
    test::ExecSql(file,
                  "PRAGMA application_id = 1380207694; PRAGMA user_version = 99;"
                  "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind, value);"
                  "INSERT INTO prefs VALUES ('TotalMoney', 0, 5000);");
    ASSERT_FALSE(HasFatalFailure());
    const std::string original = test::ReadBytes(file);
    Log::Clear();
    {
        ProfileStore store(dir.path());
        EXPECT_NE(store.Health().refused.find("newer version"), std::string::npos) << store.Health().refused;
        EXPECT_NE(store.Health().refused.find("99"), std::string::npos) << store.Health().refused;
        EXPECT_TRUE(store.File().empty());
        // This write goes to memory. The file is compared after the store is closed, so a late
        // write at closing would be caught too.
        store.SetInt("TotalMoney", 1);
    }
    EXPECT_EQ(test::ReadBytes(file), original);
    EXPECT_TRUE(test::NamesMatching(dir.path(), R"(profile\.db\..*)").empty());
    // Even opening a database can leave a -wal, -shm or -journal beside it; none may remain here.
    EXPECT_TRUE(test::NamesMatching(dir.path(), R"(profile\.db-.*)").empty());
}

// Another program holding the file locked is no sign of damage: the file stays where it is, and
// this run keeps its profile in memory.
TEST(ProfileStoreFile, FileLockedByAnotherProgramIsNeverMovedAside) {
    test::TempDir dir;
    const fs::path file = dir.path() / "profile.db";
    {
        ProfileStore store(dir.path());
        store.SetInt("TotalMoney", 300);
    }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // Exclusive locking mode is needed besides BEGIN EXCLUSIVE, because in WAL mode the latter
    // alone still lets other connections read. The update to 301 stays uncommitted.
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;"
                           "UPDATE prefs SET value = 301 WHERE key = 'TotalMoney'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Log::Clear();
    {
        ProfileStore store(dir.path());
        // The lock shows as unsaved with nothing moved aside, so a busy file is told apart from a
        // damaged one.
        EXPECT_TRUE(store.Health().unsaved);
        EXPECT_TRUE(store.Health().movedAside.empty());
        EXPECT_TRUE(Log::Contains("locked")) << store.Health().reason;
    }
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(test::NamesMatching(dir.path(), R"(profile\.db\..*)").empty());
    ProfileStore after(dir.path());
    // The holder rolled back its 301, so 300 shows both that the file was kept and that the store
    // wrote nothing to it.
    EXPECT_EQ(after.GetInt("TotalMoney"), 300);
}

}  // namespace
}  // namespace redline
